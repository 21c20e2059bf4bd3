/*
 * Composes a whole frame by calling the drawing parts from back to front, so the order of calls
 * decides what covers what. drawFrame clears the screen, draws either the level or the menus, dims
 * the result if the application is inactive, and presents it. The game reaches this code through
 * the hooks set by drawInstallFrameHooks.
 */
#include "draw/frame.h"

#include "draw/cursors.h"
#include "draw/enemy_draw_order.h"
#include "draw/enemy_sprites.h"
#include "draw/fireworks.h"
#include "draw/help_screen.h"
#include "draw/hud.h"
#include "draw/idioms.h"
#include "draw/info_panel.h"
#include "draw/level_controls.h"
#include "draw/level_end_panel.h"
#include "draw/level_panels.h"
#include "draw/level_scenery.h"
#include "draw/level_status.h"
#include "draw/loading_screen.h"
#include "draw/main_menu.h"
#include "draw/options_screen.h"
#include "draw/playfield.h"
#include "draw/profiles_screen.h"
#include "draw/round_countdown.h"
#include "draw/shop_screen.h"
#include "draw/story_screen.h"
#include "draw/trophies_screen.h"
#include "draw/tutorial_bubble.h"
#include "game/help_input.h"
#include "game/placement.h"
#include "platform/bitmap_font.h"
#include "platform/graphics_device.h"
#include "platform/sys/screen_size.h"
#include "world/game_state.h"

namespace {

// Black at alpha 0xA0, about 63 percent opaque, so the stopped picture stays visible beneath.
constexpr Color kInactiveDim = 0xA0000000u;

// enemyDrawOrderUpdate must come before both enemy passes, which read the list it sorts. The
// Kestranes are drawn between the passes, so flyers cover them and walkers do not. An open
// briefing leaves out the HUD, countdown, controls, tooltip and particles. Story, pause menu and
// options follow the level's own panels and so lie over them.
void drawLevel()
{
    drawLevelBackground();
    drawBuildableCells();
    enemyDrawOrderUpdate();
    drawEnemiesUnderKestranes();
    drawSceneryUnderKestranes();
    drawKestranes();
    drawEnemiesOverKestranes();
    drawForegroundScenery();
    drawExitLightning();
    drawFlights();
    if (g_infoPanelOpen == 1) drawInfoPanel();
    drawLevelMapOrBriefing();
    drawTutorialOverlay();
    drawFireworks();
    if (g_briefingOpen == 0) {
        drawHud();
        drawRoundCountdown();
        drawLevelControls();
        drawBuildBarTooltip();
        drawParticles();
    }
    drawMenuButtonAndLevelStatus();
    drawLevelEndPanel();
    if (g_storyMode == 2) drawStoryScreen();
    if (g_pauseMenuOpen != 0) drawPauseMenu();
    if (g_optionsOpen != 0) drawOptions();
    drawLevelCursor();
}

// With "ShowMouse" off the menus show only the backdrop and the main menu's scene.
void drawMenus()
{
    drawMenuBackdrop();
    drawMainMenuScene();
    if (g_showMouse == 0) return;
    drawMenuHighlightsAndDialog();
    drawProfilesScreen();
    if (g_menuScreen == 99) drawOptions();
    drawNameDialog();
    drawMainMenuHighlightsAndCaptions();
    if (g_menuScreen == 4) drawShopScreen();
    drawTrophiesScreen();
    if (g_menuScreen == kHelpScreen) drawHelpScreen();
    drawMenuCursor();
}

void drawInactiveOverlay()
{
    constexpr int kMiddleX = kScreenWidth / 2;
    constexpr int kMiddleY = kScreenHeight / 2;
    drawTexelBox(0, 0, kScreenWidth, kScreenHeight, kInactiveDim);
    drawShadowedKeyedText(g_pFontMonoBold, "TEXT_PAUSE", {kMiddleX, kMiddleY, kMiddleX, kMiddleY}, kColourWhite,
                          kTextMiddleCentre, 60, false);
}

} // namespace

void drawFrame()
{
    mainBeginFrame(kColourBlack);
    if (g_inGame == 1) {
        drawLevel();
    } else {
        drawMenus();
    }
    // Drawn after the level or the menus so that it dims everything, cursor included.
    if (g_appActive == 0) drawInactiveOverlay();
    mainPresentFrame();
}

void drawInstallFrameHooks()
{
    gameSetFrameHooks(
        {.drawFrame = drawFrame, .drawLoadingScreen = drawLoadingScreen, .drawPublisherSplash = drawPublisherSplash});
}
