#pragma once

#include "PassResult.h"

#include <string>

// Runs one pass of the benchmark in a process of its own (this program again, with
// --pass), so that its memory figures are its own. The password goes to the pass on its
// standard input, never on its command line.
class PassRunner {
public:
    PassRunner(std::string workDir, std::string password)
        : workDir_(std::move(workDir)), password_(std::move(password)) {}

    // Raises Exception naming the pass when it fails.
    PassResult Run(const std::string& pass, const std::string& oldPath,
                   const std::string& newPath) const;

private:
    std::string workDir_;
    std::string password_;
};
