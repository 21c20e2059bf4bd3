#include "draw/hud.h"

#include "draw/idioms.h"
#include "platform/strip_text.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kHudStyle = 7;
constexpr int kValueY = 15;
constexpr int kIconY = 8;

void drawNumber(int32_t x, int32_t value, int32_t style)
{
    drawDigitText(x, kValueY, std::to_string(value).c_str(), style, 0.0, 0.0, 0);
}

// Stars owned by the current profile; none without a valid profile.
int32_t currentProfileStars()
{
    return g_currentProfile >= 1 && g_currentProfile <= kProfileSlots ? g_starComplete[g_currentProfile - 1] : 0;
}

// The round number ends at x 587 with one digit or two; other values draw nothing.
void drawRound()
{
    if (g_round >= 0 && g_round <= 9)
        drawNumber(570, g_round, g_numberStyle);
    else if (g_round >= 10 && g_round <= 99)
        drawNumber(553, g_round, g_numberStyle);
}

// The lives icon grows with the exit lightning's frame while it flashes.
float livesIconScale()
{
    return g_exitFlash > 0 ? static_cast<float>(1.0 + g_exitFlashFrame / 50.0) : 1.0f;
}

void drawValues()
{
    drawNumber(305, g_money, g_numberStyle);
    drawNumber(885, g_points, g_numberStyle);
    // Several enemies leaving in one step can take the lives below 0: the player has none left.
    drawNumber(755, std::max(g_lives, 0), g_numberStyle);
    drawRound();
    drawPicture(g_texLB, {170, 747, 187, 769}, {590, 13});
    drawNumber(607, g_roundCount, g_numberStyle);
    drawNumber(110, currentProfileStars(), kHudStyle);
}

void drawIcons()
{
    drawPicture(g_texLB, {67, 168, 100, 203}, {270, kIconY});
    drawPicture(g_texLB, {100, 168, 133, 203}, {847, kIconY});
    const float s = livesIconScale();
    drawPictureScaled(g_texLB, {4, 168, 33, 203}, {720, kIconY}, {s, s});
    drawPicture(g_texLB, {36, 168, 66, 203}, {518, kIconY});
    drawPictureScaled(g_texMG, {0, 676, 94, 767}, {50, 1}, {0.5f, 0.5f});
}

} // namespace

void drawHud()
{
    g_numberStyle = kHudStyle;
    drawValues();
    drawIcons();
}
