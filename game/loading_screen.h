// The two screens of the start-up: the publisher picture and the loading screen with its
// progress bar, both drawn from the background slot.
#pragma once
#include <cstdint>

// How long the publisher picture stays at most.
constexpr uint32_t kPublisherSplashMs = 4000;

// Width in pixels of the loading bar's fill at `progress` (0.0 to 1.0).
int32_t loadingBarWidth(double progress);

// Handles the waiting window events and draws one frame of the loading screen.
void mainDrawLoadingFrame(double progress);

// Shows "branding\publisher.png" from the program folder until 4 s have passed or Esc or the
// left button is down; without the picture it returns at once. The slot is empty afterwards.
void mainShowPublisherSplash();
