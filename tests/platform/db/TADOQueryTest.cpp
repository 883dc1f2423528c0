/*
 * Runs queries against real files in both directions, stepping through rows to read their fields
 * and appending new rows. A read keeps one current row that Next moves on; a write goes through
 * Append, SetValue on some fields and then Post, which sends the row. Written rows are compared
 * through a separate TestDatabase handle, so the query's own reading cannot hide a mistake. The
 * helpers at the top build the long and binary values for the copy test.
 */
#include "DbTest.h"

namespace {

// Zero is among the 256 bytes, so the result must be handled by its length and not as a C string.
std::string AllByteValues() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Two digits per byte, high half first: 171 gives a (10) and b (11).
std::string Hex(const std::string& bytes) {
    std::string hex;
    // unsigned matters: a plain char may be negative from 128 on, and the index would then fall
    // before the digits.
    for (unsigned char b : bytes) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    return hex;
}

// A text of letters from several scripts, 4-byte characters included, longer than a page.
std::string LongText() {
    // Each line takes about 43 bytes, which makes some 12,800 in all. It holds no single quote,
    // since the copy test puts it into an SQL literal as it is.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "Čaša ćevapčića – 日本語 🍺 " + std::to_string(i) + "\n";
    return text;
}

} // namespace

class Query : public DbTest {
protected:
    // Every kind of value, each column once NULL (row 2).
    std::string Kinds() {
        return NewFile("kinds.dtb", R"(
            CREATE TABLE Kinds(id COUNTER PRIMARY KEY, n SMALLINT, b BYTE, r DOUBLE,
                               name TEXT(50), note MEMO, data LONGBINARY, v);
            INSERT INTO Kinds VALUES (1, -32768, 255, 2.5, 'Šljivovica Ćup 日本', NULL,
                                      x'', 7);
            INSERT INTO Kinds VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
            INSERT INTO Kinds VALUES (3, 1, 0, -0.125, '', '', NULL, 'text');)");
    }
};

TEST_F(Query, ReadsEachValueWithItsStorageClass) {
    TADOQuery& kinds = OpenQuery(Connect(Kinds()), "SELECT * FROM [kinds]");
    // {} is NULL and must stay distinct from empty text and from an empty blob, which stand in the
    // same columns in other rows.
    const std::vector<std::vector<Variant>> rows = {
        {1, -32768, 255, 2.5, Variant::Text("Šljivovica Ćup 日本"), {}, Variant::Blob(""), 7},
        {2, {}, {}, {}, {}, {}, {}, {}},
        {3, 1, 0, -0.125, Variant::Text(""), Variant::Text(""), {}, Variant::Text("text")},
    };
    for (const auto& row : rows) {
        ASSERT_FALSE(kinds.Eof());
        ASSERT_EQ(kinds.FieldCount(), static_cast<int>(row.size()));
        for (int k = 0; k < kinds.FieldCount(); ++k) {
            EXPECT_EQ(kinds.Fields(k).Value(), row[k])
                << "row " << row[0].Integer() << " " << kinds.Fields(k).FieldName();
            EXPECT_EQ(kinds.Fields(k).IsNull(), row[k].IsNull());
        }
        kinds.Next();
    }
    EXPECT_TRUE(kinds.Eof());
}

TEST_F(Query, AsIntegerReadsNullAsZeroAndRefusesWhatIsNoInteger) {
    TADOQuery& kinds = OpenQuery(Connect(Kinds()), "SELECT * FROM Kinds");
    EXPECT_EQ(kinds.FieldByName("n").AsInteger(), -32768);
    EXPECT_EQ(kinds.FieldByName("r").Value(), Variant(2.5));
    // 2.5 is refused, neither rounded nor cut.
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { kinds.FieldByName("r").AsInteger(); }),
              "Invalid value for field 'r'");
    kinds.Next();
    // In row 2 only id has a value; the text, memo and blob columns are NULL and read as 0 as
    // well.
    for (int k = 0; k < kinds.FieldCount(); ++k)
        EXPECT_EQ(kinds.Fields(k).AsInteger(), k == 0 ? 2 : 0) << kinds.Fields(k).FieldName();
}

