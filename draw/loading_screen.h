// The two screens of the start-up, drawn from the background slot: the publisher picture
// and the loading screen with its progress bar.
#pragma once
#include <cstdint>

// Width in pixels of the loading bar's fill at `progress` (0.0 to 1.0).
int32_t loadingBarWidth(double progress);

// Draws and presents the loading screen with its bar at `progress`.
void drawLoadingScreen(double progress);

// Draws and presents the publisher picture over the whole screen.
void drawPublisherSplash();
