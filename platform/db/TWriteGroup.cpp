#include "db/TWriteGroup.h"

#include "db/Statement.h"
#include "db/TADOConnection.h"

#include <sqlite3.h>

TWriteGroup::TWriteGroup(TADOConnection& connection)
    : connection_(connection),
      open_(connection.Connected() && sqlite3_get_autocommit(connection.Handle())) {
    if (open_)
        Statement(connection_.Handle(), "BEGIN").Step();
}

TWriteGroup::~TWriteGroup() {
    if (!open_ || !InTransaction())
        return;
    if (sqlite3_exec(connection_.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TWriteGroup::Commit() {
    if (open_ && InTransaction())
        Statement(connection_.Handle(), "COMMIT").Step();
    open_ = false;
}

// Closing the connection ends the transaction; then there is nothing left to commit.
bool TWriteGroup::InTransaction() const {
    return connection_.Connected() && !sqlite3_get_autocommit(connection_.Handle());
}
