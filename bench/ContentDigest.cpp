/*
 * Reduces a database file to comparable summaries and lists where two such summaries part. Of
 * reads the schema catalogue first, then scans the tables it found there, folding their rows
 * through RowHash into a sum. DifferencesFrom joins the maps of two digests by name with Paired,
 * so an entry present on one side only is reported like one whose content changed.
 */
#include "ContentDigest.h"

#include "db/SqlText.h"
#include "harness/EngineDatabase.h"
#include "harness/EngineStatement.h"

#include <sqlite3.h>

namespace {

// FNV-1a over the bytes.
void Feed(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
}

// A well-mixed row hash, so that summing rows gives an order-free table hash.
std::uint64_t Mixed(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The kind goes in before the value, so a NULL, which adds nothing further, still leaves its mark
// on the hash.
std::uint64_t RowHash(const EngineStatement& row) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (int column = 0; column < row.ColumnCount(); ++column) {
        const auto kind = static_cast<unsigned char>(row.ColumnType(column));
        Feed(hash, &kind, 1);
        if (kind == SQLITE_INTEGER) {
            const std::int64_t value = row.ColumnInteger(column);
            Feed(hash, &value, sizeof value);
        } else if (kind == SQLITE_FLOAT) {
            const double value = row.ColumnFloat(column);
            Feed(hash, &value, sizeof value);
        } else if (kind != SQLITE_NULL) {
            // The length goes in before the bytes to keep column boundaries unambiguous: a byte
            // inside a value cannot pass for the kind byte of the next column.
            const auto bytes = row.ColumnBytes(column);
            const auto size = static_cast<std::uint64_t>(bytes.size());
            Feed(hash, &size, sizeof size);
            Feed(hash, bytes.data(), bytes.size());
        }
    }
    return Mixed(hash);
}

// Each name of either map with what each holds under it (null where it holds nothing).
template <typename T>
std::map<std::string, std::pair<const T*, const T*>>
Paired(const std::map<std::string, T>& expected, const std::map<std::string, T>& found) {
    // operator[] creates a missing entry with two null pointers, so a name found in one map keeps
    // null on the other side. The pointers reach into the arguments, which must outlive the
    // result.
    std::map<std::string, std::pair<const T*, const T*>> pairs;
    for (const auto& [name, value] : expected)
        pairs[name].first = &value;
    for (const auto& [name, value] : found)
        pairs[name].second = &value;
    return pairs;
}

} // namespace

ContentDigest ContentDigest::Of(const std::string& path, const std::string& password) {
    EngineDatabase db(path, password, EngineDatabase::Mode::OpenExisting);
    ContentDigest digest;
    // sqlite_master lists SQLite's internal tables too, so where AUTOINCREMENT is used,
    // sqlite_sequence with its last number per table is compared like the rest.
    EngineStatement tables(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
    while (tables.Step())
        digest.tables_[std::string(tables.ColumnBytes(0))].definition = tables.ColumnBytes(1);
    // An index made again stands at the end of the schema, on pages of its own.
    EngineStatement others(db, "SELECT type || ' ' || name, 'on ' || tbl_name || ': ' || "
                               "ifnull(sql, '(made by the engine)') FROM sqlite_master "
                               "WHERE type <> 'table'");
    while (others.Step())
        digest.others_[std::string(others.ColumnBytes(0))] = others.ColumnBytes(1);
    for (auto& [name, table] : digest.tables_) {
        // A table name cannot be bound; this one comes from the file's own catalogue.
        EngineStatement rows(db, "SELECT * FROM " + QuotedIdentifier(name));
        while (rows.Step()) {
            ++table.rows;
            // The sum wraps and ignores order, yet counts repeats: under XOR two equal rows would
            // cancel out.
            table.hash += RowHash(rows);
        }
    }
    return digest;
}

std::vector<std::string> ContentDigest::DifferencesFrom(const ContentDigest& expected) const {
    std::vector<std::string> differences;
    const auto describe = [](const Table* table) {
        return table ? std::to_string(table->rows) + " rows, hash " + std::to_string(table->hash)
                     : std::string("no such table");
    };
    for (const auto& [name, pair] : Paired(expected.tables_, tables_)) {
        const auto& [wanted, found] = pair;
        if (wanted && found && *wanted == *found)
            continue;
        std::string line =
            "table \"" + name + "\": expected " + describe(wanted) + ", found " + describe(found);
        // Row count and hash can agree while the CREATE text differs; without this note the line
        // would show the same figures twice.
        if (wanted && found && wanted->definition != found->definition)
            line += " (definitions differ)";
        differences.push_back(line);
    }
    for (const auto& [name, pair] : Paired(expected.others_, others_)) {
        const auto& [wanted, found] = pair;
        if (wanted && found && *wanted == *found)
            continue;
        differences.push_back(name + ": expected " + (wanted ? *wanted : "none") + ", found " +
                              (found ? *found : "none"));
    }
    return differences;
}