TEST_F(Query, CopiesEveryValueWholeRowByRow) {
    const std::string schema =
        "CREATE TABLE t(id INTEGER, r REAL, name TEXT, note MEMO, data BLOB, v);";
    const std::string source =
        NewFile("source.dtb", schema +
                                  "INSERT INTO t VALUES "
                                  "(1, 1e300, 'Ђурђевак', '', x'', 2.5), "
                                  "(NULL, NULL, NULL, NULL, NULL, NULL), "
                                  "(3, 0.1, '', '" +
                                  LongText() + "', x'" + Hex(AllByteValues()) + "', x'01');");
    const std::string target = NewFile("target.dtb", schema);

    TADOQuery& dest = OpenQuery(Connect(target), "SELECT * FROM [T]");
    TADOQuery& src = OpenQuery(Connect(source), "SELECT * FROM [t]");
    dest.First();
    src.First();
    while (!src.Eof()) {
        dest.Append();
        for (int k = 0; k < src.FieldCount(); ++k)
            dest.Fields(k).SetValue(src.Fields(k).Value());
        dest.Post();
        // src moves on only after Post, because its fields show the current row while they are
        // being copied.
        src.Next();
    }

    // typeof stands beside each value because 1 and 1.0, or '' and x'', could otherwise look alike
    // as text.
    const std::string everything = "SELECT typeof(id), id, typeof(r), r, typeof(name), name, "
                                   "typeof(note), note, typeof(data), data, typeof(v), v FROM t";
    EXPECT_EQ(TestDatabase(target, password).Rows(everything),
              TestDatabase(source, password).Rows(everything));
}

