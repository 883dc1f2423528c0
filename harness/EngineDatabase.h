#pragma once

#include <memory>
#include <string>

struct sqlite3;

// A database file opened straight on the engine, for what the tests and the benchmark
// write and read themselves: fixtures, generated files, the anchor's conversion, content
// digests. The layer under test or measurement never serves here.
class EngineDatabase {
public:
    enum class Mode { OpenExisting, Create };

    // A non-empty password is the file's key; an existing file is read at once, so that a
    // wrong key fails here. Raises Exception with the engine's message.
    EngineDatabase(const std::string& path, const std::string& password, Mode mode);
    ~EngineDatabase();

    // Runs statements that take no values.
    void Exec(const std::string& sql);
    // Raises Exception: what failed, then the engine's message.
    [[noreturn]] void Fail(const std::string& what) const;

    sqlite3* Handle() const { return db_.get(); }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
};
