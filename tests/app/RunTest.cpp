#include "RunFixture.h"

#include "db/TADOConnection.h"
#include "rtl/FileSystem.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

#include <QGuiApplication>

namespace {
class RunTest : public RunFixture {};
} // namespace

TEST_F(RunTest, ClickConvertsAndSetsTheCursorBack) {
    MakeOldFile({42, 43});
    TScreen& screen = TestApplication().Screen();
    screen.SetCursor(crIBeam);
    ClickAnswering(oldPath, newPath);
    EXPECT_EQ(screen.Cursor(), crIBeam);
    screen.SetCursor(crDefault);
    EXPECT_EQ(Rows(newPath, "artikli").size(), 2u);
    EXPECT_EQ(Database(newPath).Value("SELECT group_concat(\"ID Artikla\") FROM artikli"), "1,2");
    EXPECT_TRUE(form->OldADOC->Connected() && form->NewADOC->Connected());
    EXPECT_EQ(password.asked, 1);
}

TEST_F(RunTest, CancelInEitherDialogChangesNothing) {
    MakeOldFile({1});
    CancelNextFileDialog();
    Click();
    EXPECT_FALSE(Exists(newPath));
    EXPECT_FALSE(form->NewADOC->Connected());
    EXPECT_EQ(password.asked, 0);

    ClickAnswering(oldPath, newPath);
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
    EXPECT_EQ(password.asked, 1);
}

TEST_F(RunTest, DeclinedPasswordEndsTheRunLikeACancel) {
    MakeOldFile({1});
    password.value.reset();
    ClickAnswering(oldPath, newPath);
    EXPECT_FALSE(Exists(newPath));
    EXPECT_FALSE(form->OldADOC->Connected());
}

TEST_F(RunTest, ExistingTargetIsReplacedWithoutAQuestion) {
    MakeOldFile({1, 2, 3});
    ASSERT_TRUE(QFile(QString::fromStdString(newPath)).open(QIODevice::WriteOnly));
    ClickAnswering(oldPath, newPath);
    EXPECT_EQ(Rows(newPath, "artikli").size(), 3u);
}

TEST_F(RunTest, OneFileUnderBothPathsIsRefusedBeforeAnythingChanges) {
    MakeOldFile({7});
    const std::string before = FileBytes(oldPath);
    for (const std::string& same : {oldPath, Path("./x/../stara baza.dtb")}) {
        const QString text = ClickFailing(oldPath, same);
        EXPECT_EQ(text.toStdString(), "The old and the new database must be two different files.");
    }
    EXPECT_EQ(FileBytes(oldPath), before);
    EXPECT_FALSE(form->OldADOC->Connected());
    EXPECT_EQ(password.asked, 0);
}

TEST_F(RunTest, FailedCopyEndsTheRunAndLeavesTheOlderTargetAlone) {
    MakeOldFile({1});
    CopyFileReplacing(oldPath, newPath);
    const std::string older = FileBytes(newPath);
    const QString text = ClickFailing(Path("nema/stara.dtb"), newPath);
    EXPECT_TRUE(text.startsWith("Cannot copy")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("No such file or directory.")) << text.toStdString();
    EXPECT_EQ(FileBytes(newPath), older);
    EXPECT_FALSE(form->NewADOC->Connected());
}

TEST_F(RunTest, FailingRunKeepsWhatWasDoneAndTheNextClickStartsAgain) {
    MakeOldFile({1, 2});
    Database(oldPath).Exec("INSERT INTO rashod VALUES (1, 1, 1, NULL); DROP TABLE sastojci");
    const std::string before = FileBytes(oldPath);
    const QString text = ClickFailing(oldPath, newPath);
    EXPECT_EQ(FileBytes(oldPath), before);
    EXPECT_TRUE(text.contains("Sastojci")) << text.toStdString();
    EXPECT_EQ(TestApplication().Screen().Cursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Made durable although the run failed: a fresh connection sees the deletions.
    EXPECT_TRUE(Rows(newPath, "rashod").empty());
    EXPECT_EQ(Rows(newPath, "artikli").size(), 2u);

    Database(oldPath).Exec("CREATE TABLE sastojci (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " artikal LONG, sastojak LONG, kolicina DOUBLE)");
    ClickAnswering(oldPath, newPath);
    EXPECT_EQ(Rows(newPath, "rashod"),
              (std::vector<std::vector<std::string>>{{"1", "1", "1.0", "NULL"}}));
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
    const std::string before = FileBytes(oldPath);
    const QString text = ClickFailing(oldPath, newPath);
    EXPECT_EQ(FileBytes(oldPath), before);
    EXPECT_EQ(text.toStdString(),
              "751 is not a valid value for field 'ID Artikla'. The allowed range is 0 to 255.");
    EXPECT_EQ(Rows(newPath, "Zaduzenje stolova"),
              (std::vector<std::vector<std::string>>{{"1", "5", "1.0"}, {"2", "6", "1.0"}}));
    EXPECT_EQ(Rows(newPath, "artikli").size(), 401u);
    EXPECT_TRUE(Rows(newPath, "sastojci").empty());
}
