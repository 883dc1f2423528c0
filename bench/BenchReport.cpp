/*
 * Reduces the passes measured at each size to a printed report: a table of steps per size, then
 * the growth between neighbouring sizes, then the goals with their verdicts. Times become medians
 * over the repetitions, while memory becomes the highest peak, since a limit on memory has to hold
 * in every pass. The growth parts compare each entry of sizes_ with the one before it, so they
 * rely on the sizes standing in ascending order. A missed goal is only printed; nothing is handed
 * back to the caller.
 */
#include "BenchReport.h"

#include "ConversionPlan.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr double kAnchorGoal = 1.0;   // program over anchor, at every size
constexpr double kExpertGoal = 1.15;  // program over the expert's anchor, at every size
constexpr double kMemoryGoalMiB = 64; // the program's peak, at every size
constexpr double kGrowthGoal = 2.1;   // time at double the rows over time at the rows

// Takes its own copy, because sorting must not reorder the caller's values. An even count averages
// the two in the middle: 1, 2, 4, 10 gives 3. Without values the result is 0, which Ratio shows as
// a dash when it is the divisor.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MedianOf(const std::vector<PassResult>& passes,
                const std::function<double(const PassResult&)>& figure) {
    std::vector<double> values;
    for (const auto& pass : passes)
        values.push_back(figure(pass));
    return Median(values);
}

double MedianSeconds(const std::vector<PassResult>& passes) {
    return MedianOf(passes, [](const PassResult& pass) { return pass.Seconds(); });
}

// Each step gets its own median, so the steps need not add up to the median of the totals. Three
// passes with the steps 1+5, 2+1 and 3+3 have step medians 2 and 3, yet their totals 6, 3 and 6
// have the median 6.
double MedianStep(const std::vector<PassResult>& passes, const std::string& step) {
    return MedianOf(passes, [&](const PassResult& pass) { return pass.Seconds(step); });
}

