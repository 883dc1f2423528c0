#include "db/TableKind.h"

#include "db/EngineError.h"

#include <sqlite3.h>

#include <string_view>

TableKind KindOfTable(sqlite3* db, const std::string& table) {
    // The engine names the kind only as it refuses to open a blob on a view or a virtual
    // table, which it does before it reads any row or connects any module. It goes by the
    // schema as it parsed it, not by the names that a file's schema rows claim.
    sqlite3_blob* blob = nullptr;
    const int rc = sqlite3_blob_open(db, "main", table.c_str(), "", 1, 0, &blob);
    sqlite3_blob_close(blob);
    if (rc == SQLITE_OK)
        return TableKind::Ordinary;
    if (rc != SQLITE_ERROR)
        RaiseEngineError(db, rc);
    const std::string_view refusal = sqlite3_errmsg(db);
    if (refusal.starts_with("cannot open view:"))
        return TableKind::View;
    if (refusal.starts_with("cannot open virtual table:"))
        return TableKind::Virtual;
    if (refusal.starts_with("no such table:"))
        return TableKind::Missing;
    // A table without that column or row, or without rowids: an ordinary table all the same.
    return TableKind::Ordinary;
}
