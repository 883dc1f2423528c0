/*
 * Runs one named pass in the current process and turns its outcome into a result file and an exit
 * code. The pass records its spans on a clock handed down to it, and these are stored with the
 * peak memory once it has returned. An exception goes to standard error with the pass's name and
 * gives exit code 1, and no result is written if the pass itself raised it.
 */
#include "PassMain.h"

#include "AnchorConversion.h"
#include "PassResult.h"
#include "ProgramConversion.h"
#include "rtl/Exceptions.h"

#include <QByteArray>

#include <iostream>
#include <iterator>

namespace {

void RunNamedPass(const BenchOptions& options, const std::string& password, StepClock& clock) {
    if (options.pass == "anchor" || options.pass == "expert") {
        clock.Restart();
        AnchorConversion::Run(options.oldPath, options.newPath, password, clock,
                              options.pass == "expert" ? AnchorConversion::Form::Expert
                                                       : AnchorConversion::Form::Plain);
        return;
    }
    if (options.pass != "program" && options.pass != "steps" && options.pass != "startup")
        throw Exception("no pass \"" + options.pass + "\"\n" + BenchOptions::Usage());
    // This must come before the application object is built below, because Qt picks its platform
    // plugin then. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // For "startup" this construction is the whole pass: no step is recorded, and the peak memory
    // is that of start-up.
    ProgramConversion program(password);
    if (options.pass == "program")
        program.RunThroughButton(options.oldPath, options.newPath, clock);
    else if (options.pass == "steps")
        program.RunStepByStep(options.oldPath, options.newPath, clock);
}

} // namespace

int RunPass(const BenchOptions& options) {
    try {
        // Reads to end of file and keeps every byte, a trailing newline included, so the sender
        // must close its end.
        const std::string password{std::istreambuf_iterator<char>(std::cin),
                                   std::istreambuf_iterator<char>()};
        PassResult result;
        StepClock clock;
        RunNamedPass(options, password, clock);
        result.steps = clock.Recorded();
        result.peakKiB = PassResult::PeakResidentKiB();
        result.Write(options.resultPath);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pass " << options.pass << ": " << error.what() << std::endl;
        return 1;
    }
}
