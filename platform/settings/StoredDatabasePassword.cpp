/*
 * Tries each source in turn and stops at the first that yields a password. Both the read and the
 * write of the store go through AwaitAnswer, so a silent keyring holds up each of them only until
 * the time-out, and the prompt appears only after the read has failed to give a secret.
 */
#include "settings/StoredDatabasePassword.h"

#include "settings/AwaitAnswer.h"
#include "settings/DialogPasswordPrompt.h"
#include "settings/QtKeychainStore.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace {
constexpr char environmentVariable[] = "PAR2OMB_DB_PASSWORD";
}

StoredDatabasePassword::StoredDatabasePassword(std::string applicationTitle, QWidget* promptParent)
    : StoredDatabasePassword(
          std::make_unique<QtKeychainStore>(),
          std::make_unique<DialogPasswordPrompt>(std::move(applicationTitle), promptParent)) {}

StoredDatabasePassword::StoredDatabasePassword(std::unique_ptr<CredentialStore> store,
                                               std::unique_ptr<PasswordPrompt> prompt,
                                               std::chrono::milliseconds storeTimeout)
    : store_(std::move(store)), prompt_(std::move(prompt)), storeTimeout_(storeTimeout) {}

std::optional<std::string> StoredDatabasePassword::Password() {
    if (qEnvironmentVariableIsSet(environmentVariable))
        return qgetenv(environmentVariable).toStdString();

    using Status = CredentialStore::Status;
    const auto stored =
        AwaitAnswer([this](CredentialStore::Reply reply) { store_->StartRead(std::move(reply)); },
                    storeTimeout_);
    // The status decides, not the text: a stored empty secret is returned without asking.
    if (stored.status == Status::Stored)
        return stored.secret;

    // NotStored means the store did answer, so a write is worth trying; after Unreachable it would
    // probably only cost a second wait.
    const bool canRemember = stored.status == Status::NotStored;
    const auto answer = prompt_->Ask(canRemember);
    if (!answer)
        return std::nullopt;
    if (answer->remember && canRemember)
        // A failed write only means the next run asks again.
        AwaitAnswer(
            [this, &answer](CredentialStore::Reply reply) {
                store_->StartWrite(answer->password, std::move(reply));
            },
            storeTimeout_);
    // Returned whether or not the write succeeded, so this run goes on with what the user typed.
    return answer->password;
}
