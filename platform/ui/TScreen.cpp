/*
 * Keeps at most one entry on Qt's override stack: leaving crDefault pushes one, a change between
 * two other cursors replaces it, and going back to crDefault pops it.
 */
#include "ui/TScreen.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// A value without a shape of its own (a cursor the program never registered) shows the arrow.
Qt::CursorShape ShapeOf(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crNo:
        return Qt::ForbiddenCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    // crArrow lands here as well; crDefault does not come this far, since SetCursor restores
    // instead.
    default:
        return Qt::ArrowCursor;
    }
}
} // namespace

// Pops an override still in force, so that it does not outlive the screen.
TScreen::~TScreen() {
    SetCursor(crDefault);
}

void TScreen::SetCursor(TCursor cursor) {
    if (cursor == cursor_)
        return;
    if (cursor == crDefault)
        QGuiApplication::restoreOverrideCursor();
    else if (cursor_ == crDefault)
        QGuiApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
    else
        QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
    cursor_ = cursor;
}
