#include "db/TADOConnection.h"

#include "db/ConnectionProperties.h"
#include "db/EngineError.h"
#include "db/SqlText.h"
#include "db/Statement.h"
#include "db/TADOQuery.h"
#include "rtl/Exceptions.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// The component's command time-out.
constexpr int busyTimeoutMs = 30'000;

// A plain engine in the process answers the same calls without encrypting anything.
bool EngineEncrypts() {
    static const bool encrypts = [] {
        sqlite3* db = nullptr;
        bool answered = false;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &statement, nullptr) ==
                SQLITE_OK)
                answered = sqlite3_step(statement) == SQLITE_ROW;
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return answered;
    }();
    return encrypts;
}

} // namespace

void TADOConnection::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner) {
    if (!EngineEncrypts())
        throw Exception("Error creating object.  Please verify that the Microsoft Data Access "
                        "Components 2.1 (or later) have been properly installed");
}

TADOConnection::~TADOConnection() {
    Close();
}

void TADOConnection::Open() {
    if (Connected())
        return;
    const ConnectionProperties settings = ConnectionProperties::Parse(Narrow(connectionString_));
    sqlite3* handle = nullptr;
    // Only the thread that made the connection uses it: the engine need not lock each call.
    const int opened = sqlite3_open_v2(settings.dataSource.c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, Closer> db(handle);
    if (opened != SQLITE_OK)
        RaiseEngineError(db.get(), opened);
    if (!settings.password.empty()) {
        const int keyed = sqlite3_key(db.get(), settings.password.data(),
                                      static_cast<int>(settings.password.size()));
        if (keyed != SQLITE_OK)
            RaiseEngineError(db.get(), keyed);
    }
    // A wrong password only shows at the first read.
    Statement(db.get(), "SELECT count(*) FROM sqlite_master").Step();
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    db_ = std::move(db);
}

void TADOConnection::Close() {
    // A query left open by a failed step would otherwise keep the file busy.
    while (!openQueries_.empty())
        openQueries_.back()->Close();
    db_.reset();
}

std::unique_ptr<Recordset> TADOConnection::Execute(const WideString& commandText, TCommandType,
                                                   TExecuteOptions) {
    Open();
    const std::string jet = Narrow(commandText);
    Statement statement(db_.get(), FromJetSql(jet));
    if (!statement)
        return std::make_unique<Recordset>(0);
    while (statement.Step()) {
    }
    const bool changes = !sqlite3_stmt_readonly(statement.Handle());
    auto result = std::make_unique<Recordset>(changes ? sqlite3_changes(db_.get()) : 0);
    if (tableCleared_)
        if (const auto table = WholeTableDeleted(jet))
            tableCleared_(*table);
    return result;
}

void TADOConnection::Attach(TADOQuery* query) {
    openQueries_.push_back(query);
}

void TADOConnection::Detach(TADOQuery* query) {
    openQueries_.erase(std::remove(openQueries_.begin(), openQueries_.end(), query),
                       openQueries_.end());
}
