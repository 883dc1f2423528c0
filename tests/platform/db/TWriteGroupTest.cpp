#include "db/TWriteGroup.h"

#include "DbTest.h"

namespace {

class WriteGroup : public DbTest {
protected:
    WriteGroup()
        : path_(NewFile("group.dtb", R"(
              CREATE TABLE artikli(id INTEGER PRIMARY KEY);
              CREATE TABLE rashod(a CHECK (a < 25));
              INSERT INTO rashod VALUES (1), (2), (3);)")),
          connection_(Connect(path_)), reader_(path_, password),
          artikli_(OpenQuery(connection_, "SELECT * FROM artikli")) {}

    void Post(int id) {
        artikli_.Append();
        artikli_.Fields(0).SetAsInteger(id);
        artikli_.Post();
    }
    std::string Rows(const std::string& table) {
        std::string all;
        for (const auto& row : reader_.Rows("SELECT * FROM " + table))
            all += row[0] + " ";
        return all;
    }

    std::string path_;
    TADOConnection& connection_;
    TestDatabase reader_; // another connection: sees only what is committed
    TADOQuery& artikli_;
};

} // namespace

TEST_F(WriteGroup, AFailedStatementUndoesOnlyItselfAndTheRestIsCommitted) {
    TWriteGroup group(connection_);
    Post(1);
    Post(2);
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Post(1); }), "UNIQUE constraint failed: artikli.id");
    // Fails at the third row, after changing two.
    EXPECT_EQ(
        ErrorOf<EOleException>([&] { connection_.Execute(Widen("UPDATE rashod SET a = a * 10")); }),
        "CHECK constraint failed: rashod");
    Post(3);
    EXPECT_EQ(Rows("artikli"), "") << "nothing is grouped";
    group.Commit();
    EXPECT_EQ(Rows("artikli"), "1 2 3 ");
    EXPECT_EQ(Rows("rashod"), "1 2 3 ");
    Post(4); // after the group, each write stands by itself
    EXPECT_EQ(Rows("artikli"), "1 2 3 4 ");
}

TEST_F(WriteGroup, AnErrorLeavingTheGroupCommitsWhatWentBefore) {
    EXPECT_THROW(
        {
            TWriteGroup group(connection_);
            Post(1);
            Post(1);
        },
        EDatabaseError);
    EXPECT_EQ(Rows("artikli"), "1 ");
}

TEST_F(WriteGroup, GroupsNothingOnAClosedConnectionOrInsideAnotherGroup) {
    {
        TWriteGroup outer(connection_);
        {
            TWriteGroup inner(connection_);
            Post(1);
            inner.Commit();
        }
        EXPECT_EQ(Rows("artikli"), "") << "the inner group ended the outer one";
    }
    EXPECT_EQ(Rows("artikli"), "1 ");

    TWriteGroup beforeClose(connection_);
    connection_.Close();
    EXPECT_NO_THROW(beforeClose.Commit());
    TWriteGroup whileClosed(connection_);
    connection_.Open();
    artikli_.Open();
    Post(2);
    EXPECT_EQ(Rows("artikli"), "1 2 ");
}
