/*
 * Checks the two text functions for Jet statements: one rewrites them for SQLite, the other
 * recognises a statement that empties a whole table and names that table.
 */
#include "db/SqlText.h"

#include <gtest/gtest.h>

TEST(FromJetSql, TranslatesTheJetFormsAndLeavesTheRest) {
    // Brackets inside quoted text, an unclosed bracket and FROM as the start of a longer word stay
    // as they are; a quote inside a bracketed name is doubled.
    const struct {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"DELETE * FROM [Zaduzenje stolova]", R"(DELETE FROM "Zaduzenje stolova")"},
        {"  delete\t*  from [Rashod]", R"(DELETE FROM "Rashod")"},
        {"DELETE *FROM [a]", R"(DELETE FROM "a")"},
        {"SELECT * FROM [Zaduzenje stolova]", R"(SELECT * FROM "Zaduzenje stolova")"},
        {"SELECT * FROM artikli", "SELECT * FROM artikli"},
        {R"(SELECT * FROM [say "hi"])", R"(SELECT * FROM "say ""hi""")"},
        {"SELECT '[x]', 'it''s [y]' FROM [t]", R"(SELECT '[x]', 'it''s [y]' FROM "t")"},
        {R"(SELECT "[x]" FROM t)", R"(SELECT "[x]" FROM t)"},
        {"SELECT * FROM [t", "SELECT * FROM [t"},
        {"DELETE FROM [t]", R"(DELETE FROM "t")"},
        {"DELETE * FROMAGE", "DELETE * FROMAGE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromJetSql(c.jet), c.sqlite) << c.jet;
}

TEST(WholeTableDeleted, NamesTheTableOnlyWhenEveryRowGoes) {
    const struct {
        const char* jet;
        // The name comes without its quoting, so a doubled quote is one quote again. A condition,
        // a schema prefix or a second statement gives none, while a closing semicolon is accepted.
        std::optional<std::string> table;
    } cases[] = {
        {"DELETE * FROM [Zaduzenje stolova]", "Zaduzenje stolova"},
        {" delete\t*from [Rashod] ; ", "Rashod"},
        {"DELETE FROM rashod", "rashod"},
        {R"(DELETE FROM "say ""hi""")", R"(say "hi")"},
        {"DELETE * FROM [t] WHERE a = 1", std::nullopt},
        {"DELETE FROM main.t", std::nullopt},
        {"DELETE * FROM [t", std::nullopt},
        {"DELETE * FROM", std::nullopt},
        {"SELECT * FROM [t]", std::nullopt},
        {"DELETE * FROM [t]; DELETE * FROM [u]", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeTableDeleted(c.jet), c.table) << c.jet;
}
