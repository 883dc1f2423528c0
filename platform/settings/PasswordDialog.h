#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;

// The modal password prompt: a note on the credential store, a masked field and the choice
// to remember the password. Its children are named "note", "password" and "remember".
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    PasswordDialog(const QString& title, bool canRemember, QWidget* parent);

    std::string Password() const;
    bool Remember() const;

private:
    QLineEdit* password_;
    QCheckBox* remember_;
};
