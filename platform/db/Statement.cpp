/*
 * Wraps an SQLite statement so that it is finalized with its object and every engine failure
 * becomes an exception. Step runs it row by row and calls Reset itself at the end or on failure; a
 * caller that stops on a row has to call Reset to end the run.
 */
#include "db/Statement.h"

#include "db/EngineError.h"
#include "rtl/Exceptions.h"

#include <sqlite3.h>

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    statement_.reset(statement);
    if (rc != SQLITE_OK)
        RaiseEngineError(db, rc);
}

bool Statement::Step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        Reset();
        return false;
    }
    // The message first: resetting would let the engine overwrite it.
    sqlite3* db = sqlite3_db_handle(statement_.get());
    const std::string message = EngineMessage(sqlite3_errmsg(db), rc);
    Reset();
    throw EOleException(message);
}

void Statement::Reset() {
    sqlite3_reset(statement_.get());
    // sqlite3_reset keeps bound values. Clearing them drops pointers to memory that was bound
    // without a copy and that its owner may change before the next run.
    sqlite3_clear_bindings(statement_.get());
}
