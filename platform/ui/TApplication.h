#pragma once

#include "rtl/TComponent.h"
#include "ui/TScreen.h"

#include <exception>
#include <memory>
#include <string>

class QApplication;
class QWidget;

// The one application object: the Qt application, the screen, the title and the default
// error handler. It owns the main window (as a component) and destroys it before Qt goes.
class TApplication : public TComponent {
public:
    // The command line is ignored: Qt gets the program's name alone, so that none of its own
    // options (-platform, -style, -qwindowgeometry, ...) takes effect; the environment
    // (QT_QPA_PLATFORM) still chooses the platform. Where no display can be opened, says so
    // on standard error and ends the process with exit code 1. A Qt application that already
    // exists (a test's) is used, not owned.
    TApplication(int argc, char** argv);
    ~TApplication() override;

    // Computed once from the executable's file name (ApplicationTitle).
    const std::string& Title() const { return title_; }
    TScreen& Screen() { return screen_; }

    // The main window: the first window the application owns, from its creation until it is
    // gone; null outside that time.
    QWidget* MainForm() const;

    // The default error handler: a modal box with the stop icon, an OK button, the message
    // (MessageWithFullStop) and the title as its caption, owned by the main window (none
    // while there is no main window). Returns when the box is closed.
    void HandleException(const std::exception& error);

    // Shows the main window and runs the message loop until it is closed; returns 0.
    int Run(QWidget& mainWindow);

private:
    // Qt keeps referring to its command line while it runs.
    int qtArgc_;
    char* qtArgv_[2];
    std::unique_ptr<QApplication> qt_;
    TScreen screen_;
    std::string title_;
};

// What follows the last "/", cut at its first ".", every character after the first in
// lower case.
std::string ApplicationTitle(const std::string& executablePath);
// The message with "." appended when it is not empty and its last byte sorts after ".".
std::string MessageWithFullStop(const std::string& message);
