/*
 * Checks the open and save dialogs by driving the widgets they show. A test makes a dialog owned
 * by the fixture's window, queues an answer, and calls Execute(), which stays in the modal dialog
 * until that answer closes it. Many tests show one dialog object several times, because the last
 * confirmed name is kept in it and offered again.
 */
#include "support/ModalAnswer.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {
// A window that owns its dialogs, as the main window does.
struct Window : QWidget, TComponent {
    Window() : TComponent(nullptr) {}
};

class FileDialog : public testing::Test {
protected:
    // The window owns the dialog, so a test must not delete the pointer it gets.
    template <class Dialog> Dialog* Make(const std::string& title) {
        auto* dialog = new Dialog(&window);
        dialog->SetTitle(title);
        // Text and pattern are separated by the bar; only one entry, "*.dtb", appears in the
        // file-type box.
        dialog->SetFilter("*.dtb|*.dtb");
        return dialog;
    }
    std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }

    // Declared before the window, so it is destroyed after it: the dialogs are gone before the
    // folder is removed.
    QTemporaryDir dir;
    Window window;
};

TEST_F(FileDialog, FirstShowingHasTheTitleOneSelectedFileTypeAndAnEmptyNameBox) {
    TFileDialog* dialogs[] = {Make<TOpenDialog>("Stara baza"), Make<TSaveDialog>("Nova baza")};
    // In the same order as the dialogs above, since both are read with one index.
    const QFileDialog::AcceptMode modes[] = {QFileDialog::AcceptOpen, QFileDialog::AcceptSave};
    for (int i = 0; i < 2; ++i) {
        FileDialogView shown;
        CancelNextFileDialog(&shown);
        EXPECT_FALSE(dialogs[i]->Execute());
        EXPECT_EQ(shown.title.toStdString(), dialogs[i]->Title());
        EXPECT_EQ(shown.fileTypes, QStringList{"*.dtb"});
        EXPECT_EQ(shown.selectedFileType.toStdString(), "*.dtb");
        EXPECT_EQ(shown.nameBox.toStdString(), "");
        EXPECT_EQ(shown.acceptMode, modes[i]);
        // The answers find the name box by its Qt widget, which a native dialog does not have.
        EXPECT_FALSE(shown.native);
        EXPECT_EQ(shown.parent, &window);
        EXPECT_EQ(dialogs[i]->FileName(), "");
    }
}

TEST_F(FileDialog, OffersTheLastConfirmedNameAgainAndACancelKeepsIt) {
    auto* open = Make<TOpenDialog>("Stara baza");
    const std::string first = Path("first.dtb");
    AnswerNextFileDialog(QString::fromStdString(first));
    ASSERT_TRUE(open->Execute());
    EXPECT_EQ(open->FileName(), first);

    FileDialogView shown;
    CancelNextFileDialog(&shown);
    EXPECT_FALSE(open->Execute());
    // The name box shows only the file name while the folder exists, as the dialog already stands
    // in that folder.
    EXPECT_EQ(shown.nameBox.toStdString(), "first.dtb");
    EXPECT_EQ(shown.directory, dir.path());
    EXPECT_EQ(open->FileName(), first);

    // A name typed without a folder is taken in the folder shown, and returned whole.
    AnswerNextFileDialog("second.dtb", &shown);
    ASSERT_TRUE(open->Execute());
    EXPECT_EQ(shown.nameBox.toStdString(), "first.dtb");
    EXPECT_EQ(open->FileName(), Path("second.dtb"));
}

