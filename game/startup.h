// Start-up: the game state, folders, archive, texts, settings and profiles, the first
// level's file, the input devices, the window, the intro video, the graphics device, and
// every resource behind the loading screen; then the main loop's timers.
#pragma once
#include <cstdint>

// The whole start-up sequence. False when start-up failed; the program then ends with 0
// (the shutdown has run where the failure calls for it).
bool mainStartUp();

// Makes the graphics device and loads every picture, font, sound and story behind the
// publisher picture and the loading screen. False when the device or a sound effect fails.
bool mainLoadAll();

// The cursor atlas of the language and the HUD atlas.
void mainLoadCursorAndHud();

// The frame gate's stamp and every timed step's stamp to `nowMs`.
void mainRestampTimers(uint32_t nowMs);

// The main menu's background picture of the language into the background slot.
void mainLoadMainMenuPicture();
