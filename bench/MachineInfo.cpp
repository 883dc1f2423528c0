/*
 * Builds a one-line summary of the host from the scheduler's affinity mask and two files under
 * /proc. A lookup takes the first line that starts with its key, and gives "unknown" when there is
 * none or the file does not open.
 */
#include "MachineInfo.h"

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// The value after "key<blanks>:" on the first line that starts with key.
std::string ProcValue(const char* path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        const auto colon = line.find(':');
        // Without a colon, npos + 1 wraps to 0 and the search is still valid; the colon is tested
        // in the return below.
        const auto start = line.find_first_not_of(" \t", colon + 1);
        return colon == std::string::npos || start == std::string::npos ? "" : line.substr(start);
    }
    return "unknown";
}

} // namespace

std::string MachineDescription() {
    cpu_set_t cpus;
    const int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    // MemTotal is in KiB, so 16777216 kB divided by 1 << 20 prints as 16.0 GiB. atof stops at the
    // unit and turns "unknown" into 0.
    const double memoryGiB = std::atof(ProcValue("/proc/meminfo", "MemTotal").c_str()) / (1 << 20);
    char memory[32];
    std::snprintf(memory, sizeof memory, "%.1f GiB", memoryGiB);
    return "machine: " + std::to_string(cores) + " cores (nproc), " +
           ProcValue("/proc/cpuinfo", "model name") + ", " + memory + " memory";
}
