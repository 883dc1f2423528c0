#include "ReplacementFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void RaiseSystemError(int error) {
    throw std::system_error(error, std::generic_category());
}

// A hidden name beside the target that no file has yet.
std::string FreshNameBeside(const std::string& target) {
    const QFileInfo info(QString::fromStdString(target));
    const std::string stem = info.absoluteDir().filePath("." + info.fileName() + ".").toStdString();
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = stem;
    for (int i = 0; i < 8; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

} // namespace

ReplacementFile::ReplacementFile(const std::string& targetPath) : target_(targetPath) {
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) {
        // The mode is looked at too: to the superuser, access() allows every file.
        if ((existing.st_mode & 0222) == 0)
            RaiseSystemError(EACCES);
        if (::access(target_.c_str(), W_OK) != 0)
            RaiseSystemError(errno);
    }
    for (int attempt = 0; fd_ < 0; ++attempt) {
        path_ = FreshNameBeside(target_);
        // The mode the user's mask leaves of 0666, as for any file the user makes.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100))
            RaiseSystemError(errno);
    }
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_)
        ::unlink(path_.c_str());
}

void ReplacementFile::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd_, data, size);
        if (put < 0 && errno != EINTR)
            RaiseSystemError(errno);
        // Nothing taken and no error: asking again would loop for ever.
        if (put == 0)
            RaiseSystemError(EIO);
        if (put > 0) {
            data += put;
            size -= static_cast<std::size_t>(put);
        }
    }
}

void ReplacementFile::Commit() {
    if (::fsync(fd_) != 0)
        RaiseSystemError(errno);
    const int fd = fd_;
    fd_ = -1;
    // A write error may only show here.
    if (::close(fd) != 0 || ::rename(path_.c_str(), target_.c_str()) != 0)
        RaiseSystemError(errno);
    committed_ = true;
}
