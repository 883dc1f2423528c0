#pragma once

#include "ui/TFileDialog.h"

// Returns an existing file without asking whether it may be replaced.
class TSaveDialog : public TFileDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TFileDialog(owner, Mode::Save) {}
};
