/*
 * Checks how a write group gathers the writes of one connection into a transaction, and what it
 * does with the indexes of a table cleared inside it. Both fixtures write through one connection
 * and read the file through a second one, which sees committed data only; that is how the tests
 * tell pending work from finished work. A group ends through Commit or through its destructor, and
 * the tests take both ways out.
 */
#include "db/TWriteGroup.h"

#include "DbTest.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

class WriteGroup : public DbTest {
protected:
    // The CHECK limit lets a multiplication by ten pass for 1 and 2, giving 10 and 20, and fail
    // for 3, giving 30.
    WriteGroup()
        : path_(NewFile("group.dtb", R"(
              CREATE TABLE artikli(id INTEGER PRIMARY KEY);
              CREATE TABLE rashod(a CHECK (a < 25));
              INSERT INTO rashod VALUES (1), (2), (3);)")),
          connection_(Connect(path_)), reader_(path_, password),
          artikli_(OpenQuery(connection_, "SELECT * FROM artikli")) {}

    void Post(int id) {
        artikli_.Append();
        artikli_.Fields(0).SetAsInteger(id);
        artikli_.Post();
    }
    // Joins the first column with a space after each value, so an empty string means that the
    // second connection sees no rows.
    std::string Rows(const std::string& table) {
        std::string all;
        for (const auto& row : reader_.Rows("SELECT * FROM " + table))
            all += row[0] + " ";
        return all;
    }

    // The order of these members matters: the file must exist before either connection opens it,
    // and the query needs connection_.
    std::string path_;
    TADOConnection& connection_;
    TestDatabase reader_; // another connection: sees only what is committed
    TADOQuery& artikli_;
};

} // namespace

TEST_F(WriteGroup, AFailedStatementUndoesOnlyItselfAndTheRestIsCommitted) {
    TWriteGroup group(connection_);
    Post(1);
    Post(2);
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Post(1); }), "UNIQUE constraint failed: artikli.id");
    // Fails at the third row, after changing two.
    EXPECT_EQ(
        ErrorOf<EOleException>([&] { connection_.Execute(Widen("UPDATE rashod SET a = a * 10")); }),
        "CHECK constraint failed: rashod");
    // A write that still works after two failed statements, and stays unseen by the reader, shows
    // that the transaction outlived both errors.
    Post(3);
    EXPECT_EQ(Rows("artikli"), "") << "nothing is grouped";
    group.Commit();
    EXPECT_EQ(Rows("artikli"), "1 2 3 ");
    // The 10 and 20 already written by the failed UPDATE were taken back along with it.
    EXPECT_EQ(Rows("rashod"), "1 2 3 ");
    Post(4); // after the group, each write stands by itself
    EXPECT_EQ(Rows("artikli"), "1 2 3 4 ");
}

// The second Post(1) throws, so the group is destroyed during unwinding with no call to Commit.
// Row 1 is there afterwards, which means the destructor commits too.
TEST_F(WriteGroup, AnErrorLeavingTheGroupCommitsWhatWentBefore) {
    EXPECT_THROW(
        {
            TWriteGroup group(connection_);
            Post(1);
            Post(1);
        },
        EDatabaseError);
    EXPECT_EQ(Rows("artikli"), "1 ");
}

TEST_F(WriteGroup, GroupsNothingOnAClosedConnectionOrInsideAnotherGroup) {
    {
        TWriteGroup outer(connection_);
        {
            // SQLite transactions do not nest, so the inner group has to leave the outer one's
            // transaction alone. Row 1 therefore appears only when the outer group goes out of
            // scope.
            TWriteGroup inner(connection_);
            Post(1);
            inner.Commit();
        }
        EXPECT_EQ(Rows("artikli"), "") << "the inner group ended the outer one";
    }
    EXPECT_EQ(Rows("artikli"), "1 ");

    TWriteGroup beforeClose(connection_);
    connection_.Close();
    // Closing the connection has already ended the transaction, so Commit finds nothing to finish
    // and must not raise an error.
    EXPECT_NO_THROW(beforeClose.Commit());
    // A group made on a closed connection begins nothing, and opening the connection later does
    // not start it: row 2 is visible at once, while this group is still in scope.
    TWriteGroup whileClosed(connection_);
    connection_.Open();
    artikli_.Open();
    Post(2);
    EXPECT_EQ(Rows("artikli"), "1 2 ");
}

