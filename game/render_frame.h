// The drawn frame as the game program runs it: the frame gate, the game steps that move
// with a drawn frame, and the hooks through which the drawing layer draws and presents.
#pragma once
#include <cstdint>
#include <functional>

// Time of the last drawn frame (ms of the game clock).
extern uint32_t g_lastFrameTime;

// How the game program has its screens drawn: the drawing layer installs the hooks
// (drawInstallFrameHooks) before start-up. Each hook draws one whole frame and presents it.
struct FrameHooks {
    // The current screen: the level or the menus, and the inactive-window overlay.
    std::function<void()> drawFrame;
    // The loading screen with its bar at `progress` (0.0 to 1.0).
    std::function<void(double progress)> drawLoadingScreen;
    // The publisher picture held by the background slot.
    std::function<void()> drawPublisherSplash;
};
void gameSetFrameHooks(FrameHooks hooks);
const FrameHooks& gameFrameHooks();

// Runs the frame's game steps and draws and presents the current screen; does nothing
// twice within one millisecond.
void gameRenderFrame();
