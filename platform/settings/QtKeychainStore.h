#pragma once

#include "settings/CredentialStore.h"

// The operating system's credential store through QtKeychain (the Secret Service or
// KWallet on a Linux desktop), entry "database password" of service "par2omb". Never falls
// back to a plain settings file.
class QtKeychainStore : public CredentialStore {
public:
    void StartRead(Reply reply) override;
    void StartWrite(const std::string& secret, Reply reply) override;
};
