#include "BenchReport.h"

#include "ConversionPlan.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr double kTimeGoal = 1.5;     // program over anchor
constexpr double kMemoryGoalMiB = 64; // the program's peak
constexpr double kGrowthGoal = 2.2;   // time at double the rows over time at the rows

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

double MedianStep(const std::vector<PassResult>& passes, const std::string& step) {
    return MedianOf(passes, [&](const PassResult& pass) { return pass.Seconds(step); });
}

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

std::string Grouped(std::int64_t value) {
    std::string digits = std::to_string(value), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string RowsPerSecond(std::int64_t rows, double seconds) {
    return rows > 0 && seconds > 0 ? Grouped(std::llround(static_cast<double>(rows) / seconds))
                                   : "-";
}

std::string Ratio(double program, double anchor) {
    return program >= 0 && anchor > 0 ? Fixed(program / anchor, 2) + "x" : "-";
}

std::string Seconds(double seconds) {
    return seconds >= 0 ? Fixed(seconds, 3) : "-";
}

void Row(std::ostream& out, const std::string& step, std::int64_t rows, double program,
         double anchor) {
    char line[256];
    std::snprintf(line, sizeof line, "  %-24s %10s %10s %10s %8s %14s %14s\n", step.c_str(),
                  rows > 0 ? Grouped(rows).c_str() : "-", Seconds(program).c_str(),
                  Seconds(anchor).c_str(), Ratio(program, anchor).c_str(),
                  RowsPerSecond(rows, program).c_str(), RowsPerSecond(rows, anchor).c_str());
    out << line;
}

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
        << " repetition(s); a ratio is the program's time over the anchor's.\n"
           "The program's start-up alone (window made, nothing done) peaks at "
        << Fixed(static_cast<double>(startup_.peakKiB) / 1024, 1) << " MiB.\n";
    for (const auto& size : sizes_)
        PrintSize(out, size);
    PrintGrowth(out);
    PrintGoals(out);
}

void BenchReport::PrintSize(std::ostream& out, const SizeResult& size) const {
    const DatabaseSize& s = size.size;
    out << "\n== size x" << size.factor << ": " << Grouped(s.articles) << " artikli, "
        << Grouped(s.consumption) << " rashod, " << Grouped(s.tableCharges)
        << " Zaduzenje stolova, " << Grouped(s.ingredients) << " sastojci (" << Grouped(s.Rows())
        << " rows); file " << Fixed(static_cast<double>(size.fileBytes) / (1024 * 1024), 1)
        << " MiB, generated in " << Fixed(size.generateSeconds, 2) << " s ==\n";
    out << "  results: the button's run and the step-by-step pass hold the same as the anchor\n";
    char header[256];
    std::snprintf(header, sizeof header, "  %-24s %10s %10s %10s %8s %14s %14s\n", "step", "rows",
                  "program s", "anchor s", "ratio", "program rows/s", "anchor rows/s");
    out << header;
    std::vector<std::string> steps = {"copy", "open", "map", "clear"};
    for (const auto& copy : ConversionPlan::copies)
        steps.push_back(copy.table);
    steps.push_back("commit");
    for (const auto& step : steps)
        Row(out, step, TableRows(s, step), MedianStep(size.steps, step),
            MedianStep(size.anchors, step));
    Row(out, "all steps, one by one", s.Rows(), MedianSeconds(size.steps),
        MedianSeconds(size.anchors));
    Row(out, "the button's run", s.Rows(), MedianSeconds(size.runs), MedianSeconds(size.anchors));
    out << "  peak memory: the button's run " << Fixed(PeakMiB(size.runs), 1)
        << " MiB, step by step " << Fixed(PeakMiB(size.steps), 1) << " MiB, anchor "
        << Fixed(PeakMiB(size.anchors), 1) << " MiB\n";
}

void BenchReport::PrintGrowth(std::ostream& out) const {
    if (sizes_.size() < 2)
        return;
    out << "\n== growth: time at the larger size over time at the smaller ==\n";
    char line[256];
    std::snprintf(line, sizeof line, "  %-24s %16s %10s\n", "sizes", "button's run", "anchor");
    out << line;
    for (std::size_t i = 1; i < sizes_.size(); ++i) {
        const SizeResult& small = sizes_[i - 1];
        const SizeResult& large = sizes_[i];
        const std::string sizes = "x" + Fixed(small.factor, 1) + " -> x" + Fixed(large.factor, 1);
        std::snprintf(line, sizeof line, "  %-24s %16s %10s\n", sizes.c_str(),
                      Ratio(MedianSeconds(large.runs), MedianSeconds(small.runs)).c_str(),
                      Ratio(MedianSeconds(large.anchors), MedianSeconds(small.anchors)).c_str());
        out << line;
    }
}

const SizeResult* BenchReport::AtFactor(double factor) const {
    for (const auto& size : sizes_)
        if (size.factor == factor)
            return &size;
    return nullptr;
}

void BenchReport::PrintGoals(std::ostream& out) const {
    const SizeResult* base = AtFactor(1);
    if (!base)
        return;
    const double ratio = MedianSeconds(base->runs) / MedianSeconds(base->anchors);
    const double peak = std::max(PeakMiB(base->runs), PeakMiB(base->steps));
    out << "\n== goals at size x1 ==\n"
        << "  headline: the program takes " << Fixed(ratio, 2)
        << "x the anchor's time (goal at most " << Fixed(kTimeGoal, 1)
        << "x): " << Verdict(ratio <= kTimeGoal) << "\n"
        << "  the program's peak memory " << Fixed(peak, 1) << " MiB (goal under "
        << Fixed(kMemoryGoalMiB, 0) << " MiB): " << Verdict(peak < kMemoryGoalMiB) << "\n";
    if (const SizeResult* doubled = AtFactor(2)) {
        const double growth = MedianSeconds(doubled->runs) / MedianSeconds(base->runs);
        out << "  twice the rows cost " << Fixed(growth, 2) << "x the time (goal at most "
            << Fixed(kGrowthGoal, 1) << "x): " << Verdict(growth <= kGrowthGoal) << "\n";
    }
}
