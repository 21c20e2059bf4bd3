// The intro video played during start-up in a window of its own.
#pragma once
#include <cstdint>

// 1 while the intro video plays; its end, Esc and a close request clear it.
extern int32_t g_videoPlaying;

constexpr int32_t kVideoOk = 0;
// The file is refused, missing or cannot be played, or its window cannot be made.
constexpr int32_t kVideoFailed = static_cast<int32_t>(0x80004005u);

// Plays the loose video file (such as "Intro.wmv") until it ends, Esc is pressed or a window
// is closed, covering the screen when `fullscreen`; returns kVideoOk or kVideoFailed.
// Only local files play: a name with a scheme ("http:") is refused. Nothing stays behind.
int32_t mainPlayIntroVideo(const char* fileName, bool fullscreen);

// Whether a file name starts with a URL scheme such as "http:" or "file:".
bool videoNameHasScheme(const char* fileName);
