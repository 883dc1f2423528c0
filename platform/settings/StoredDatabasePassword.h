#pragma once

#include "settings/CredentialStore.h"
#include "settings/DatabasePasswordSetting.h"
#include "settings/PasswordPrompt.h"

#include <chrono>
#include <memory>
#include <string>

class QWidget;

// The database password from, in this order: the environment variable PAR2OMB_DB_PASSWORD
// when it is set (even to an empty value), the credential store, or the user, who is asked
// and may have the answer remembered in the store. Nothing is kept between calls, so every
// run that finds no password asks again.
class StoredDatabasePassword : public DatabasePasswordSetting {
public:
    // How long a run waits for the credential store before it asks without it.
    static constexpr std::chrono::milliseconds StoreTimeout{5000};

    // The system's credential store, and a prompt modal over promptParent that carries the
    // application title.
    StoredDatabasePassword(std::string applicationTitle, QWidget* promptParent);
    StoredDatabasePassword(std::unique_ptr<CredentialStore> store,
                           std::unique_ptr<PasswordPrompt> prompt,
                           std::chrono::milliseconds storeTimeout = StoreTimeout);

    std::optional<std::string> Password() override;

private:
    std::unique_ptr<CredentialStore> store_;
    std::unique_ptr<PasswordPrompt> prompt_;
    std::chrono::milliseconds storeTimeout_;
};
