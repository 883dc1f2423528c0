/*
 * Wraps one prepared statement through its cycle: prepare, bind, step, read the columns, then
 * reset before the next binds. Failures in preparing, binding and stepping go to the database's
 * Fail, which adds the connection's latest error message and so must be called before anything
 * else uses that connection. The statement keeps a plain pointer to its database, which must
 * outlive it.
 */
#include "harness/EngineStatement.h"

#include "harness/EngineDatabase.h"

#include <sqlite3.h>

void EngineStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

EngineStatement::EngineStatement(EngineDatabase& database, const std::string& sql)
    : database_(&database) {
    sqlite3_stmt* statement = nullptr;
    // The tail pointer is null, so if sql holds several statements, the first is prepared and the
    // rest are ignored.
    if (sqlite3_prepare_v2(database.Handle(), sql.c_str(), static_cast<int>(sql.size()), &statement,
                           nullptr) != SQLITE_OK)
        database.Fail(sql);
    statement_.reset(statement);
}

EngineStatement::~EngineStatement() = default;
// The statement moved from is left with a null handle, fit for destruction or for assignment.
EngineStatement::EngineStatement(EngineStatement&&) noexcept = default;
EngineStatement& EngineStatement::operator=(EngineStatement&&) noexcept = default;

void EngineStatement::Check(int rc, const char* what) const {
    if (rc != SQLITE_OK)
        database_->Fail(std::string(what) + " in " + sqlite3_sql(statement_.get()));
}

void EngineStatement::BindNull(int index) {
    Check(sqlite3_bind_null(statement_.get(), index), "bind");
}

void EngineStatement::BindInteger(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement_.get(), index, value), "bind");
}

void EngineStatement::BindFloat(int index, double value) {
    Check(sqlite3_bind_double(statement_.get(), index, value), "bind");
}

// A view whose data pointer is null binds NULL, not empty text; an empty std::string has a pointer
// and binds "".
void EngineStatement::BindText(int index, std::string_view utf8) {
    Check(sqlite3_bind_text(statement_.get(), index, utf8.data(), static_cast<int>(utf8.size()),
                            SQLITE_TRANSIENT),
          "bind");
}

void EngineStatement::BindBlob(int index, std::string_view bytes) {
    Check(sqlite3_bind_blob(statement_.get(), index, bytes.data(), static_cast<int>(bytes.size()),
                            SQLITE_TRANSIENT),
          "bind");
}

bool EngineStatement::Step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        database_->Fail(std::string("step in ") + sqlite3_sql(statement_.get()));
    return false;
}

void EngineStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void EngineStatement::Reset() {
    // The return value is not checked because it repeats the error of the last step, which Step
    // has already raised.
    sqlite3_reset(statement_.get());
    // A reset alone keeps the bound values. Clearing them makes a parameter that is not bound
    // again NULL instead of the previous row's value.
    sqlite3_clear_bindings(statement_.get());
}

int EngineStatement::ColumnCount() const {
    return sqlite3_column_count(statement_.get());
}

int EngineStatement::ColumnType(int column) const {
    // Ask for the type before reading the value, since a read that converts the value leaves the
    // type undefined.
    return sqlite3_column_type(statement_.get(), column);
}

std::int64_t EngineStatement::ColumnInteger(int column) const {
    // The engine converts other types: the text "12abc" gives 12, and NULL gives 0. ColumnType
    // tells NULL from a real zero.
    return sqlite3_column_int64(statement_.get(), column);
}

double EngineStatement::ColumnFloat(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string_view EngineStatement::ColumnBytes(int column) const {
    // The pointer first, then the size: that order gives the size of what was fetched.
    const void* bytes =
        ColumnType(column) == SQLITE_BLOB
            ? sqlite3_column_blob(statement_.get(), column)
            : static_cast<const void*>(sqlite3_column_text(statement_.get(), column));
    return {static_cast<const char*>(bytes),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}
