/*
 * Trusts the device and inode numbers when both paths can be read by stat, and otherwise compares
 * the cleaned absolute paths as text, letter case included.
 */
#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

std::string NormalPath(const std::string& path) {
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath())
        .toStdString();
}

} // namespace

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {
    }, b{};
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return NormalPath(first) == NormalPath(second);
}
