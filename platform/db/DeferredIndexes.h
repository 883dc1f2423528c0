#pragma once

#include <string>
#include <vector>

struct sqlite3;

// The non-unique indexes of tables emptied inside one transaction, taken out while the
// tables are refilled and made again from their own SQL text before the transaction ends:
// one sorted pass each instead of an insert into each per row. Indexes that refuse rows
// one by one (UNIQUE ones and those behind PRIMARY KEY and UNIQUE constraints) stay. The
// rows of sqlite_stat1 that dropping an index deletes are put back with it.
class DeferredIndexes {
public:
    explicit DeferredIndexes(sqlite3* db);
    ~DeferredIndexes();
    DeferredIndexes(const DeferredIndexes&) = delete;
    DeferredIndexes& operator=(const DeferredIndexes&) = delete;

    // Takes out the non-unique indexes of table (of the main database, letter case ignored).
    // One that cannot be dropped, say while a statement still reads, stays where it is: the
    // refill only costs more. Never throws on the engine's account.
    void Defer(const std::string& table);
    // Makes every index taken out again, in the order taken. Raises EOleException at the
    // first that fails; the transaction must then be rolled back, as some are missing.
    void Remake();
    // The transaction ended without a remake: its drops ended with it.
    void Forget();

private:
    struct Index; // its SQL text and its rows of sqlite_stat1

    void DeferIndex(const std::string& name);
    bool HasStatistics() const;

    sqlite3* db_;
    std::vector<Index> deferred_;
};
