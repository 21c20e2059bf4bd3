#include "game/menu_input.h"

#include "game/profiles_input.h"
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
    menuProfilesButton();
    menuProfilesHoverIds();
    menuNameDialogOkButton();
    menuProfilesClicks();
    // step: HELP
    // step: TROPHIES
    // step: SHOP
    // step: the shop
    // step: the help screen
}
