#pragma once

#include "PassResult.h"
#include "SizeResult.h"

#include <ostream>
#include <vector>

// Prints the figures: per size a table of steps (median seconds, the program's time over
// each anchor's, rows per second) and the memory; then how the time grows with the size,
// and the goals at every size. Ratios are the headline, never bare times.
class BenchReport {
public:
    BenchReport(std::vector<SizeResult> sizes, PassResult startup)
        : sizes_(std::move(sizes)), startup_(std::move(startup)) {}

    void Print(std::ostream& out) const;

private:
    void PrintSize(std::ostream& out, const SizeResult& size) const;
    void PrintGrowth(std::ostream& out) const;
    void PrintGoals(std::ostream& out) const;

    std::vector<SizeResult> sizes_;
    PassResult startup_;
};
