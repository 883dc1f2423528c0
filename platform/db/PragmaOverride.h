#pragma once

#include <optional>
#include <string>

struct sqlite3;
class TADOConnection;

// One of an open connection's settings (a PRAGMA) given another value for a while, and set
// back to the value it had when the object goes or Restore is called. A value the engine
// refuses to take is left as it was.
class PragmaOverride {
public:
    PragmaOverride(const TADOConnection& connection, std::string name, const std::string& value);
    ~PragmaOverride() { Restore(); }
    PragmaOverride(const PragmaOverride&) = delete;
    PragmaOverride& operator=(const PragmaOverride&) = delete;

    // Only on the connection it was set on: one opened since starts from the engine's own.
    void Restore();

private:
    const TADOConnection& connection_;
    sqlite3* db_;
    std::string name_;
    std::optional<std::string> previous_;
};
