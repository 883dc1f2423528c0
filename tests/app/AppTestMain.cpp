/*
 * Creates the test home, then the application, and publishes its address for TestApplication
 * before the tests run.
 */
#include "AppTestEnvironment.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {
TApplication* application = nullptr;
}

TApplication& TestApplication() {
    return *application;
}

int main(int argc, char** argv) {
    TestHome home;
    TApplication app(argc, argv);
    application = &app;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
