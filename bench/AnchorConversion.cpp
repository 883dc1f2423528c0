#include "AnchorConversion.h"

#include "ConversionPlan.h"
#include "db/SqlText.h"
#include "harness/EngineDatabase.h"
#include "harness/EngineStatement.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

bool IsKeyField(const std::string& column, const std::vector<std::string>& keyFields) {
    return std::any_of(keyFields.begin(), keyFields.end(), [&](const std::string& key) {
        return strcasecmp(key.c_str(), column.c_str()) == 0;
    });
}

// INSERT INTO main.t (...) SELECT ... FROM old.t, with the key fields looked up in the
// numbering and the skipped field left to the engine.
std::string CopyStatement(EngineDatabase& db, const ConversionPlan::TableCopy& copy) {
    const std::string table = QuotedIdentifier(copy.table);
    EngineStatement columns(db, "PRAGMA old.table_info(" + table + ")");
    std::string targets, values;
    while (columns.Step()) {
        const std::string column(columns.ColumnBytes(1));
        if (column == copy.skipField)
            continue;
        const std::string source = "s." + QuotedIdentifier(column);
        targets += (targets.empty() ? "" : ", ") + QuotedIdentifier(column);
        values += (values.empty() ? "" : ", ") +
                  (IsKeyField(column, copy.keyFields)
                       ? "(SELECT newid FROM article_map WHERE oldid = ifnull(" + source + ", 0))"
                       : source);
    }
    // OR FAIL: nothing fails here, and without a statement that could be undone alone the
    // engine keeps no statement journal (in memory, and as large as the table).
    return "INSERT OR FAIL INTO main." + table + " (" + targets + ") SELECT " + values +
           " FROM old." + table + " AS s ORDER BY s.rowid";
}

// Drops the non-unique indexes of the cleared tables and gives back their SQL text.
std::vector<std::string> DropNonUniqueIndexes(EngineDatabase& db) {
    std::vector<std::string> names, definitions;
    for (const auto& table : ConversionPlan::clearing) {
        EngineStatement list(db, "PRAGMA main.index_list(" + QuotedIdentifier(table) + ")");
        while (list.Step())
            if (list.ColumnInteger(2) == 0)
                names.emplace_back(list.ColumnBytes(1));
    }
    for (const auto& name : names) {
        EngineStatement definition(db, "SELECT sql FROM main.sqlite_master WHERE name = ?");
        definition.BindText(1, name);
        if (definition.Step())
            definitions.emplace_back(definition.ColumnBytes(0));
        definition.Reset();
        db.Exec("DROP INDEX main." + QuotedIdentifier(name));
    }
    return definitions;
}

} // namespace

void AnchorConversion::Run(const std::string& oldPath, const std::string& newPath,
                           const std::string& password, StepClock& clock, Form form) {
    std::filesystem::copy_file(oldPath, newPath, std::filesystem::copy_options::overwrite_existing);
    clock.Lap("copy");

    EngineDatabase db(newPath, password, EngineDatabase::Mode::OpenExisting);
    EngineStatement attach(db, "ATTACH DATABASE ? AS old KEY ?");
    attach.BindText(1, oldPath);
    attach.BindText(2, password);
    attach.Run();
    // The same page caches as the program's: 16 MiB where it writes, the default where it reads.
    db.Exec("PRAGMA main.cache_size = -16384");
    const bool expert = form == Form::Expert;
    if (expert)
        db.Exec("PRAGMA main.secure_delete = OFF; PRAGMA temp_store = FILE");
    clock.Lap("open");

    db.Exec("BEGIN");
    // Positions in the order the old file stores the articles; the first of equal ids wins.
    db.Exec(R"(
        CREATE TEMP TABLE article_order (position INTEGER PRIMARY KEY, oldid INTEGER);
        INSERT INTO article_order (oldid)
            SELECT ifnull("ID Artikla", 0) FROM old.artikli ORDER BY rowid;
        CREATE TEMP TABLE article_map (oldid INTEGER PRIMARY KEY, newid INTEGER);
        INSERT OR IGNORE INTO article_map
            SELECT oldid, CASE WHEN position <= 400 THEN position ELSE position + 350 END
            FROM article_order ORDER BY position;)");
    clock.Lap("map");

    for (const auto& table : ConversionPlan::clearing)
        db.Exec("DELETE FROM main." + QuotedIdentifier(table));
    const std::vector<std::string> deferred =
        expert ? DropNonUniqueIndexes(db) : std::vector<std::string>();
    clock.Lap("clear");

    for (const auto& copy : ConversionPlan::copies) {
        db.Exec(CopyStatement(db, copy));
        clock.Lap(copy.table);
    }
    if (expert) {
        for (const auto& definition : deferred)
            db.Exec(definition);
        clock.Lap("index builds");
    }
    db.Exec("COMMIT");
    clock.Lap("commit");
}
