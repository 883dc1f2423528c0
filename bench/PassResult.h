#pragma once

#include "StepClock.h"

#include <cstdint>
#include <string>

// What one pass reports from its own process: its timed steps and its peak memory, read
// from the kernel's account of that process (VmHWM), so nothing of the benchmark's parent
// counts.
struct PassResult {
    StepClock::Steps steps;
    std::int64_t peakKiB = 0; // the process's peak resident size, start-up included

    double Seconds() const;
    // The step of that name, or a negative number when the pass has none.
    double Seconds(const std::string& step) const;

    // This process's peak resident size so far.
    static std::int64_t PeakResidentKiB();

    // Plain lines: "step <seconds> <name>", "peak <KiB>".
    void Write(const std::string& path) const;
    static PassResult Read(const std::string& path);
};
