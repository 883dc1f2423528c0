#pragma once

#include "DatabaseSize.h"

#include <cstdint>
#include <string>

// The command line of the benchmark program and of the generator (which reads the size,
// the password, the seed and one file name).
struct BenchOptions {
    DatabaseSize size;
    int repeat = 3;
    bool scaling = true; // also half and double the size
    // A benchmark's password, known to anybody; not a secret.
    std::string password = "par2omb-bench";
    std::uint64_t seed = 20240601;
    std::string workDir; // empty: a temporary folder, removed at the end

    // Set when this process is one pass of a run; its password comes on standard input.
    std::string pass, oldPath, newPath, resultPath;

    std::string output; // the generator's file

    // Raises Exception with the usage on a mistake.
    static BenchOptions Parse(int argc, char** argv);
    static const char* Usage();
};
