#pragma once

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

struct DatabaseCloser {
    void operator()(sqlite3* db) const;
};
// One connection to a database file, closed with its owner.
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

enum class DatabaseAccess { ReadWrite, ReadOnly };

// Opens an existing database file with its key (an empty password: an unencrypted file)
// and reads its schema at once, so that a wrong password fails here. Another program's
// lock is waited for, up to the command time-out of 30 s, from the first read on. A
// read-only connection that meets a hot journal (another program stopped in the middle of a
// write) lets a short read-write connection roll it back first, as every reader of the file
// would. Never creates a file; raises EOleException with the engine's message.
DatabaseHandle OpenDatabaseFile(const std::string& path, const std::string& password,
                                DatabaseAccess access);

// The files the engine keeps beside a database: its rollback journal, its write-ahead log
// and the log's shared memory.
std::vector<std::string> EngineFilesOf(const std::string& databasePath);
// Whether path names one of those files of the database.
bool IsEngineFileOf(const std::string& databasePath, const std::string& path);
