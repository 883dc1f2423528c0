/*
 * Builds the whole dialog in its constructor; the getters read the widgets directly, so they give
 * the final input after exec has returned, for as long as the dialog object exists.
 */
#include "settings/PasswordDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PasswordDialog::PasswordDialog(const QString& title, bool canRemember, QWidget* parent)
    : QDialog(parent), password_(new QLineEdit(this)),
      remember_(new QCheckBox(tr("&Remember it in the system's credential store"), this)) {
    setWindowTitle(title);
    setModal(true);

    // canRemember selects the explanation here and, further down, whether the check box can be
    // used.
    auto* note = new QLabel(
        canRemember ? tr("No database password was found in the system's credential store (or "
                         "the store could not tell). Leave the field empty for unprotected "
                         "files.")
                    : tr("The system's credential store cannot be reached, so the password "
                         "cannot be remembered. Leave the field empty for unprotected files."),
        this);
    note->setObjectName("note");
    note->setWordWrap(true);

    password_->setObjectName("password");
    // Masks only the display; text() still returns what was typed.
    password_->setEchoMode(QLineEdit::Password);
    remember_->setObjectName("remember");
    // A new check box is unchecked and a disabled one cannot be clicked, so Remember() stays false
    // when canRemember is false.
    remember_->setEnabled(canRemember);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* field = new QFormLayout;
    // addRow makes the field the label's buddy, so the letter after the ampersand works as its
    // keyboard shortcut.
    field->addRow(tr("Database &password:"), password_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(field);
    layout->addWidget(remember_);
    layout->addWidget(buttons);
}

std::string PasswordDialog::Password() const {
    return password_->text().toStdString();
}

bool PasswordDialog::Remember() const {
    return remember_->isChecked();
}
