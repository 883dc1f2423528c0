#pragma once

#include "settings/DatabasePasswordSetting.h"

#include <optional>
#include <string>
#include <utility>

// The password setting with one value put in it, asked of nobody.
class FixedPassword : public DatabasePasswordSetting {
public:
    explicit FixedPassword(std::optional<std::string> password) : value(std::move(password)) {}
    std::optional<std::string> Password() override {
        ++asked;
        return value;
    }

    std::optional<std::string> value; // none: as when the user declines
    int asked = 0;
};
