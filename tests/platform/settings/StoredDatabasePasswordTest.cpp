/*
 * Checks the order in which a database password is found: the environment variable, then the
 * credential store, then the prompt, and when a typed password is written back. The fixture keeps
 * two logs, store and prompt, that outlive the fakes using them. A test sets the answers in the
 * logs, runs Password(), and then reads from the same logs what was asked and written.
 */
#include "FakeCredentialStore.h"
#include "PasswordEnvironment.h"

#include "settings/StoredDatabasePassword.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Delivery = FakeCredentialStore::Delivery;
using Status = CredentialStore::Status;

namespace {

// Answers every question with the same answer and notes what it was asked.
class FakePrompt : public PasswordPrompt {
public:
    // Kept apart from the prompt because the setting owns the prompt and destroys it; the test
    // still has to read the log after that.
    struct Log {
        std::optional<Answer> answer;
        std::vector<bool> asked; // canRemember of every question
    };
    explicit FakePrompt(Log& log) : log_(log) {}
    std::optional<Answer> Ask(bool canRemember) override {
        log_.asked.push_back(canRemember);
        return log_.answer;
    }

private:
    // A reference, so the log must outlive the prompt.
    Log& log_;
};

class StoredDatabasePasswordTest : public testing::Test {
protected:
    // Builds a new setting for each call, so only the logs carry anything from one call to the
    // next. The 20 ms limit the wait for the store, which keeps the case without an answer short.
    std::optional<std::string> Password() {
        StoredDatabasePassword setting(std::make_unique<FakeCredentialStore>(store),
                                       std::make_unique<FakePrompt>(prompt), 20ms);
        return setting.Password();
    }

    PasswordEnvironment environment;
    FakeCredentialStore::Log store;
    FakePrompt::Log prompt{PasswordPrompt::Answer{"typed", false}, {}};
};

TEST_F(StoredDatabasePasswordTest,
       UsesTheStoredPasswordOrAsksWithRememberOnlyWhenTheStoreAnswered) {
    struct Case {
        const char* name;
        Delivery delivery;
        CredentialStore::Answer read;
        std::optional<bool> askedCanRemember; // nullopt: the prompt is not asked
        std::string password;                 // what the run uses
    };
    const Case cases[] = {
        {"stored", Delivery::FromLoop, {Status::Stored, "kept"}, std::nullopt, "kept"},
        {"stored at once", Delivery::AtOnce, {Status::Stored, "kept"}, std::nullopt, "kept"},
        {"stored empty (unprotected)", Delivery::FromLoop, {Status::Stored, ""}, std::nullopt, ""},
        {"not stored", Delivery::FromLoop, {Status::NotStored, {}}, true, "typed"},
        {"not stored at once", Delivery::AtOnce, {Status::NotStored, {}}, true, "typed"},
        {"store broken", Delivery::FromLoop, {Status::Unreachable, {}}, false, "typed"},
        {"store never answers", Delivery::Never, {Status::Stored, "kept"}, false, "typed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log sets the counters back, so that reads and writes below count this case
        // alone.
        store = {};
        store.delivery = c.delivery;
        // With Delivery::Never this answer is set but must not come through: "kept" is in the
        // store, yet the run has to use "typed".
        store.readAnswer = c.read;
        prompt.asked.clear();

        const auto password = Password();

        ASSERT_TRUE(password.has_value());
        // Compared inside EXPECT_TRUE, so a failure does not print the passwords.
        EXPECT_TRUE(*password == c.password) << "another password than expected";
        EXPECT_EQ(store.reads, 1);
        // One question at most: {true} or {false} when the prompt is expected, an empty list when
        // it is not.
        const auto asked =
            c.askedCanRemember ? std::vector{*c.askedCanRemember} : std::vector<bool>{};
        EXPECT_EQ(prompt.asked, asked) << "canRemember of every question";
        EXPECT_TRUE(store.writes.empty());
    }
}

TEST_F(StoredDatabasePasswordTest, RemembersTheTypedPasswordOnlyWhenAskedToAndTheStoreAnswered) {
    struct Case {
        const char* name;
        Status read;
        bool remember;
        bool written;
    };
    const Case cases[] = {
        {"remember", Status::NotStored, true, true},
        {"do not remember", Status::NotStored, false, false},
        {"remember, store broken", Status::Unreachable, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = {};
        store.readAnswer = {c.read, {}};
        // The semicolon, the quote and the non-ASCII letter must reach both the caller and the
        // store unchanged, without escaping.
        prompt.answer = PasswordPrompt::Answer{"a;b\"č", c.remember};

        const auto password = Password();

        EXPECT_TRUE(password == "a;b\"č") << "another password than typed";
        const auto expected =
            c.written ? std::vector<std::string>{"a;b\"č"} : std::vector<std::string>{};
        EXPECT_TRUE(store.writes == expected) << store.writes.size() << " passwords written";
    }
}

TEST_F(StoredDatabasePasswordTest, CancelledPromptDeclinesAndWritesNothing) {
    prompt.answer = std::nullopt;
    EXPECT_FALSE(Password().has_value());
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(StoredDatabasePasswordTest, ReplyAfterTheTimeOutIsDropped) {
    store.delivery = Delivery::Never;
    store.readAnswer = {Status::Stored, "late"};
    // Built here and not through Password(), because the same setting has to receive the late
    // reply and then be asked a second time.
    StoredDatabasePassword setting(std::make_unique<FakeCredentialStore>(store),
                                   std::make_unique<FakePrompt>(prompt), 20ms);
    EXPECT_TRUE(setting.Password() == "typed") << "the late reply was used";
    // Guards the dereference that follows, which delivers the held reply between the two runs.
    ASSERT_TRUE(store.heldReply.has_value());
    (*store.heldReply)({Status::Stored, "late"});

    store.delivery = Delivery::FromLoop;
    store.readAnswer = {Status::Stored, "kept"};
    EXPECT_TRUE(setting.Password() == "kept") << "the late reply answered the next run";
}

TEST_F(StoredDatabasePasswordTest, EnvironmentVariableTakesThePlaceOfStoreAndPrompt) {
    store.readAnswer = {Status::Stored, "kept"};
    for (const char* value : {"from;the \"environment\" č", ""}) {
        SCOPED_TRACE(std::string("empty: ") + (*value ? "no" : "yes"));
        environment.Set(value);
        EXPECT_TRUE(Password() == value) << "another password than the environment's";
    }
    // The log is not reset inside the loop, so zero reads covers both values.
    EXPECT_EQ(store.reads, 0);
    EXPECT_TRUE(prompt.asked.empty());
}

} // namespace
