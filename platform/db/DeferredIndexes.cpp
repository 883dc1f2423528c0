#include "db/DeferredIndexes.h"

#include "db/EngineError.h"
#include "db/SqlText.h"
#include "db/Statement.h"
#include "rtl/Exceptions.h"

#include <sqlite3.h>

#include <memory>

namespace {

struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
// A value copied out of a row, kind and all.
using Value = std::unique_ptr<sqlite3_value, ValueFree>;
using Row = std::vector<Value>;

void BindText(Statement& statement, int position, const std::string& text) {
    const int rc = sqlite3_bind_text(statement.Handle(), position, text.data(),
                                     static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        RaiseEngineError(sqlite3_db_handle(statement.Handle()), rc);
}

std::string TextColumn(const Statement& statement, int column) {
    const auto* text = sqlite3_column_text(statement.Handle(), column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The rows DROP INDEX deletes, found the way it finds them.
std::vector<Row> StatisticsOf(sqlite3* db, const std::string& name) {
    std::vector<Row> rows;
    Statement select(db, "SELECT rowid, tbl, idx, stat FROM main.sqlite_stat1 WHERE idx = ?");
    BindText(select, 1, name);
    while (select.Step()) {
        Row row;
        for (int column = 0; column < 4; ++column) {
            row.emplace_back(sqlite3_value_dup(sqlite3_column_value(select.Handle(), column)));
            if (!row.back())
                throw EOleException(EngineMessage(sqlite3_errstr(SQLITE_NOMEM), SQLITE_NOMEM));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

struct DeferredIndexes::Index {
    std::string sql;
    std::vector<Row> statistics; // rowid, tbl, idx, stat
};

DeferredIndexes::DeferredIndexes(sqlite3* db) : db_(db) {}

DeferredIndexes::~DeferredIndexes() = default;

void DeferredIndexes::Forget() {
    deferred_.clear();
}

void DeferredIndexes::Defer(const std::string& table) {
    std::vector<std::string> names;
    try {
        // The name comes from the statement that emptied the table; a pragma takes no bound value.
        Statement list(db_, "PRAGMA main.index_list(" + QuotedIdentifier(table) + ")");
        while (list.Step())
            if (sqlite3_column_int(list.Handle(), 2) == 0) // not unique
                names.push_back(TextColumn(list, 1));
    } catch (const EOleException&) {
        return;
    }
    for (const std::string& name : names) {
        try {
            DeferIndex(name);
        } catch (const EOleException&) {
            // The drop undid only itself: the index stands, and is kept up row by row.
        }
    }
}

void DeferredIndexes::DeferIndex(const std::string& name) {
    // The text is run again as it stands, so it must be the one definition of that name and
    // one the engine wrote for an index (it begins every such text the same way): a crafted
    // schema row may carry any other statement under an index's name.
    Statement definition(db_, "SELECT sql, type = 'index' AND substr(sql, 1, 13) = "
                              "'CREATE INDEX ', count(*) FROM main.sqlite_master "
                              "WHERE name = ? COLLATE NOCASE");
    BindText(definition, 1, name);
    definition.Step();
    const bool defined = sqlite3_column_int(definition.Handle(), 1) == 1 &&
                         sqlite3_column_int(definition.Handle(), 2) == 1;
    if (!defined) {
        definition.Reset();
        return;
    }
    Index index{TextColumn(definition, 0),
                HasStatistics() ? StatisticsOf(db_, name) : std::vector<Row>()};
    definition.Reset();
    Statement(db_, "DROP INDEX main." + QuotedIdentifier(name)).Step();
    deferred_.push_back(std::move(index));
}

bool DeferredIndexes::HasStatistics() const {
    Statement table(db_, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND "
                         "name = 'sqlite_stat1'");
    const bool found = table.Step();
    table.Reset();
    return found;
}

void DeferredIndexes::Remake() {
    while (!deferred_.empty()) {
        const Index& index = deferred_.front();
        Statement(db_, index.sql).Step();
        for (const auto& row : index.statistics) {
            Statement insert(db_, "INSERT INTO main.sqlite_stat1 (rowid, tbl, idx, stat) "
                                  "VALUES (?, ?, ?, ?)");
            for (int column = 0; column < 4; ++column) {
                const int rc = sqlite3_bind_value(insert.Handle(), column + 1, row[column].get());
                if (rc != SQLITE_OK)
                    RaiseEngineError(db_, rc);
            }
            insert.Step();
        }
        deferred_.erase(deferred_.begin());
    }
}
