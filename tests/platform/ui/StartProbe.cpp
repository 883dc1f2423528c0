#include "ui/StartupError.h"
#include "ui/TApplication.h"

#include <cstdio>
#include <string>

// With "--startup-error": reports a start-up error while no Qt application stands.
// Otherwise starts the application object and writes its title.
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--startup-error") {
        ShowStartupError(StartupErrorText("EResNotFound", argv[0], 0x4010, "No form"));
        return 1;
    }
    TApplication application(argc, argv);
    std::fputs(application.Title().c_str(), stdout);
    return 0;
}
