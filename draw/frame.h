// One frame of the screen: the frame gate, the level or the menu screens in
// their fixed order, the inactive-window overlay, and the present.
#pragma once
#include <cstdint>

// Time of the last drawn frame (ms of the game clock).
extern uint32_t g_lastFrameTime;

// Draws and presents the current screen; draws nothing twice within one millisecond.
void gameRenderFrame();
