/*
 * Checks how declared column types turn into field types, first by calling FieldTypeOf on names
 * alone and then through queries on real files. The query tests add what the name cannot tell:
 * whether a column is auto-numbered, which field is read-only and what a column without a usable
 * name is called. Each of them writes a file, connects to it and inspects the fields that opening
 * the query has made.
 */
#include "db/FieldTypes.h"

#include "DbTest.h"

TEST(FieldTypes, MapsDeclaredTypeNames) {
    using enum TFieldType;
    // Full names are matched first, without letter case and without a length in brackets, so
    // DECIMAL(10, 2) is ftFloat. The remaining names are searched for parts: FLOATING POINT
    // contains INT and becomes ftVariant before FLOA is looked at, and AMOUNT(TEXT) counts the
    // word inside the brackets.
    const struct {
        const char* declared;
        // Matters for INTEGER here; COUNTER and autoincrement give ftAutoInc without it.
        bool autoIncrement;
        TFieldType type;
    } cases[] = {
        {"INTEGER", false, ftInteger},
        {"long", false, ftInteger},
        {"Int", false, ftInteger},
        {"INTEGER", true, ftAutoInc},
        {"COUNTER", false, ftAutoInc},
        {"autoincrement", false, ftAutoInc},
        {"SMALLINT", false, ftSmallint},
        {"Short", false, ftSmallint},
        {"BYTE", false, ftByte},
        {"tinyint", false, ftByte},
        {"REAL", false, ftFloat},
        {"double precision", false, ftFloat},
        {"DECIMAL(10, 2)", false, ftFloat},
        {"numeric (8)", false, ftFloat},
        {"SINGLE", false, ftFloat},
        {"CURRENCY", false, ftCurrency},
        {"money", false, ftCurrency},
        {"YESNO", false, ftBoolean},
        {"bit", false, ftBoolean},
        {"BOOLEAN", false, ftBoolean},
        {"DATETIME", false, ftDateTime},
        {"date", false, ftDateTime},
        {"TEXT(50)", false, ftString},
        {"varchar (255)", false, ftString},
        {"CHAR(1)", false, ftString},
        {"MEMO", false, ftMemo},
        {"LongText", false, ftMemo},
        {"LONGBINARY", false, ftBlob},
        {"OLEObject", false, ftBlob},
        {"BLOB", false, ftBlob},
        {"", false, ftVariant},
        {"BIGINT", false, ftVariant},
        // Any other name by the engine's rules for a column's affinity, in their order.
        {"INT UNSIGNED", false, ftVariant},
        {"MEDIUMINT UNSIGNED", false, ftVariant},
        {"LONG INTEGER", false, ftVariant},
        {"UNSIGNED BIG INT", false, ftVariant},
        {"FLOATING POINT", false, ftVariant},
        {"VARCHAR2(20)", false, ftString},
        {"TEXTS", false, ftString},
        {"CLOBBER", false, ftString},
        {"MEDIUMBLOB", false, ftBlob},
        {"AMOUNT(TEXT)", false, ftString},
        {"REALLY", false, ftFloat},
        {"FLOAT64", false, ftFloat},
        {"DOUBLE UNSIGNED", false, ftFloat},
        {"GUID", false, ftVariant},
        {"UNIQUEIDENTIFIER", false, ftVariant},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldTypeOf(c.declared, c.autoIncrement), c.type) << c.declared;
}

class QueryFields : public DbTest {};

TEST_F(QueryFields, AreMadeFromEveryColumn) {
    using enum TFieldType;
    const std::string path = NewFile("types.dtb", R"(
        CREATE TABLE Artikli(id INTEGER PRIMARY KEY AUTOINCREMENT, "Šifra" SHORT, kind BYTE,
                             guid GUID, price CURRENCY, anything, note MEMO);
        CREATE TABLE plain(id INTEGER PRIMARY KEY, counted COUNTER);)");
    TADOConnection& connection = Connect(path);

    // The query says artikli where the table was created as Artikli; the declared types must be
    // found all the same.
    TADOQuery& artikli = OpenQuery(connection, "SELECT * FROM [artikli]");
    const struct {
        const char* name;
        TFieldType type;
        bool readOnly;
    } expected[] = {{"id", ftAutoInc, true},      {"Šifra", ftSmallint, false},
                    {"kind", ftByte, false},      {"guid", ftVariant, false},
                    {"price", ftCurrency, false}, {"anything", ftVariant, false},
                    {"note", ftMemo, false}};
    // Stops here on a mismatch, since the loop indexes both lists up to 7.
    ASSERT_EQ(artikli.FieldCount(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(artikli.Fields(k).FieldName(), expected[k].name);
        EXPECT_EQ(artikli.Fields(k).DataType(), expected[k].type) << expected[k].name;
        EXPECT_EQ(artikli.Fields(k).ReadOnly(), expected[k].readOnly) << expected[k].name;
    }

    TADOQuery& plain = OpenQuery(connection, "SELECT * FROM plain");
    // Without AUTOINCREMENT an INTEGER PRIMARY KEY is an ordinary writable field, while COUNTER is
    // enough by itself.
    EXPECT_EQ(plain.Fields(0).DataType(), ftInteger);
    EXPECT_FALSE(plain.Fields(0).ReadOnly());
    EXPECT_EQ(plain.Fields(1).DataType(), ftAutoInc);
}

TEST_F(QueryFields, UnnamedAndRepeatedColumnsGetTheSameNamesInEveryQuery) {
    const std::string path = NewFile("names.dtb", R"(CREATE TABLE t(a INTEGER);)");
    TADOConnection& connection = Connect(path);
    // Unnamed columns are numbered by position, so the last is COLUMN4 and not COLUMN2. A is
    // renamed because it equals a without letter case.
    const std::string sql = R"(SELECT 1 AS "", a, a AS A, 2 AS "" FROM t)";
    // Both queries are open before the first check, so the second set of names is made beside the
    // first.
    for (TADOQuery* query : {&OpenQuery(connection, sql), &OpenQuery(connection, sql)}) {
        ASSERT_EQ(query->FieldCount(), 4);
        EXPECT_EQ(query->Fields(0).FieldName(), "COLUMN1");
        EXPECT_EQ(query->Fields(1).FieldName(), "a");
        EXPECT_EQ(query->Fields(2).FieldName(), "A_1");
        EXPECT_EQ(query->Fields(3).FieldName(), "COLUMN4");
    }
}
