#pragma once

#include "ui/TFileDialog.h"

// Returns a typed name as it stands, also of a file or folder that does not exist.
class TOpenDialog : public TFileDialog {
public:
    explicit TOpenDialog(TComponent* owner) : TFileDialog(owner, Mode::Open) {}
};
