#pragma once

#include <string>

// Keeps a path to one holder at a time, across programs: an exclusive lock (flock) on a
// hidden lock file beside the path, which is removed when the lock goes. A holder that is
// killed leaves the file behind but no lock; the next one takes it over.
class PathLock {
public:
    // Takes the lock without waiting. Where no lock file can be made (no such folder, no
    // right to write there) nothing can be written beside the path either: the lock then
    // holds nothing, and is not Busy.
    explicit PathLock(const std::string& path);
    ~PathLock();
    PathLock(const PathLock&) = delete;
    PathLock& operator=(const PathLock&) = delete;

    // Whether another holder has the lock.
    bool Busy() const { return busy_; }

private:
    std::string lockPath_;
    int fd_ = -1;
    bool busy_ = false;
};
