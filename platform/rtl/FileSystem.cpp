#include "FileSystem.h"

#include "Exceptions.h"
#include "Format.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting what close says (a write error may only show here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool CopyContent(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, got - done);
            if (put < 0 && errno != EINTR)
                return false;
            if (put > 0)
                done += put;
        }
    }
}

std::string NormalPath(const std::string& path) {
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath())
        .toStdString();
}

} // namespace

void CopyFileReplacing(const std::string& existingPath, const std::string& newPath) {
    const auto fail = [&](int error) {
        throw EOSError(Format("Cannot copy \"%s\" to \"%s\": %s", existingPath.c_str(),
                              newPath.c_str(), std::strerror(error)));
    };
    FileHandle source(::open(existingPath.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (source.get() < 0 || ::fstat(source.get(), &info) != 0)
        fail(errno);
    if (!S_ISREG(info.st_mode))
        fail(EISDIR);

    const QFileInfo target(QString::fromStdString(newPath));
    std::string temporary =
        (target.absoluteDir().filePath("." + target.fileName() + ".XXXXXX")).toStdString();
    FileHandle copy(::mkstemp(temporary.data()));
    if (copy.get() < 0)
        fail(errno);
    const bool written = CopyContent(source.get(), copy.get()) &&
                         ::fchmod(copy.get(), info.st_mode & 0777) == 0 && ::fsync(copy.get()) == 0;
    const int error = errno;
    if (!copy.close() || !written || ::rename(temporary.c_str(), newPath.c_str()) != 0) {
        const int reason = written ? errno : error;
        ::unlink(temporary.c_str());
        fail(reason);
    }
}

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {
    }, b{};
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return NormalPath(first) == NormalPath(second);
}
