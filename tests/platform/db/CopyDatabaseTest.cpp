/*
 * Checks CopyDatabase on encrypted, plain and write-ahead-logged databases, and on copies that
 * cannot succeed. The first test surrounds the target with leftovers, copies, and compares
 * content, file mode and the old file's bytes; where a sqlcipher program is installed, that reads
 * the copy as well. The second test goes through the failures and then looks at the whole folder,
 * so a stray file from any of them is found.
 */
#include "DbTest.h"

#include "db/CopyDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include <sys/stat.h>

namespace {

class CopyDatabaseTest : public DbTest {
protected:
    // Hidden files are listed too, so a temporary file with a leading dot would not be missed. The
    // names come sorted.
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    static void Write(const std::string& path, const QByteArray& content) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Returns the permission bits without the file type. info starts zeroed, so a file that cannot
    // be examined gives 0 and fails the comparison.
    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }
};

// Deleting 'sok' leaves two articles, three log rows from the trigger and a sequence standing at
// 3. A copy made by inserting the rows again would fire the trigger or lose the counter.
const char* const kSchema = R"(
    CREATE TABLE artikli (id INTEGER PRIMARY KEY AUTOINCREMENT, naziv TEXT, slika BLOB);
    CREATE INDEX po_nazivu ON artikli (naziv);
    CREATE VIEW skupi AS SELECT naziv FROM artikli WHERE id > 1;
    CREATE TABLE dnevnik (poruka TEXT);
    CREATE TRIGGER upisi AFTER INSERT ON artikli BEGIN INSERT INTO dnevnik VALUES (new.naziv); END;
    INSERT INTO artikli (naziv, slika) VALUES ('kafa', x'00ff'), ('čaj', NULL), ('sok', x'01');
    DELETE FROM artikli WHERE naziv = 'sok';)";

TextRows Content(const std::string& path, const std::string& key) {
    TestDatabase db(path, key);
    // SELECT * takes in rootpage, so the copy has to agree in where its tables lie as well as in
    // their rows.
    TextRows rows = db.Rows("SELECT * FROM sqlite_master");
    for (const char* query :
         {"SELECT * FROM artikli", "SELECT * FROM dnevnik", "SELECT * FROM sqlite_sequence",
          "SELECT * FROM skupi", "PRAGMA integrity_check"})
        for (auto& row : db.Rows(query))
            rows.push_back(std::move(row));
    return rows;
}

} // namespace

TEST_F(CopyDatabaseTest, CopyHoldsTheCommittedDatabaseWithItsKeyAndTheUsersFileMode) {
    struct Case {
        const char* name;
        std::string key;
        bool wal; // the old file in WAL mode, held open with rows only in its log
    };
    const Case cases[] = {{"encrypted", password, false},
                          {"plain", "", false},
                          {"encrypted, in WAL mode", password, true}};
    // umask can only be read by setting it, so it is cleared for a moment and put back by the next
    // call.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Empty when the program is not installed; the check with it is then skipped.
    const QString shell = QStandardPaths::findExecutable("sqlcipher");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old = NewFile("old" + std::to_string(++n) + ".dtb", kSchema, c.key);
        const std::string target = PathOf("new" + std::to_string(n) + ".dtb");
        std::unique_ptr<TestDatabase> holder;
        if (c.wal) {
            // Held open over the copy, because closing the last connection would move the logged
            // row into the main file.
            holder = std::make_unique<TestDatabase>(old, c.key);
            holder->Exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                         "INSERT INTO artikli (naziv) VALUES ('u logu')");
        }
        ::chmod(old.c_str(), 0444);
        // What a replaced file left beside it is not the copy's.
        Write(target, "older");
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            Write(target + suffix, QByteArray(4096, '\x5a'));
        // Taken after the rows are in and the mode is set, so a difference can only come from what
        // follows.
        const std::string oldBytes = FileBytes(old);

        CopyDatabase(old, target, c.key);

        EXPECT_EQ(Content(target, c.key), Content(old, c.key));
        // The old file is read-only at 0444, and the copy must not inherit that: with a umask of
        // 022 it gets 0644.
        EXPECT_EQ(ModeOf(target), 0666 & ~mask);
        EXPECT_EQ(FileBytes(old), oldBytes) << "the old file was written";
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(QString::fromStdString(target + suffix))) << suffix;
        if (!shell.isEmpty()) {
            QProcess sqlcipher;
            // A plain database gets no key statement, as a key would make the program treat the
            // file as encrypted.
            const QString key =
                c.key.empty() ? QString() : "PRAGMA key = '" + QString::fromStdString(c.key) + "';";
            sqlcipher.start(shell, {"-batch", QString::fromStdString(target),
                                    key + "SELECT count(*) FROM artikli; PRAGMA integrity_check;"});
            ASSERT_TRUE(sqlcipher.waitForFinished(30'000));
            // Two articles remain from the schema; the write-ahead case has a third that stood
            // only in the log.
            EXPECT_EQ(sqlcipher.readAllStandardOutput().trimmed().toStdString(),
                      c.wal ? "3\nok" : "2\nok")
                << sqlcipher.readAllStandardError().toStdString();
        }
    }
}

TEST_F(CopyDatabaseTest, FailedCopyRaisesItsReasonAndLeavesTheTargetAsItWas) {
    const std::string old = NewFile("old.dtb", kSchema);
    const std::string target = PathOf("new.dtb");
    const std::string readOnly = PathOf("read-only.dtb");
    Write(target, "keep");
    Write(readOnly, "keep");
    ::chmod(readOnly.c_str(), 0444);
    struct Case {
        std::string from, to, key, reason;
    };
    // The first two cases fail on the source, the next two on the target, and the last on the key.
    const Case cases[] = {
        {PathOf("missing.dtb"), target, password, "No such file or directory"},
        {PathOf("."), target, password, "Is a directory"},
        {old, PathOf("no/such/folder.dtb"), password, "No such file or directory"},
        {old, readOnly, password, "Permission denied"},
        {old, target, "wrong", "file is encrypted or is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            CopyDatabase(c.from, c.to, c.key);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            // The reason is searched for within the message, which may say more around it.
            EXPECT_NE(error.Message().find(c.reason), std::string::npos) << error.Message();
            EXPECT_EQ(error.Message().find("wrong"), std::string::npos) << "the password leaked";
        }
    }
    EXPECT_EQ(FileBytes(target), "keep");
    EXPECT_EQ(FileBytes(readOnly), "keep");
    // Nothing but the three files made above, so no failure left a journal or a half-written copy
    // behind.
    EXPECT_EQ(Files(), QStringList({"new.dtb", "old.dtb", "read-only.dtb"}));
}
