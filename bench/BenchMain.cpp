// The conversion benchmark: the program's conversion beside the same work done as set-based
// SQL in the same engine, at several sizes. See BenchOptions::Usage.
#include "BenchOptions.h"
#include "BenchReport.h"
#include "BenchmarkRun.h"
#include "ContentMismatch.h"
#include "MachineInfo.h"
#include "PassMain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <iostream>

namespace {

int RunBenchmark(const BenchOptions& options) {
    QTemporaryDir temporary(QDir::tempPath() + "/par2omb-bench-XXXXXX");
    const std::string workDir = std::filesystem::absolute(
        options.workDir.empty() ? temporary.path().toStdString() : options.workDir);
    // The passes' dialog state and settings stay in a folder of the run's own, never the
    // user's, and apart from the database files, so that no folder changes under an open
    // file dialog.
    const QString home = QString::fromStdString(workDir + "/home");
    const QString runtime = home + "/runtime";
    if (!QDir().mkpath(runtime))
        throw Exception("cannot make the folder " + runtime.toStdString());
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    std::cout << "par2omb conversion benchmark\n" << MachineDescription() << std::endl;
    const BenchmarkRun run(options, workDir);
    try {
        const PassResult startup = run.Startup();
        BenchReport(run.Measure(std::clog), startup).Print(std::cout);
    } catch (const ContentMismatch& mismatch) {
        std::cout << "\nThe program's result differs from the anchor's:\n" << mismatch.what();
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const BenchOptions options = BenchOptions::Parse(argc, argv);
        if (!options.pass.empty())
            return RunPass(options);
        return RunBenchmark(options);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
}
