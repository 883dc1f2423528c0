#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Clears PAR2OMB_DB_PASSWORD for the test's lifetime, so that a value the developer has set
// does not answer in place of the store, and puts it back afterwards.
class PasswordEnvironment {
public:
    static constexpr char name[] = "PAR2OMB_DB_PASSWORD";

    PasswordEnvironment() {
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name);
        qunsetenv(name);
    }
    ~PasswordEnvironment() {
        if (saved_)
            qputenv(name, *saved_);
        else
            qunsetenv(name);
    }
    PasswordEnvironment(const PasswordEnvironment&) = delete;
    PasswordEnvironment& operator=(const PasswordEnvironment&) = delete;

    void Set(const QByteArray& value) { qputenv(name, value); }

private:
    std::optional<QByteArray> saved_;
};
