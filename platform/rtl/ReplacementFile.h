#pragma once

#include <cstddef>
#include <string>

// A file written in the place of another: made fresh beside the target, with the user's
// ordinary file mode, and put in the target's place only by Commit, so that a failure on
// the way leaves the target as it was. Failures raise std::system_error with the system's
// error number.
class ReplacementFile {
public:
    // Refuses a read-only target (EACCES): it is not the program's to replace.
    explicit ReplacementFile(const std::string& targetPath);
    // Removes the file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Where the file stands until Commit; others may open it by this path.
    const std::string& Path() const { return path_; }
    void Write(const char* data, std::size_t size);
    // Makes the content durable and renames the file over the target.
    void Commit();

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};
