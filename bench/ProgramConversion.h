#pragma once

#include "StepClock.h"
#include "harness/FixedPassword.h"

#include <memory>
#include <string>

class TApplication;
class TMainForm;

// The conversion as the program runs it: its own application object and main window,
// offscreen, with the benchmark's password.
class ProgramConversion {
public:
    explicit ProgramConversion(const std::string& password);
    ~ProgramConversion();

    // The button's handler with both dialogs answered; one step, "run", timed from the
    // confirmation of the new file to the handler's return. Raises what the run raised.
    void RunThroughButton(const std::string& oldPath, const std::string& newPath, StepClock& clock);
    // The steps the handler takes after the dialogs, called one by one with the handler's
    // arguments, each timed: copy, open, map, clear, one step per table copied, and the
    // group's commit split into the index builds and the rest.
    void RunStepByStep(const std::string& oldPath, const std::string& newPath, StepClock& clock);

private:
    FixedPassword password_;
    std::string programName_ = "par2omb_bench"; // writable, as a program's arguments are
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<TApplication> application_;
    TMainForm* form_; // owned by the application
};
