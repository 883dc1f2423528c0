/*
 * Exercises a connection against real database files: opening with and without a password,
 * executing statements, releasing locks, read mode, waiting and the check for ordinary tables. The
 * tests prepare files through the fixture, work through a TADOConnection and, where the result
 * lies in the file, read it with a separate TestDatabase. That second handle also plays the other
 * program that holds or wants the file. Some tests take an unopened connection because the call
 * under test is expected to open it.
 */
#include "DbTest.h"

#include <QFileInfo>

#include <chrono>
#include <memory>
#include <thread>

class Connection : public DbTest {};

TEST_F(Connection, OpensWithItsPasswordOrUnencryptedWithNone) {
    for (const std::string& key : {std::string(password), std::string()}) {
        // The key length keeps the two file names apart; the empty key gives open0.dtb.
        const std::string path = NewFile("open" + std::to_string(key.size()) + ".dtb",
                                         "CREATE TABLE t(a); INSERT INTO t VALUES (1);", key);
        TADOConnection& connection = NewConnection(path, key);
        connection.SetConnected(true);
        EXPECT_TRUE(connection.Connected());
        EXPECT_EQ(OpenQuery(connection, "SELECT * FROM t").Fields(0).AsInteger(), 1);
        connection.SetConnected(false);
        EXPECT_FALSE(connection.Connected());
    }
}

TEST_F(Connection, WrongPasswordFailsAtOpenWithTheEnginesMessage) {
    const std::string encrypted = NewFile("encrypted.dtb", "CREATE TABLE t(a);");
    const std::string plain = NewFile("plain.dtb", "CREATE TABLE t(a);", "");
    const struct {
        std::string path;
        std::string key;
    } cases[] = {{encrypted, "S3cret"}, {encrypted, ""}, {plain, "S3cret"}};
    for (const auto& c : cases) {
        TADOConnection& connection = NewConnection(c.path, c.key);
        // SQLCipher takes a key without testing it, so Open has to read from the file for the
        // error to appear here and not at the first query.
        const std::string message = ErrorOf<EOleException>([&] { connection.Open(); });
        EXPECT_EQ(message, "file is encrypted or is not a database") << c.path << " " << c.key;
        EXPECT_FALSE(connection.Connected());
    }
}

TEST_F(Connection, MissingFileFailsAndNothingIsCreated) {
    // SQLite creates a missing file by default, so the connection must ask it not to. The second
    // path lacks its folder as well and gives the same message.
    for (const std::string& path : {PathOf("missing.dtb"), PathOf("no folder/missing.dtb")}) {
        TADOConnection& connection = NewConnection(path, "S3cret");
        const std::string message = ErrorOf<EOleException>([&] { connection.Open(); });
        EXPECT_EQ(message, "unable to open database file");
        EXPECT_FALSE(connection.Connected());
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << path;
    }
}

TEST_F(Connection, MessagesNeverCarryTheStringOrThePassword) {
    TADOConnection& connection = NewConnection(PathOf("x.dtb"), "S3cret");
    // The string is refused for its provider and not for its file, which does not exist either.
    connection.SetConnectionString(
        Widen("Provider=Other;Data Source=x;Jet OLEDB:Database Password=S3cret;"));
    const std::string message = ErrorOf<EOleException>([&] { connection.Open(); });
    EXPECT_EQ(message, "Provider cannot be found. It may not be properly installed");
    EXPECT_EQ(message.find("S3cret"), std::string::npos);
}

TEST_F(Connection, SettingTheStringNeitherOpensNorCloses) {
    const std::string path = NewFile("a.dtb", "CREATE TABLE t(a);");
    TADOConnection& connection = NewConnection(path);
    EXPECT_FALSE(connection.Connected());
    connection.Open();
    // No elsewhere.dtb exists, so an assignment that opened it would raise.
    connection.SetConnectionString(ConnectionStringFor(PathOf("elsewhere.dtb"), password));
    EXPECT_TRUE(connection.Connected());
    connection.SetConnectionString(ConnectionStringFor(path, password));
    connection.Close();
    connection.SetConnectionString(ConnectionStringFor(PathOf("elsewhere.dtb"), password));
    EXPECT_FALSE(connection.Connected());
}

TEST_F(Connection, ExecuteDeletesEveryRowOfTheTableWhateverItsLetterCase) {
    const std::string path = NewFile("clear.dtb", R"(
        CREATE TABLE "Zaduzenje stolova"(a); INSERT INTO "Zaduzenje stolova" VALUES (1), (2);
        CREATE TABLE rashod(a); INSERT INTO rashod VALUES (1), (2), (3);
        CREATE TABLE other(a); INSERT INTO other VALUES (1);)");
    TADOConnection& connection = NewConnection(path); // Execute opens it
    const struct {
        const char* table;
        int deleted;
    } cases[] = {{"zaduzenje STOLOVA", 2}, {"Rashod", 3}, {"Rashod", 0}};
    // The third case finds the table already emptied by the second and must report 0, not the
    // earlier 3.
    for (const auto& c : cases) {
        const auto result = connection.Execute(
            Widen(std::string("DELETE * FROM [") + c.table + "]"), TCommandType::cmdText, 0);
        EXPECT_EQ(result->RecordsAffected(), c.deleted) << c.table;
    }
    EXPECT_TRUE(connection.Connected());
    TestDatabase file(path, password);
    EXPECT_EQ(file.Value(R"(SELECT count(*) FROM "Zaduzenje stolova")"), "0");
    EXPECT_EQ(file.Value("SELECT count(*) FROM rashod"), "0");
    EXPECT_EQ(file.Value("SELECT count(*) FROM other"), "1");
}

