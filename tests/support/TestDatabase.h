#pragma once

#include "harness/EngineDatabase.h"

#include <string>
#include <vector>

// Rows of a query, each value as text.
using TextRows = std::vector<std::vector<std::string>>;

// Builds and reads database files for tests, straight on the engine (not through the
// layer under test). An empty password makes an unencrypted file; a file that stands is
// read at once, so that a wrong password fails here.
class TestDatabase {
public:
    TestDatabase(const std::string& path, const std::string& password);

    // Runs one or more statements; raises Exception with the engine's message.
    void Exec(const std::string& sql);
    // Every row of a query, each value as text: NULL as "NULL", a blob as "x'..'" in hex.
    TextRows Rows(const std::string& sql);
    // The first value of the first row, as Rows writes it.
    std::string Value(const std::string& sql);

private:
    EngineDatabase db_;
};

// Runs sql on the file inside a transaction in a child process that is killed before it
// commits, leaving the file torn and its journal hot.
void WriteAndDie(const std::string& path, const std::string& password, const std::string& sql);

// The whole content of a file, for byte-for-byte comparisons.
std::string FileBytes(const std::string& path);
