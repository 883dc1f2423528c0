/*
 * Checks how CopyTable moves the rows of one table from the old file to the new. A test gives the
 * files tables of one name with columns of its choosing, builds the article map, copies and reads
 * the new table back. Columns are paired by position; a skipped one is left to its default, and
 * one named among the keys has its article id replaced through the map. Rows are posted one at a
 * time, so a failure leaves the earlier ones in place.
 */
#include "ConversionFixture.h"

#include "rtl/Format.h"
#include "rtl/TStringList.h"

namespace {

TStringList List(std::initializer_list<const char*> names) {
    TStringList list;
    for (const char* name : names)
        list.Add(name);
    return list;
}

class CopyTableTest : public ConversionFixture {
protected:
    // Articles 1001..1401, so 1002 becomes 2 and 1401 becomes 751; then a table t in the
    // old file and, after the copy, the new file's own t.
    void Prepare(const std::string& oldTable, const std::string& newTable) {
        // The new file is a copy and already has the old t, which must go before another is
        // created.
        PrepareFiles(oldTable, "DROP TABLE t;" + newTable);
    }
    // The same with any tables: oldSql runs on the old file, newSql on its copy.
    void PrepareFiles(const std::string& oldSql, const std::string& newSql) {
        std::vector<std::optional<int>> ids;
        for (int id = 1001; id <= 1401; ++id)
            ids.push_back(id);
        MakeOldFile(ids);
        // oldSql has to run before the copy, so that both files get its tables, and newSql after
        // it, on the new file alone.
        Database(oldPath).Exec(oldSql);
        CopyOldFile();
        Database(newPath).Exec(newSql);
        form->OpenDatabases(oldPath, newPath);
        form->BuildArticleMap();
    }
};

} // namespace

TEST_F(CopyTableTest, SkipNameSeesLetterCaseKeyNamesDoNotAndSkipWins) {
    struct Case {
        const char* skip;
        std::initializer_list<const char*> keys;
        TextRows expected;
    };
    // In the first case "id" does not match the column "ID", so 5 is copied, while the key "ref"
    // does match "Ref" and turns 1002 into 2. In the third, Ref is both skipped and a key, and
    // stays NULL.
    const Case cases[] = {
        {"id", {"ref"}, {{"5", "2", "a"}}},
        {"ID", {"Ref"}, {{"NULL", "2", "a"}}},
        {"Ref", {"REF"}, {{"5", "NULL", "a"}}},
        {"", {}, {{"5", "1002", "a"}}},
        {"x", {"id", "REF"}, {{"NULL", "2", "dflt"}}}, // 5 is no article
    };
    const std::string table =
        R"(CREATE TABLE t ("ID" LONG, "Ref" LONG, "x" TEXT(10) DEFAULT 'dflt');)";
    for (const Case& c : cases) {
        Prepare(table + "INSERT INTO t VALUES (5, 1002, 'a')", table);
        const TStringList keys = List(c.keys);
        form->CopyTable("t", c.skip, keys);
        EXPECT_EQ(Rows(newPath, "t"), c.expected) << "skip '" << c.skip << "'";
        EXPECT_EQ(keys.Count(), static_cast<int>(c.keys.size()));
        QFile::remove(QString::fromStdString(oldPath));
    }
}

TEST_F(CopyTableTest, EachFailureKeepsTheRowsPostedBeforeIt) {
    struct Case {
        const char* newTable;
        const char* error;
        std::size_t rowsKept;
    };
    // In turn: a table of two fields has no index 2; a COUNTER refuses a value; 1401 in the third
    // row becomes 751, too much for a BYTE; 'b' in the second row is no number, though '7' in the
    // first was; the third row repeats n = 2.
    const Case cases[] = {
        {R"(CREATE TABLE t ("n" LONG, "Ref" LONG))", "List index out of bounds (2)", 0},
        {R"(CREATE TABLE t ("n" COUNTER, "Ref" LONG, "x" TEXT))", "Field 'n' cannot be modified",
         0},
        {R"(CREATE TABLE t ("n" LONG, "Ref" BYTE, "x" TEXT))",
         "751 is not a valid value for field 'Ref'. The allowed range is 0 to 255", 2},
        {R"(CREATE TABLE t ("n" LONG, "Ref" LONG, "x" LONG))", "Invalid value for field 'x'", 1},
        {R"(CREATE TABLE t ("n" LONG PRIMARY KEY, "Ref" LONG, "x" TEXT))",
         "UNIQUE constraint failed: t.n", 2},
    };
    for (const Case& c : cases) {
        Prepare(R"(CREATE TABLE t ("n" LONG, "Ref" LONG, "x" TEXT);
                   INSERT INTO t VALUES (1, 1001, '7'), (2, 1002, 'b'), (2, 1401, 'c'),
                                        (4, 1003, 'd');)",
                c.newTable);
        const TStringList keys = List({"Ref"});
        EXPECT_EQ(RaisedMessage([&] { form->CopyTable("t", "", keys); }), c.error) << c.newTable;
        EXPECT_EQ(Rows(newPath, "t").size(), c.rowsKept) << c.newTable;
        QFile::remove(QString::fromStdString(oldPath));
    }
}

