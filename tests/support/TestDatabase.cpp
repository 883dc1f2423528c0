#include "TestDatabase.h"

#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

void TestDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

TestDatabase::TestDatabase(const std::string& path, const std::string& password) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(db));
    if (!password.empty())
        sqlite3_key(db, password.data(), static_cast<int>(password.size()));
}

TestDatabase::~TestDatabase() = default;

void TestDatabase::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

std::vector<std::vector<std::string>> TestDatabase::Rows(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db_.get())) + " in: " + sql);
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_NULL:
                row.emplace_back("NULL");
                break;
            case SQLITE_BLOB: {
                static const char digits[] = "0123456789abcdef";
                auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, i));
                std::string hex = "x'";
                for (int b = 0; b < sqlite3_column_bytes(statement, i); ++b) {
                    hex += digits[bytes[b] >> 4];
                    hex += digits[bytes[b] & 15];
                }
                row.push_back(hex + "'");
                break;
            }
            default:
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                 sqlite3_column_bytes(statement, i));
            }
        }
        rows.push_back(std::move(row));
    }
    std::string error = sqlite3_errmsg(db_.get());
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(error + " in: " + sql);
    return rows;
}

std::string TestDatabase::Value(const std::string& sql) {
    const auto rows = Rows(sql);
    if (rows.empty() || rows.front().empty())
        throw std::runtime_error("no value from: " + sql);
    return rows.front().front();
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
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
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        throw std::runtime_error("the interrupted writer did not die writing " + path);
}
