#pragma once

#include "BenchOptions.h"
#include "SizeResult.h"

#include <ostream>
#include <string>
#include <vector>

// The whole benchmark: at each size a generated file, then per repetition the anchor, the
// expert's anchor, the button's run and the step-by-step pass, each on its own copy in its
// own process. The first repetition of each size also checks that the four results hold
// the same.
class BenchmarkRun {
public:
    BenchmarkRun(const BenchOptions& options, std::string workDir);

    // Writes progress to log. Raises ContentMismatch when the results differ.
    std::vector<SizeResult> Measure(std::ostream& log) const;
    // The start-up pass: the program's window made and nothing done.
    PassResult Startup() const;

private:
    SizeResult MeasureSize(double factor, std::ostream& log) const;
    // Each of others against the anchor's file: a name for the report, and its file.
    void CheckSameContents(const std::string& anchorPath,
                           const std::vector<std::pair<std::string, std::string>>& others) const;

    const BenchOptions& options_;
    std::string workDir_;
};