TEST_F(Connection, ExecuteOfAMissingTableRaisesTheEnginesMessage) {
    TADOConnection& connection = Connect(NewFile("a.dtb", "CREATE TABLE t(a);"));
    EXPECT_EQ(
        ErrorOf<EOleException>([&] { connection.Execute(Widen("DELETE * FROM [Sastojci]")); }),
        "no such table: Sastojci");
}

TEST_F(Connection, ClosingItsQueriesOrItselfReleasesTheFileForOtherWriters) {
    const std::string path =
        NewFile("left.dtb", "CREATE TABLE t(a); INSERT INTO t VALUES (1), (2);");
    // The first round closes only the queries and must leave the connection open; the second
    // closes the whole connection.
    for (const bool wholeConnection : {false, true}) {
        TADOConnection& connection = Connect(path);
        TADOQuery& leftOver = OpenQuery(connection, "SELECT * FROM t"); // in its first row
        TestDatabase writer(path, password);
        // Proves that the half-read query blocks writers; otherwise the successful write further
        // down would show nothing.
        ASSERT_THROW(writer.Exec("UPDATE t SET a = a"), std::runtime_error)
            << "the reader holds no lock";

        wholeConnection ? connection.Close() : connection.CloseQueries();
        EXPECT_EQ(connection.Connected(), !wholeConnection);
        EXPECT_FALSE(leftOver.Active());
        EXPECT_NO_THROW(writer.Exec("UPDATE t SET a = a"));

        leftOver.Open(); // opens the connection again
        EXPECT_TRUE(connection.Connected());
        EXPECT_FALSE(leftOver.Eof());
        // The next round uses the same file through a new connection, and a reader left open here
        // would block its writer.
        delete &leftOver;
        connection.Close();
    }
}

TEST_F(Connection, ReadModeOnlyReadsAlsoAFileWithAHotJournal) {
    const std::string path = NewFile("read.dtb", "CREATE TABLE t(a); INSERT INTO t VALUES (1);");
    // Any trace of these statements that survived would alter max(a): the update would make it 0,
    // and an added blob would sort above the numbers.
    WriteAndDie(path, password,
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                " INSERT INTO t SELECT randomblob(100) FROM n; UPDATE t SET a = 0");
    // Without a journal the open below would have nothing to roll back, and the test would pass
    // for the wrong reason.
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path + "-journal")));
    TADOConnection& connection = NewConnection(path);
    connection.SetMode(TConnectMode::cmRead);
    connection.Open();
    // The engine rolled the interrupted write back, as any reader does.
    EXPECT_EQ(OpenQuery(connection, "SELECT count(*), max(a) FROM t").Fields(1).AsInteger(), 1);
    EXPECT_EQ(ErrorOf<EOleException>([&] { connection.Execute(Widen("DELETE * FROM [t]")); }),
              "attempt to write a readonly database");
    // The file must be whole, as the rollback had to write to it although the connection is in
    // read mode.
    EXPECT_EQ(TestDatabase(path, password).Value("PRAGMA integrity_check"), "ok");
}

TEST_F(Connection, OpenWaitsForAFileAnotherProgramHolds) {
    const std::string path = NewFile("held.dtb", "CREATE TABLE t(a);");
    for (const TConnectMode mode : {TConnectMode::cmUnknown, TConnectMode::cmRead}) {
        auto holder = std::make_unique<TestDatabase>(path, password);
        holder->Exec("BEGIN EXCLUSIVE");
        // Lets go after 300 ms; Open has to keep trying that long instead of failing at once.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder.reset(); // ends its transaction
        });
        TADOConnection& connection = NewConnection(path);
        connection.SetMode(mode);
        EXPECT_NO_THROW(connection.Open());
        // EXPECT_NO_THROW catches an error from Open, so this line is reached either way; a thread
        // destroyed unjoined would end the program. The join also keeps holder alive while the
        // thread uses it.
        release.join();
        connection.Close();
    }
}

TEST_F(Connection, OnlyViewsAndVirtualTablesFailTheTableCheck) {
    const std::string path = NewFile("kinds.dtb", R"(
        CREATE TABLE plain(a); INSERT INTO plain VALUES (1);
        CREATE TABLE keyed(a PRIMARY KEY) WITHOUT ROWID;
        CREATE TABLE base(a);
        CREATE VIEW Seen AS SELECT * FROM base;
        CREATE VIRTUAL TABLE Words USING fts3(text);
        CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1);)");
    TADOConnection& connection = NewConnection(path); // the check opens it
    const struct {
        const char* table;
        // Empty means accepted. A missing table is accepted too, and an error repeats the name as
        // the caller wrote it, such as seen for Seen.
        std::string error;
    } cases[] = {
        {"PLAIN", ""},
        {"keyed", ""},
        {"missing", ""},
        {"base", ""},
        {"seen", "'seen' in " + path + " is a view, not a table"},
        {"words", "'words' in " + path + " is a virtual table, not an ordinary one"},
        {"Boxes", "'Boxes' in " + path + " is a virtual table, not an ordinary one"},
    };
    for (const auto& c : cases) {
        // plain passes by itself, so an error shows that the check goes on to the second name.
        const std::vector<std::string> tables = {"plain", c.table};
        if (c.error.empty())
            EXPECT_NO_THROW(connection.RequireOrdinaryTables(tables)) << c.table;
        else
            EXPECT_EQ(ErrorOf<EDatabaseError>([&] { connection.RequireOrdinaryTables(tables); }),
                      c.error);
    }
    EXPECT_TRUE(connection.Connected());
}
