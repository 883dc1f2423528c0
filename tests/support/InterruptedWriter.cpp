// Writes into a database inside a transaction and dies before it commits, as a killed
// program does: with a page cache of five pages the engine has already written changed
// pages into the file, so the file is torn and its journal hot.
// Usage: interrupted_writer PATH PASSWORD SQL
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: interrupted_writer PATH PASSWORD SQL\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    if (*argv[2])
        sqlite3_key(db, argv[2], static_cast<int>(std::strlen(argv[2])));
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA cache_size = 5; BEGIN", nullptr, nullptr, &error) != SQLITE_OK ||
        sqlite3_exec(db, argv[3], nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "failed");
        return 1;
    }
    std::raise(SIGKILL);
}
