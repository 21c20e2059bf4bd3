// The input seam: the keyboard as a 256-byte state indexed by the DirectInput key codes the
// game names (Esc 0x01, Backspace 0x0E, Enter 0x1C, ...; a key is down when bit 7 is set),
// by physical key position; the left and right mouse buttons; the cursor in logical pixels.
#pragma once
#include <cstdint>
#include <string>

constexpr int kKeyStateSize = 256;
constexpr uint8_t kKeyDown = 0x80;

class InputDevices {
public:
    virtual ~InputDevices() = default;
    // False when the keyboard and mouse cannot be read.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual void readKeyboard(uint8_t (&keys)[kKeyStateSize]) = 0;
    virtual void readButtons(bool& left, bool& right) = 0;
    // The cursor in pixels of the logical 1024 × 768 screen.
    virtual void readCursor(int& x, int& y) = 0;
};

// The devices in use: SDL's unless a test installed others.
InputDevices& sysInput();
// Installs devices (nullptr restores SDL's). The caller keeps ownership.
void sysSetInput(InputDevices* input);

// Moves the system cursor to (x, y) in the game window's coordinates, as a player's mouse
// would (for checks of the real window); nothing without a window.
void sysWarpCursor(int x, int y);

// The key code of the physical key SDL names `keyName` ("Z", "Escape", "Return", ...);
// 0 for a key the state does not hold.
uint8_t sysKeyCodeOfKeyName(const std::string& keyName);
