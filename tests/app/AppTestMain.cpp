#include "AppTestEnvironment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
TApplication* application = nullptr;
}

TApplication& TestApplication() {
    return *application;
}

int main(int argc, char** argv) {
    // Dialog state and settings go to a folder of the run's own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    application = &app;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
