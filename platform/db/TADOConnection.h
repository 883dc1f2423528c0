#pragma once

#include "db/DatabaseFile.h"
#include "rtl/TComponent.h"
#include "rtl/WideString.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
class TADOQuery;

// How a connection opens its file: cmUnknown reads and writes it, cmRead only reads it.
enum class TConnectMode { cmUnknown, cmRead };

enum class TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };

enum TExecuteOption : unsigned {
    eoAsyncExecute = 1u << 0,
    eoAsyncFetch = 1u << 1,
    eoAsyncFetchNonBlocking = 1u << 2,
    eoExecuteNoRecords = 1u << 3,
};
using TExecuteOptions = unsigned; // a set of TExecuteOption bits; 0 is the empty set

// What a command execution gives back; the conversion never reads it.
class Recordset {
public:
    explicit Recordset(int recordsAffected) : recordsAffected_(recordsAffected) {}
    int RecordsAffected() const { return recordsAffected_; }

private:
    int recordsAffected_;
};

// A connection to one database file: a SQLCipher database whose key is the password.
// The connection string is read as
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Jet OLEDB:Database Password=<password>;
// where a value may stand in double quotes (an inner double quote doubled), so that a ";"
// or outer blanks survive (the full rules: ConnectionProperties.h). An empty password opens an
// unencrypted file. No message ever quotes the string or the password.
class TADOConnection : public TComponent {
public:
    // Raises Exception with the missing-database-layer message when the linked
    // engine has no encryption support.
    explicit TADOConnection(TComponent* owner);
    ~TADOConnection() override;

    const WideString& ConnectionString() const { return connectionString_; }
    // Neither opens nor closes the connection.
    void SetConnectionString(const WideString& text) { connectionString_ = text; }

    TConnectMode Mode() const { return mode_; }
    // Takes effect at the next Open.
    void SetMode(TConnectMode mode) { mode_ = mode; }

    bool Connected() const { return db_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    // Opens the file the string names; never creates a file and never asks anybody.
    // A wrong password fails here, with the engine's message (EOleException).
    void Open();
    // Closes the queries still open on it first.
    void Close();
    // Closes the queries still open on it, so that none keeps the file locked; the
    // connection stays open.
    void CloseQueries();

    // Runs one statement to its end; the Jet forms "DELETE * FROM [t]" and
    // "SELECT * FROM [t]" are accepted (see SqlText.h). Opens the connection first when it
    // is closed. The result carries the count of rows the statement changed. Every command
    // type is run as text, synchronously.
    std::unique_ptr<Recordset> Execute(const WideString& commandText,
                                       TCommandType commandType = TCommandType::cmdText,
                                       TExecuteOptions executeOptions = 0);

    // Raises EDatabaseError naming the first of tables (letter case ignored) that is a view
    // or a virtual table in the file: reading or writing those runs SQL of the file's own. A
    // table the file lacks passes, for the statement that needs it to report. Opens the
    // connection first when it is closed.
    void RequireOrdinaryTables(const std::vector<std::string>& tables);

    // Told the table's name each time Execute has run a statement that empties a whole table
    // (see WholeTableDeleted in SqlText.h), after the statement succeeded; an empty one tells
    // nobody. The write group listens while it is open.
    using TableClearedListener = std::function<void(const std::string& table)>;
    void SetTableClearedListener(TableClearedListener listener) {
        tableCleared_ = std::move(listener);
    }

    // The engine handle, for the layer's own queries and write grouping.
    sqlite3* Handle() const { return db_.get(); }

private:
    friend class TADOQuery;
    void Attach(TADOQuery* query);
    void Detach(TADOQuery* query);

    WideString connectionString_;
    TConnectMode mode_ = TConnectMode::cmUnknown;
    DatabaseHandle db_;
    std::vector<TADOQuery*> openQueries_;
    TableClearedListener tableCleared_;
};
