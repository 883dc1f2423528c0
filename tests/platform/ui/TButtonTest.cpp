/*
 * Checks that whatever a click handler throws stops at the button, is shown in the application's
 * default error box, and leaves the button usable. One button gets a new throwing handler for each
 * case, with an answer queued before the click because the box is modal.
 */
#include "ui/TButton.h"
#include "rtl/Exceptions.h"
#include "support/ModalAnswer.h"
#include "ui/TApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {
struct Case {
    std::function<void()> fail;
    std::string shown;
};

TEST(TButton, AnErrorLeavingTheHandlerReachesTheDefaultHandlerAndClicksGoOn) {
    int argc = 1;
    char name[] = "test_ui";
    char* argv[] = {name, nullptr};
    TApplication application(argc, argv);
    QWidget window;
    auto* button = new TButton(nullptr, &window, application);

    // The int is no std::exception and carries no message, so a fixed text stands in for it.
    const Case cases[] = {
        {[] { throw EDatabaseError("Table 'x' not found"); }, "Table 'x' not found."},
        {[] { throw std::runtime_error("bad value"); }, "bad value."},
        {[] { throw 42; }, "Unknown exception."}};
    int clicks = 0;
    for (const Case& c : cases) {
        button->OnClick = [&](TButton* sender) {
            ++clicks;
            EXPECT_EQ(sender, button);
            c.fail();
        };
        MessageBoxView shown;
        AnswerNextMessageBox(&shown);
        EXPECT_NO_THROW(button->click());
        EXPECT_EQ(shown.text.toStdString(), c.shown);
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
    }
    EXPECT_EQ(clicks, 3);
}
} // namespace
