/*
 * Runs all tests under one QApplication, created after the TestHome.
 */
#include "TestHome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    TestHome home;
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
