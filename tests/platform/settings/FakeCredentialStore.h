#pragma once

#include "settings/CredentialStore.h"

#include <optional>
#include <string>
#include <vector>

// A credential store whose answers the test sets. Its state lives in a Log the test keeps,
// since the setting owns the store itself.
class FakeCredentialStore : public CredentialStore {
public:
    enum class Delivery {
        AtOnce,   // the reply comes inside the Start call
        FromLoop, // the reply comes from the event loop, as a real store's does
        Never     // the reply is kept, for the test to send after the time-out
    };
    struct Log {
        Delivery delivery = Delivery::FromLoop;
        Answer readAnswer{Status::NotStored, {}};
        int reads = 0;
        std::vector<std::string> writes;
        std::optional<Reply> heldReply;
    };

    explicit FakeCredentialStore(Log& log) : log_(log) {}

    void StartRead(Reply reply) override;
    void StartWrite(const std::string& secret, Reply reply) override;

private:
    void Deliver(Reply reply, Answer answer);
    Log& log_;
};
