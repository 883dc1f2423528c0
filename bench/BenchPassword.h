#pragma once

#include "settings/DatabasePasswordSetting.h"

// The password setting as the benchmark gives it: one fixed value, asked of nobody.
class BenchPassword : public DatabasePasswordSetting {
public:
    explicit BenchPassword(std::string password) : password_(std::move(password)) {}
    std::optional<std::string> Password() override { return password_; }

private:
    std::string password_;
};
