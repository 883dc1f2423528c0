#pragma once

#include <optional>
#include <string>

// The one setting: the password of the database files, used for the old file and the new
// one alike. It has no built-in value.
class DatabasePasswordSetting {
public:
    virtual ~DatabasePasswordSetting() = default;
    // The password to use for this run; nullopt when the user declined to give one.
    // An empty password means unprotected files.
    virtual std::optional<std::string> Password() = 0;
};
