/*
 * Clicks the button with prepared answers and checks the outcome of whole runs: the rows of the
 * new file, the unchanged old file, the cursor, the connections and how often the password was
 * asked. Files are read through handles of the test's own, so the tests see what was committed and
 * not what the form's connections still hold in memory. The last test starts from files left in
 * awkward states and compares snapshots taken with StateOf before and after the run.
 */
#include "RunFixture.h"

#include "db/TADOConnection.h"
#include "rtl/PathLock.h"
#include "ui/TButton.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

#include <QGuiApplication>

#include <functional>
#include <memory>

namespace {
class RunTest : public RunFixture {};
} // namespace

TEST_F(RunTest, ClickConvertsAndSetsTheCursorBack) {
    MakeOldFile({42, 43});
    TScreen& screen = TestApplication().Screen();
    // A cursor other than the default, so that a run which merely sets crDefault at its end would
    // be noticed.
    screen.SetCursor(crIBeam);
    ClickAnswering(oldPath, newPath);
    EXPECT_EQ(screen.Cursor(), crIBeam);
    // The screen belongs to the application and not to the form, so the test puts the default back
    // itself.
    screen.SetCursor(crDefault);
    EXPECT_EQ(Rows(newPath, "artikli").size(), 2u);
    // The run numbers the articles anew: 42 and 43 become 1 and 2.
    EXPECT_EQ(Database(newPath).Value("SELECT group_concat(\"ID Artikla\") FROM artikli"), "1,2");
    EXPECT_TRUE(form->OldADOC->Connected() && form->NewADOC->Connected());
    // One question serves both connections.
    EXPECT_EQ(password.asked, 1);
}

TEST_F(RunTest, CancelInEitherDialogChangesNothing) {
    MakeOldFile({1});
    // One answer is enough: after a cancel in the open dialog the save dialog is not reached.
    CancelNextFileDialog();
    Click();
    EXPECT_FALSE(Exists(newPath));
    EXPECT_FALSE(form->NewADOC->Connected());
    EXPECT_EQ(password.asked, 0);

    ClickAnswering(oldPath, newPath);
    // The finished file is kept as bytes, to show that the cancelled second run leaves the first
    // one's result alone.
    const std::string converted = FileBytes(newPath);
    FileDialogView open, save;
    AnswerNextFileDialog(QString::fromStdString(Path("druga.dtb")), &open);
    CancelNextFileDialog(&save);
    Click();
    // The second showing offers the first run's paths; the open dialog keeps its new one.
    EXPECT_EQ(open.nameBox.toStdString(), "stara baza.dtb");
    EXPECT_EQ(save.nameBox.toStdString(), "nova baza.dtb");
    EXPECT_EQ(form->OD->FileName(), Path("druga.dtb"));
    EXPECT_EQ(form->SD->FileName(), newPath);
    EXPECT_EQ(FileBytes(newPath), converted);
    EXPECT_TRUE(form->OldADOC->Connected() && form->NewADOC->Connected());
    // Still 1 from the first run: the cancel in the save dialog comes before the password
    // question.
    EXPECT_EQ(password.asked, 1);
}

TEST_F(RunTest, DeclinedPasswordEndsTheRunLikeACancel) {
    MakeOldFile({1});
    // An empty optional stands for the user declining. No message box answer is queued, as the run
    // should end silently.
    password.value.reset();
    ClickAnswering(oldPath, newPath);
    EXPECT_FALSE(Exists(newPath));
    EXPECT_FALSE(form->OldADOC->Connected());
}

TEST_F(RunTest, ExistingTargetIsReplacedWithoutAQuestion) {
    MakeOldFile({1, 2, 3});
    // Leaves an empty file at the target; the temporary QFile closes it at the end of the
    // statement.
    ASSERT_TRUE(QFile(QString::fromStdString(newPath)).open(QIODevice::WriteOnly));
    // Answers are queued for the two file dialogs only, so a question about replacing the file
    // would find none.
    ClickAnswering(oldPath, newPath);
    EXPECT_EQ(Rows(newPath, "artikli").size(), 3u);
}

