#pragma once

#include "db/DeferredIndexes.h"
#include "db/PragmaOverride.h"

#include <memory>
#include <vector>

struct sqlite3;
class TADOConnection;

// Groups the writes made on an open connection so that they cost one disk sync
// instead of one each. Every statement keeps its own outcome: a statement that fails
// undoes only itself, and what went before is kept. The group is made durable by
// Commit(), or when it goes out of scope (also while an error unwinds). A group begun
// while the connection is closed or inside a transaction already groups nothing.
// The group is one engine transaction all the same: an error that the engine answers by
// rolling back the whole transaction (a ROLLBACK conflict clause, an I/O error, a full
// disk) undoes every write since the group began, and a process killed inside the group
// leaves a hot journal that the next opener of the file rolls back in the same way. The
// file is then as it was when the group began.
//
// While it is open, freed pages are not zeroed (they stay encrypted under the file's key,
// and zeroing costs a page write each), temporary data such as an index build's sort goes
// to disk rather than the heap, and the page cache is larger; each is set back at the end.
// A table emptied whole through the connection's Execute has its non-unique indexes taken
// out until the group ends, when they are made again from their own SQL text (see
// DeferredIndexes); should that fail, the whole group is rolled back.
class TWriteGroup {
public:
    explicit TWriteGroup(TADOConnection& connection);
    // Commits, never throws; should even that fail, the writes are rolled back so that
    // the connection is not left inside a transaction.
    ~TWriteGroup();
    TWriteGroup(const TWriteGroup&) = delete;
    TWriteGroup& operator=(const TWriteGroup&) = delete;

    // Raises EOleException when the engine cannot make the writes durable; the group
    // then stays open, for the destructor. When an index cannot be made again, the group
    // is rolled back before the error is raised.
    void Commit();

private:
    bool InTransaction() const;
    void RemakeIndexes();
    void Rollback();
    void End();

    TADOConnection& connection_;
    sqlite3* db_; // the handle the group began on
    bool open_;
    std::unique_ptr<PragmaOverride> pageCache_;
    std::vector<std::unique_ptr<PragmaOverride>> settings_;
    DeferredIndexes indexes_;
};
