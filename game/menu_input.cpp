#include "game/menu_input.h"

#include "game/help_input.h"
#include "game/main_menu_input.h"
#include "game/options_input.h"
#include "game/profiles_input.h"
#include "game/shop_input.h"
#include "world/game_state.h"

void gameMenuInput()
{
    if (g_showMouse == 0) return;
    g_hoverId = 0;
    if (mainMenuQuitButton()) return;
    menuBackButton();
    gameOptionsButtonInput();
    gameOptionsScreenInput();
    mainMenuResumeDialog();
    mainMenuPlayButton();
    menuProfilesButton();
    menuProfilesHoverIds();
    menuNameDialogOkButton();
    menuProfilesClicks();
    helpButtonInput();
    mainMenuTrophiesButton();
    gameShopButton();
    gameShopInput();
    helpScreenInput();
}
