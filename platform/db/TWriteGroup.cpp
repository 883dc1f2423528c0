#include "db/TWriteGroup.h"

#include "db/Statement.h"
#include "db/TADOConnection.h"

#include <sqlite3.h>

namespace {
// Bulk writes into a table with an index touch its pages all over; with the engine's
// default 2 MB cache, twice the rows cost far more than twice the time, as every page that
// leaves the cache is encrypted and later decrypted again.
constexpr const char* groupPageCache = "PRAGMA cache_size = -16384";  // KiB
constexpr const char* defaultPageCache = "PRAGMA cache_size = -2000"; // the engine's own

void SetPageCache(sqlite3* db, const char* pragma) {
    sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
}
} // namespace

TWriteGroup::TWriteGroup(TADOConnection& connection)
    : connection_(connection),
      open_(connection.Connected() && sqlite3_get_autocommit(connection.Handle())) {
    if (!open_)
        return;
    Statement(connection_.Handle(), "BEGIN").Step();
    SetPageCache(connection_.Handle(), groupPageCache);
    cacheEnlarged_ = true;
}

TWriteGroup::~TWriteGroup() {
    if (open_ && InTransaction() &&
        sqlite3_exec(connection_.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    RestorePageCache();
}

void TWriteGroup::Commit() {
    if (open_ && InTransaction())
        Statement(connection_.Handle(), "COMMIT").Step();
    open_ = false;
    RestorePageCache();
}

// Closing the connection ends the transaction; then there is nothing left to commit.
bool TWriteGroup::InTransaction() const {
    return connection_.Connected() && !sqlite3_get_autocommit(connection_.Handle());
}

// Also when the engine ended the transaction by itself: the connection outlives the group.
void TWriteGroup::RestorePageCache() {
    if (cacheEnlarged_ && connection_.Connected())
        SetPageCache(connection_.Handle(), defaultPageCache);
    cacheEnlarged_ = false;
}
