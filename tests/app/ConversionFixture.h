#pragma once

#include "MainUnit.h"
#include "harness/FixedPassword.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A temporary folder with an old database of the four tables and an untouched one, and a
// main window to convert it with.
class ConversionFixture : public testing::Test {
protected:
    ConversionFixture();
    ~ConversionFixture() override;

    std::string Path(const std::string& name) const;
    // Opens the test's view of a file, with the fixture's password.
    TestDatabase Database(const std::string& path) const;
    // Creates the old file with the schema below and articles with the given old ids
    // (nullopt stands for NULL), in that order.
    void MakeOldFile(const std::vector<std::optional<int>>& articleIds);
    // Copies the old file to the new path, as the run does.
    void CopyOldFile();
    // Rows of a table of a file, ordered by its rowid.
    TextRows Rows(const std::string& path, const std::string& table) const;

    QTemporaryDir folder;
    FixedPassword password{"k;e\"y "}; // with what a connection string must quote
    std::unique_ptr<TMainForm> form;
    std::string oldPath;
    std::string newPath;
};

// Runs code; the message of whatever it raises, or "" when it raises nothing.
template <typename Code> std::string RaisedMessage(Code&& code) {
    try {
        code();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}
