/*
 * Runs the measurement for a list of size factors and gathers the figures. Measure hands a factor
 * to MeasureSize, which writes a generated source file, puts four kinds of pass through PassRunner
 * per repetition and stores their results side by side. CheckSameContents then compares digests of
 * the output files, and a difference ends the whole measurement with an exception.
 */
#include "BenchmarkRun.h"

#include "ContentDigest.h"
#include "ContentMismatch.h"
#include "DatabaseGenerator.h"
#include "PassRunner.h"

#include <chrono>
#include <filesystem>

// options is kept by reference, so the caller's object must outlive this one; workDir is moved
// into a string of its own.
BenchmarkRun::BenchmarkRun(const BenchOptions& options, std::string workDir)
    : options_(options), workDir_(std::move(workDir)) {}

std::vector<SizeResult> BenchmarkRun::Measure(std::ostream& log) const {
    std::vector<SizeResult> results;
    for (const double factor :
         options_.scaling ? std::vector<double>{0.5, 1, 2} : std::vector<double>{1})
        results.push_back(MeasureSize(factor, log));
    return results;
}

PassResult BenchmarkRun::Startup() const {
    return PassRunner(workDir_, options_.password).Run("startup", "", "");
}

SizeResult BenchmarkRun::MeasureSize(double factor, std::ostream& log) const {
    SizeResult result;
    result.factor = factor;
    result.size = options_.size.Scaled(factor);
    const std::string oldPath = workDir_ + "/old.dtb";
    const std::string anchorPath = workDir_ + "/anchor.dtb";
    const std::string expertPath = workDir_ + "/expert.dtb";
    const std::string runPath = workDir_ + "/run.dtb";
    const std::string stepsPath = workDir_ + "/steps.dtb";

    log << "size x" << factor << ": generating " << result.size.Rows() << " rows" << std::endl;
    // The interval covers generating and writing the file; its size is read after the clock has
    // stopped.
    const auto start = std::chrono::steady_clock::now();
    DatabaseGenerator(result.size, options_.seed).Write(oldPath, options_.password);
    result.generateSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(oldPath));

    const PassRunner runner(workDir_, options_.password);
    for (int repetition = 0; repetition < options_.repeat; ++repetition) {
        log << "size x" << factor << ": repetition " << repetition + 1 << " of " << options_.repeat
            << std::endl;
        result.anchors.push_back(runner.Run("anchor", oldPath, anchorPath));
        result.experts.push_back(runner.Run("expert", oldPath, expertPath));
        result.runs.push_back(runner.Run("program", oldPath, runPath));
        result.steps.push_back(runner.Run("steps", oldPath, stepsPath));
        // The check stands after the four passes because it reads the files they wrote. Later
        // repetitions are not compared.
        if (repetition == 0)
            CheckSameContents(anchorPath, {{"the expert's anchor", expertPath},
                                           {"the button's run", runPath},
                                           {"the step-by-step pass", stepsPath}});
    }
    // Reached only when nothing above threw, so a mismatch leaves the files on disk.
    for (const auto& path : {oldPath, anchorPath, expertPath, runPath, stepsPath})
        std::filesystem::remove(path);
    return result;
}

void BenchmarkRun::CheckSameContents(
    const std::string& anchorPath,
    const std::vector<std::pair<std::string, std::string>>& others) const {
    // The anchor is digested once and reused for the others. Their lines are gathered before
    // anything is thrown, so one exception reports the differences of every file and not just of
    // the first.
    const auto expected = ContentDigest::Of(anchorPath, options_.password);
    std::string differences;
    for (const auto& [name, path] : others)
        for (const auto& line :
             ContentDigest::Of(path, options_.password).DifferencesFrom(expected))
            differences += name + " against the anchor: " + line + "\n";
    if (!differences.empty())
        throw ContentMismatch(differences);
}
