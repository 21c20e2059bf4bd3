// The controls of a shown level: the menu button with its pause menu, the game-over box,
// the speed and pause buttons, the three abilities and the smite click.
#pragma once
#include "game/screen_box.h"

// The level input's controls step: menu button, pause menu, game-over box, speed button and
// pause button, in that order.
void gameLevelControlsInput();

// The speed button, which switches between normal and fast game speed.
ScreenRect levelSpeedButton();

// The three abilities, 0 freeze, 1 smite, 2 damage over time: where each button lies and the
// gold it costs.
constexpr int kLevelAbilities = 3;
ScreenRect levelAbilityButton(int ability);
int levelAbilityCost(int ability);

// The level input's ability step: the freeze, smite and damage-over-time buttons.
void gameAbilityButtonsInput();

// The smite click on enemy slot `enemySlot` (0..68), made in the cursor pass over the enemy
// slots in slot order; the first walking enemy clicked takes the click.
void gameSmiteClick(int enemySlot);

// Back to the main menu: its background and music, and the level's units and enemies cleared.
void gameLeaveLevel();
// The main menu's background, music and click sound, and the main menu shown; the level phase
// keeps its value.
void gameShowMainMenu();
