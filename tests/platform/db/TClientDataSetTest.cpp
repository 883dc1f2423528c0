/*
 * Checks the client data set through an ID map of two integer columns, old and new, that read from
 * one shared current row. Rows go in by append, set and post; a look-up that succeeds moves the
 * current row, and the fields then read from there. The last test makes the same calls in random
 * order and compares the answers with a plain list of pairs.
 */
#include "db/TClientDataSet.h"
#include "db/TIntegerField.h"

#include "DbTest.h"

#include <random>

namespace {

// The ID map as the window builds it.
class IdMap : public testing::Test {
protected:
    IdMap() {
        oldid->SetFieldName("oldid");
        oldid->SetDataSet(map);
        newid->SetFieldName("newid");
        newid->SetDataSet(map);
        map->Open();
    }
    void Add(int oldValue, int newValue) {
        map->Append();
        oldid->SetAsInteger(oldValue);
        newid->SetAsInteger(newValue);
        map->Post();
    }

    // Owns the three objects below and frees them with itself, so the fixture deletes nothing. It
    // has to be declared first, because members are initialised in this order.
    TComponent form{nullptr};
    TClientDataSet* map = new TClientDataSet(&form);
    TIntegerField* oldid = new TIntegerField(&form);
    TIntegerField* newid = new TIntegerField(&form);
};

} // namespace

TEST_F(IdMap, AnEmptyMapReadsZeroAndFindsNothing) {
    EXPECT_EQ(map->RecordCount(), 0);
    EXPECT_TRUE(map->Eof());
    EXPECT_FALSE(map->Locate("oldid", Variant(0)));
    EXPECT_EQ(newid->AsInteger(), 0);
    EXPECT_TRUE(newid->IsNull());
}

TEST_F(IdMap, LocateFindsTheFirstMatchFromTheFirstRowAndAMissKeepsTheRow) {
    Add(10, 1);
    Add(20, 2);
    Add(10, 3);
    Add(30, 4);
    EXPECT_EQ(newid->AsInteger(), 4) << "the posted row is current";
    const struct {
        int oldValue;
        bool found;
        int newValue;
    } lookUps[] = {{10, true, 1}, {30, true, 4}, {99, false, 4},
                   {10, true, 1}, {20, true, 2}, {-1, false, 2}};
    // Each look-up starts from the row the one before it left: after 30 is found, the miss on 99
    // still reads 4. The last search for 10 begins on the row with 30 and still gives 1, not the 3
    // of the later duplicate.
    for (const auto& l : lookUps) {
        EXPECT_EQ(map->Locate("OldID", Variant(l.oldValue)), l.found) << l.oldValue;
        EXPECT_EQ(newid->AsInteger(), l.newValue) << l.oldValue;
    }
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { map->Locate("id", Variant(1)); }),
              "Field 'id' not found");
}

TEST_F(IdMap, EmptyDataSetRemovesEveryRowAndTheOneStarted) {
    Add(10, 1);
    ASSERT_TRUE(map->Locate("oldid", Variant(10)));
    // Left unposted, so that EmptyDataSet has both a stored row and a started one to drop.
    map->Append();
    oldid->SetAsInteger(20);
    map->EmptyDataSet();
    map->Post(); // nothing is pending any more
    EXPECT_EQ(map->RecordCount(), 0);
    EXPECT_TRUE(map->Eof());
    EXPECT_EQ(newid->AsInteger(), 0);
    EXPECT_FALSE(map->Locate("oldid", Variant(10)));
    Add(20, 5);
    EXPECT_TRUE(map->Locate("oldid", Variant(20)));
    EXPECT_EQ(newid->AsInteger(), 5);
}

TEST_F(IdMap, LookUpsAnswerExactlyAsAScanFromTheFirstRow) {
    std::vector<std::pair<int, int>> rows; // the model: a plain scan
    // -1 means no current row, for which the field has to read 0.
    int current = -1;
    // The seed is fixed, so a failing step comes up again at the same number.
    std::mt19937 random(20240229);
    for (int step = 0; step < 3000; ++step) {
        const unsigned action = random() % 100;
        if (action < 45) {
            const int oldValue = static_cast<int>(random() % 12);
            Add(oldValue, step);
            rows.emplace_back(oldValue, step);
            current = static_cast<int>(rows.size()) - 1;
        } else if (action < 98) {
            // Stored values stop at 11, so 12 and 13 are certain misses, while twelve values over
            // many rows make duplicates common.
            const int wanted = static_cast<int>(random() % 14);
            const auto found = std::find_if(rows.begin(), rows.end(), [wanted](const auto& row) {
                return row.first == wanted;
            });
            if (found != rows.end())
                current = static_cast<int>(found - rows.begin());
            ASSERT_EQ(map->Locate("oldid", Variant(wanted)), found != rows.end()) << step;
        } else {
            map->EmptyDataSet();
            rows.clear();
            current = -1;
        }
        ASSERT_EQ(map->RecordCount(), static_cast<int>(rows.size()));
        ASSERT_EQ(newid->AsInteger(), current < 0 ? 0 : rows[current].second) << step;
    }
}
