#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class EngineDatabase;
struct sqlite3_stmt;

// One prepared statement of an EngineDatabase. Binds are 1-based, columns 0-based; text
// and blobs are copied by the engine when bound, and a column's bytes stay valid only
// until the next step.
class EngineStatement {
public:
    EngineStatement(EngineDatabase& database, const std::string& sql);
    ~EngineStatement();
    EngineStatement(EngineStatement&&) noexcept;
    EngineStatement& operator=(EngineStatement&&) noexcept;

    void BindNull(int index);
    void BindInteger(int index, std::int64_t value);
    void BindFloat(int index, double value);
    void BindText(int index, std::string_view utf8);
    void BindBlob(int index, std::string_view bytes);

    // True while a row is current; false when done. Raises Exception on a failure.
    bool Step();
    // Runs a statement that gives no rows, then makes it ready for the next binds.
    void Run();
    void Reset();

    int ColumnCount() const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    std::int64_t ColumnInteger(int column) const;
    double ColumnFloat(int column) const;
    std::string_view ColumnBytes(int column) const;

private:
    void Check(int rc, const char* what) const;

    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    EngineDatabase* database_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};
