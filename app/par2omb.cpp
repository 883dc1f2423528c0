#include "MainUnit.h"

#include "rtl/Exceptions.h"
#include "settings/StoredDatabasePassword.h"
#include "ui/StartupError.h"
#include "ui/TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <dlfcn.h>
#include <typeinfo>

namespace {

// The failure's class, as an offset into the module that holds it: stable for one build.
std::uintptr_t PlaceOf(const std::exception& error) {
    const void* place = &typeid(error);
    Dl_info info{};
    const auto address = reinterpret_cast<std::uintptr_t>(place);
    if (::dladdr(place, &info) != 0 && info.dli_fbase)
        return address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    return address;
}

void ReportStartupFailure(const std::exception& error) {
    const auto* known = dynamic_cast<const Exception*>(&error);
    const std::string module =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    ShowStartupError(StartupErrorText(known ? known->ClassName() : "Exception", module,
                                      PlaceOf(error), error.what()));
}

} // namespace

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/par2omb.xpm"));
    // The prompt, when one is needed, is modal over the window that is active then.
    StoredDatabasePassword Password(Application.Title(), nullptr);
    TMainForm* MainForm = nullptr;
    try {
        MainForm = new TMainForm(Application, Password);
    } catch (const std::exception& error) {
        ReportStartupFailure(error);
        return 1;
    }
    return Application.Run(*MainForm);
}