TEST_F(CopyTableTest, ColumnsOfOneFieldTypeCarryEveryValueAsTheEngineStoredIt) {
    struct Case {
        const char* type; // of both columns, in the old table
        const char* value;
        const char* key = "1002";
        const char* newType = nullptr; // of both columns in the new table; none: the same
        const char* error = "";
    };
    // Many values do not fit their declared type, yet SQLite stores them, and between columns of
    // one type they have to pass unconverted. The last two cases fail: 'n/a' goes from a DOUBLE to
    // a LONG column and must be converted, and the key 3000000000 exceeds 32 bits.
    const Case cases[] = {
        {"GUID", "'{6F9619FF-8B86-D011-B42D-00C04FC964FF}'"},
        {"UNIQUEIDENTIFIER", "x'6f9619ff8b86d011b42d00c04fc964ff'"},
        {"VARCHAR2(20)", "'Čaj'"},
        {"INT UNSIGNED", "4294967295"},
        {"MEDIUMINT UNSIGNED", "16777215"},
        {"LONG INTEGER", "-5000000000"},
        {"UNSIGNED BIG INT", "9223372036854775807"},
        {"CURRENCY", "''"},
        {"CURRENCY", "'12,50'"},
        {"DOUBLE", "'n/a'"},
        {"SHORT", "40000"},
        {"BYTE", "-1"},
        {"BYTE", "300"},
        {"LONG", "2.5"},
        {"LONG", "5000000000"},
        {"YESNO", "'da'"},
        {"DATETIME", "'sutra u podne'"},
        {"DATETIME", "x'00ff'"},
        {"DOUBLE", "'n/a'", "1002", "LONG", "Invalid value for field 'v'"},
        {"INTEGER", "1", "3000000000", nullptr,
         "3000000000 is not a valid value for field 'ID Artikla'. The allowed range is "
         "-2147483648 to 2147483647"},
    };
    // Case k in table tk of both files.
    const auto table = [](std::size_t k, const char* type) {
        return Format(R"(CREATE TABLE t%zu ("ID Artikla" %s, "v" %s);)", k, type, type);
    };
    std::string oldSql, newSql;
    // All cases share one pair of files, so the 401 articles are written once.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        oldSql += table(k, c.type) + Format("INSERT INTO t%zu VALUES (%s, %s);", k, c.key, c.value);
        newSql += Format("DROP TABLE t%zu;", k) + table(k, c.newType ? c.newType : c.type);
    }
    PrepareFiles(oldSql, newSql);
    const TStringList keys = List({"ID Artikla"});
    TestDatabase oldFile = Database(oldPath), newFile = Database(newPath);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const std::string name = "t" + std::to_string(k);
        const std::string what = std::string(c.type) + " " + c.value;
        EXPECT_EQ(RaisedMessage([&] { form->CopyTable(name, "", keys); }), c.error) << what;
        // typeof and hex compare storage class and bytes, not a rendering of the value. The key
        // column has the case's type too, so it is cast to compare as a number.
        const std::string stored =
            R"(SELECT typeof(v), hex(v), CAST("ID Artikla" AS INTEGER) FROM )" + name;
        TextRows expected;
        // A failing case has to leave its table empty; otherwise the old row is expected, with key
        // 1002 turned into 2.
        if (!*c.error) {
            expected = oldFile.Rows(stored);
            expected[0][2] = "2";
        }
        EXPECT_EQ(newFile.Rows(stored), expected) << what;
    }
}

TEST_F(CopyTableTest, MissingTableFailsWithTheEnginesMessage) {
    // The empty newTable leaves the new file without t, since Prepare drops it.
    Prepare(R"(CREATE TABLE t ("n" LONG); INSERT INTO t VALUES (1))", "");
    const TStringList keys;
    const std::string error = RaisedMessage([&] { form->CopyTable("t", "", keys); });
    EXPECT_NE(error.find("no such table"), std::string::npos) << error;
}

TEST_F(CopyTableTest, EmptySourceCopiesNothingEvenWhenTheTablesDiffer) {
    // With a row to copy, "m" would have no partner in the new table and raise an index error.
    Prepare(R"(CREATE TABLE t ("n" LONG, "m" LONG))", R"(CREATE TABLE t ("n" LONG))");
    const TStringList keys;
    EXPECT_EQ(RaisedMessage([&] { form->CopyTable("t", "", keys); }), "");
    EXPECT_TRUE(Rows(newPath, "t").empty());
}

TEST_F(CopyTableTest, FieldsBeyondTheSourceTakeTheDatabasesOwnValues) {
    Prepare(R"(CREATE TABLE t ("n" LONG); INSERT INTO t VALUES (1), (NULL))",
            R"(CREATE TABLE t ("n" LONG, "extra" TEXT DEFAULT 'd', "auto" INTEGER PRIMARY KEY))");
    const TStringList keys;
    form->CopyTable("t", "", keys);
    // "auto" is an INTEGER PRIMARY KEY, which SQLite numbers itself when no value is given.
    EXPECT_EQ(Rows(newPath, "t"), (TextRows{{"1", "d", "1"}, {"NULL", "d", "2"}}));
}
