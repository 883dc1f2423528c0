#pragma once

#include "settings/PasswordPrompt.h"

#include <string>

class QWidget;

// Asks with a PasswordDialog, modal over the given parent (none: the active window) and
// titled with the application title.
class DialogPasswordPrompt : public PasswordPrompt {
public:
    DialogPasswordPrompt(std::string title, QWidget* parent);

    std::optional<Answer> Ask(bool canRemember) override;

private:
    std::string title_;
    QWidget* parent_;
};
