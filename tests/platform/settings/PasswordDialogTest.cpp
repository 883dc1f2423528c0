/*
 * Runs the password dialog with no user present. A test first sets the fake store's answer and
 * creates an AnswerPrompt, then calls Password(), which does not return until the dialog is
 * closed. Meanwhile the AnswerPrompt's timer finds the dialog and fills it in or cancels it. What
 * the dialog showed is copied out at that moment and checked after Password() has returned.
 */
#include "FakeCredentialStore.h"
#include "PasswordEnvironment.h"

#include "settings/DialogPasswordPrompt.h"
#include "settings/PasswordDialog.h"
#include "settings/StoredDatabasePassword.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Status = CredentialStore::Status;

namespace {

// Answers the next modal prompt once it is up: the store is read first, in a local event
// loop, so the prompt is not there when the first timer tick comes.
class AnswerPrompt {
public:
    // Looks every 10 ms for an active modal PasswordDialog and hands the first one it finds to the
    // callback.
    explicit AnswerPrompt(std::function<void(PasswordDialog&)> answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the callback runs, so a further tick cannot answer the same dialog
            // again.
            timer_.stop();
            answered_ = true;
            answer(*dialog);
            // A callback that left the dialog open would keep Password() waiting forever, so the
            // dialog is cancelled here.
            if (dialog->isVisible())
                dialog->reject();
        });
        timer_.start(10);
    }
    bool Answered() const { return answered_; }

private:
    // As a member the timer dies with this object, so its handler cannot run on a dangling this.
    QTimer timer_;
    bool answered_ = false;
};

struct Seen {
    QString title;
    QWidget* parent = nullptr;
    bool masked = false;
    bool rememberEnabled = false;
    QString note;
};

// Finds the fields by object name. If one is missing the result is an empty Seen, whose blank
// title then fails the checks.
Seen Look(PasswordDialog& dialog) {
    const auto* password = dialog.findChild<QLineEdit*>("password");
    const auto* remember = dialog.findChild<QCheckBox*>("remember");
    const auto* note = dialog.findChild<QLabel*>("note");
    if (!password || !remember || !note)
        return {};
    return {dialog.windowTitle(), dialog.parentWidget(),
            password->echoMode() == QLineEdit::Password, remember->isEnabled(), note->text()};
}

// Leaves the dialog open (to be cancelled) when its fields are missing.
void Type(PasswordDialog& dialog, const QString& password, bool remember) {
    auto* field = dialog.findChild<QLineEdit*>("password");
    auto* box = dialog.findChild<QCheckBox*>("remember");
    if (!field || !box)
        return;
    field->setText(password);
    box->setChecked(remember);
    dialog.accept();
}

class PasswordDialogTest : public testing::Test {
protected:
    // Builds a new setting for each call, so an answer held by one cannot serve the next, while
    // the store's log is shared by all calls in a test.
    std::optional<std::string> Password() {
        StoredDatabasePassword setting(std::make_unique<FakeCredentialStore>(store),
                                       std::make_unique<DialogPasswordPrompt>("Par2omb", &window));
        return setting.Password();
    }

    PasswordEnvironment environment;
    FakeCredentialStore::Log store;
    QWidget window;
};

TEST_F(PasswordDialogTest, AsksMaskedOverTheWindowAndRemembersWhenTicked) {
    store.readAnswer = {Status::NotStored, {}};
    Seen seen;
    AnswerPrompt answer([&](PasswordDialog& dialog) {
        seen = Look(dialog);
        // The semicolon, the quote and the non-ASCII letter must reach both the caller and the
        // store unchanged.
        Type(dialog, QString::fromUtf8("a;b\"č"), true);
    });

    const auto password = Password();

    ASSERT_TRUE(answer.Answered()) << "no password dialog came up";
    EXPECT_EQ(seen.title.toStdString(), "Par2omb");
    EXPECT_EQ(seen.parent, &window);
    EXPECT_TRUE(seen.masked) << "the password field shows what is typed";
    EXPECT_TRUE(seen.rememberEnabled);
    // Compared inside EXPECT_TRUE, so a failure prints the message and not the two passwords.
    EXPECT_TRUE(password == "a;b\"č") << "another password than typed";
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_TRUE(store.writes.front() == "a;b\"č") << "another password written";
}

TEST_F(PasswordDialogTest, UnreachableStoreDisablesRememberAndSaysSo) {
    store.readAnswer = {Status::Unreachable, {}};
    Seen seen;
    AnswerPrompt answer([&](PasswordDialog& dialog) {
        seen = Look(dialog);
        Type(dialog, "typed", false);
    });

    const auto password = Password();

    ASSERT_TRUE(answer.Answered()) << "no password dialog came up";
    EXPECT_FALSE(seen.rememberEnabled);
    // Looks for part of the note only, so the rest of its wording can change freely.
    EXPECT_TRUE(seen.note.contains("cannot be remembered")) << seen.note.toStdString();
    EXPECT_TRUE(password == "typed") << "the prompt did not serve the run";
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(PasswordDialogTest, CancelDeclinesAndEmptyMeansUnprotected) {
    struct Case {
        const char* name;
        bool accept;
        std::optional<std::string> password;
    };
    // Cancel gives no value at all, while accepting an empty field gives an empty string; callers
    // must be able to tell the two apart.
    const Case cases[] = {{"cancel", false, std::nullopt}, {"empty", true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new one for each case, because an AnswerPrompt stops after its first dialog.
        AnswerPrompt answer([&](PasswordDialog& dialog) {
            if (c.accept)
                Type(dialog, "", false);
            else
                dialog.reject();
        });
        const auto password = Password();
        ASSERT_TRUE(answer.Answered()) << "no password dialog came up";
        EXPECT_TRUE(password == c.password) << "another answer than expected";
    }
}

} // namespace
