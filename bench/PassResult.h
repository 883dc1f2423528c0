#pragma once

#include "StepClock.h"

#include <cstdint>
#include <string>

// What one pass reports from its own process: its timed steps and its memory, read from
// the kernel's account of that process (VmHWM, VmRSS), so nothing of the benchmark's
// parent counts.
struct PassResult {
    StepClock::Steps steps;
    std::int64_t startupKiB = 0; // resident before the timed work began
    std::int64_t peakKiB = 0;    // the process's peak resident size, start-up included

    double Seconds() const;
    // The step of that name, or a negative number when the pass has none.
    double Seconds(const std::string& step) const;

    // Reads the process's own memory figures for the fields above.
    static std::int64_t ResidentKiB();
    static std::int64_t PeakResidentKiB();

    // Plain lines: "step <seconds> <name>", "startup <KiB>", "peak <KiB>".
    void Write(const std::string& path) const;
    static PassResult Read(const std::string& path);
};
