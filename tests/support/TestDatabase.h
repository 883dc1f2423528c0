#pragma once

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

// Builds and reads database files for tests, straight on the engine (not through the
// layer under test). An empty password makes an unencrypted file.
class TestDatabase {
public:
    TestDatabase(const std::string& path, const std::string& password);
    ~TestDatabase();

    // Runs one or more statements; fails the test's process with the engine's message.
    void Exec(const std::string& sql);
    // Every row of a query, each value as text: NULL as "NULL", a blob as "x'..'" in hex.
    std::vector<std::vector<std::string>> Rows(const std::string& sql);
    // The first value of the first row, as Rows writes it.
    std::string Value(const std::string& sql);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

// Runs sql on the file inside a transaction in a child process that is killed before it
// commits, leaving the file torn and its journal hot.
void WriteAndDie(const std::string& path, const std::string& password, const std::string& sql);

// The whole content of a file, for byte-for-byte comparisons.
std::string FileBytes(const std::string& path);