TEST_F(RunTest, OneFileUnderBothPathsIsRefusedBeforeAnythingChanges) {
    MakeOldFile({7});
    const std::string before = FileBytes(oldPath);
    // The second spelling names the same file through a detour, so comparing the two texts alone
    // would let it pass.
    for (const std::string& same : {oldPath, Path("./x/../stara baza.dtb")}) {
        const QString text = ClickFailing(oldPath, same);
        EXPECT_EQ(text.toStdString(), "The old and the new database must be two different files.");
    }
    EXPECT_EQ(FileBytes(oldPath), before);
    EXPECT_FALSE(form->OldADOC->Connected());
    // Both refusals came before the password was asked for.
    EXPECT_EQ(password.asked, 0);
}

TEST_F(RunTest, EngineFilesOfTheOldAndATargetInUseAreRefusedBeforeAnythingChanges) {
    MakeOldFile({7});
    const std::string before = FileBytes(oldPath);
    // SQLite keeps its rollback journal, write-ahead log and shared memory under these names
    // beside a database. A new file written there would be taken for a part of the old one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        EXPECT_EQ(ClickFailing(oldPath, oldPath + suffix).toStdString(),
                  "The new database cannot be the old database's -journal, -wal or -shm file.");
        EXPECT_FALSE(Exists(oldPath + suffix)) << suffix;
    }
    {
        // Stands for a second conversion that holds the target. The lock ends with the block,
        // which is what lets the click after it succeed.
        const PathLock otherRun(newPath);
        EXPECT_EQ(ClickFailing(oldPath, newPath).toStdString(),
                  "Another conversion is writing the new database.");
        EXPECT_FALSE(Exists(newPath));
    }
    // The same form and paths now work, so the refusals left nothing behind that blocks a later
    // run.
    ClickAnswering(oldPath, newPath);
    EXPECT_EQ(Rows(newPath, "artikli").size(), 1u);
    EXPECT_EQ(FileBytes(oldPath), before);
}

TEST_F(RunTest, FailedCopyEndsTheRunAndLeavesTheOlderTargetAlone) {
    MakeOldFile({1});
    // Puts an earlier result at the target, which a failing copy must not truncate or replace.
    CopyOldFile();
    const std::string older = FileBytes(newPath);
    // The folder nema does not exist, so the old file cannot be opened for copying.
    const QString text = ClickFailing(Path("nema/stara.dtb"), newPath);
    EXPECT_TRUE(text.startsWith("Cannot copy")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("No such file or directory.")) << text.toStdString();
    EXPECT_EQ(FileBytes(newPath), older);
    EXPECT_FALSE(form->NewADOC->Connected());
}

