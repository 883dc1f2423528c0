#include "PathLock.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string LockPathOf(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    return info.absoluteDir().filePath("." + info.fileName() + ".lock").toStdString();
}

// Whether the descriptor still names the file at path: the holder before may have removed
// it between our open and our lock.
bool StillAt(int fd, const std::string& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

PathLock::PathLock(const std::string& path) : lockPath_(LockPathOf(path)) {
    for (;;) {
        fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0)
            return;
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            busy_ = errno == EWOULDBLOCK;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (StillAt(fd_, lockPath_))
            return;
        ::close(fd_);
    }
}

PathLock::~PathLock() {
    if (fd_ < 0)
        return;
    // Removed while still locked, so that nobody takes a lock on a file about to go.
    ::unlink(lockPath_.c_str());
    ::close(fd_);
}
