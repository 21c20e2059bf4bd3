#include "game/menu_input.h"

#include "game/help_input.h"
#include "world/game_state.h"

void gameMenuInput()
{
    if (g_showMouse == 0) return;
    g_hoverId = 0;
    // step: QUIT
    // step: BACK
    // step: the main menu's OPTIONS button
    // step: the options screen's controls
    // step: the resume dialog
    // step: PLAY
    // step: PROFILES
    // step: the profiles screen's hover ids
    // step: the name dialog's OK button
    // step: the profiles screen's clicks
    helpButtonInput();
    // step: TROPHIES
    // step: SHOP
    // step: the shop
    helpScreenInput();
}