TEST_F(RunTest, FailingRunKeepsWhatWasDoneAndTheNextClickStartsAgain) {
    MakeOldFile({1, 2});
    // The old file gets a row in rashod and loses sastojci. The missing table stops the run after
    // rashod was cleared in the new file but before its row was copied over.
    Database(oldPath).Exec("INSERT INTO rashod VALUES (1, 1, 1, NULL); DROP TABLE sastojci");
    const std::string before = FileBytes(oldPath);
    const QString text = ClickFailing(oldPath, newPath);
    EXPECT_EQ(FileBytes(oldPath), before);
    EXPECT_TRUE(text.contains("Sastojci")) << text.toStdString();
    // The failing path has to restore the cursor as well, both in the screen's own value and in
    // Qt's override.
    EXPECT_EQ(TestApplication().Screen().Cursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Made durable although the run failed: a fresh connection sees the deletions.
    EXPECT_TRUE(Rows(newPath, "rashod").empty());
    EXPECT_EQ(Rows(newPath, "artikli").size(), 2u);

    // Only the old file is repaired. The half-finished new file stays as it is, since the next run
    // replaces it.
    Database(oldPath).Exec("CREATE TABLE sastojci (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " artikal LONG, sastojak LONG, kolicina DOUBLE)");
    ClickAnswering(oldPath, newPath);
    // The row that was missing after the failed run is there now, so the second run did not carry
    // on from the emptied table.
    EXPECT_EQ(Rows(newPath, "rashod"), (TextRows{{"1", "1", "1.0", "NULL"}}));
}

TEST_F(RunTest, RowsCopiedBeforeARefusedRowStayInTheNewFile) {
    std::vector<std::optional<int>> ids;
    for (int id = 1; id <= 401; ++id)
        ids.push_back(id);
    MakeOldFile(ids);
    // A byte-wide key column cannot hold 751, the 401st article's new id.
    Database(oldPath).Exec(R"(DROP TABLE "Zaduzenje stolova";
        CREATE TABLE "Zaduzenje stolova" ("Sto" SHORT, "ID Artikla" BYTE, "Kolicina" DOUBLE);
        INSERT INTO "Zaduzenje stolova" VALUES (1, 5, 1), (2, 6, 1), (3, 401, 1), (4, 7, 1);)");
    // Taken after the table was rebuilt, so it holds the state the run starts from.
    const std::string before = FileBytes(oldPath);
    const QString text = ClickFailing(oldPath, newPath);
    EXPECT_EQ(FileBytes(oldPath), before);
    EXPECT_EQ(text.toStdString(),
              "751 is not a valid value for field 'ID Artikla'. The allowed range is 0 to 255.");
    // Articles 5 and 6 keep their numbers and fit into a byte. The third row fails on 751, and the
    // fourth is missing although 7 would fit: the copy stops at the first refusal instead of
    // skipping it.
    EXPECT_EQ(Rows(newPath, "Zaduzenje stolova"), (TextRows{{"1", "5", "1.0"}, {"2", "6", "1.0"}}));
    // The articles were written before the failing table and are kept too.
    EXPECT_EQ(Rows(newPath, "artikli").size(), 401u);
    EXPECT_TRUE(Rows(newPath, "sastojci").empty());
}

namespace {

// The committed state of a converted file as a fresh reader sees it. The old files below
// number their articles from 1 and their ingredients in order, so a converted file holds
// the same rows, sastojci's ids apart.
std::vector<TextRows> StateOf(TestDatabase database) {
    // The schema comes first, then one entry for each table read, so the index of a difference
    // tells where it lies. The handle is taken by value and goes with the call, so the snapshot
    // keeps no connection open into the run.
    std::vector<TextRows> state;
    for (const char* query :
         {"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name",
          "SELECT * FROM artikli ORDER BY rowid", "SELECT * FROM rashod ORDER BY rowid",
          "SELECT * FROM \"Zaduzenje stolova\" ORDER BY rowid",
          "SELECT artikal, sastojak, kolicina FROM sastojci ORDER BY rowid",
          "SELECT * FROM konobari ORDER BY rowid"})
        state.push_back(database.Rows(query));
    return state;
}

// Adds 3,000 rows of 80 hex characters, renames every article and empties rashod. Were these
// uncommitted writes to reach the new file, its snapshot would differ in konobari, artikli and
// rashod at once.
const char* const kManyWrites =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
    " INSERT INTO konobari SELECT 100 + i, hex(randomblob(40)) FROM n;"
    " UPDATE artikli SET Naziv = 'nije spremljeno'; DELETE FROM rashod";

} // namespace

// What a live database leaves beside its files: the new file holds the old one's committed
// state, and no file stays locked after the run, whatever its end.
TEST_F(RunTest, NewFileHoldsTheOldFilesCommittedStateAndNoLockOutlivesTheRun) {
    struct Case {
        const char* name;
        std::vector<std::optional<int>> articles;
        // Leaves the old or the new file as the situation does; may keep a connection open.
        std::function<std::unique_ptr<TestDatabase>()> prepare;
        // When false, the snapshot taken before prepare stays the expected one; when true, it is
        // taken again afterwards.
        bool prepareCommits; // whether what prepare writes belongs to the committed state
        const char* failure; // the run's error box, or nullptr when it succeeds
    };
    const std::string key = *password.value;
    const Case cases[] = {
        {"journal left beside the target by a killed run",
         {1, 2, 3},
         [&] {
             Database(newPath).Exec("CREATE TABLE ranije (x); INSERT INTO ranije VALUES (1)");
             // The journal left here belongs to the earlier target. If it stayed beside the new
             // copy, SQLite could play its pages back into a file they do not come from.
             WriteAndDie(newPath, key,
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                         " WHERE i < 3000) INSERT INTO ranije SELECT randomblob(100) FROM n;"
                         " UPDATE ranije SET x = 0");
             return nullptr;
         },
         false,
         nullptr},
        {"hot journal beside the old file",
         {1, 2, 3},
         [&] {
             // The journal holds the pages as they were before these writes, so the committed
             // state is the one from before prepare.
             WriteAndDie(oldPath, key, kManyWrites);
             return nullptr;
         },
         false,
         nullptr},
        {"old file in WAL mode, still open, its rows not yet checkpointed",
         {1, 2, 3},
         [&] {
             // The connection is handed back and stays open during the run: when the last one
             // closes, SQLite moves the log into the database and the case would be gone.
             auto holder = std::make_unique<TestDatabase>(oldPath, key);
             holder->Exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                          "INSERT INTO konobari VALUES (3, 'u logu');"
                          "INSERT INTO rashod VALUES (7, 2, 1.5, NULL);"
                          "INSERT INTO artikli (\"ID Artikla\", Naziv) VALUES (4, 'u logu')");
             return holder;
         },
         true,
         nullptr},
        {"run failing inside a table copy",
         {},
         [&] {
             // A byte-wide key column cannot hold 751, the 401st article's new id.
             Database(oldPath).Exec(
                 R"(DROP TABLE "Zaduzenje stolova";
                 CREATE TABLE "Zaduzenje stolova" ("Sto" SHORT, "ID Artikla" BYTE, "Kolicina" DOUBLE);
                 INSERT INTO "Zaduzenje stolova" VALUES (1, 5, 1), (2, 401, 1), (3, 7, 1);)");
             return nullptr;
         },
         true,
         "751 is not a valid value for field 'ID Artikla'. The allowed range is 0 to 255."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh paths for each case keep one case's journals, logs and locks away from the next.
        oldPath = Path("stara " + std::to_string(++n) + ".dtb");
        newPath = Path("nova " + std::to_string(n) + ".dtb");
        std::vector<std::optional<int>> articles = c.articles;
        // An empty list asks for 401 articles, the number at which the new id no longer fits into
        // a byte.
        if (articles.empty())
            for (int id = 1; id <= 401; ++id)
                articles.push_back(id);
        MakeOldFile(articles);
        Database(oldPath).Exec("INSERT INTO rashod VALUES (1, 1, 2.5, NULL), (2, 3, 1, NULL);"
                               "INSERT INTO \"Zaduzenje stolova\" VALUES (4, 2, 1);"
                               "INSERT INTO sastojci (artikal, sastojak, kolicina)"
                               " VALUES (1, 2, 0.5), (3, 1, 2)");
        // Read before prepare, because opening the old file afterwards would itself roll back a
        // hot journal and leave the run nothing to cope with.
        auto committed = StateOf(Database(oldPath));
        // Lives to the end of the loop body, so a connection it holds is open during the run and
        // the writes after it.
        const std::unique_ptr<TestDatabase> holder = c.prepare();
        if (c.prepareCommits)
            committed = StateOf(Database(oldPath));

        if (c.failure) {
            EXPECT_EQ(ClickFailing(oldPath, newPath).toStdString(), c.failure);
        } else {
            ClickAnswering(oldPath, newPath);
        }

        // An empty message means nothing was raised, so a locked or unreadable new file shows up
        // here with its reason.
        EXPECT_EQ(RaisedMessage([&] {
                      EXPECT_EQ(Database(newPath).Value("PRAGMA integrity_check"), "ok");
                      // A failed run leaves a partly filled file: it has to be intact, but it
                      // cannot match the old one.
                      if (!c.failure) {
                          EXPECT_EQ(StateOf(Database(newPath)), committed);
                      }
                  }),
                  "");
        // Another program writes either file at once, without waiting for a lock.
        for (const std::string& path : {oldPath, newPath})
            EXPECT_EQ(RaisedMessage([&] {
                          // A read lock left by the run would be enough to make this insert fail.
                          Database(path).Exec("INSERT INTO konobari VALUES (99, 'drugi')");
                      }),
                      "")
                << path;
    }
}
