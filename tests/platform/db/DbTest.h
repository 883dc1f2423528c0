#pragma once

#include "db/SqlText.h"
#include "db/TADOConnection.h"
#include "db/TADOQuery.h"
#include "db/TField.h"
#include "rtl/Exceptions.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// The message of the E that action raises; a test failure when it raises none (any
// other exception fails the test with its own message).
template <typename E, typename Action> std::string ErrorOf(Action&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no " << E("").ClassName() << " was raised";
    return {};
}

// A temporary folder for database files built straight on the engine, and an owner for
// the layer's components, which go before the folder does.
class DbTest : public testing::Test {
protected:
    // Holds the ";" and the quote a connection string has to carry whole.
    static constexpr const char* password = "taj;na \"lozinka\"";

    std::string PathOf(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
    // A new database file, built with sql.
    std::string NewFile(const std::string& name, const std::string& sql,
                        const std::string& key = password) {
        const std::string path = PathOf(name);
        TestDatabase(path, key).Exec(sql);
        return path;
    }
    // The conversion's string, with both values quoted: a quoted value of a connection
    // string is written as a quoted identifier is.
    static WideString ConnectionStringFor(const std::string& path, const std::string& key) {
        return Widen("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + QuotedIdentifier(path) +
                     ";Jet OLEDB:Database Password=" + QuotedIdentifier(key) + ";");
    }
    TADOConnection& NewConnection(const std::string& path, const std::string& key = password) {
        auto* connection = new TADOConnection(&owner_);
        connection->SetConnectionString(ConnectionStringFor(path, key));
        return *connection;
    }
    TADOConnection& Connect(const std::string& path, const std::string& key = password) {
        TADOConnection& connection = NewConnection(path, key);
        connection.Open();
        return connection;
    }
    TADOQuery& OpenQuery(TADOConnection& connection, const std::string& sql) {
        auto* query = new TADOQuery(&owner_);
        query->SetConnection(&connection);
        query->SetSQL(sql);
        query->Open();
        return *query;
    }

    QTemporaryDir dir_;
    TComponent owner_{nullptr};
};