TEST_F(FileDialog, ConfirmingTheOfferedNameReturnsItAsItWasAlsoWhenItsFolderIsGone) {
    TFileDialog* dialogs[] = {Make<TOpenDialog>("Stara baza"), Make<TSaveDialog>("Nova baza")};
    for (TFileDialog* dialog : dialogs) {
        // Made again for each dialog, because the pass before it removed the folder.
        ASSERT_TRUE(QDir(dir.path()).mkpath("stick/files"));
        const std::string path = Path("stick/files/x.dtb");
        AnswerNextFileDialog(QString::fromStdString(path));
        ASSERT_TRUE(dialog->Execute());

        // Confirms without typing, so the returned path can only come from the name the dialog
        // offered. A failed ASSERT in here leaves the lambda, not the test.
        const auto confirmOffered = [&](const std::string& nameBox) {
            FileDialogView shown;
            ConfirmNextFileDialog(&shown);
            ASSERT_TRUE(dialog->Execute()) << dialog->Title();
            EXPECT_EQ(shown.nameBox.toStdString(), nameBox) << dialog->Title();
            EXPECT_EQ(dialog->FileName(), path) << dialog->Title();
        };
        confirmOffered("x.dtb");
        // A removed stick or folder: the name box holds the whole path.
        ASSERT_TRUE(QDir(dir.filePath("stick")).removeRecursively());
        confirmOffered(path);
    }
}

TEST_F(FileDialog, OpenReturnsATypedNameAsTypedWhetherItExistsOrNot) {
    QFile existing(dir.filePath("old.dtb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly)) << existing.errorString().toStdString();
    auto* open = Make<TOpenDialog>("Stara baza");
    // An existing file, a name without extension, a missing folder and a foreign extension: none
    // is refused, completed or questioned.
    for (const std::string& typed :
         {Path("old.dtb"), Path("missing"), Path("no/such/folder/name"), Path("name.txt")}) {
        AnswerNextFileDialog(QString::fromStdString(typed));
        ASSERT_TRUE(open->Execute()) << typed;
        EXPECT_EQ(open->FileName(), typed);
    }
}

TEST_F(FileDialog, SaveReturnsAnExistingFileWithoutAsking) {
    QFile existing(dir.filePath("new.dtb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly)) << existing.errorString().toStdString();
    auto* save = Make<TSaveDialog>("Nova baza");
    save->SetDefaultExt("*.dtb");
    // A question about overwriting would be a message box without a queued answer; it would stay
    // open until the time limit of the answers and fail the test.
    AnswerNextFileDialog(dir.filePath("new.dtb"));
    ASSERT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName(), Path("new.dtb"));
}

TEST_F(FileDialog, SaveAddsTheDefaultExtensionOnlyToANameWithoutOne) {
    // The default extension may be given as "*.dtb", ".dtb" or "dtb", with the same result. Any
    // extension already typed wins, so "name.old" stays as it is.
    struct {
        std::string defaultExt;
        QString typed;
        QString returned;
    } cases[] = {{"*.dtb", "name", "name.dtb"},
                 {".dtb", "name", "name.dtb"},
                 {"dtb", "name", "name.dtb"},
                 {"*.dtb", "name.dtb", "name.dtb"},
                 {"*.dtb", "name.old", "name.old"},
                 {"*.dtb", "no/folder/name", "no/folder/name.dtb"},
                 {"", "name", "name"}};
    auto* save = Make<TSaveDialog>("Nova baza");
    for (const auto& c : cases) {
        save->SetDefaultExt(c.defaultExt);
        AnswerNextFileDialog(dir.filePath(c.typed));
        ASSERT_TRUE(save->Execute()) << c.typed.toStdString();
        EXPECT_EQ(save->FileName(), Path(c.returned)) << c.defaultExt;
    }
}

TEST_F(FileDialog, APathOfMoreThan259CharactersEndsTheShowingAsACancel) {
    auto* open = Make<TOpenDialog>("Stara baza");
    // Below a folder that does not exist, so that no single name is too long for the disk.
    const QString folder = dir.filePath(QString(150, 'd')) + "/";
    // The order matters: 259 is accepted first, so that after the refused 260 FileName() can be
    // seen to hold the earlier path still.
    for (const qsizetype length : {259, 260}) {
        // Pads the path to the exact length. With a folder of 180 characters, the name gets 79 and
        // then 80 letters.
        const QString typed = folder + QString(length - folder.size(), 'f');
        AnswerNextFileDialog(typed);
        // The dialog is confirmed both times; for 260 characters Execute() must return false all
        // the same.
        EXPECT_EQ(open->Execute(), length == 259) << length;
        EXPECT_EQ(open->FileName(), (folder + QString(259 - folder.size(), 'f')).toStdString());
    }
}
} // namespace
