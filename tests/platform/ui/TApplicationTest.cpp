/*
 * Checks how the application names itself, words its errors, picks the owner of its error box, and
 * starts and ends. The two text rules run from tables of input and expected output. The handler
 * tests build a TApplication in this process and queue an answer before each modal box. Two tests
 * run START_PROBE instead, because the title comes from the running executable and a failed start
 * ends the process.
 */
#include "ui/TApplication.h"
#include "rtl/Exceptions.h"
#include "support/ModalAnswer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {
struct Case {
    std::string input;
    std::string expected;
};

class ApplicationTitleCase : public testing::TestWithParam<Case> {};

TEST_P(ApplicationTitleCase, IsTheFileNameCutAtItsFirstDotAndLowerCasedAfterItsFirstCharacter) {
    EXPECT_EQ(ApplicationTitle(GetParam().input), GetParam().expected);
}

// Only dots in the file name count, so "/a.b/c/Prog.bin" gives "Prog". The first character keeps
// its case, and letters outside ASCII are lowered as well: "ŠĐŽ" becomes "Šđž".
INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitleCase,
                         testing::Values(Case{"/x/TOOL.EXE", "Tool"},
                                         Case{"/x/tool.new.exe", "tool"}, Case{"/x/Tool", "Tool"},
                                         Case{"/a.b/c/Prog.bin", "Prog"},
                                         Case{"/x/ČEVAPI.EXE", "Čevapi"},
                                         Case{"/x/čEVAPI", "čevapi"}, Case{"/x/ŠĐŽ", "Šđž"},
                                         Case{"TOOL.EXE", "Tool"}, Case{"/x/.hidden", ""}));

class MessageWithFullStopCase : public testing::TestWithParam<Case> {};

TEST_P(MessageWithFullStopCase, AppendsAStopAfterALastByteAboveTheStop) {
    EXPECT_EQ(MessageWithFullStop(GetParam().input), GetParam().expected);
}

// The stop is byte 0x2E. "/" is 0x2F and gets a stop; "-" is 0x2D and gets none, like "!", ")" and
// the blank. The last byte of "č" is above 0x7F, so it has to be compared as unsigned; as a
// negative char it would seem to lie below the stop.
INSTANTIATE_TEST_SUITE_P(Cases, MessageWithFullStopCase,
                         testing::Values(Case{"abc", "abc."}, Case{"1", "1."}, Case{"a:", "a:."},
                                         Case{"a?", "a?."}, Case{"a/", "a/."}, Case{"a.", "a."},
                                         Case{"a!", "a!"}, Case{"a)", "a)"}, Case{"a-", "a-"},
                                         Case{"a ", "a "}, Case{"a\n", "a\n"}, Case{"", ""},
                                         Case{"čevapč", "čevapč."}));

// The application object of a test adopts the test's Qt application.
struct TestApplication {
    // Members are initialised in the order declared, so argc, name and argv must stay above
    // application, which is built from them.
    int argc = 1;
    char name[8] = "test_ui";
    char* argv[2] = {name, nullptr};
    TApplication application{argc, argv};
};

TEST(TApplication, TitleIsComputedFromTheRunningExecutable) {
    QProcess probe;
    probe.start(START_PROBE, {});
    ASSERT_TRUE(probe.waitForFinished()) << probe.errorString().toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // START.Probe.bin is cut at its first dot to START, and then lowered after the S.
    EXPECT_EQ(probe.readAllStandardOutput().toStdString(), "Start");
}

TEST(TApplication, DefaultHandlerShowsAStopBoxWithTheMessageAndOk) {
    TestApplication test;
    struct {
        // Holds each error with its own type; a table of std::exception values would slice off the
        // derived part and its message.
        std::exception_ptr error;
        std::string text;
    } cases[] = {
        {std::make_exception_ptr(EDatabaseError("Field 'x' not found")), "Field 'x' not found."},
        {std::make_exception_ptr(std::runtime_error("disk full!")), "disk full!"}};
    for (const auto& c : cases) {
        // A new view for each case, so values from the previous box cannot satisfy the checks.
        MessageBoxView shown;
        AnswerNextMessageBox(&shown);
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& error) {
            test.application.HandleException(error);
        }
        EXPECT_EQ(shown.text.toStdString(), c.text);
        EXPECT_EQ(shown.caption.toStdString(), test.application.Title());
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        EXPECT_EQ(shown.standardButtons, QMessageBox::Ok);
        EXPECT_EQ(shown.buttonCount, 1);
    }
}

TEST(TApplication, DefaultHandlerBoxIsOwnedByTheMainWindowWhileItExists) {
    TestApplication test;
    // A box that never showed would also give nullptr here, but its answer would then still be
    // queued at the end and fail the test.
    const auto ownerOfBox = [&] {
        MessageBoxView shown;
        AnswerNextMessageBox(&shown);
        test.application.HandleException(Exception("Disk full"));
        return shown.parent;
    };
    struct Window : QWidget, TComponent {
        explicit Window(TComponent* owner) : TComponent(owner) {}
    };
    // Not active, as no window is right after a dialog has closed.
    auto window = std::make_unique<Window>(&test.application);
    // Creating the window with the application as its owner is enough; no call names it as the
    // main form.
    EXPECT_EQ(test.application.MainForm(), window.get());
    EXPECT_EQ(ownerOfBox(), window.get());
    // The window goes while the application lives on, so the application must forget it rather
    // than hand a dangling parent to the next box.
    window.reset();
    EXPECT_EQ(test.application.MainForm(), nullptr);
    EXPECT_EQ(ownerOfBox(), nullptr);
}

TEST(TApplication, RunShowsTheWindowAndReturnsZeroOnceItIsClosed) {
    TestApplication test;
    QWidget window;
    bool shown = false;
    // The timer fires only once Run has started the event loop, so visibility is read during the
    // run, and closing the window is what lets Run return.
    QTimer::singleShot(0, &window, [&] {
        shown = window.isVisible();
        window.close();
    });
    EXPECT_EQ(test.application.Run(window), 0);
    EXPECT_TRUE(shown);
}

TEST(TApplication, WithoutADisplaySaysSoAndEndsWithExitCode1) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Forcing xcb and removing both display variables makes the start fail on a machine that has a
    // display too.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(START_PROBE, {});
    ASSERT_TRUE(probe.waitForFinished()) << probe.errorString().toStdString();
    const std::string error = probe.readAllStandardError().toStdString();
    // Qt by itself aborts when it finds no usable platform, which would be a crash exit; the
    // program has to end in an orderly way instead.
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << error;
    EXPECT_EQ(probe.exitCode(), 1) << error;
    EXPECT_NE(error.find("Cannot start: no display could be opened.\n"), std::string::npos)
        << error;
}
} // namespace
