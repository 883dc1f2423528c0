#include "db/TWriteGroup.h"

#include "db/Statement.h"
#include "db/TADOConnection.h"

#include <sqlite3.h>

TWriteGroup::TWriteGroup(TADOConnection& connection)
    : connection_(connection), db_(connection.Handle()), open_(db_ && sqlite3_get_autocommit(db_)),
      indexes_(db_) {
    if (!open_)
        return;
    // Bulk writes into a table with an index touch its pages all over; with the engine's
    // default 2 MB cache, twice the rows cost far more than twice the time, as every page
    // that leaves the cache is encrypted and later decrypted again.
    pageCache_ = std::make_unique<PragmaOverride>(connection_, "cache_size", "-16384");
    settings_.push_back(std::make_unique<PragmaOverride>(connection_, "secure_delete", "0"));
    // Only outside a transaction: the engine refuses to move temporary storage inside one.
    settings_.push_back(std::make_unique<PragmaOverride>(connection_, "temp_store", "1"));
    Statement(db_, "BEGIN").Step();
    connection_.SetTableClearedListener([this](const std::string& table) {
        if (InTransaction())
            indexes_.Defer(table);
    });
}

TWriteGroup::~TWriteGroup() {
    if (open_ && InTransaction()) {
        bool remade = true;
        try {
            RemakeIndexes();
        } catch (...) {
            remade = false;
        }
        if (!remade || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            Rollback();
    }
    End();
}

void TWriteGroup::Commit() {
    if (open_ && InTransaction()) {
        try {
            RemakeIndexes();
        } catch (...) {
            Rollback();
            End();
            throw;
        }
        Statement(db_, "COMMIT").Step();
    }
    End();
}

// An index build's sort keeps as much in memory as the page cache may hold, and sorts
// smaller runs faster: the refill is done, so the cache goes back to its own size first.
void TWriteGroup::RemakeIndexes() {
    pageCache_.reset();
    indexes_.Remake();
}

// Closing the connection ends the transaction; then there is nothing left to commit, also
// once it is open again.
bool TWriteGroup::InTransaction() const {
    return connection_.Connected() && connection_.Handle() == db_ && !sqlite3_get_autocommit(db_);
}

void TWriteGroup::Rollback() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Also when the engine ended the transaction by itself: the connection outlives the group.
void TWriteGroup::End() {
    if (open_)
        connection_.SetTableClearedListener({});
    open_ = false;
    indexes_.Forget();
    settings_.clear();
    pageCache_.reset();
}
