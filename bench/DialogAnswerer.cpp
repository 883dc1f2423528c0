/*
 * Polls for an active modal widget and answers it without a person at the screen. The timer
 * started in the constructor drives Look, which remembers the widget in pending_ and queues Answer
 * for it; Answer then treats message boxes and file dialogs differently. Other kinds of modal
 * widget are left open.
 */
#include "DialogAnswerer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

DialogAnswerer::DialogAnswerer(QStringList paths, std::function<void()> onAnswered)
    : paths_(std::move(paths)), onAnswered_(std::move(onAnswered)) {
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::Look);
    timer_.start(5);
}

void DialogAnswerer::Look() {
    // A dialog object can be hidden and shown again; forgetting it here lets its next appearance
    // be answered.
    if (pending_ && !pending_->isVisible())
        pending_ = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == pending_ || !modal->isVisible())
        return;
    pending_ = modal;
    // From the modal widget's own event loop, and never once it is gone.
    QTimer::singleShot(0, modal, [this, modal] { Answer(*modal); });
}

void DialogAnswerer::Answer(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        messages_ << box->windowTitle() + ": " + box->text();
        box->done(QMessageBox::Ok);
        return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    if (!dialog)
        return;
    if (answered_ >= paths_.size()) {
        messages_ << "an unexpected file dialog: " + dialog->windowTitle();
        dialog->reject();
        return;
    }
    // The path is used up even if the dialog refuses it, and onAnswered_ does not run in that
    // case.
    const QString path = paths_[answered_++];
    // A typed name counts only while the list has nothing selected.
    if (auto* list = dialog->findChild<QAbstractItemView*>("listView"))
        list->clearSelection();
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
        name->setText(path);
    else
        dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept is protected
    if (dialog->isVisible()) {
        messages_ << "the file dialog did not take " + path;
        dialog->reject();
        return;
    }
    onAnswered_();
}
