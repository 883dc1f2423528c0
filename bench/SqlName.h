#pragma once

#include <string>

// A table or column name as a quoted SQL identifier (names cannot be bound as values).
inline std::string SqlName(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}
