/*
 * Opens and closes one encrypted database file, runs commands on it and keeps track of the queries
 * that read from it. Queries attach themselves when they open and detach when they close; closing
 * the connection closes them first, while its handle still exists. Execute and
 * RequireOrdinaryTables open the connection on demand, and Execute reports emptied tables to a
 * single listener.
 */
#include "db/TADOConnection.h"

#include "db/ConnectionProperties.h"
#include "db/EngineError.h"
#include "db/EngineSetup.h"
#include "db/SqlText.h"
#include "db/Statement.h"
#include "db/TADOQuery.h"
#include "db/TableKind.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// A plain engine in the process answers the same calls without encrypting anything.
bool EngineEncrypts() {
    static const bool encrypts = [] {
        SetUpEngine();
        sqlite3* db = nullptr;
        bool answered = false;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &statement, nullptr) ==
                SQLITE_OK)
                answered = sqlite3_step(statement) == SQLITE_ROW;
            sqlite3_finalize(statement);
        }
        // Runs after a failed open too, since sqlite3_open usually hands out a handle even then.
        sqlite3_close(db);
        return answered;
    }();
    return encrypts;
}

} // namespace

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner) {
    if (!EngineEncrypts())
        throw Exception("Error creating object.  Please verify that the Microsoft Data Access "
                        "Components 2.1 (or later) have been properly installed");
}

TADOConnection::~TADOConnection() {
    // Open queries hold a pointer to this connection and statements on its handle, so they are
    // closed before the members go.
    Close();
}

void TADOConnection::Open() {
    // An open connection keeps its file and access mode; a changed string or mode counts only
    // after a Close.
    if (Connected())
        return;
    const ConnectionProperties settings = ConnectionProperties::Parse(Narrow(connectionString_));
    db_ = OpenDatabaseFile(settings.dataSource, settings.password,
                           mode_ == TConnectMode::cmRead ? DatabaseAccess::ReadOnly
                                                         : DatabaseAccess::ReadWrite);
}

void TADOConnection::Close() {
    // A query left open by a failed step would otherwise keep the file busy.
    CloseQueries();
    db_.reset();
}

void TADOConnection::CloseQueries() {
    // Each Close makes the query detach itself, which shortens the list. The loop ends only
    // because of that, and it takes the last entry afresh each time because the list changes
    // beneath it.
    while (!openQueries_.empty())
        openQueries_.back()->Close();
}

std::unique_ptr<Recordset> TADOConnection::Execute(const WideString& commandText, TCommandType,
                                                   TExecuteOptions) {
    Open();
    const std::string jet = Narrow(commandText);
    Statement statement(db_.get(), FromJetSql(jet));
    if (!statement)
        return std::make_unique<Recordset>(0);
    // Rows are stepped over and dropped, so a SELECT runs to its end too. The last Step resets the
    // statement, so it is no longer active when the listener is called.
    while (statement.Step()) {
    }
    // sqlite3_changes keeps the count of an earlier insert, update or delete, so a read-only
    // statement reports 0 instead of asking for it.
    const bool changes = !sqlite3_stmt_readonly(statement.Handle());
    auto result = std::make_unique<Recordset>(changes ? sqlite3_changes(db_.get()) : 0);
    if (tableCleared_)
        if (const auto table = WholeTableDeleted(jet))
            tableCleared_(*table);
    return result;
}

void TADOConnection::RequireOrdinaryTables(const std::vector<std::string>& tables) {
    Open();
    const char* const file = sqlite3_db_filename(db_.get(), "main");
    for (const std::string& table : tables) {
        switch (KindOfTable(db_.get(), table)) {
        case TableKind::View:
            throw EDatabaseError(Format("'%s' in %s is a view, not a table", table.c_str(), file));
        case TableKind::Virtual:
            throw EDatabaseError(
                Format("'%s' in %s is a virtual table, not an ordinary one", table.c_str(), file));
        case TableKind::Missing:
        case TableKind::Ordinary:
            break;
        }
    }
}

void TADOConnection::Attach(TADOQuery* query) {
    openQueries_.push_back(query);
}

void TADOConnection::Detach(TADOQuery* query) {
    openQueries_.erase(std::remove(openQueries_.begin(), openQueries_.end(), query),
                       openQueries_.end());
}
