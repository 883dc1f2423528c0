/*
 * Starts this executable again for one pass, feeds it the password through a pipe, waits for it to
 * end and reads the result file it wrote. The pipe's ends must be closed in the right order: the
 * child reads to end of file, so every copy of the writing end has to be gone before the parent
 * waits. A pass that cannot be started, is killed or exits with a nonzero code raises Exception.
 */
#include "PassRunner.h"

#include "rtl/Exceptions.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <vector>

extern char** environ;

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        // Makes a second call, such as the destructor's after an early Close, do nothing. The
        // number may by then belong to another descriptor.
        fd_ = -1;
    }

private:
    int fd_;
};

// While it stands, a write to a pipe whose reader has gone fails with EPIPE rather than
// ending this process.
class BrokenPipeIgnored {
public:
    BrokenPipeIgnored() {
        // A signal's handling belongs to the whole process, so the previous action is saved here
        // and put back by the destructor.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipeIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
    BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

PassResult PassRunner::Run(const std::string& pass, const std::string& oldPath,
                           const std::string& newPath) const {
    const std::string resultPath = workDir_ + "/" + pass + ".result";
    // A result left by an earlier run must not be taken for this one's. Removing a file that does
    // not exist is no error.
    std::filesystem::remove(resultPath);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::string> arguments = {self,    "--pass", pass,       "--old",   oldPath,
                                          "--new", newPath,  "--result", resultPath};
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn. The null added afterwards marks the end of the list.
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    if (::pipe(ends) != 0)
        throw Exception("cannot make a pipe for pass " + pass);
    Descriptor reading(ends[0]), writing(ends[1]);
    SpawnActions actions;
    posix_spawn_file_actions_adddup2(actions.Get(), reading.Get(), STDIN_FILENO);
    // Without this the child would inherit the writing end, hold its own input open and never see
    // end of file.
    posix_spawn_file_actions_addclose(actions.Get(), writing.Get());
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), actions.Get(), nullptr, argv.data(), environ) != 0)
        throw Exception("cannot start pass " + pass);
    // With the parent's copy closed, the child holds the pipe's reading end alone, so a write
    // after its death fails rather than succeeding into a pipe nobody reads.
    reading.Close();
    {
        // A write error means the pass has gone already; its exit status tells why.
        const BrokenPipeIgnored ignored;
        const ssize_t written [[maybe_unused]] =
            ::write(writing.Get(), password_.data(), password_.size());
        // Gives the child its end of file. If this came after the wait, both processes would wait
        // for each other.
        writing.Close();
    }

    int status = 0;
    // A signal can interrupt the wait before the child has ended, so the call is repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The status reported is the raw wait status: on Linux exit code 1 shows as 256, and death by
    // signal 9 as 9, or 137 with a core dump.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Exception("pass " + pass + " failed (status " + std::to_string(status) + ")");
    return PassResult::Read(resultPath);
}
