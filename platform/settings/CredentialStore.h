#pragma once

#include <functional>
#include <string>

// A place outside the program's files where one secret is kept between runs. Its answers
// come later, from the event loop, or never (a locked or hung keyring); AwaitAnswer waits
// for them with a time-out.
class CredentialStore {
public:
    enum class Status {
        Stored,    // read: the secret is there; write: it was written
        NotStored, // read only: the store answered that it holds none
        Unreachable
    };
    struct Answer {
        Status status;
        std::string secret; // UTF-8; empty unless a read found one
    };
    // Called at most once, from the event loop of the thread that started the request.
    using Reply = std::function<void(Answer)>;

    virtual ~CredentialStore() = default;
    virtual void StartRead(Reply reply) = 0;
    virtual void StartWrite(const std::string& secret, Reply reply) = 0;
};
