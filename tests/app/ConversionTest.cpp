/*
 * Runs whole conversions through the main window and compares the new file with the old one, then
 * takes opening and clearing on their own. A run replaces the article ids and the references to
 * them, renumbers sastojci, leaves the old file alone and keeps both connections open. The tests
 * of single steps call OpenDatabases and ClearTables directly and show what is already done when a
 * step fails.
 */
#include "RunFixture.h"

#include "ConversionPlan.h"
#include "db/TADOConnection.h"

namespace {

class ConversionTest : public RunFixture {
protected:
    // 450 articles with scattered old ids, and references to them in the three other tables.
    void MakeRealisticOldFile() {
        std::vector<std::optional<int>> ids;
        for (int i = 0; i < 450; ++i)
            ids.push_back(5000 + 11 * i);
        MakeOldFile(ids);
        // The references fall on both sides of the jump in the numbering: 5000, 5011 and 5022
        // become 1, 2 and 3, while 9400 becomes 751 and 9939 becomes 800.
        Database(oldPath).Exec(R"(
            INSERT INTO rashod VALUES (1, 5000, 1.5, '2026-03-01 10:00:00'),
                                      (2, 9400, 2, NULL),
                                      (3, NULL, 0.25, '2026-03-02 11:30:00');
            INSERT INTO "Zaduzenje stolova" VALUES (4, 5011, 3), (NULL, 9939, NULL);
            INSERT INTO sastojci (id, artikal, sastojak, kolicina) VALUES
                (1, 5000, 5011, 0.5), (2, 9400, 9939, NULL), (7, 5022, 5000, 2);
        )");
    }
};

} // namespace

TEST_F(ConversionTest, RewritesEveryArticleReferenceAndLeavesTheRestAsItWas) {
    MakeRealisticOldFile();
    // Taken before the run, to show at the end that no byte of the old file changed.
    const std::string oldBytes = FileBytes(oldPath);
    const TextRows oldArticles = Rows(oldPath, "artikli");
    const TextRows oldWaiters = Rows(oldPath, "konobari");

    ClickAnswering(oldPath, newPath);

    // Article 5000 + 11*i is read at position i + 1; 9400 at 401 and 9939 at 450.
    const TextRows articles = Rows(newPath, "artikli");
    ASSERT_EQ(articles.size(), 450u);
    for (std::size_t i = 0; i < articles.size(); ++i) {
        // i = 399 gives 400, i = 400 gives 751 and i = 449 gives 800.
        const int newId = i < 400 ? static_cast<int>(i) + 1 : static_cast<int>(i) + 351;
        TextRows::value_type expected = oldArticles[i];
        // The first column alone may differ; name, price, text and picture have to arrive as they
        // were.
        expected[0] = std::to_string(newId);
        ASSERT_EQ(articles[i], expected) << "article " << i;
    }
    // The NULL reference in row 3 stays NULL because no article here has the old id 0 that NULL
    // reads as.
    EXPECT_EQ(Rows(newPath, "rashod"), (TextRows{{"1", "1", "1.5", "2026-03-01 10:00:00"},
                                                 {"2", "751", "2.0", "NULL"},
                                                 {"3", "NULL", "0.25", "2026-03-02 11:30:00"}}));
    EXPECT_EQ(Rows(newPath, "Zaduzenje stolova"),
              (TextRows{{"4", "2", "3.0"}, {"NULL", "800", "NULL"}}));
    // The id is the database's own: numbering goes on after the old file's highest.
    EXPECT_EQ(
        Rows(newPath, "sastojci"),
        (TextRows{{"8", "1", "2", "0.5"}, {"9", "751", "800", "NULL"}, {"10", "3", "1", "2.0"}}));
    EXPECT_EQ(Rows(newPath, "konobari"), oldWaiters);
    EXPECT_EQ(FileBytes(oldPath), oldBytes);
}

