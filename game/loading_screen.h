// The two screens of the start-up: the publisher picture and the loading screen with its
// progress bar, both loaded into the background slot and drawn through the frame hooks.
#pragma once
#include <cstdint>

// How long the publisher picture stays at most.
constexpr uint32_t kPublisherSplashMs = 4000;

// Handles the waiting window events and draws one frame of the loading screen.
void mainDrawLoadingFrame(double progress);

// Shows "branding\publisher.png" from the program folder until 4 s have passed or Esc or the
// left button is down; without the picture it returns at once. The slot is empty afterwards.
void mainShowPublisherSplash();
