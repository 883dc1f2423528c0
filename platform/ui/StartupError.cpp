/*
 * Composes the text for a failed start and reports it on standard error first, so that it is out
 * even when no box can be shown.
 */
#include "ui/StartupError.h"

#include "rtl/Format.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {
constexpr std::size_t MaxTextLength = 1023;

bool StartsCharacter(char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so only they give 0x80 under this mask.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// At most `count` characters of UTF-8 text, never half a character.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    // Cuts at the first character start beyond count: with count 2, "aéb" is cut before the b,
    // after three bytes.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (StartsCharacter(text[i]) && characters++ == count)
            return text.substr(0, i);
    return text;
}
} // namespace

std::string StartupErrorText(const std::string& className, const std::string& moduleName,
                             std::uintptr_t address, const std::string& message) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    const std::string module = moduleName.substr(moduleName.rfind('/') + 1);
    const char* fullStop = message.empty() || message.back() == '.' ? "" : ".";
    const std::string text =
        Format("Exception %s in module %s at %08X.\r\n", className.c_str(), module.c_str(),
               static_cast<unsigned>(static_cast<std::uint32_t>(address))) +
        Format("%s%s\r\n", message.c_str(), fullStop);
    return FirstCharacters(text, MaxTextLength);
}

void ShowStartupError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Critical, "Application Error", QString::fromStdString(text),
                    QMessageBox::Ok);
    // Keeps Qt from reading a message that contains tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
