/*
 * Turns a callback-style request into a blocking call: a nested event loop runs until the reply or
 * a timer ends it.
 */
#include "settings/AwaitAnswer.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

namespace {
// Shared with the reply, which may outlive the wait.
struct Pending {
    std::optional<CredentialStore::Answer> answer;
    // Becomes null once the loop on the stack is gone, so a late reply cannot call quit on it.
    QPointer<QEventLoop> loop;
};
} // namespace

CredentialStore::Answer AwaitAnswer(const std::function<void(CredentialStore::Reply)>& start,
                                    std::chrono::milliseconds timeout) {
    auto pending = std::make_shared<Pending>();
    start([pending](CredentialStore::Answer answer) {
        if (pending->answer)
            return;
        pending->answer = std::move(answer);
        if (pending->loop)
            pending->loop->quit();
    });
    // A reply given inside start leaves nothing to wait for, and a quit before exec would not end
    // the loop.
    if (!pending->answer) {
        QEventLoop loop;
        pending->loop = &loop;
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!pending->answer)
        pending->answer = CredentialStore::Answer{CredentialStore::Status::Unreachable, {}};
    return std::move(*pending->answer);
}
