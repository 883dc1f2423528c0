#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a database file holds, table by table, reduced so that two files can be compared
// whole: each table's definition, its row count and a hash over its rows that ignores
// their order, and the SQL text of every other object of the schema (indexes, views,
// triggers) by its name, wherever it stands in the schema. A value's kind counts as well
// as its bytes, so 1 and 1.0 and "1" differ.
class ContentDigest {
public:
    struct Table {
        std::string definition;
        std::int64_t rows = 0;
        std::uint64_t hash = 0;
        bool operator==(const Table&) const = default;
    };

    static ContentDigest Of(const std::string& path, const std::string& password);

    // One line per table that differs, naming it; empty when the files hold the same.
    std::vector<std::string> DifferencesFrom(const ContentDigest& expected) const;

private:
    std::map<std::string, Table> tables_;
    std::map<std::string, std::string> others_; // "type name" to its table and SQL text
};