TEST_F(ConversionTest, ReferenceToAnArticleTheMapLacksBecomesNull) {
    // The map becomes (0, 1), (20, 2): reference 99 has no entry, while a NULL reference is looked
    // up as 0 and gets article 1.
    MakeOldFile({std::nullopt, 20});
    Database(oldPath).Exec("INSERT INTO rashod VALUES (1, 99, 1, NULL), (2, NULL, 1, NULL),"
                           " (3, 20, 1, NULL)");
    ClickAnswering(oldPath, newPath);
    // NULL reads as 0, and the article whose own id was NULL holds 0 in the map.
    EXPECT_EQ(Rows(newPath, "rashod"), (TextRows{{"1", "NULL", "1.0", "NULL"},
                                                 {"2", "1", "1.0", "NULL"},
                                                 {"3", "2", "1.0", "NULL"}}));
}

TEST_F(ConversionTest, SecondRunReopensBothConnectionsOnTheNewPair) {
    MakeOldFile({1});
    ClickAnswering(oldPath, newPath);
    ASSERT_TRUE(form->OldADOC->Connected() && form->NewADOC->Connected());
    const std::string firstOld = Narrow(form->OldADOC->ConnectionString());

    // The ";" makes quotes necessary around this path in the connection string, and "%s" would
    // show if the path were used as a format.
    oldPath = Path("druga;stara %s.dtb");
    newPath = Path("druga nova.dtb");
    MakeOldFile({5, 6});
    ClickAnswering(oldPath, newPath);
    EXPECT_EQ(Rows(newPath, "artikli").size(), 2u);
    const std::string oldString = Narrow(form->OldADOC->ConnectionString());
    const std::string newString = Narrow(form->NewADOC->ConnectionString());
    EXPECT_NE(oldString, firstOld);
    // rfind at position 0 tests how the string begins, here with a quoted path. The new path has
    // no ";" and stands without quotes, while the quote inside the password is doubled.
    EXPECT_EQ(oldString.rfind("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"", 0), 0u);
    EXPECT_EQ(newString, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + newPath +
                             ";Jet OLEDB:Database Password=\"k;e\"\"y \";");
}

TEST_F(ConversionTest, OpeningStopsAtTheFirstFileThatCannotBeOpened) {
    MakeOldFile({1});
    // No file at the new path: the new connection fails first and the old is not tried.
    const std::string missingNew = RaisedMessage([&] { form->OpenDatabases(oldPath, newPath); });
    EXPECT_FALSE(missingNew.empty());
    EXPECT_FALSE(form->NewADOC->Connected());
    EXPECT_FALSE(form->OldADOC->Connected());
    // A failed open must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(newPath)));

    // An older file at the new path opens; the missing old file then fails.
    CopyOldFile();
    const std::string newBytes = FileBytes(newPath);
    const std::string missingOld =
        RaisedMessage([&] { form->OpenDatabases(Path("nema.dtb"), newPath); });
    EXPECT_FALSE(missingOld.empty());
    EXPECT_TRUE(form->NewADOC->Connected());
    EXPECT_FALSE(form->OldADOC->Connected());
    EXPECT_EQ(FileBytes(newPath), newBytes);
    for (const std::string& error : {missingNew, missingOld})
        EXPECT_EQ(error.find("k;e"), std::string::npos) << "the password leaked: " << error;
}

TEST_F(ConversionTest, ClearingStopsAtTheFirstMissingTable) {
    MakeOldFile({1, 2});
    Database(oldPath).Exec("INSERT INTO rashod VALUES (1, 1, 1, NULL);"
                           "INSERT INTO \"Zaduzenje stolova\" VALUES (1, 2, 1);"
                           "DROP TABLE sastojci");
    CopyOldFile();
    form->OpenDatabases(oldPath, newPath);
    const std::string error = RaisedMessage([&] { form->ClearTables(ConversionPlan::clearing); });
    // The search is case-sensitive: the message has the table's name with a capital S, unlike the
    // schema.
    EXPECT_NE(error.find("Sastojci"), std::string::npos) << error;
    // Nothing is rolled back: the two tables cleared before the failure stay empty, and artikli
    // keeps its rows.
    EXPECT_TRUE(Rows(newPath, "Zaduzenje stolova").empty());
    EXPECT_TRUE(Rows(newPath, "rashod").empty());
    EXPECT_EQ(Rows(newPath, "artikli").size(), 2u);
}
