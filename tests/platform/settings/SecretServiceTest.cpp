#include "PasswordEnvironment.h"

#include "settings/AwaitAnswer.h"
#include "settings/QtKeychainStore.h"
#include "settings/StoredDatabasePassword.h"
#include "support/TestDatabase.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <qt6keychain/keychain.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using Status = CredentialStore::Status;

namespace {

// Fails the test when the setting asks although the store holds a password.
class NoPrompt : public PasswordPrompt {
public:
    std::optional<Answer> Ask(bool) override {
        ADD_FAILURE() << "asked for a password the store holds";
        return std::nullopt;
    }
};

// Removes the entry straight through the keychain; on failure the answer carries the
// keychain's message in place of a secret.
CredentialStore::Answer Remove() {
    return AwaitAnswer(
        [](CredentialStore::Reply reply) {
            auto* job = new QKeychain::DeletePasswordJob("par2omb");
            job->setKey("database password");
            QObject::connect(job, &QKeychain::Job::finished, [reply](QKeychain::Job* done) {
                reply({done->error() == QKeychain::NoError ? Status::Stored : Status::Unreachable,
                       done->errorString().toStdString()});
            });
            job->start();
        },
        StoredDatabasePassword::StoreTimeout);
}

// Runs only inside with-secret-service.sh (ctest's settings_secret_service), with a keyring
// of its own: anywhere else it would overwrite and remove the user's own entry.
TEST(SecretServiceTest, StoresReadsBackAndRemovesAPasswordThatOpensAnEncryptedFile) {
    if (qgetenv("PAR2OMB_SECRET_SERVICE_TEST") != "isolated")
        GTEST_SKIP() << "runs only in its own D-Bus session: ctest -R settings_secret_service";
    const auto bus = QDBusConnection::sessionBus();
    const QString secrets = "org.freedesktop.secrets";
    // The keyring daemon may not have taken its name yet; the bus then starts one on demand.
    if (!bus.isConnected() ||
        !(bus.interface()->isServiceRegistered(secrets) ||
          bus.interface()->activatableServiceNames().value().contains(secrets)))
        GTEST_SKIP() << "no Secret Service (org.freedesktop.secrets) on the session bus";
    PasswordEnvironment environment;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid()) << folder.errorString().toStdString();
    const std::string path = folder.filePath("encrypted.dtb").toStdString();
    const std::string password = "semi;colon \"quoted\" čćžšđ ÄÖÜ";
    {
        TestDatabase file(path, password);
        file.Exec("CREATE TABLE artikli (naziv TEXT); INSERT INTO artikli VALUES ('kafa');");
    }

    const auto written = AwaitAnswer(
        [&](CredentialStore::Reply reply) { QtKeychainStore().StartWrite(password, reply); },
        StoredDatabasePassword::StoreTimeout);
    ASSERT_EQ(written.status, Status::Stored) << "the Secret Service took no password";

    StoredDatabasePassword setting(std::make_unique<QtKeychainStore>(),
                                   std::make_unique<NoPrompt>());
    const auto read = setting.Password();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == password) << "the store returned another password";
    try {
        TestDatabase file(path, *read);
        EXPECT_EQ(file.Value("SELECT naziv FROM artikli"), "kafa");
    } catch (const std::runtime_error& error) {
        ADD_FAILURE() << error.what();
    }

    const auto removed = Remove();
    ASSERT_EQ(removed.status, Status::Stored) << removed.secret;
    const auto gone =
        AwaitAnswer([](CredentialStore::Reply reply) { QtKeychainStore().StartRead(reply); },
                    StoredDatabasePassword::StoreTimeout);
    EXPECT_EQ(gone.status, Status::NotStored);
}

} // namespace
