#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// Named spans of one pass, in the order they ran: each Lap closes the span that began at
// the previous Lap (or at the start, or at Restart).
class StepClock {
public:
    using Steps = std::vector<std::pair<std::string, double>>; // name, seconds

    StepClock() : since_(Clock::now()) {}

    void Restart() { since_ = Clock::now(); }
    void Lap(const std::string& name) {
        const auto now = Clock::now();
        steps_.emplace_back(name, std::chrono::duration<double>(now - since_).count());
        since_ = now;
    }
    // Closes the span as Lap does, recorded as two steps: its first partSeconds as partName,
    // the rest as name.
    void SplitLap(const std::string& partName, double partSeconds, const std::string& name) {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - since_).count();
        steps_.emplace_back(partName, partSeconds);
        steps_.emplace_back(name, seconds - partSeconds);
        since_ = now;
    }
    const Steps& Recorded() const { return steps_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point since_;
    Steps steps_;
};
