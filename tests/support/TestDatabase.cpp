/*
 * Gives tests a database whose contents they read back as text, and a way to leave a database half
 * written. Exec, Rows and Value share the connection that the constructor opens in create mode.
 * WriteAndDie takes a path and works through a child process, so that the kill does not hit the
 * test itself.
 */
#include "TestDatabase.h"

#include "harness/EngineStatement.h"

#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

TestDatabase::TestDatabase(const std::string& path, const std::string& password)
    : db_(path, password, EngineDatabase::Mode::Create) {}

void TestDatabase::Exec(const std::string& sql) {
    db_.Exec(sql);
}

TextRows TestDatabase::Rows(const std::string& sql) {
    EngineStatement statement(db_, sql);
    TextRows rows;
    while (statement.Step()) {
        std::vector<std::string> row;
        for (int i = 0; i < statement.ColumnCount(); ++i) {
            // The type first: reading the bytes may convert the value.
            const int type = statement.ColumnType(i);
            const std::string_view bytes = statement.ColumnBytes(i);
            switch (type) {
            case SQLITE_NULL:
                row.emplace_back("NULL");
                break;
            case SQLITE_BLOB: {
                static const char digits[] = "0123456789abcdef";
                std::string hex = "x'";
                // Unsigned, so that the shift gives 0 to 15: byte 0xC4 becomes "c4", where a
                // negative char would index before the digits.
                for (const unsigned char b : bytes) {
                    hex += digits[b >> 4];
                    hex += digits[b & 15];
                }
                row.push_back(hex + "'");
                break;
            }
            default:
                row.emplace_back(bytes);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TestDatabase::Value(const std::string& sql) {
    const auto rows = Rows(sql);
    // Only a missing row or column throws; a NULL value comes back as the text "NULL".
    if (rows.empty() || rows.front().empty())
        throw std::runtime_error("no value from: " + sql);
    return rows.front().front();
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAndDie(const std::string& path, const std::string& password, const std::string& sql) {
    const char* argv[] = {INTERRUPTED_WRITER, path.c_str(), password.c_str(), sql.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, INTERRUPTED_WRITER, nullptr, nullptr, const_cast<char**>(argv),
                    environ) != 0)
        throw std::runtime_error("cannot start " INTERRUPTED_WRITER);
    int status = 0;
    waitpid(child, &status, 0);
    // A writer that failed to open the file or run the SQL exits normally with a code. Only death
    // by SIGKILL shows that it got as far as the open transaction.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        throw std::runtime_error("the interrupted writer did not die writing " + path);
}
