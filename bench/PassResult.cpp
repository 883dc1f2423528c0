/*
 * Carries a pass's timings and peak memory from one process to another as a small text file. The
 * number stands before the step's name on each line, so that a name with blanks can be read back
 * as the rest of the line.
 */
#include "PassResult.h"

#include "rtl/Exceptions.h"

#include <fstream>
#include <sstream>

namespace {

std::int64_t StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon is part of the match, so a longer key with the same beginning is not taken. In
    // "VmHWM:   5120 kB" stoll skips the blanks and stops at the unit, giving 5120.
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stoll(line.substr(key.size() + 1));
    throw Exception("no " + key + " in /proc/self/status");
}

} // namespace

double PassResult::Seconds() const {
    double total = 0;
    for (const auto& [name, seconds] : steps)
        total += seconds;
    return total;
}

double PassResult::Seconds(const std::string& step) const {
    for (const auto& [name, seconds] : steps)
        if (name == step)
            return seconds;
    return -1;
}

std::int64_t PassResult::PeakResidentKiB() {
    return StatusKiB("VmHWM");
}

void PassResult::Write(const std::string& path) const {
    std::ofstream file(path);
    // The default of six significant digits would store 123.456789 as 123.457.
    file.precision(9);
    for (const auto& [name, seconds] : steps)
        file << "step " << seconds << " " << name << "\n";
    file << "peak " << peakKiB << "\n";
    // Flushing here brings a failed open or a full disk to light; the destructor would drop the
    // error.
    if (!file.flush())
        throw Exception("cannot write " + path);
}

PassResult PassResult::Read(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw Exception("no result in " + path);
    PassResult result;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "step") {
            double seconds = 0;
            std::string name;
            // Skips the blank after the number: "step 0.25 index builds" gives 0.25 and the name
            // "index builds", not " index builds".
            fields >> seconds >> std::ws;
            std::getline(fields, name);
            result.steps.emplace_back(name, seconds);
        } else if (kind == "peak") {
            fields >> result.peakKiB;
        }
    }
    return result;
}
