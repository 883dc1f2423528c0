/*
 * Opens files whose own SQL calls functions in checks, defaults, triggers and a view, and checks
 * which of it a connection runs. One test expects certain functions to be refused, both from the
 * file's SQL and from a direct statement; the other expects everyday expressions to work and
 * triggers to stay silent. Row counts in the tables are read back through TestDatabase, a handle
 * apart from the connection under test.
 */
#include "DbTest.h"

namespace {

// Every table is made through the test's own engine handle, which runs none of it.
constexpr const char* kFileSql = R"(
    CREATE TABLE checked(a CHECK (a < 10 OR rtreenode(2, zeroblob(0)) IS NULL));
    CREATE TABLE leaky(a, b DEFAULT (fts3_tokenizer('simple')));
    CREATE TABLE ordinary(a CHECK (length(a) < 5), b DEFAULT (datetime('now')),
                          c DEFAULT (upper('x')));
    CREATE TABLE log(x);
    CREATE TRIGGER crashing AFTER INSERT ON ordinary
        BEGIN INSERT INTO log VALUES (rtreenode(2, zeroblob(0))); END;
    CREATE TRIGGER counting AFTER INSERT ON ordinary BEGIN INSERT INTO log VALUES (1); END;
    CREATE VIEW peeking AS SELECT rtreedepth(x'00') AS depth;
)";

class FileSql : public DbTest {};

} // namespace

TEST_F(FileSql, CallsIntoTheEnginesInsidesAreRefusedWhereverTheyStand) {
    TADOConnection& connection = Connect(NewFile("crafted.dtb", kFileSql));
    const struct {
        const char* statement;
        // The error gives the name in lower case, also for RtreeNode.
        const char* refused; // the function
    } cases[] = {
        {"INSERT INTO checked VALUES (10)", "rtreenode"},
        {"INSERT INTO leaky(a) VALUES (1)", "fts3_tokenizer"},
        {"SELECT * FROM peeking", "rtreedepth"},
        {"SELECT RtreeNode(2, zeroblob(0))", "rtreenode"},
        {"SELECT fts3_tokenizer('simple', x'00')", "fts3_tokenizer"},
        {"SELECT load_extension('libc.so.6')", "load_extension"},
        {"SELECT sqlcipher_export('main')", "sqlcipher_export"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf<EOleException>([&] { connection.Execute(Widen(c.statement)); }),
                  std::string("not authorized to use function: ") + c.refused)
            << c.statement;
    TestDatabase file(PathOf("crafted.dtb"), password);
    // Both counts are strings, so two zeros join to "00".
    EXPECT_EQ(file.Value("SELECT count(*) FROM checked") + file.Value("SELECT count(*) FROM leaky"),
              "00");
}

TEST_F(FileSql, OrdinaryExpressionsRunAndTriggersDoNot) {
    const std::string path = NewFile("ordinary.dtb", kFileSql);
    TADOConnection& connection = Connect(path);
    EXPECT_EQ(connection.Execute(Widen("INSERT INTO ordinary(a) VALUES ('ok')"))->RecordsAffected(),
              1);
    // 9 satisfies a < 10, so the call after OR is not reached; the other test inserts 10 and is
    // refused.
    EXPECT_EQ(connection.Execute(Widen("INSERT INTO checked VALUES (9)"))->RecordsAffected(), 1);
    EXPECT_EQ(ErrorOf<EOleException>([&] {
                  connection.Execute(Widen("INSERT INTO ordinary(a) VALUES ('too long')"));
              }),
              "CHECK constraint failed: ordinary");
    TADOQuery& row = OpenQuery(connection, "SELECT b, c, count(*) FROM ordinary");
    // The 19 characters are a date, a space and a time to the second.
    EXPECT_EQ(row.Fields(0).Value().Bytes().size(), 19u) << "a datetime('now')";
    EXPECT_EQ(row.Fields(1).Value().Bytes(), "X");
    // One row: the insert that failed the check, with 8 characters where fewer than 5 are allowed,
    // left nothing.
    EXPECT_EQ(row.Fields(2).AsInteger(), 1);
    // Even the counting trigger, which calls no function, has added no row.
    EXPECT_EQ(TestDatabase(path, password).Value("SELECT count(*) FROM log"), "0");
}
