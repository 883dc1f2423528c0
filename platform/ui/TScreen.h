#pragma once

#include <cstdint>

using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;

// The mouse cursor over the program's windows, shown through the application's override
// cursor: any value but crDefault shows at once, crDefault takes the override away.
class TScreen {
public:
    TScreen() = default;
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

private:
    // Exactly one override of ours is on Qt's stack while cursor_ is not crDefault.
    TCursor cursor_ = crDefault;
};
