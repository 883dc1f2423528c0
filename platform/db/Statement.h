#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalized with its owner; movable, never copied.
class Statement {
public:
    Statement() = default;
    // Prepares the first statement of sql (none when sql holds only blanks);
    // raises EOleException with the engine's message.
    Statement(sqlite3* db, const std::string& sql);

    sqlite3_stmt* Handle() const { return statement_.get(); }
    explicit operator bool() const { return statement_ != nullptr; }

    // Steps once: true on a row. At the end, and on a failure (raised as EOleException),
    // the statement is reset and its values unbound, so it holds no lock and is ready
    // to run again.
    bool Step();
    void Reset();

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};
