/*
 * Checks that a path lock turns away a second holder of the same path, leaves other paths free and
 * cleans up after itself.
 */
#include "rtl/PathLock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

TEST(PathLockTest, OneHolderAtATimeAndNothingLeftBehind) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("nova.dtb").toStdString();
    // Hidden files are listed too, so a leftover lock file with a leading dot would show.
    const auto files = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    {
        auto first = std::make_unique<PathLock>(path);
        EXPECT_FALSE(first->Busy());
        EXPECT_TRUE(PathLock(path).Busy());
        EXPECT_FALSE(PathLock(dir.filePath("druga.dtb").toStdString()).Busy());
        // Releases the lock, so that next can take the same path.
        first.reset();
        EXPECT_TRUE(files().isEmpty()) << files().join(", ").toStdString();
        const PathLock next(path);
        EXPECT_FALSE(next.Busy());
    }
    EXPECT_TRUE(files().isEmpty()) << files().join(", ").toStdString();
    // Where nothing can be written, the lock holds nothing and refuses nobody.
    EXPECT_FALSE(PathLock(dir.filePath("nema/nova.dtb").toStdString()).Busy());
}
