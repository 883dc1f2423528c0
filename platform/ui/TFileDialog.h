#pragma once

#include "rtl/TComponent.h"

#include <string>

// A file dialog as a component of a window: Qt's own dialog (never the desktop's native
// one), modal to the owner's window. Filter is "display|pattern" pairs, as "*.dtb|*.dtb";
// several patterns of one entry are separated by ";".
class TFileDialog : public TComponent {
public:
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    void SetFilter(std::string filter) { filter_ = std::move(filter); }
    // "dtb", ".dtb" and "*.dtb" alike: added, as ".dtb", to a name typed without any ".".
    void SetDefaultExt(std::string extension) { defaultExt_ = std::move(extension); }
    // The path confirmed in the last showing whose Execute returned true; empty before.
    const std::string& FileName() const { return fileName_; }

    // Shows the dialog and waits. True when a name was confirmed (FileName then holds it);
    // false on a cancel, or when the name does not fit 259 characters (FileName unchanged).
    bool Execute();

protected:
    enum class Mode { Open, Save };
    TFileDialog(TComponent* owner, Mode mode);

private:
    Mode mode_;
    std::string title_;
    std::string filter_;
    std::string defaultExt_;
    std::string fileName_;
};
