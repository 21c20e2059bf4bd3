// Keyboard and mouse: the whole key state, the two button bytes and the cursor position,
// read when the game asks (once or twice a frame).
#pragma once
#include "platform/sys/input.h"

#include <cstdint>

// The mouse state as the game keeps it: movements (never used) and four button bytes,
// of which 0 (left) and 1 (right) are read; a button is down when bit 7 is set.
struct MouseState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
    uint8_t buttons[4] = {};
};

constexpr int kLetterCount = 26;
constexpr uint8_t kKeyEscape = 0x01;
constexpr uint8_t kKeyBackspace = 0x0E;
constexpr uint8_t kKeyEnter = 0x1C;

extern uint8_t g_keyboardState[kKeyStateSize];
extern MouseState g_mouseState;
// The cursor in pixels of the 1024 × 768 screen; the main loop clamps it where it must.
extern int32_t g_mouseX;
extern int32_t g_mouseY;
enum MouseButton : int { kMouseLeft = 0, kMouseRight = 1 };
// True while `button` is down in the mouse state last read.
inline bool mouseButtonDown(MouseButton button)
{
    return (g_mouseState.buttons[button] & kKeyDown) != 0;
}
// The keys of the letters A to Z for the name entry; Y and Z as on a German keyboard.
extern const uint8_t g_letterKeys[kLetterCount];

// Opens the keyboard and the mouse. On failure: the error box "DirectInput8Create
// fehlgeschlagen!", the shutdown hook, false.
bool mainInitDirectInput();
// Reads the whole key state into g_keyboardState.
void mainReadKeyboard();
// Reads the button bytes into g_mouseState.
void mainReadMouse();
// Reads the cursor position into g_mouseX and g_mouseY.
void mainReadCursorPosition();
// Releases the devices (shutdown).
void mainReleaseDirectInput();