namespace {

// A table with every kind of index, and statistics on them; "other" is never cleared.
class GroupIndexes : public DbTest {
protected:
    GroupIndexes()
        : path_(NewFile("indexes.dtb", R"(
              CREATE TABLE rashod(id INTEGER PRIMARY KEY, a, b UNIQUE, c);
              CREATE INDEX "rashod po a" ON rashod(a);
              CREATE UNIQUE INDEX unique_c ON rashod(c);
              CREATE INDEX partial ON rashod(a) WHERE c > 1;
              CREATE INDEX expression ON rashod(abs(a));
              CREATE TABLE other(x);
              CREATE INDEX other_x ON other(x);
              INSERT INTO rashod VALUES (1, 5, 1, 1), (2, 5, 2, 2), (3, 7, 3, 3);
              INSERT INTO other VALUES (1), (2);
              ANALYZE;)")),
          connection_(Connect(path_)), reader_(path_, password), indexesBefore_(Indexes()),
          statisticsBefore_(Statistics()) {}

    // The schema's indexes by name and SQL text, wherever they stand in it.
    std::vector<std::vector<std::string>> Indexes() {
        // SQLite stores no SQL for the index it makes itself for a UNIQUE column, hence the '-'.
        // The root page is left out, since an index made again may get another one.
        return reader_.Rows("SELECT name, tbl_name, ifnull(sql, '-') FROM sqlite_master "
                            "WHERE type = 'index' ORDER BY name");
    }
    std::vector<std::vector<std::string>> Statistics() {
        return reader_.Rows("SELECT tbl, idx, stat FROM sqlite_stat1 ORDER BY tbl, idx");
    }
    // The indexes as the group's own connection sees them.
    std::string IndexesInTheGroup() {
        // reader_ would still list the dropped indexes at this point, because the drop is not
        // committed yet.
        std::string names;
        TADOQuery& query = OpenQuery(
            connection_, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
        for (query.First(); !query.Eof(); query.Next())
            names += query.Fields(0).Value().Bytes() + " ";
        delete &query;
        return names;
    }
    // Values go to the fields by position, so a row must list them in column order. They are 64
    // bits wide because one test posts the smallest such number.
    void Post(TADOQuery& rashod, const std::vector<std::int64_t>& row) {
        rashod.Append();
        for (std::size_t k = 0; k < row.size(); ++k)
            rashod.Fields(static_cast<int>(k)).SetValue(Variant(row[k]));
        rashod.Post();
    }

    std::string path_;
    TADOConnection& connection_;
    TestDatabase reader_;
    std::vector<std::vector<std::string>> indexesBefore_, statisticsBefore_;
};

} // namespace

TEST_F(GroupIndexes, NonUniqueIndexesOfAClearedTableAreMadeAgainAsTheyWereAlsoAfterAnError) {
    // Posts rows into the emptied table; a failing run ends with an error after two of them.
    const auto refill = [&](bool failing) {
        TWriteGroup group(connection_);
        // SQLite's own grammar has no star after DELETE, so the statement must be rewritten before
        // it reaches the engine.
        connection_.Execute(Widen("DELETE * FROM [other] WHERE x = 2")); // not the whole table
        // With no WHERE this clears the whole table, which is what makes the group drop indexes.
        // The table is recognised although its letter case differs from the schema's.
        connection_.Execute(Widen("DELETE * FROM [Rashod]"));
        // The three non-unique indexes of rashod are gone. The unique ones stay, since without
        // them the duplicate posted below would be noticed only at the end.
        EXPECT_EQ(IndexesInTheGroup(), "other_x sqlite_autoindex_rashod_1 unique_c ");
        TADOQuery& rashod = OpenQuery(connection_, "SELECT * FROM rashod");
        Post(rashod, {1, 5, 1, 1});
        Post(rashod, {2, 6, 2, 2});
        // Only the last column repeats a value, the 2 of the row before, so it is unique_c that
        // refuses the row.
        EXPECT_EQ(ErrorOf<EDatabaseError>([&] {
                      Post(rashod, {3, 7, 3, 2});
                  }),
                  "UNIQUE constraint failed: rashod.c")
            << "refused there and then";
        if (failing)
            throw EDatabaseError("the run ends here");
        Post(rashod, {3, 7, 3, 3});
        group.Commit();
    };
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a failed run" : "a run");
        if (failing)
            EXPECT_THROW(refill(true), EDatabaseError);
        else
            refill(false);
        EXPECT_EQ(Indexes(), indexesBefore_);
        // The table now holds 5, 6 and perhaps 7 where it held 5, 5 and 7, so a new ANALYZE would
        // give other figures. Equal statistics mean the old ones were kept.
        EXPECT_EQ(Statistics(), statisticsBefore_);
        EXPECT_EQ(reader_.Value("PRAGMA integrity_check"), "ok");
        // INDEXED BY makes the query fail unless it can use this index, so the answer proves the
        // index exists and is filled. The first row has c = 1 and falls outside it; the failing
        // run never posted the 7.
        EXPECT_EQ(
            reader_.Value("SELECT group_concat(a) FROM rashod INDEXED BY partial WHERE c > 1"),
            failing ? "6" : "6,7");
        EXPECT_EQ(reader_.Value("SELECT count(*) FROM other"), "1");
    }
}

TEST_F(GroupIndexes, AnIndexThatCannotBeMadeAgainRollsTheWholeGroupBack) {
    for (const bool throughCommit : {true, false}) {
        SCOPED_TRACE(throughCommit ? "Commit" : "the end of the group");
        {
            TWriteGroup group(connection_);
            connection_.Execute(Widen("DELETE * FROM [rashod]"));
            // Refused by the expression index, had it stood.
            TADOQuery& rashod = OpenQuery(connection_, "SELECT * FROM rashod");
            // SQLite's abs() has no result for the smallest 64-bit integer and raises an error.
            // With the expression index dropped the row goes in, and the error comes only when
            // that index is made again.
            Post(rashod, {1, std::numeric_limits<std::int64_t>::min(), 1, 1});
            delete &rashod;
            // On the second pass the destructor meets the same error. It cannot let it out, so the
            // rollback is the only sign of it.
            if (throughCommit) {
                EXPECT_EQ(ErrorOf<EOleException>([&] { group.Commit(); }), "integer overflow");
            }
        }
        EXPECT_EQ(reader_.Value("SELECT group_concat(a) FROM rashod"), "5,5,7")
            << "the plain copy again";
        EXPECT_EQ(Indexes(), indexesBefore_);
        EXPECT_EQ(Statistics(), statisticsBefore_);
        // A transaction left open here would also keep the next pass from starting its own.
        EXPECT_TRUE(sqlite3_get_autocommit(connection_.Handle())) << "no transaction left";
    }
}

TEST_F(GroupIndexes, AnIndexWhoseStoredTextIsNoIndexDefinitionStaysWhereItIs) {
    // The index is made by a row of another name; the row under its own name holds other SQL,
    // which the engine accepts while it reads the schema but which must never be run.
    const std::string path = NewFile("crafted.dtb", R"(
        CREATE TABLE rashod(id INTEGER PRIMARY KEY, a);
        CREATE INDEX ia ON rashod(a);
        INSERT INTO rashod VALUES (1, 5);
        PRAGMA writable_schema = 1;
        UPDATE sqlite_master SET name = 'other name' WHERE name = 'ia';
        INSERT INTO sqlite_master VALUES ('index', 'ia', 'rashod', 0,
                                          'CREATE VIEW planted AS SELECT 1');)");
    TADOConnection& connection = Connect(path);
    {
        TWriteGroup group(connection);
        // Clearing the table is what sends the group looking for indexes to drop and make again.
        connection.Execute(Widen("DELETE * FROM [rashod]"));
        group.Commit();
    }
    TestDatabase crafted(path, password);
    // Had the group run the text stored under the name ia, a view called planted would now be in
    // the schema.
    EXPECT_EQ(crafted.Value("SELECT count(*) FROM sqlite_master WHERE name = 'planted'"), "0");
    // Both schema rows are still there, in their stored order, so neither was dropped.
    EXPECT_EQ(crafted.Value("SELECT group_concat(name) FROM sqlite_master WHERE type = 'index'"),
              "other name,ia");
}

TEST_F(GroupIndexes, SettingsAreTheGroupsOwnAndSetBackAfterward) {
    const struct {
        const char* pragma;
        const char* inside;
    } cases[] = {{"cache_size", "-16384"}, {"secure_delete", "0"}, {"temp_store", "1"}};
    const auto value = [&](const char* pragma) {
        TADOQuery& query = OpenQuery(connection_, std::string("PRAGMA ") + pragma);
        const std::string text = std::to_string(query.Fields(0).Value().Integer());
        delete &query;
        return text;
    };
    connection_.Execute(Widen("PRAGMA cache_size = -3000")); // not the engine's default
    std::vector<std::string> before;
    for (const auto& c : cases)
        before.push_back(value(c.pragma));
    // Each starting value differs from the one expected inside the group, so a setting that is
    // never changed fails the test just as one that is never set back.
    EXPECT_EQ(before, (std::vector<std::string>{"-3000", "1", "0"}));
    for (const bool unwinding : {false, true}) {
        SCOPED_TRACE(unwinding ? "an error leaves the group" : "Commit");
        try {
            TWriteGroup group(connection_);
            for (const auto& c : cases)
                EXPECT_EQ(value(c.pragma), c.inside) << c.pragma;
            if (unwinding)
                throw EOleException("stop");
            group.Commit();
        } catch (const EOleException&) {
        }
        // Read once the group is gone, so it does not matter whether Commit or the destructor
        // restores the values.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(value(cases[i].pragma), before[i]) << cases[i].pragma;
    }
}
