/*
 * Checks look-up, duplicates and clearing in a string list, and the error raised for an index
 * outside it.
 */
#include "rtl/TStringList.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(TStringList, LookUpIgnoresLetterCaseBeyondAscii) {
    TStringList list;
    list.Add("ID Artikla");
    list.Add("Šifra");
    list.Add("id artikla");
    EXPECT_EQ(list.IndexOf("id ARTIKLA"), 0); // the first of equal names
    // Š lies outside ASCII and takes two bytes in UTF-8, so folding only A to Z would miss this
    // match.
    EXPECT_EQ(list.IndexOf("šIFRA"), 1);
    EXPECT_EQ(list.IndexOf("ID Artikl"), -1);
    EXPECT_EQ(list.Count(), 3); // duplicates are kept
}

TEST(TStringList, ClearEmptiesAndOutOfRangeRaisesListError) {
    TStringList list;
    list.Add("artikal");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.IndexOf("artikal"), -1);
    try {
        list.Strings(0);
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (0)");
    }
}
