#include "db/DatabaseFile.h"

#include "db/EngineError.h"
#include "db/EngineSetup.h"
#include "db/FileSqlRestrictions.h"
#include "rtl/FileSystem.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// The component's command time-out.
constexpr int busyTimeoutMs = 30'000;

DatabaseHandle OpenKeyed(const std::string& path, const std::string& password, int access) {
    SetUpEngine();
    sqlite3* handle = nullptr;
    // Only the thread that made the connection uses it: the engine need not lock each call.
    const int opened =
        sqlite3_open_v2(path.c_str(), &handle, access | SQLITE_OPEN_NOMUTEX, nullptr);
    DatabaseHandle db(handle);
    if (opened != SQLITE_OK)
        RaiseEngineError(db.get(), opened);
    if (!password.empty()) {
        const int keyed = sqlite3_key(db.get(), password.data(), static_cast<int>(password.size()));
        if (keyed != SQLITE_OK)
            RaiseEngineError(db.get(), keyed);
    }
    RestrictFileSql(db.get());
    // Before the first read, so that a file another program holds is waited for.
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    return db;
}

// The first read: SQLITE_OK, or the extended code of its failure, whose message stays on
// the connection.
int ReadSchema(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(db);
}

} // namespace

void DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

DatabaseHandle OpenDatabaseFile(const std::string& path, const std::string& password,
                                DatabaseAccess access) {
    const int flags =
        access == DatabaseAccess::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    DatabaseHandle db = OpenKeyed(path, password, flags);
    int read = ReadSchema(db.get());
    if (read == SQLITE_READONLY_ROLLBACK || read == SQLITE_READONLY_RECOVERY) {
        // Only a writer can roll back what another program left half-written.
        DatabaseHandle writer = OpenKeyed(path, password, SQLITE_OPEN_READWRITE);
        read = ReadSchema(writer.get());
        if (read != SQLITE_OK)
            RaiseEngineError(writer.get(), read);
        writer.reset();
        db = OpenKeyed(path, password, flags);
        read = ReadSchema(db.get());
    }
    if (read != SQLITE_OK)
        RaiseEngineError(db.get(), read);
    return db;
}

std::vector<std::string> EngineFilesOf(const std::string& databasePath) {
    return {databasePath + "-journal", databasePath + "-wal", databasePath + "-shm"};
}

bool IsEngineFileOf(const std::string& databasePath, const std::string& path) {
    const std::vector<std::string> files = EngineFilesOf(databasePath);
    return std::any_of(files.begin(), files.end(),
                       [&](const std::string& file) { return SameFile(file, path); });
}
