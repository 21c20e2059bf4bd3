/*
 * Defines the shared settings and run flags, all zero before any code runs.
 */
#include "platform/run_flags.h"

int32_t g_fullscreen{};
uint8_t g_appActive{};
int32_t g_running{};
uint8_t g_useSystemCursor{};
uint8_t g_cursorShown{};
int32_t g_playMusic{};
int32_t g_playSound{};
int32_t g_musicVolume{};
int32_t g_musicVolumeSlider{};
char g_musicPath[kMusicPathBytes]{};
