#include "ui/TApplication.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {
QtMessageHandler previousHandler = nullptr;

// Qt aborts when no platform plugin can start (no display); a plain line and exit code 1
// tell the user more than a crash does.
void ExitWhenNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    std::fputs("Cannot start: no display could be opened.\n", stderr);
    std::_Exit(1);
}

std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv) {
    if (QCoreApplication::instance())
        return nullptr;
    previousHandler = qInstallMessageHandler(ExitWhenNoDisplay);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    return application;
}
} // namespace

TApplication::TApplication(int argc, char** argv)
    : TComponent(nullptr),
      qtArgc_(argc > 0 ? 1 : 0), qtArgv_{argc > 0 ? argv[0] : nullptr, nullptr},
      qt_(MakeQtApplication(qtArgc_, qtArgv_)),
      title_(ApplicationTitle(
          QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString())) {
    // Names the program to the desktop (task bar entry); unlike a display name, it is not
    // appended to window captions.
    const QString name = QString::fromStdString(title_);
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
}

TApplication::~TApplication() {
    // The window and its parts go while Qt still stands.
    DestroyComponents();
}

QWidget* TApplication::MainForm() const {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* window = dynamic_cast<QWidget*>(Components(i)))
            return window;
    return nullptr;
}

void TApplication::HandleException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_),
                    QString::fromStdString(MessageWithFullStop(error.what())), QMessageBox::Ok,
                    MainForm());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int TApplication::Run(QWidget& mainWindow) {
    mainWindow.show();
    QApplication::exec();
    return 0;
}

std::string ApplicationTitle(const std::string& executablePath) {
    // Without a "/" rfind gives npos, and npos + 1 is 0: the whole path.
    std::string name = executablePath.substr(executablePath.rfind('/') + 1);
    name = name.substr(0, name.find('.'));

    const QString text = QString::fromStdString(name);
    const qsizetype first = !text.isEmpty() && text.front().isHighSurrogate() ? 2 : 1;
    return (text.left(first) + QLocale::system().toLower(text.mid(first))).toStdString();
}

std::string MessageWithFullStop(const std::string& message) {
    // Byte by byte: after a multi-byte UTF-8 character its last byte (0x80 or more) counts.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}
