/*
 * Builds a fresh PasswordDialog for each question, runs it modally and copies its fields into the
 * answer before it is destroyed.
 */
#include "settings/DialogPasswordPrompt.h"

#include "settings/PasswordDialog.h"

#include <QApplication>

#include <utility>

DialogPasswordPrompt::DialogPasswordPrompt(std::string title, QWidget* parent)
    : title_(std::move(title)), parent_(parent) {}

std::optional<PasswordPrompt::Answer> DialogPasswordPrompt::Ask(bool canRemember) {
    PasswordDialog dialog(QString::fromStdString(title_), canRemember,
                          parent_ ? parent_ : QApplication::activeWindow());
    // Escape or closing the window rejects the dialog just as Cancel does.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Answer{dialog.Password(), dialog.Remember()};
}
