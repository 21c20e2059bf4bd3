// Buttons of the level screens: inclusive rectangles of screen pixels tested against the
// cursor, and the left button as the frame read it.
#pragma once
#include "platform/input.h"

struct ScreenBox {
    int left;
    int right;
    int top;
    int bottom;
};

inline bool cursorIn(const ScreenBox& box)
{
    return g_mouseX >= box.left && g_mouseX <= box.right && g_mouseY >= box.top && g_mouseY <= box.bottom;
}

inline bool leftButtonHeld()
{
    return (g_mouseState.buttons[0] & 0x80) != 0;
}
