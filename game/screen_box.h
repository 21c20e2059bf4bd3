// Buttons of the level screens: inclusive rectangles of screen pixels tested against the
// cursor as the frame read it.
#pragma once
#include "platform/input.h"

struct ScreenRect {
    int left, right, top, bottom;
    constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline bool cursorIn(const ScreenRect& box)
{
    return box.contains(g_mouseX, g_mouseY);
}
