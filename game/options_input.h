// The options: music on or off with its volume, sound effects on or off, the system or the
// game's own cursor, and full screen or a window. One set of controls serves the options
// screen of the menus and the options panel over a level.
#pragma once
#include "game/screen_box.h"

// The ids the controls write to g_hoverId for the drawing (the slider's has no look).
enum OptionsHoverId : int {
    kOptionsHoverVolumeDown = 44,
    kOptionsHoverVolumeUp = 45,
    kOptionsHoverMusic = 50,
    kOptionsHoverSound = 51,
    kOptionsHoverSlider = 4500,
    kOptionsHoverSystemCursor = 51999,
    kOptionsHoverGameCursor = 52999,
    kOptionsHoverBack = 33,
};

// Lit by the cursor alone, whether or not the switch can act.
inline constexpr ScreenRect kOptionsFullScreenSwitch{890, 980, 70, 160};

// The main menu's OPTIONS button, which opens the options screen.
void gameOptionsButtonInput();
// The controls while the options screen is shown; part of the menu input.
void gameOptionsScreenInput();
// The controls of the panel over a level while it is open; the level input waits meanwhile.
void gameOptionsPanelInput();
