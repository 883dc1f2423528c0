#pragma once

class TADOConnection;

// Groups the writes made on an open connection so that they cost one disk sync
// instead of one each. Every statement keeps its own outcome: a statement that fails
// undoes only itself, and what went before is kept. The group is made durable by
// Commit(), or when it goes out of scope (also while an error unwinds). A group begun
// while the connection is closed or inside a transaction already groups nothing.
// The group is one engine transaction all the same: an error that the engine answers by
// rolling back the whole transaction (a ROLLBACK conflict clause, RAISE(ROLLBACK) in a
// trigger, an I/O error, a full disk) undoes every write since the group began, and a
// process killed inside the group leaves a hot journal that the next opener of the file
// rolls back in the same way. The file is then as it was when the group began.
class TWriteGroup {
public:
    explicit TWriteGroup(TADOConnection& connection);
    // Commits, never throws; should even that fail, the writes are rolled back so that
    // the connection is not left inside a transaction.
    ~TWriteGroup();
    TWriteGroup(const TWriteGroup&) = delete;
    TWriteGroup& operator=(const TWriteGroup&) = delete;

    // Raises EOleException when the engine cannot make the writes durable; the group
    // then stays open, for the destructor.
    void Commit();

private:
    bool InTransaction() const;
    void RestorePageCache();

    TADOConnection& connection_;
    bool open_;
    bool cacheEnlarged_ = false;
};
