#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

// Answers the modal widgets a test is about to open, without blocking the test: queue the
// answers first, then run the code that shows the widgets. Answers are given in the order
// queued, each to the next modal widget of its kind. A modal widget that stays open for 10 s
// (unanswered, or not closed by its answer) fails the test and is rejected, so no test
// hangs; an answer still queued when a test ends fails it and is dropped.

// What a file dialog showed when it was answered.
struct FileDialogView {
    QString title;
    QStringList fileTypes;    // the entries of the file-type box, as shown
    QString selectedFileType; // as shown
    QString nameBox;          // the text of the name box
    QString directory;        // the folder shown
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    bool native = false;
    QWidget* parent = nullptr;
};

// What a message box showed when it was answered.
struct MessageBoxView {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    int buttonCount = 0;
    QWidget* parent = nullptr;
};

// Types `path` into the name box of the next file dialog and confirms it.
void AnswerNextFileDialog(const QString& path, FileDialogView* shown = nullptr);
// Confirms the next file dialog with its name box as it stands.
void ConfirmNextFileDialog(FileDialogView* shown = nullptr);
// Cancels the next file dialog.
void CancelNextFileDialog(FileDialogView* shown = nullptr);
// Records the next message box, then presses its OK button.
void AnswerNextMessageBox(MessageBoxView* shown);
void AnswerNextMessageBox(QString* caption, QString* text, QMessageBox::Icon* icon = nullptr);
