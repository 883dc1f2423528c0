/*
 * Checks that a TScreen uses at most one entry on Qt's stack of override cursors and removes only
 * that one. The stack belongs to the whole application, so each test ends with PopOverrides(),
 * which counts what is left and clears it for the next test.
 */
#include "ui/TScreen.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {
// How many overrides stand on Qt's stack; takes them all off.
int PopOverrides() {
    int count = 0;
    for (; QGuiApplication::overrideCursor(); ++count)
        QGuiApplication::restoreOverrideCursor();
    return count;
}

TEST(TScreen, ShowsTheValueSetThroughOneOverrideOfItsOwn) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    TScreen screen;
    EXPECT_EQ(screen.Cursor(), crDefault);

    screen.SetCursor(crHourGlass);
    EXPECT_EQ(screen.Cursor(), crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    screen.SetCursor(crIBeam);
    // Setting the same cursor twice must not add a second entry; the count of 0 at the end would
    // show it.
    screen.SetCursor(crIBeam);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    screen.SetCursor(crHourGlass);

    screen.SetCursor(crDefault);
    EXPECT_EQ(screen.Cursor(), crDefault);
    EXPECT_EQ(PopOverrides(), 0);
}

TEST(TScreen, LeavesOtherOverridesAsItFoundThem) {
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    {
        TScreen screen;
        // Nothing of its own is on the stack yet, so this must not take off the cross.
        screen.SetCursor(crDefault);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        screen.SetCursor(crHourGlass);
        // Still set when the scope ends, so the destructor has to remove it.
        screen.SetCursor(crHandPoint);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    EXPECT_EQ(PopOverrides(), 1);
}
} // namespace
