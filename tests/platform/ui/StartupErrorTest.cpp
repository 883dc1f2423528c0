/*
 * Checks the text of a start-up error and the two ways it is reported: a message box while a Qt
 * application exists, standard error while none does. The text tests call StartupErrorText
 * directly. The box test queues its answer before the call, as the box is modal, and the last test
 * runs a separate program that creates no Qt application.
 */
#include "ui/StartupError.h"
#include "support/ModalAnswer.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
struct TextCase {
    std::string className;
    std::string module;
    std::uintptr_t address;
    std::string message;
    std::string expected;
};

class StartupErrorTextCase : public testing::TestWithParam<TextCase> {};

TEST_P(StartupErrorTextCase, BuildsTwoLinesEndedByCrLf) {
    const TextCase& c = GetParam();
    EXPECT_EQ(StartupErrorText(c.className, c.module, c.address, c.message), c.expected);
}

// The module loses its folder, and the address is the low 32 bits as eight upper-case hex digits:
// 0x123456789ABCDEF0 gives 9ABCDEF0. A stop follows "bang!", "(x)" and "blank " too, where
// MessageWithFullStop would add none.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupErrorTextCase,
    testing::Values(
        TextCase{"Exception", "/opt/tool/par2omb", 0x0040A1B2, "No engine",
                 "Exception Exception in module par2omb at 0040A1B2.\r\nNo engine.\r\n"},
        TextCase{"EResNotFound", "par2omb", 0xAB, "Resource TMainForm not found.",
                 "Exception EResNotFound in module par2omb at 000000AB.\r\n"
                 "Resource TMainForm not found.\r\n"},
        TextCase{"E", "m", static_cast<std::uintptr_t>(0x123456789ABCDEF0), "bang!",
                 "Exception E in module m at 9ABCDEF0.\r\nbang!.\r\n"},
        TextCase{"E", "m", 0, "(x)", "Exception E in module m at 00000000.\r\n(x).\r\n"},
        TextCase{"E", "m", 0, "blank ", "Exception E in module m at 00000000.\r\nblank .\r\n"},
        TextCase{"E", "m", 0, "", "Exception E in module m at 00000000.\r\n\r\n"}));

TEST(StartupErrorText, IsCutAt1023CharactersNeverInsideOne) {
    // These are 38 characters, so 985 of the 2000 x fit; the closing stop and line end fall to the
    // cut.
    const std::string firstLine = "Exception E in module m at 00000000.\r\n";
    EXPECT_EQ(StartupErrorText("E", "m", 0, std::string(2000, 'x')),
              (firstLine + std::string(2000, 'x')).substr(0, 1023));

    // Each letter is two bytes in UTF-8 but one QString unit. The limit counts units, so the cut
    // text is 38 + 2 * 985 = 2008 bytes long.
    std::string wide;
    for (int i = 0; i < 1000; ++i)
        wide += "č";
    const std::string cut = StartupErrorText("E", "m", 0, wide);
    const QString shown = QString::fromStdString(cut);
    EXPECT_EQ(shown.size(), 1023);
    // Half a letter would decode to a replacement character and not convert back to the same
    // bytes.
    EXPECT_EQ(shown.toStdString(), cut) << "a character was cut in half";
}

TEST(ShowStartupError, ShowsAnOwnerlessStopBoxWithOk) {
    const std::string text = StartupErrorText("Exception", "par2omb", 0x10, "No engine");
    MessageBoxView shown;
    AnswerNextMessageBox(&shown);
    ShowStartupError(text);
    EXPECT_EQ(shown.caption.toStdString(), "Application Error");
    EXPECT_EQ(shown.text.toStdString(), text);
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.standardButtons, QMessageBox::Ok);
    EXPECT_EQ(shown.buttonCount, 1);
    EXPECT_EQ(shown.parent, nullptr);
}

TEST(ShowStartupError, WritesToStandardErrorWithoutQt) {
    QProcess probe;
    probe.start(START_PROBE, {"--startup-error"});
    ASSERT_TRUE(probe.waitForFinished()) << probe.errorString().toStdString();
    EXPECT_EQ(probe.exitCode(), 1);
    // The module keeps its case and all its dots here, unlike the application title.
    EXPECT_EQ(probe.readAllStandardError().toStdString(),
              "Exception EResNotFound in module START.Probe.bin at 00004010.\r\nNo form.\r\n");
}
} // namespace
