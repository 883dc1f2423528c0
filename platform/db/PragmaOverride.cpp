/*
 * Reads a setting's present value, replaces it and later puts it back. The saved value doubles as
 * the sign that there is something to restore, so a setting that gives no row or NULL is left
 * alone.
 */
#include "db/PragmaOverride.h"

#include "db/Statement.h"
#include "db/TADOConnection.h"

#include <sqlite3.h>

namespace {

void Set(sqlite3* db, const std::string& name, const std::string& value) {
    sqlite3_exec(db, ("PRAGMA " + name + " = " + value).c_str(), nullptr, nullptr, nullptr);
}

} // namespace

PragmaOverride::PragmaOverride(const TADOConnection& connection, std::string name,
                               const std::string& value)
    : connection_(connection), db_(connection.Handle()), name_(std::move(name)) {
    Statement read(db_, "PRAGMA " + name_);
    if (read.Step())
        if (const auto* text = sqlite3_column_text(read.Handle(), 0))
            previous_ = reinterpret_cast<const char*>(text);
    // Ends the read before the setting is changed, so that it is no longer active on the
    // connection.
    read.Reset();
    if (previous_)
        Set(db_, name_, value);
}

void PragmaOverride::Restore() {
    if (previous_ && connection_.Connected() && connection_.Handle() == db_)
        Set(db_, name_, *previous_);
    // Makes a second call, such as the destructor's after an explicit Restore, do nothing.
    previous_.reset();
}
