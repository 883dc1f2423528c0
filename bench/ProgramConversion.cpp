/*
 * Drives the main form through a conversion in two ways and times it on the caller's clock. One
 * way queues answers for the two file dialogs and calls the button's handler, which blocks while
 * the answerer's timer works inside the dialogs' event loops. The other calls the form's steps
 * directly, in a fixed order, with a lap after each. Both use the application and form that the
 * constructor built.
 */
#include "ProgramConversion.h"

#include "ConversionPlan.h"
#include "MainUnit.h"
#include "db/CopyDatabase.h"
#include "db/TADOConnection.h"
#include "db/TWriteGroup.h"
#include "harness/ModalAnswerer.h"
#include "rtl/Exceptions.h"
#include "rtl/TStringList.h"
#include "ui/TApplication.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

#include <QFileDialog>

#include <sqlite3.h>

#include <strings.h>

#include <cstring>

namespace {

// The time the engine spends in the statements that make an index on one connection, as it
// measures them itself: they run inside the group's commit.
class IndexBuildTimer {
public:
    explicit IndexBuildTimer(sqlite3* db) : db_(db) {
        // The engine keeps this object's address as the callback's context, which is why copying
        // is deleted. A connection has one trace callback, so this replaces any set before.
        sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, &Profiled, this);
    }
    // An empty mask turns tracing off, so that the engine cannot call back into a destroyed
    // object.
    ~IndexBuildTimer() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    IndexBuildTimer(const IndexBuildTimer&) = delete;
    IndexBuildTimer& operator=(const IndexBuildTimer&) = delete;

    double Seconds() const { return static_cast<double>(nanoseconds_) / 1e9; }

private:
    // The engine calls this as a statement finishes, with its run time as a 64-bit count of
    // nanoseconds. Text that begins with CREATE INDEX, in either case, is added to the total;
    // other statements pass uncounted.
    static int Profiled(unsigned, void* context, void* statement, void* nanoseconds) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && strncasecmp(sql, "CREATE INDEX", std::strlen("CREATE INDEX")) == 0)
            static_cast<IndexBuildTimer*>(context)->nanoseconds_ +=
                *static_cast<sqlite3_int64*>(nanoseconds);
        return 0;
    }

    sqlite3* db_;
    sqlite3_int64 nanoseconds_ = 0;
};

} // namespace

// argv_ takes a pointer into programName_, which must therefore be declared before it in the
// class. The application comes before the form, which is built on it.
ProgramConversion::ProgramConversion(const std::string& password)
    : password_(password), argv_{programName_.data(), nullptr} {
    application_ = std::make_unique<TApplication>(argc_, argv_);
    form_ = new TMainForm(*application_, password_);
}

// Defined here because deleting through the unique_ptr needs the complete TApplication, which the
// header merely declares.
ProgramConversion::~ProgramConversion() = default;

void ProgramConversion::RunThroughButton(const std::string& oldPath, const std::string& newPath,
                                         StepClock& clock) {
    // Declared before the answerer, whose callbacks hold a reference to it, so that it outlives
    // them.
    std::vector<std::string> problems;
    ModalAnswerer answerer([&problems](const std::string& report) { problems.push_back(report); });
    // An error box is closed at once and its text kept, so that an error never leaves the
    // run waiting; so is any file dialog beyond the two.
    answerer.SetFallback([&problems](QWidget& modal) {
        problems.push_back(DescribeModal(modal));
        RejectModal(modal);
    });
    int answered = 0;
    // The order matters: the first file dialog to show is given the old path, the second the new
    // one.
    for (const std::string& path : {oldPath, newPath})
        answerer.Queue<QFileDialog>([&, path = QString::fromStdString(path)](QFileDialog& dialog) {
            if (!TypeAndConfirm(dialog, path)) {
                problems.push_back(DescribeModal(dialog) + " has no name box");
                return;
            }
            ++answered;
            // Each confirmed dialog restarts the clock, so the last restart counts and the time
            // spent on the dialogs stays out of "run".
            clock.Restart();
        });
    form_->Button1Click(form_->Button1);
    clock.Lap("run");
    // An answer still queued means that its dialog never came up. If the handler stops after the
    // first dialog, the error says "1 of 2" and names one QFileDialog that did not show.
    for (const std::string& kind : answerer.DropQueued())
        problems.push_back("no " + kind + " showed for its answer");
    // The paths are compared too, since a dialog can be confirmed and still have taken another
    // file name.
    if (answered != 2 || !problems.empty() || form_->OD->FileName() != oldPath ||
        form_->SD->FileName() != newPath) {
        std::string text;
        for (const std::string& problem : problems)
            text += "; " + problem;
        throw Exception("the run did not go as a user's would: " + std::to_string(answered) +
                        " of 2 file dialogs answered, taken: \"" + form_->OD->FileName() +
                        "\" and \"" + form_->SD->FileName() + "\"" + text);
    }
}

void ProgramConversion::RunStepByStep(const std::string& oldPath, const std::string& newPath,
                                      StepClock& clock) {
    clock.Restart();
    CopyDatabase(oldPath, newPath, *password_.value);
    clock.Lap("copy");
    form_->OpenDatabases(oldPath, newPath);
    const std::vector<std::string> converted = ConversionPlan::CopiedTables();
    form_->OldADOC->RequireOrdinaryTables(converted);
    form_->NewADOC->RequireOrdinaryTables(converted);
    clock.Lap("open");
    // As the run does: the writes grouped, so that they are not one disk sync each.
    TWriteGroup writes(*form_->NewADOC);
    form_->BuildArticleMap();
    clock.Lap("map");
    form_->ClearTables(ConversionPlan::clearing);
    clock.Lap("clear");
    for (const auto& copy : ConversionPlan::copies) {
        // A fresh list for each table, so that the key fields of one do not carry over to the
        // next.
        TStringList keyFields;
        for (const auto& key : copy.keyFields)
            keyFields.Add(key);
        form_->CopyTable(copy.table, copy.skipField, keyFields);
        clock.Lap(copy.table);
    }
    // Set up just before the commit, so that index statements run earlier are not counted. A
    // commit of 3.0 s with 1.2 s of index statements is recorded as 1.2 for "index builds" and 1.8
    // for "commit".
    const IndexBuildTimer builds(form_->NewADOC->Handle());
    writes.Commit();
    clock.SplitLap("index builds", builds.Seconds(), "commit");
}
