#pragma once

#include <optional>
#include <string>

// Asks the user for the database password when none is set.
class PasswordPrompt {
public:
    struct Answer {
        std::string password; // UTF-8; may be empty (unprotected files)
        bool remember;        // keep it in the credential store
    };

    virtual ~PasswordPrompt() = default;
    // canRemember is false when the credential store could not be reached: the prompt then
    // says so and offers no remembering. nullopt when the user cancels.
    virtual std::optional<Answer> Ask(bool canRemember) = 0;
};
