/*
 * Checks the window itself rather than converted data: its state when new, its geometry, the two
 * file dialogs and the error box. Answers are queued before each click, because the click itself
 * brings up the dialogs and the box. The view structs are filled on the way and are read once the
 * click has returned.
 */
#include "AppTestEnvironment.h"
#include "ConversionFixture.h"
#include "support/ModalAnswer.h"

#include "db/TADOConnection.h"
#include "db/TClientDataSet.h"
#include "db/TField.h"
#include "ui/TButton.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace {
using MainWindowTest = ConversionFixture;
}

TEST_F(MainWindowTest, NewWindowHoldsOneButtonAnEmptyMapAndClosedConnections) {
    EXPECT_EQ(form->windowTitle(), "Parvek 2 Ombrel");
    // findChildren searches the whole tree, so a second button anywhere in the window fails the
    // test.
    const auto buttons = form->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front(), form->Button1);
    EXPECT_EQ(form->Button1->text(), "Izvrsi");
    EXPECT_EQ(form->Button1->geometry(), QRect(128, 8, 75, 25));
    EXPECT_TRUE(form->findChildren<QMenuBar*>().isEmpty());
    EXPECT_TRUE(form->findChildren<QStatusBar*>().isEmpty());

    // ASSERT instead of EXPECT, here and on the count, because the reads below need both fields to
    // exist.
    ASSERT_TRUE(form->MapCDS->Active());
    ASSERT_EQ(form->MapCDS->FieldCount(), 2);
    EXPECT_EQ(form->MapCDS->Fields(0).FieldName(), "oldid");
    EXPECT_EQ(form->MapCDS->Fields(1).FieldName(), "newid");
    EXPECT_EQ(form->MapCDS->RecordCount(), 0);
    for (TADOConnection* connection : {form->OldADOC, form->NewADOC}) {
        EXPECT_FALSE(connection->Connected());
        EXPECT_TRUE(connection->ConnectionString().empty());
    }
    EXPECT_EQ(form->OldADOC->Mode(), TConnectMode::cmRead);
    EXPECT_EQ(form->NewADOC->Mode(), TConnectMode::cmUnknown);
    EXPECT_TRUE(form->OD->FileName().empty() && form->SD->FileName().empty());
}

TEST_F(MainWindowTest, OpensAtItsPlaceAndTheButtonKeepsItsPlaceWhenResized) {
    form->show();
    // frameGeometry includes the window's frame, so the expected size is the outer one.
    EXPECT_EQ(form->frameGeometry(), QRect(192, 114, 323, 91));
    form->resize(600, 400);
    EXPECT_EQ(form->Button1->geometry(), QRect(128, 8, 75, 25));
    form->showMaximized();
    EXPECT_EQ(form->Button1->geometry(), QRect(128, 8, 75, 25));
}

TEST_F(MainWindowTest, DialogsAreModalToTheWindowWithTheirTitlesAndOneFileType) {
    form->show();
    FileDialogView open, save;
    AnswerNextFileDialog(QString::fromStdString(oldPath), &open);
    // Cancelling the second dialog ends the click before any conversion, yet both dialogs have
    // been shown and recorded by then.
    CancelNextFileDialog(&save);
    form->Button1->click();
    EXPECT_EQ(open.title, "Stara baza");
    EXPECT_EQ(save.title, "Nova baza");
    for (const FileDialogView* shown : {&open, &save}) {
        EXPECT_EQ(shown->parent, form.get());
        EXPECT_FALSE(shown->native);
        EXPECT_EQ(shown->fileTypes, QStringList{"*.dtb"});
        EXPECT_EQ(shown->selectedFileType, "*.dtb");
        EXPECT_TRUE(shown->nameBox.isEmpty());
    }
    EXPECT_EQ(open.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(save.acceptMode, QFileDialog::AcceptSave);
}

TEST_F(MainWindowTest, NameOfAMissingFileReachesTheLayerAndItsErrorIsShown) {
    form->show();
    MessageBoxView box;
    // The dialog hands on a name that does not exist, so it is the run that reports it.
    AnswerNextFileDialog(QString::fromStdString(Path("nema.dtb")));
    AnswerNextFileDialog(QString::fromStdString(newPath));
    AnswerNextMessageBox(&box);
    form->Button1->click();
    EXPECT_EQ(box.caption.toStdString(), TestApplication().Title());
    EXPECT_EQ(box.parent, form.get());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    // Only the closing period is pinned down; the wording before it is left open.
    EXPECT_TRUE(box.text.endsWith(".")) << box.text.toStdString();
    EXPECT_EQ(form->OD->FileName(), Path("nema.dtb"));

    // The window goes on working: the next click asks again.
    FileDialogView again;
    CancelNextFileDialog(&again);
    form->Button1->click();
    // FileName holds the full path, while the name box offers the bare file name.
    EXPECT_EQ(again.nameBox, "nema.dtb");
}
