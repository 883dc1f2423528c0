#pragma once

class TADOConnection;

// Groups the writes made on an open connection so that they cost one disk sync
// instead of one each. Every statement keeps its own outcome: a statement that fails
// undoes only itself, and what went before is kept. The group is made durable by
// Commit(), or when it goes out of scope (also while an error unwinds).
class TWriteGroup {
public:
    explicit TWriteGroup(TADOConnection& connection);
    ~TWriteGroup();
    TWriteGroup(const TWriteGroup&) = delete;
    TWriteGroup& operator=(const TWriteGroup&) = delete;

    // Raises EOleException when the engine cannot make the writes durable.
    void Commit();

private:
    TADOConnection& connection_;
    bool open_;
};
