/*
 * Draws the bottom bar and the build bar's tooltip from state set elsewhere: hover flags, button
 * states, cooldowns and the pointer position. Types and abilities are numbered from 1 and their
 * arrays from 0, so lookups subtract one. Availability is tested in drawLevelControls, and the
 * button helpers rely on that.
 */
#include "draw/level_controls.h"

#include "draw/idioms.h"
#include "game/build_bar.h"
#include "game/placement.h"
#include "platform/input.h"
#include "platform/language_texts.h"
#include "platform/text_format.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"

#include <string>
#include <string_view>

namespace {

constexpr int kPriceStyle = 3;
constexpr Rect kCoin{69, 170, 99, 200};
constexpr Vec2 kSmallScale{0.7f, 0.7f};
constexpr size_t kTextBufferSize = 100;

// Four cuts for two questions. A speed other than 1 counts as fast, and a hover value other than 1
// counts as unlit.
Rect speedButtonSource()
{
    const bool fast = g_gameSpeed != 1;
    const bool lit = g_speedButtonHover == 1;
    if (!fast) return lit ? Rect{546, 340, 614, 410} : Rect{616, 340, 684, 410};
    return lit ? Rect{688, 340, 756, 410} : Rect{758, 340, 827, 410};
}

// The source columns are in the texture; the other values are screen positions. Coin and price
// have their own x, so moving a button means changing three values.
struct BuildButton {
    int32_t sourceLeft, sourceRight;
    float buttonX, coinX;
    int32_t priceX;
};
constexpr BuildButton kBuildButtons[kBuildTypes] = {
    {0, 91, 220, 253, 279},    {94, 185, 321, 355, 380},  {186, 277, 423, 456, 482}, {278, 369, 518, 551, 577},
    {370, 461, 620, 653, 679}, {462, 553, 722, 755, 781}, {554, 644, 824, 857, 883},
};

void drawBuildButton(int type)
{
    const BuildButton& button = kBuildButtons[type - 1];
    const bool lit = g_buildButtonState[type - 1] != 0;
    // The lit row of buttons lies 69 px below the plain one: rows 69 to 138 instead of 0 to 69.
    const int32_t top = lit ? 69 : 0;
    drawPicture(g_texLB, {button.sourceLeft, top, button.sourceRight, top + 69}, {button.buttonX, 687});
    drawPictureScaled(g_texLB, kCoin, {button.coinX, 693}, kSmallScale);
    drawDigitText(button.priceX, 695, std::to_string(buildBarPrice(type)).c_str(), kPriceStyle);
}

// The price is ready-made text, drawn as it stands. It does not follow a change of the amount
// charged, so the two must be kept equal by hand.
struct AbilityButton {
    int32_t iconLeft;
    float iconY, tagY, coinY;
    const char* price;
    int32_t priceX;
};
// The ability prices as the level controls charge them.
constexpr AbilityButton kAbilityButtons[3] = {
    {697, 68, 113, 110, "66", 23},
    {799, 132, 176, 173, "222", 20},
    {901, 196, 240, 237, "88", 23},
};

// The icon grows from its top edge as the cooldown runs out; price tag and coin once ready.
void drawAbilityButton(int ability)
{
    const AbilityButton& button = kAbilityButtons[ability - 1];
    const int32_t cooldown = g_abilityCooldown[ability - 1];
    // Abilities share the state array with the build buttons: abilities 1 to 3 read entries 7 to
    // 9. State 0 gives a half-transparent icon.
    const Color colour = g_buildButtonState[6 + ability] == 0 ? 0x80FFFFFFu : kColourWhite;
    // The cooldown is taken off the bottom of a cut 100 rows high. At 40, rows 404 to 464 remain,
    // drawn 30 px high at half scale; at 0 the icon has its full 50 px. The cut needs a cooldown
    // from 0 to 100.
    drawPictureScaled(g_texLB, {button.iconLeft, 404, button.iconLeft + 100, 504 - cooldown}, {5, button.iconY},
                      {0.5f, 0.5f}, colour);
    if (cooldown != 0) return;
    drawPictureScaled(g_texLB, {921, 149, 971, 174}, {16, button.tagY}, kSmallScale);
    drawPictureScaled(g_texLB, kCoin, {4, button.coinY}, kSmallScale);
    drawDigitText(button.priceX, static_cast<int32_t>(button.tagY), button.price, kPriceStyle);
}

std::string levelCaption()
{
    // Levels count from 0, so level 0 is shown as 1. The tutorial's -1 becomes 0 and gets a blank
    // instead of a number.
    const int number = g_currentLevel + 1;
    if (number <= 0) return " ";
    return textFormatNumber(CLanguageTexts::instance()->getText("TEXT_LEVEL_NR"), number, kTextBufferSize);
}

constexpr Color kTooltipTitle = 0xFFF8E405u;

// The title and description keys of a type: "TEXT_WAFFE<n>_1_HINT" and "TEXT_WAFFE<n>_HINT".
std::string tooltipKey(int type, std::string_view suffix)
{
    // The suffix is copied into a string because a string_view cannot be joined to one with +
    // here.
    return "TEXT_WAFFE" + std::to_string(type) + std::string(suffix);
}

} // namespace

void drawLevelControls()
{
    drawPicture(g_texIG, speedButtonSource(), {933, 688});
    drawPicture(g_texIG, g_hintButtonHover == 0 ? Rect{70, 603, 140, 673} : Rect{70, 673, 140, 743}, {92, 688});
    for (int type = 1; type <= kBuildTypes; ++type)
        if (buildBarAvailable(type)) drawBuildButton(type);
    for (int ability = 1; ability <= 3; ++ability)
        if (g_abilityUnlocked[ability - 1] == 1) drawAbilityButton(ability);
    drawShadowedPlainText(g_pFontBold60, levelCaption(), {680, 660, 0, 0}, kColourWhite, kTextTopLeft, 29, false);
}

void drawBuildBarTooltip()
{
    // Nothing is shown while no type is hovered or while one is being carried.
    if (g_hoveredWeapon == 0 || g_carryType != 0) return;
    const int32_t mx = g_mouseX;
    const int32_t my = g_mouseY;
    drawFramedBox(static_cast<float>(mx + 15), static_cast<float>(my), 150, 65);
    // Texts exist for the build types alone, so another value stops here with just the box drawn.
    if (g_hoveredWeapon < 1 || g_hoveredWeapon > kBuildTypes) return;
    drawKeyedText(g_pFontMonoBold, tooltipKey(g_hoveredWeapon, "_1_HINT").c_str(), {mx + 18, my + 3, mx + 160, my + 62},
                  kTooltipTitle, kTextTopLeft, 16, true);
    // The description starts 16 px below the title and shares its lower edge. That edge, my + 62,
    // keeps the layout box within the frame's 65 px.
    drawKeyedText(g_pFontMonoBold, tooltipKey(g_hoveredWeapon, "_HINT").c_str(), {mx + 18, my + 19, mx + 160, my + 62},
                  kColourWhite, kTextTopLeft, 14, true);
}
