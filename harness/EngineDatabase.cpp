/*
 * Opens a database file and makes sure, before the constructor returns, that the engine has
 * encryption and that the key fits. The order is fixed: open, set the key, ask for the cipher,
 * then read the schema.
 */
#include "harness/EngineDatabase.h"

#include "harness/EngineStatement.h"
#include "rtl/Exceptions.h"

#include <sqlite3.h>

void EngineDatabase::Closer::operator()(sqlite3* db) const {
    // Statements must be finalized first: sqlite3_close refuses, and leaves the connection open,
    // while one remains.
    sqlite3_close(db);
}

EngineDatabase::EngineDatabase(const std::string& path, const std::string& password, Mode mode) {
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // The engine usually gives a handle even when opening fails. Owning it before the check lets
    // Fail read its message and gets it closed.
    db_.reset(db);
    if (rc != SQLITE_OK)
        Fail("cannot open " + path);
    if (!password.empty() &&
        sqlite3_key(db, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
        Fail("cannot key " + path);
    // The plain engine would write an unencrypted file without a word.
    EngineStatement cipher(*this, "PRAGMA cipher_version");
    if (!cipher.Step())
        throw Exception("the linked engine has no encryption: " + path);
    // Setting a key does not test it. This first read of the file is what fails when the key is
    // wrong.
    EngineStatement probe(*this, "SELECT count(*) FROM sqlite_master");
    probe.Step();
}

EngineDatabase::~EngineDatabase() = default;

void EngineDatabase::Exec(const std::string& sql) {
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(sql);
}

void EngineDatabase::Fail(const std::string& what) const {
    throw Exception(what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
}
