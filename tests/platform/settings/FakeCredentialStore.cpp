/*
 * Notes each read and write in the test's log and replies in the way the log's delivery setting
 * asks.
 */
#include "FakeCredentialStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

void FakeCredentialStore::StartRead(Reply reply) {
    ++log_.reads;
    Deliver(std::move(reply), log_.readAnswer);
}

void FakeCredentialStore::StartWrite(const std::string& secret, Reply reply) {
    log_.writes.push_back(secret);
    Deliver(std::move(reply), Answer{Status::Stored, {}});
}

void FakeCredentialStore::Deliver(Reply reply, Answer answer) {
    switch (log_.delivery) {
    case Delivery::AtOnce:
        reply(std::move(answer));
        break;
    case Delivery::FromLoop:
        // Even with no delay the timer fires only from the event loop, after the Start call has
        // returned, so the lambda must own both reply and answer.
        QTimer::singleShot(
            0, qApp, [reply = std::move(reply), answer = std::move(answer)] { reply(answer); });
        break;
    case Delivery::Never:
        log_.heldReply = std::move(reply);
        break;
    }
}
