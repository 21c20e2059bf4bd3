#include "game/menu_input.h"

#include "game/main_menu_input.h"
#include "game/profiles_input.h"
#include "game/shop_input.h"
#include "world/game_state.h"

void gameMenuInput()
{
    if (g_showMouse == 0) return;
    g_hoverId = 0;
    if (mainMenuQuitButton()) return;
    menuBackButton();
    // step: the main menu's OPTIONS button
    // step: the options screen's controls
    mainMenuResumeDialog();
    mainMenuPlayButton();
    menuProfilesButton();
    menuProfilesHoverIds();
    menuNameDialogOkButton();
    menuProfilesClicks();
    // step: HELP
    mainMenuTrophiesButton();
    gameShopButton();
    gameShopInput();
    // step: the help screen
}
