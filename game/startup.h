// Start-up: the game state, folders, archive, texts, settings and profiles, the first
// level's file, the input devices, the window, the intro video, the graphics device, and
// every resource behind the loading screen; then the main loop's timers.
#pragma once

// The whole start-up sequence. False when start-up failed; the program then ends with 0
// (the shutdown has run where the failure calls for it).
bool mainStartUp();
