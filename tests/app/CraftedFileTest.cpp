/*
 * Feeds the conversion old files whose own schema holds triggers, a CHECK, a DEFAULT, a view or a
 * virtual table, and checks what of it takes effect. The first test works through a table of
 * cases: it puts the plain old file back, adds the case's SQL, clicks the button and then looks at
 * the files. The constructor's rows are chosen for these checks, so a change there moves the
 * expected values. The second test goes without the button and calls the new connection's table
 * check directly.
 */
#include "RunFixture.h"

#include "ConversionPlan.h"
#include "db/TADOConnection.h"

#include <functional>

namespace {

// Old files carrying SQL of their own, made through the test's engine handle, which runs
// none of it.
class CraftedFileTest : public RunFixture {
protected:
    CraftedFileTest() {
        MakeOldFile({11, 12});
        // Quantities 1 and 500 lie on either side of the limit of 100 in the CHECK case. postavke
        // starts empty, so a single row in it would show that a trigger ran.
        Database(oldPath).Exec(R"(
            INSERT INTO rashod VALUES (1, 11, 1, NULL), (2, 12, 500, NULL);
            INSERT INTO "Zaduzenje stolova" VALUES (1, 12, 1);
            INSERT INTO sastojci VALUES (1, 11, 12, 0.5);
            CREATE TABLE postavke (kljuc TEXT, vrijednost TEXT);)");
    }
    // The names and the text of every table, view and trigger.
    TextRows Schema(const std::string& path) const {
        // rootpage is left out, so two files compare equal wherever their tables lie.
        return Database(path).Rows("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    }
};

// A view in the place of one of the four tables.
constexpr const char* kArticlesView = R"(ALTER TABLE artikli RENAME TO stari_artikli;
    CREATE VIEW artikli AS SELECT * FROM stari_artikli;)";

} // namespace

TEST_F(CraftedFileTest, FileSqlDoesNoMoreThanComputeValues) {
    // Read before a case adds its triggers: brise, if it fired, would empty konobari as soon as a
    // row of rashod is deleted.
    const TextRows oldWaiters = Rows(oldPath, "konobari");
    const struct {
        const char* what;
        std::string sql;
        std::string error; // the box's text; empty when the run succeeds
        std::function<void()> check;
    } cases[] = {
        {"triggers never fire, and stay",
         R"(CREATE TRIGGER brise AFTER DELETE ON rashod BEGIN DELETE FROM konobari; END;
            CREATE TRIGGER dodaje AFTER INSERT ON artikli
                BEGIN INSERT INTO postavke VALUES ('artikal', new."Naziv"); END;
            CREATE TRIGGER rusi AFTER INSERT ON sastojci
                BEGIN SELECT rtreenode(2, zeroblob(0)); END;)",
         "",
         [&] {
             EXPECT_EQ(Rows(newPath, "konobari"), oldWaiters);
             EXPECT_TRUE(Rows(newPath, "postavke").empty());
             EXPECT_EQ(Schema(newPath), Schema(oldPath));
             EXPECT_EQ(Rows(newPath, "sastojci").size(), 1u);
         }},
        {"a CHECK calling rtreenode refuses its row",
         R"(CREATE TRIGGER rusi AFTER INSERT ON artikli BEGIN SELECT rtreenode(2, zeroblob(0)); END;
            PRAGMA writable_schema = 1;
            UPDATE sqlite_master SET sql = replace(sql, '"Kolicina" DOUBLE',
                '"Kolicina" DOUBLE CHECK ("Kolicina" < 100 OR rtreenode(2, zeroblob(0)) IS NULL)')
                WHERE name = 'rashod';)",
         "not authorized to use function: rtreenode.",
         [&] {
             // Both articles arrive although rusi stands on artikli, so the refusal comes from the
             // CHECK. Row 1 passes on 1 < 100, and its article 11 has become 1; row 2 holds 500,
             // needs the rtreenode half and ends the run.
             EXPECT_EQ(Rows(newPath, "artikli").size(), 2u);
             EXPECT_EQ(Rows(newPath, "rashod"), (TextRows{{"1", "1", "1.0", "NULL"}}));
         }},
        {"an ordinary DEFAULT still fills the field left unwritten",
         R"(DROP TABLE sastojci;
            CREATE TABLE sastojci (id TEXT DEFAULT (datetime('now')), artikal LONG,
                                   sastojak LONG, kolicina DOUBLE);
            INSERT INTO sastojci VALUES ('stari', 11, 12, 0.5);)",
         "",
         [&] {
             const TextRows rows = Rows(newPath, "sastojci");
             ASSERT_EQ(rows.size(), 1u);
             // datetime('now') gives 19 characters, YYYY-MM-DD HH:MM:SS, while the old id 'stari'
             // has 5, so the length tells a filled default from a copied id.
             EXPECT_EQ(rows[0][0].size(), 19u) << rows[0][0];
             // Articles 11 and 12 became 1 and 2; joined as text, "1" and "2" give "12".
             EXPECT_EQ(rows[0][1] + rows[0][2], "12");
         }},
        {"a view is refused before anything is read or deleted", kArticlesView,
         "'artikli' in " + oldPath + " is a view, not a table.",
         [&] { EXPECT_EQ(FileBytes(newPath), FileBytes(oldPath)); }},
        {"so is a virtual table, whatever its letter case",
         R"(ALTER TABLE rashod RENAME TO stari_rashod;
            CREATE VIRTUAL TABLE Rashod USING fts3("ID", "ID Artikla", "Kolicina", "Datum");)",
         "'rashod' in " + oldPath + " is a virtual table, not an ordinary one.",
         [&] { EXPECT_EQ(FileBytes(newPath), FileBytes(oldPath)); }},
    };
    const std::string plainOldFile = FileBytes(oldPath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A successful run leaves both connections open, and the old file must not be overwritten
        // underneath them.
        form->OldADOC->Close();
        form->NewADOC->Close();
        {
            // The block ends the QFile's life, which flushes and closes it before the engine opens
            // the same path.
            QFile file(QString::fromStdString(oldPath));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(plainOldFile.data(), static_cast<qint64>(plainOldFile.size()));
        }
        Database(oldPath).Exec(c.sql);
        if (c.error.empty())
            ClickAnswering(oldPath, newPath);
        else
            EXPECT_EQ(ClickFailing(oldPath, newPath).toStdString(), c.error);
        // For the two refused tables this compares whole files: the copy exists, but nothing in it
        // was deleted or written.
        c.check();
    }
}

// Only another writer could put a view into the copy before it is cleared; the new
// connection refuses one all the same, and changes nothing.
TEST_F(CraftedFileTest, ViewInTheNewFileIsRefused) {
    CopyOldFile();
    Database(newPath).Exec(kArticlesView);
    // Taken with the view already inside, so a difference could only come from the steps below.
    const std::string before = FileBytes(newPath);
    form->OpenDatabases(oldPath, newPath);
    // The raised message has no closing period; the error box in the test above shows the same
    // wording with one.
    EXPECT_EQ(RaisedMessage(
                  [&] { form->NewADOC->RequireOrdinaryTables(ConversionPlan::CopiedTables()); }),
              "'artikli' in " + newPath + " is a view, not a table");
    EXPECT_EQ(FileBytes(newPath), before);
    EXPECT_EQ(Rows(newPath, "rashod").size(), 2u);
}
