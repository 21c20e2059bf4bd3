// The briefing before a level: the level map and its level buttons, the difficulty and START.
#pragma once
#include "game/screen_box.h"

// The level input's preparation, in the frames in which the briefing is open.
void gamePreparationInput();
// START on the briefing panel, where the player clicks to let the level begin.
ScreenRect preparationStartButton();
// The briefing's difficulty button: casual or normal.
ScreenRect preparationDifficultyButton(bool normal);
