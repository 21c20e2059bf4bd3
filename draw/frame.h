// One frame of the screen: the level or the menu screens in their fixed order, the
// inactive-window overlay, and the present; and the hooks that hand the drawing to the game.
#pragma once
#include "game/render_frame.h"

// Draws and presents the current screen.
void drawFrame();

// Installs the frame, the loading screen and the publisher picture as the game's frame
// hooks; every program that runs the game calls it before start-up.
void drawInstallFrameHooks();