// One high pass is enough to set this figure. The passes carry KiB, so 65536 comes out as 64.
double PeakMiB(const std::vector<PassResult>& passes) {
    std::int64_t peak = 0;
    for (const auto& pass : passes)
        peak = std::max(peak, pass.peakKiB);
    return static_cast<double>(peak) / 1024;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
// before the 2 and one before the 5. The test on i keeps 123456 from starting with a comma. Values
// must not be negative, as a minus sign would be counted as a digit.
std::string Grouped(std::int64_t value) {
    std::string digits = std::to_string(value), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// Steps without a row count, and times of zero that could not be divided by, give a dash. 500000
// rows in 2.5 s give 200,000.
std::string RowsPerSecond(std::int64_t rows, double seconds) {
    return rows > 0 && seconds > 0 ? Grouped(std::llround(static_cast<double>(rows) / seconds))
                                   : "-";
}

// Below 1 the first time is the shorter one: 1.5 s over 2 s is 0.75x. PrintGrowth also uses this,
// with the larger size's time first and the smaller's second.
std::string Ratio(double program, double anchor) {
    return program >= 0 && anchor > 0 ? Fixed(program / anchor, 2) + "x" : "-";
}

// A negative time prints as a dash, whereas a measured zero prints as 0.000.
std::string Seconds(double seconds) {
    return seconds >= 0 ? Fixed(seconds, 3) : "-";
}

// The widths here must stay equal to those of the header in PrintSize, or the columns drift apart.
// The rate in the last column comes from the program's time alone. The temporary strings behind
// the c_str() calls live until the snprintf statement ends, so they must stay inside it.
void Row(std::ostream& out, const std::string& step, std::int64_t rows, double program,
         double anchor, double expert) {
    char line[256];
    std::snprintf(line, sizeof line, "  %-24s %10s %10s %10s %7s %10s %7s %14s\n", step.c_str(),
                  rows > 0 ? Grouped(rows).c_str() : "-", Seconds(program).c_str(),
                  Seconds(anchor).c_str(), Ratio(program, anchor).c_str(), Seconds(expert).c_str(),
                  Ratio(program, expert).c_str(), RowsPerSecond(rows, program).c_str());
    out << line;
}

// The program's peak at one size: whichever of its two passes went higher.
double ProgramPeakMiB(const SizeResult& size) {
    return std::max(PeakMiB(size.runs), PeakMiB(size.steps));
}

// The names are compared exactly and must be spelled as in ConversionPlan::copies; the clearing
// list's "Rashod" would not match. Steps that are no table, such as "open", get 0, which Row
// prints as a dash.
std::int64_t TableRows(const DatabaseSize& size, const std::string& table) {
    if (table == "artikli")
        return size.articles;
    if (table == "rashod")
        return size.consumption;
    if (table == "Zaduzenje stolova")
        return size.tableCharges;
    if (table == "sastojci")
        return size.ingredients;
    return 0;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace

void BenchReport::Print(std::ostream& out) const {
    out << "\nEach pass runs in a process of its own on its own copy of the generated file;\n"
           "memory is that process's peak resident size (VmHWM), start-up included.\n"
           "Times are medians of "
        << (sizes_.empty() ? 0 : sizes_.front().runs.size())
        << " repetition(s); a ratio is the program's time over an anchor's: the anchor is\n"
           "set-based SQL, the expert's the same with freed pages not zeroed, temporary data\n"
           "on disk and the non-unique indexes made after the refill.\n"
           "The program's start-up alone (window made, nothing done) peaks at "
        << Fixed(static_cast<double>(startup_.peakKiB) / 1024, 1) << " MiB.\n";
    for (const auto& size : sizes_)
        PrintSize(out, size);
    PrintGrowth(out);
    PrintGoals(out);
}

// The program's times for the single steps come from the step-by-step passes, because the button's
// run is shown only as a whole.
void BenchReport::PrintSize(std::ostream& out, const SizeResult& size) const {
    const DatabaseSize& s = size.size;
    out << "\n== size x" << size.factor << ": " << Grouped(s.articles) << " artikli, "
        << Grouped(s.consumption) << " rashod, " << Grouped(s.tableCharges)
        << " Zaduzenje stolova, " << Grouped(s.ingredients) << " sastojci (" << Grouped(s.Rows())
        << " rows); file " << Fixed(static_cast<double>(size.fileBytes) / (1024 * 1024), 1)
        << " MiB, generated in " << Fixed(size.generateSeconds, 2) << " s ==\n";
    out << "  results: the expert's anchor, the button's run and the step-by-step pass hold the "
           "same as the anchor\n";
    char header[256];
    std::snprintf(header, sizeof header, "  %-24s %10s %10s %10s %7s %10s %7s %14s\n", "step",
                  "rows", "program s", "anchor s", "ratio", "expert s", "ratio", "program rows/s");
    out << header;
    // These names are the keys under which the passes recorded their laps, so they must match the
    // texts given to the clock, as in AnchorConversion::Run. A table's step is named after the
    // table. "index builds" is a lap of the anchor's expert form only.
    std::vector<std::string> steps = {"copy", "open", "map", "clear"};
    for (const auto& copy : ConversionPlan::copies)
        steps.push_back(copy.table);
    steps.push_back("index builds");
    steps.push_back("commit");
    for (const auto& step : steps)
        Row(out, step, TableRows(s, step), MedianStep(size.steps, step),
            MedianStep(size.anchors, step), MedianStep(size.experts, step));
    // Both total rows are set against the same anchor and expert medians; just the program's
    // column changes, from the step-by-step passes to the button's runs.
    Row(out, "all steps, one by one", s.Rows(), MedianSeconds(size.steps),
        MedianSeconds(size.anchors), MedianSeconds(size.experts));
    Row(out, "the button's run", s.Rows(), MedianSeconds(size.runs), MedianSeconds(size.anchors),
        MedianSeconds(size.experts));
    out << "  peak memory: the button's run " << Fixed(PeakMiB(size.runs), 1)
        << " MiB, step by step " << Fixed(PeakMiB(size.steps), 1) << " MiB, anchor "
        << Fixed(PeakMiB(size.anchors), 1) << " MiB, expert " << Fixed(PeakMiB(size.experts), 1)
        << " MiB\n";
}

void BenchReport::PrintGrowth(std::ostream& out) const {
    if (sizes_.size() < 2)
        return;
    out << "\n== growth: time at the larger size over time at the smaller ==\n";
    char line[256];
    std::snprintf(line, sizeof line, "  %-24s %16s %10s %10s\n", "sizes", "button's run", "anchor",
                  "expert");
    out << line;
    // Starts at the second entry, since each line needs a predecessor: sizes 0.5, 1 and 2 give the
    // two lines x0.5 -> x1.0 and x1.0 -> x2.0.
    for (std::size_t i = 1; i < sizes_.size(); ++i) {
        const SizeResult& small = sizes_[i - 1];
        const SizeResult& large = sizes_[i];
        const std::string sizes = "x" + Fixed(small.factor, 1) + " -> x" + Fixed(large.factor, 1);
        std::snprintf(line, sizeof line, "  %-24s %16s %10s %10s\n", sizes.c_str(),
                      Ratio(MedianSeconds(large.runs), MedianSeconds(small.runs)).c_str(),
                      Ratio(MedianSeconds(large.anchors), MedianSeconds(small.anchors)).c_str(),
                      Ratio(MedianSeconds(large.experts), MedianSeconds(small.experts)).c_str());
        out << line;
    }
}

// Limits are inclusive, and the verdict uses the unrounded figure: a ratio of 1.004 prints as
// 1.00x and still misses a goal of 1.00x.
void BenchReport::PrintGoals(std::ostream& out) const {
    out << "\n== goals ==\n";
    for (const auto& size : sizes_) {
        const double run = MedianSeconds(size.runs);
        const double overAnchor = run / MedianSeconds(size.anchors);
        const double overExpert = run / MedianSeconds(size.experts);
        // Covers the step-by-step passes as well as the button's runs, so it can be higher than
        // the peak the table gives for the button's run.
        const double peak = ProgramPeakMiB(size);
        out << "  x" << Fixed(size.factor, 1) << ": " << Fixed(overAnchor, 2)
            << "x the anchor (at most " << Fixed(kAnchorGoal, 2)
            << "x): " << Verdict(overAnchor <= kAnchorGoal) << "; " << Fixed(overExpert, 2)
            << "x the expert's (at most " << Fixed(kExpertGoal, 2)
            << "x): " << Verdict(overExpert <= kExpertGoal) << "; peak " << Fixed(peak, 1)
            << " MiB (at most " << Fixed(kMemoryGoalMiB, 0)
            << "): " << Verdict(peak <= kMemoryGoalMiB) << "\n";
    }
    for (std::size_t i = 1; i < sizes_.size(); ++i) {
        const SizeResult& small = sizes_[i - 1];
        const SizeResult& large = sizes_[i];
        // The growth goal is stated for twice the rows, so a pair such as x1 and x4 gets no
        // verdict here, though PrintGrowth still lists it.
        if (large.factor != 2 * small.factor)
            continue;
        const double growth = MedianSeconds(large.runs) / MedianSeconds(small.runs);
        out << "  x" << Fixed(small.factor, 1) << " -> x" << Fixed(large.factor, 1)
            << ": twice the rows cost " << Fixed(growth, 2) << "x the time (at most "
            << Fixed(kGrowthGoal, 1) << "x): " << Verdict(growth <= kGrowthGoal) << "\n";
    }
}