TEST_F(Query, StepsThroughTheRowsAndFirstRunsAgainOnlyOnceMoved) {
    TADOConnection& connection = Connect(NewFile("rows.dtb", R"(
        CREATE TABLE empty(a); CREATE TABLE t(a); INSERT INTO t VALUES (1), (2), (3);)"));
    TADOQuery& empty = OpenQuery(connection, "SELECT * FROM empty");
    EXPECT_TRUE(empty.Eof());
    empty.First();
    EXPECT_TRUE(empty.Eof());

    // random() changes from run to run, so an unchanged r shows that no second run took place.
    TADOQuery& rows = OpenQuery(connection, "SELECT a, random() AS r FROM t");
    const Variant drawn = rows.Fields(1).Value();
    rows.First();
    EXPECT_EQ(rows.Fields(1).Value(), drawn) << "First right after Open ran the statement again";
    std::vector<int> read;
    for (; !rows.Eof(); rows.Next())
        read.push_back(rows.Fields(0).AsInteger());
    // Next at the end changes nothing, and the fields then read as NULL.
    rows.Next();
    EXPECT_TRUE(rows.Eof());
    EXPECT_TRUE(rows.Fields(0).IsNull());
    // The query has moved off its first row, so this First runs the statement again and returns to
    // 1.
    rows.First();
    read.push_back(rows.Fields(0).AsInteger());
    EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(Query, HoldsNoReadLockOnceAtTheEnd) {
    const std::string path = NewFile("lock.dtb", "CREATE TABLE t(a); INSERT INTO t VALUES (1);");
    TADOQuery& rows = OpenQuery(Connect(path), "SELECT * FROM t");
    TestDatabase writer(path, password);
    ASSERT_THROW(writer.Exec("DELETE FROM t"), std::runtime_error) << "the reader holds no lock";
    // The table has one row, so this step meets the end, which must release the lock without
    // Close.
    rows.Next();
    ASSERT_TRUE(rows.Eof());
    EXPECT_NO_THROW(writer.Exec("DELETE FROM t"));
}

TEST_F(Query, FieldsByPositionAndByNameIgnoringLetterCase) {
    TADOQuery& rows = OpenQuery(Connect(NewFile("names.dtb", R"(
        CREATE TABLE artikli("ID Artikla" INTEGER, "Šifra" TEXT);
        INSERT INTO artikli VALUES (5, 'x');)")),
                                "SELECT * FROM artikli");
    EXPECT_EQ(rows.FieldByName("id ARTIKLA").AsInteger(), 5);
    // The addresses are compared: both ways lead to the same field object, also with letters
    // outside ASCII.
    EXPECT_EQ(&rows.FieldByName("šIFRA"), &rows.Fields(1));
    // Part of a name finds nothing, and FindField answers with null where FieldByName raises.
    EXPECT_EQ(rows.FindField("ID"), nullptr);
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { rows.FieldByName("ID Artikl"); }),
              "Field 'ID Artikl' not found");
    for (int k : {-1, 2})
        EXPECT_EQ(ErrorOf<EListError>([&] { rows.Fields(k); }),
                  "List index out of bounds (" + std::to_string(k) + ")");
}

TEST_F(Query, PostSendsOnlyTheAssignedFields) {
    // Adding and deleting id 40 leaves the counter at 40, so the first posted row gets 41.
    const std::string path = NewFile("post.dtb", R"(
        CREATE TABLE sastojci(id INTEGER PRIMARY KEY AUTOINCREMENT, artikal INTEGER,
                              sastojak SMALLINT DEFAULT 7, note TEXT DEFAULT 'none');
        INSERT INTO sastojci(id) VALUES (40); DELETE FROM sastojci;)");
    TADOQuery& dest = OpenQuery(Connect(path), "SELECT * FROM [Sastojci]");
    // The assignments of each row; the first and the last use the same statement.
    const std::vector<std::vector<std::pair<const char*, Variant>>> rows = {
        {{"artikal", 1}},
        {{"sastojak", 3}, {"note", Variant()}},
        {},
        {{"note", Variant::Text("b")}, {"artikal", 2}},
        {{"artikal", 3}},
    };
    // A field left out takes the column default, while one assigned NULL is sent as NULL: note is
    // 'none' in the first row and NULL in the second. The empty third row still inserts a record
    // of defaults.
    for (const auto& row : rows) {
        dest.Append();
        for (const auto& [name, value] : row)
            dest.FieldByName(name).SetValue(value);
        dest.Post();
    }
    // The auto-number goes on after the highest one ever given.
    EXPECT_EQ(TestDatabase(path, password).Rows("SELECT * FROM sastojci"),
              (TextRows{{"41", "1", "7", "none"},
                        {"42", "NULL", "3", "NULL"},
                        {"43", "NULL", "7", "none"},
                        {"44", "2", "7", "b"},
                        {"45", "3", "7", "none"}}));
}

TEST_F(Query, RefusedRowRaisesADatabaseErrorAndKeepsTheRowsBefore) {
    const std::string path = NewFile("refused.dtb", R"(
        CREATE TABLE Artikli(id INTEGER PRIMARY KEY, name TEXT NOT NULL);)");
    TADOQuery& dest = OpenQuery(Connect(path), "SELECT * FROM artikli");
    auto post = [&](int id, const Variant& name) {
        dest.Append();
        dest.Fields(0).SetAsInteger(id);
        dest.Fields(1).SetValue(name);
        dest.Post();
    };
    post(1, Variant::Text("a"));
    post(2, Variant::Text("b"));
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { post(1, Variant::Text("again")); }),
              "UNIQUE constraint failed: Artikli.id");
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { post(3, Variant()); }),
              "NOT NULL constraint failed: Artikli.name");
    // Each failed Post has dropped its row, so this one inserts nothing and id 3 is still free
    // below.
    dest.Post(); // nothing is pending any more
    post(3, Variant::Text("c"));
    EXPECT_EQ(TestDatabase(path, password).Rows("SELECT id FROM artikli"),
              (TextRows{{"1"}, {"2"}, {"3"}}));
}

TEST_F(Query, DestroyingOneOfItsFieldsClosesTheQuery) {
    TADOQuery& rows =
        OpenQuery(Connect(NewFile("f.dtb", "CREATE TABLE t(a, b);")), "SELECT * FROM t");
    // The query closes and drops the other field too instead of going on with one missing; Open
    // then makes both anew.
    delete &rows.Fields(0);
    EXPECT_FALSE(rows.Active());
    EXPECT_EQ(rows.FieldCount(), 0);
    rows.Open();
    EXPECT_EQ(rows.FieldCount(), 2);
}

TEST_F(Query, OpenOfAMissingTableRaisesTheEnginesMessage) {
    TADOConnection& connection = Connect(NewFile("a.dtb", "CREATE TABLE t(a);"));
    auto* query = new TADOQuery(&owner_);
    query->SetConnection(&connection);
    query->SetSQL("SELECT * FROM [Zaduzenje stolova]");
    EXPECT_EQ(ErrorOf<EOleException>([&] { query->Open(); }), "no such table: Zaduzenje stolova");
    // A failed Open must leave no half-built state: the query is not active and has no fields.
    EXPECT_FALSE(query->Active());
    EXPECT_EQ(query->FieldCount(), 0);
}
