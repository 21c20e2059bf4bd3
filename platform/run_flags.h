// The settings and run flags the platform layer reads and writes: the window's mode and
// activity, the loop's run flag, the cursor, and the music and sound settings. They start
// with the rest of the game state in mainResetGlobals.
#pragma once
#include <cstdint>

constexpr int kMusicPathBytes = 200;

extern int32_t g_fullscreen;
extern uint8_t g_appActive;
extern int32_t g_running;
extern uint8_t g_useSystemCursor;
extern uint8_t g_cursorShown;
extern int32_t g_playMusic;
extern int32_t g_playSound;
extern int32_t g_musicVolume; // 0..100
extern int32_t g_musicVolumeSlider;
extern char g_musicPath[kMusicPathBytes];
