#include "settings/QtKeychainStore.h"

#include <qt6keychain/keychain.h>

#include <utility>

namespace {
const QString service = QStringLiteral("par2omb");
const QString key = QStringLiteral("database password");

// A job deletes itself once it has finished; one that never finishes is left alone, since
// the keyring's pending callback still refers to it.
void Start(QKeychain::Job& job, std::function<CredentialStore::Answer(QKeychain::Job&)> answer,
           CredentialStore::Reply reply) {
    job.setKey(key);
    job.setInsecureFallback(false);
    job.setAutoDelete(true);
    QObject::connect(&job, &QKeychain::Job::finished,
                     [answer = std::move(answer), reply = std::move(reply)](QKeychain::Job* done) {
                         reply(answer(*done));
                     });
    job.start();
}
} // namespace

void QtKeychainStore::StartRead(Reply reply) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    Start(
        *job,
        [](QKeychain::Job& done) {
            switch (done.error()) {
            case QKeychain::NoError:
                return Answer{
                    Status::Stored,
                    static_cast<QKeychain::ReadPasswordJob&>(done).textData().toStdString()};
            case QKeychain::EntryNotFound:
                // A broken keyring answers this too; it cannot be told from a missing entry.
                return Answer{Status::NotStored, {}};
            default:
                return Answer{Status::Unreachable, {}};
            }
        },
        std::move(reply));
}

void QtKeychainStore::StartWrite(const std::string& secret, Reply reply) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setTextData(QString::fromStdString(secret));
    Start(
        *job,
        [](QKeychain::Job& done) {
            return done.error() == QKeychain::NoError ? Answer{Status::Stored, {}}
                                                      : Answer{Status::Unreachable, {}};
        },
        std::move(reply));
}
