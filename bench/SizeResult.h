#pragma once

#include "DatabaseSize.h"
#include "PassResult.h"

#include <cstdint>
#include <vector>

// Every pass measured at one size, one entry per repetition.
struct SizeResult {
    double factor = 1;
    DatabaseSize size;
    std::int64_t fileBytes = 0;
    double generateSeconds = 0;
    std::vector<PassResult> runs;    // the button's run
    std::vector<PassResult> steps;   // the run's steps called one by one
    std::vector<PassResult> anchors; // set-based SQL
    std::vector<PassResult> experts; // the same with the expert's settings and index builds
};
