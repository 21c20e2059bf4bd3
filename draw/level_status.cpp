/*
 * Draws the menu button on every call, then over it whatever the level phase, game-over and hover
 * flags ask for.
 */
#include "draw/level_status.h"

#include "draw/idioms.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/unit_types.h"

namespace {

constexpr Vec2 kMenuButtonAt{18, 688};

// The briefing shows the button's own pictures; after START the ordinary ones in the same place.
Rect menuButtonSource()
{
    const bool lit = g_menuButtonHover != 0;
    if (g_briefingOpen == 1) return lit ? Rect{0, 673, 70, 743} : Rect{0, 603, 70, 673};
    return lit ? Rect{90, 107, 161, 178} : Rect{90, 11, 161, 82};
}

} // namespace

void drawMenuButtonAndLevelStatus()
{
    drawPicture(g_texIG, menuButtonSource(), kMenuButtonAt);
    if (g_levelPhase == kLevelHalted) {
        // Any value but 0 replaces the halted picture with the game-over box.
        if (g_gameOverBox == 0)
            drawPicture(g_texMouse, {0, 136, 394, 338}, {5, 500});
        else
            drawPicture(g_texHud01, {596, 96, 1024, 330}, {340, 250});
    }
    // Comes after the box, which would otherwise cover the highlight.
    if (g_gameOverBox == 1 && g_quitConfirmHover == 1) drawPicture(g_texHud01, {543, 274, 589, 321}, {704, 429});
}
