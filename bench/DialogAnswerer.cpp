#include "DialogAnswerer.h"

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
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages_ << box->text();
        box->done(QMessageBox::Ok);
        return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog || !dialog->isVisible())
        return;
    if (answered_ >= paths_.size()) {
        dialog->reject();
        return;
    }
    const QString path = paths_[answered_++];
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
