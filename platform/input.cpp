/*
 * Polls the keyboard, mouse buttons and cursor into global state. Opening the input sets a flag
 * that every poll checks, so before it and after release the calls leave the globals at their last
 * values.
 */
#include "platform/input.h"

#include "platform/main_window.h"
#include "platform/utilities.h"

uint8_t g_keyboardState[kKeyStateSize] = {};
MouseState g_mouseState;
int32_t g_mouseX = 0;
int32_t g_mouseY = 0;
const uint8_t g_letterKeys[kLetterCount] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, // A..H
    0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, // I..P
    0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, // Q..X
    0x2C, 0x15,                                     // Y, Z
};

namespace {
bool g_inputOpen = false;
} // namespace

bool mainInitDirectInput()
{
    g_inputOpen = sysInput().open();
    if (g_inputOpen) return true;
    mainErrorBox("DirectInput8Create fehlgeschlagen!");
    // The shutdown hook has already run when the caller sees false.
    mainRunShutdownHook();
    return false;
}

void mainReadKeyboard()
{
    if (g_inputOpen) sysInput().readKeyboard(g_keyboardState);
}

void mainReadMouse()
{
    if (!g_inputOpen) return;
    bool left = false;
    bool right = false;
    sysInput().readButtons(left, right);
    g_mouseState.buttons[0] = left ? kKeyDown : 0;
    g_mouseState.buttons[1] = right ? kKeyDown : 0;
}

void mainReadCursorPosition()
{
    if (!g_inputOpen) return;
    // Seeded with the last position, so a coordinate that readCursor leaves alone keeps its value.
    int x = g_mouseX;
    int y = g_mouseY;
    sysInput().readCursor(x, y);
    g_mouseX = x;
    g_mouseY = y;
}

void mainReleaseDirectInput()
{
    if (!g_inputOpen) return;
    sysInput().close();
    g_inputOpen = false;
}
