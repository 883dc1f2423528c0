#pragma once

#include <QTemporaryDir>

// Points HOME and XDG_CONFIG_HOME at a folder of the test run's own, so dialog state and
// settings never touch the user's, and picks the offscreen platform unless one is set.
class TestHome {
public:
    TestHome() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir home_;
};
