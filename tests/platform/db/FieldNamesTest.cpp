/*
 * Checks case-insensitive matching of field names and the renaming that keeps the fields of one
 * query distinct.
 */
#include "db/FieldNames.h"

#include <gtest/gtest.h>

TEST(FieldNames, CompareWithoutLetterCaseBeyondAscii) {
    EXPECT_TRUE(SameFieldName("ID Artikla", "id ARTIKLA"));
    EXPECT_TRUE(SameFieldName("Šifra Čaše", "šIFRA čAŠE"));
    EXPECT_FALSE(SameFieldName("ID Artikla", "ID Artikl"));
    EXPECT_FALSE(SameFieldName("Šifra", "Sifra"));
}

// In the third case "A" clashes with "a" and takes A_1, which pushes "a_1" to a_1_1 and the last
// "a" to a_2.
TEST(FieldNames, EmptyAndRepeatedNamesAreMadeUnique) {
    const struct {
        std::vector<std::string> columns;
        std::vector<std::string> fields;
    } cases[] = {
        {{"id", "name"}, {"id", "name"}},
        {{"", "a", ""}, {"COLUMN1", "a", "COLUMN3"}},
        {{"a", "A", "a_1", "a"}, {"a", "A_1", "a_1_1", "a_2"}},
        {{"Šifra", "šifra"}, {"Šifra", "šifra_1"}},
        {{"COLUMN2", ""}, {"COLUMN2", "COLUMN2_1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UniqueFieldNames(c.columns), c.fields);
}
