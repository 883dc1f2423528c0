#include "db/CopyDatabase.h"

#include "db/DatabaseFile.h"
#include "db/EngineError.h"
#include "db/Statement.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/ReplacementFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds the engine's shared lock on the file until it goes.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db) : db_(db) {
        Statement(db_, "BEGIN").Step();
        Statement(db_, "SELECT count(*) FROM sqlite_master").Step();
    }
    ~ReadTransaction() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* db_;
};

bool InWalMode(sqlite3* db) {
    Statement mode(db, "PRAGMA journal_mode");
    mode.Step();
    return std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.Handle(), 0)),
                       "wal") == 0;
}

// Outside the log the file alone is the whole committed database, and no writer can change
// it while the shared lock is held. It is read through the engine's own handle: closing
// another descriptor of the file would drop the process's locks on it.
void CopyFileBytes(sqlite3* db, ReplacementFile& copy) {
    sqlite3_file* file = nullptr;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    sqlite3_int64 size = 0;
    int rc = file->pMethods->xFileSize(file, &size);
    std::vector<char> buffer(1 << 16);
    for (sqlite3_int64 offset = 0; rc == SQLITE_OK && offset < size;) {
        const int chunk = static_cast<int>(std::min<sqlite3_int64>(buffer.size(), size - offset));
        rc = file->pMethods->xRead(file, buffer.data(), chunk, offset);
        if (rc == SQLITE_OK)
            copy.Write(buffer.data(), static_cast<std::size_t>(chunk));
        offset += chunk;
    }
    if (rc != SQLITE_OK)
        throw EOleException(EngineMessage(sqlite3_errstr(rc), rc));
}

// Committed pages may still sit in the log: the engine's backup reads them as any reader
// does, and writes them into the copy with the same key.
void BackUp(sqlite3* source, const std::string& path, const std::string& password) {
    const DatabaseHandle copy = OpenDatabaseFile(path, password, DatabaseAccess::ReadWrite);
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, "main");
    if (!backup)
        RaiseEngineError(copy.get(), sqlite3_errcode(copy.get()));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        RaiseEngineError(copy.get(), finished != SQLITE_OK ? finished : stepped);
}

void RemoveIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw std::system_error(errno, std::generic_category());
}

} // namespace

void CopyDatabase(const std::string& existingPath, const std::string& newPath,
                  const std::string& password) {
    try {
        struct stat source {};
        if (::stat(existingPath.c_str(), &source) != 0)
            throw std::system_error(errno, std::generic_category());
        if (!S_ISREG(source.st_mode))
            throw std::system_error(EISDIR, std::generic_category());
        ReplacementFile copy(newPath);
        {
            const DatabaseHandle old =
                OpenDatabaseFile(existingPath, password, DatabaseAccess::ReadOnly);
            const ReadTransaction read(old.get());
            if (InWalMode(old.get()))
                BackUp(old.get(), copy.Path(), password);
            else
                CopyFileBytes(old.get(), copy);
        }
        copy.Commit();
        // They belong to the file just replaced; the engine would take them for the copy's.
        for (const std::string& file : EngineFilesOf(newPath))
            RemoveIfPresent(file);
    } catch (const std::system_error& error) {
        throw EOSError(Format("Cannot copy \"%s\" to \"%s\": %s", existingPath.c_str(),
                              newPath.c_str(), std::strerror(error.code().value())));
    }
}
