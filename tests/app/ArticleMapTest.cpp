/*
 * Checks the map from old article ids to new ones by reading it back after a build. A test writes
 * an old file, and Build copies it to the new path, opens both and fills MapCDS. New ids follow
 * the position, counted from 1, and jump from 400 to 751. Duplicate and NULL ids, a missing id
 * field, a missing table and a repeated build are covered too.
 */
#include "ConversionFixture.h"

#include "db/TADOConnection.h"
#include "db/TClientDataSet.h"
#include "db/TIntegerField.h"
#include "rtl/Format.h"

#include <utility>

namespace {

class ArticleMapTest : public ConversionFixture {
protected:
    // The map's rows as (oldid, newid), in their order.
    std::vector<std::pair<int, int>> MapRows() {
        std::vector<std::pair<int, int>> rows;
        // The walk ends at Eof, so a test that reads a field afterwards has to Locate a row first.
        for (form->MapCDS->First(); !form->MapCDS->Eof(); form->MapCDS->Next())
            rows.emplace_back(form->MapCDSoldid->AsInteger(), form->MapCDSnewid->AsInteger());
        return rows;
    }
    void Build() {
        // The copy comes first because OpenDatabases fails when there is no file at the new path.
        CopyOldFile();
        form->OpenDatabases(oldPath, newPath);
        form->BuildArticleMap();
    }
};

std::vector<std::optional<int>> Ids(int count) {
    std::vector<std::optional<int>> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(100000 - 3 * i); // neither dense nor in the order of the positions
    return ids;
}

} // namespace

TEST_F(ArticleMapTest, NumbersArticlesByPositionSkipping401To750) {
    MakeOldFile(Ids(1000));
    Build();
    const auto rows = MapRows();
    ASSERT_EQ(rows.size(), 1000u);
    const std::pair<int, int> positions[] = {{1, 1},      {2, 2},      {399, 399},
                                             {400, 400},  {401, 751},  {402, 752},
                                             {750, 1100}, {751, 1101}, {1000, 1350}};
    // Positions count from 1 and rows from 0: position 401 is rows[400], with old id 98800 and new
    // id 401 + 350 = 751.
    for (auto [position, newId] : positions) {
        EXPECT_EQ(rows[position - 1].second, newId) << "position " << position;
        EXPECT_EQ(rows[position - 1].first, 100000 - 3 * (position - 1)) << "position " << position;
    }
}

TEST_F(ArticleMapTest, FourHundredArticlesKeepTheirPositionsAndTheNextGets751) {
    for (int count : {400, 401}) {
        MakeOldFile(Ids(count));
        Build();
        EXPECT_EQ(MapRows().back().second, count == 400 ? 400 : 751);
        // MakeOldFile creates its tables anew, which would fail on a file that already has them.
        QFile::remove(QString::fromStdString(oldPath));
    }
}

TEST_F(ArticleMapTest, KeepsDuplicatesAndNullsAndLooksUpTheFirstMatch) {
    // This table has no primary key, unlike the fixture's, so old id 30 can occur twice.
    Database(oldPath).Exec(R"(CREATE TABLE artikli ("ID Artikla" LONG, "Naziv" TEXT(50));
        INSERT INTO artikli VALUES (10, 'a'), (NULL, 'b'), (30, 'c'), (40, 'd'), (50, 'e'),
                                   (60, 'f'), (30, 'g');)");
    Build();
    EXPECT_EQ(MapRows(), (std::vector<std::pair<int, int>>{
                             {10, 1}, {0, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {30, 7}}));
    ASSERT_TRUE(form->MapCDS->Locate("oldid", Variant(30)));
    EXPECT_EQ(form->MapCDSnewid->AsInteger(), 3);
    // The NULL id is held as 0, so looking up 0 finds position 2.
    ASSERT_TRUE(form->MapCDS->Locate("oldid", Variant(0)));
    EXPECT_EQ(form->MapCDSnewid->AsInteger(), 2);
}

TEST_F(ArticleMapTest, SecondBuildStartsAfreshFromTheOtherFile) {
    MakeOldFile({7, 8, 9});
    Build();
    QFile::remove(QString::fromStdString(oldPath));
    MakeOldFile({70});
    Build();
    EXPECT_EQ(MapRows(), (std::vector<std::pair<int, int>>{{70, 1}}));
}

TEST_F(ArticleMapTest, EmptyCatalogueNeedsNoIdFieldButRowsDo) {
    {
        TestDatabase old = Database(oldPath);
        old.Exec("CREATE TABLE artikli (Naziv TEXT(50))");
    }
    Build();
    EXPECT_TRUE(MapRows().empty());
    EXPECT_FALSE(form->MapCDS->Locate("oldid", Variant(0)));
    EXPECT_EQ(form->MapCDSnewid->AsInteger(), 0);

    Database(oldPath).Exec("INSERT INTO artikli VALUES ('Kafa')");
    // With a row to read, the missing field is an error, and no half-made entry stays in the map.
    EXPECT_EQ(RaisedMessage([&] { Build(); }), "Field 'ID Artikla' not found");
    EXPECT_TRUE(MapRows().empty());
}

TEST_F(ArticleMapTest, FindsTheIdFieldWhateverItsLetterCaseAndDeclaredType) {
    for (const char* type : {"LONG", "INT UNSIGNED", "UNSIGNED BIG INT", "GUID", "VARCHAR2(9)"}) {
        Database(oldPath).Exec(Format(R"(CREATE TABLE ARTIKLI ("id ARTIKLA" %s);
                                         INSERT INTO ARTIKLI VALUES (5))",
                                      type));
        Build();
        EXPECT_EQ(MapRows(), (std::vector<std::pair<int, int>>{{5, 1}})) << type;
        QFile::remove(QString::fromStdString(oldPath));
    }
}

TEST_F(ArticleMapTest, MissingCatalogueFailsWithTheEnginesMessageAndEmptiesTheMap) {
    MakeOldFile({1, 2});
    Build();
    Database(oldPath).Exec("DROP TABLE artikli");
    // The first build left two rows, so an empty map shows that a failed build does not keep them.
    const std::string error = RaisedMessage([&] { Build(); });
    EXPECT_NE(error.find("artikli"), std::string::npos) << error;
    EXPECT_TRUE(MapRows().empty());
}
