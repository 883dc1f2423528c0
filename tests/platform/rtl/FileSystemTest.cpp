/*
 * Checks SameFile on a temporary directory with two real files, a symbolic link and a hard link,
 * and on paths where no file stands.
 */
#include "rtl/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class FileSystemTest : public testing::Test {
protected:
    std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
    void Write(const QString& name, const QByteArray& content) const {
        QFile file(dir.filePath(name));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileSystemTest, SameFileSeesThroughEveryWayOfNamingIt) {
    Write("a.dtb", "a");
    Write("b.dtb", "b");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_EQ(::symlink(Path("a.dtb").c_str(), Path("link.dtb").c_str()), 0);
    // A hard link is a name of equal rank, so resolving paths cannot show the match; the identity
    // of the files has to be compared.
    ASSERT_EQ(::link(Path("a.dtb").c_str(), Path("hard.dtb").c_str()), 0);
    struct Case {
        QString second;
        bool same;
    };
    const Case cases[] = {
        {"a.dtb", true},    {"./a.dtb", true}, {"sub/../a.dtb", true}, {"link.dtb", true},
        {"hard.dtb", true}, {"b.dtb", false},  {"A.dtb", false},       {"sub/a.dtb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFile(Path("a.dtb"), Path(c.second)), c.same) << c.second.toStdString();
    // Where no file stands, the paths themselves are compared.
    EXPECT_TRUE(SameFile(Path("none.dtb"), Path("sub/../none.dtb")));
    EXPECT_FALSE(SameFile(Path("none.dtb"), Path("other.dtb")));
}
