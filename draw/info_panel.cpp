/*
 * Checks the selected slot, then draws the panel around the anchor g_infoPanelX, g_infoPanelY:
 * pictures first, numbers over them. Prices, refunds and permission come from the unit panel's
 * functions, while the tables here hold positions and the strip's figure. The digits take the
 * shared g_numberStyle, which drawHud sets, so the panel follows whatever style was set last.
 */
#include "draw/info_panel.h"

#include "draw/idioms.h"
#include "game/placement.h"
#include "game/unit_panel.h"
#include "platform/strip_text.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/unit_types.h"

#include <string>

namespace {

constexpr int32_t kTopLevel = kTopUnitLevel;
constexpr int32_t kStarUpgradeLevel = kTopUnitLevel - 1; // the upgrade from this level also costs stars
constexpr Color kHalfTransparent = 0x80FFFFFFu;
constexpr Rect kUpgradeButton{400, 150, 511, 272};
constexpr Rect kLockedButton{529, 150, 639, 272};
constexpr Rect kFullyUpgradedButton{659, 150, 769, 272};
constexpr Rect kSellButton{264, 150, 378, 272};
constexpr Rect kStarsBadge{140, 167, 226, 202};
constexpr Rect kStrip{845, 0, 1023, 76};

// Where the panel shows its figures for one type at one level, as x offsets from the anchor, and
// the strip's figure. The gold refunded and paid and the stars come from the unit panel's tables.
struct PanelFigures {
    // The offsets are added to the anchor's x: with the anchor at 400, a refundX of -25 starts the
    // number at 375. They differ between entries, so a change to the strip's figure may need its
    // stripX checked as well.
    int32_t strip, stripX;
    int32_t refundX;
    int32_t costX;
};
constexpr int32_t kStarsX = 203;

// clang-format off
constexpr PanelFigures kFigures[kKestraneTypes][kKestraneLevels] = {
    {{ 9, 85, -15, 195}, {27, 75, -25, 195}, {62, 75, -25, 195}, {0, 0, -25, 0}},
    {{21, 85, -15, 195}, {39, 75, -25, 195}, {67, 75, -25, 195}, {0, 0, -25, 0}},
    {{19, 85, -15, 195}, {34, 75, -25, 195}, {58, 75, -25, 195}, {0, 0, -25, 0}},
    {{18, 85, -15, 195}, {41, 75, -25, 195}, {71, 75, -25, 195}, {0, 0, -25, 0}},
    {{17, 75, -25, 195}, {38, 75, -25, 195}, {69, 75, -25, 192}, {0, 0, -30, 0}},
    {{21, 75, -25, 195}, {47, 75, -25, 195}, {80, 75, -25, 192}, {0, 0, -30, 0}},
    {{33, 75, -25, 195}, {66, 75, -25, 192}, {99, 75, -28, 192}, {0, 0, -30, 0}},
};
// clang-format on

bool knownType(int32_t type)
{
    // Types count from 1 and the figures table from 0, so this range must hold before type - 1 is
    // used as an index.
    return type >= kKestraneCrossbow && type <= kKestraneTypes;
}

bool knownLevel(int32_t level)
{
    return level >= 0 && level <= kTopLevel;
}

// A slot the panel can show: a placed Kestrane of a known type and level.
bool showsPlacedKestrane(int32_t slot)
{
    // The slot range is tested first, because the state, type and level arrays are read with it.
    // The level test also protects the later lookup in the figures table.
    return slot >= 0 && slot < kWorkingSlots && g_kestraneState[slot] == kKestranePlaced &&
           knownType(g_kestraneType[slot]) && knownLevel(g_kestraneLevel[slot]);
}

int32_t currentProfileStars()
{
    // Profile numbers start at 1: profile 1 reads entry 0. A number outside the slots counts as no
    // stars instead of reading past the array.
    return g_currentProfile >= 1 && g_currentProfile <= kProfileSlots ? g_starComplete[g_currentProfile - 1] : 0;
}

bool upgradeAffordable(int32_t type, int32_t level)
{
    // Having exactly the price is enough. Stars matter just for the upgrade from
    // kStarUpgradeLevel; at other levels the second condition holds by itself.
    return g_money >= unitUpgradeCost(type, level) &&
           (level != kStarUpgradeLevel || currentProfileStars() >= unitTopUpgradeStars(type));
}

// Shared by the button and figure passes, so both put the badge on the same spot.
Vec2 badgeAt(Vec2 at)
{
    return {at.x + 165, at.y + 134};
}

void drawButtons(Vec2 at, int32_t type, int32_t level)
{
    const Vec2 buttonAt{at.x + 150, at.y + 10};
    // Three looks share one place: fully upgraded, open for upgrade, or locked. An open upgrade
    // that the player cannot pay for is drawn half transparent, together with its stars badge.
    if (level == kTopLevel) {
        drawPicture(g_texLB, kFullyUpgradedButton, buttonAt);
    } else {
        drawPicture(g_texLB, kStrip, {at.x, at.y - 60});
        if (unitShopAllowsUpgrade(type, level)) {
            const Color colour = upgradeAffordable(type, level) ? kColourWhite : kHalfTransparent;
            drawPicture(g_texLB, kUpgradeButton, buttonAt, colour);
            if (level == kStarUpgradeLevel) drawPicture(g_texLB, kStarsBadge, badgeAt(at), colour);
        } else {
            drawPicture(g_texLB, kLockedButton, buttonAt);
        }
    }
    drawPicture(g_texLB, kSellButton, {at.x - 70, at.y + 10});
}

void drawFigure(Vec2 at, int32_t offsetX, int32_t y, int32_t value)
{
    drawDigitText(static_cast<int32_t>(at.x) + offsetX, y, std::to_string(value).c_str(), g_numberStyle, 0.0, 0.0, 0);
}

// The figures follow the cell's remembered type; the button's look follows the slot's own type.
void drawFigures(Vec2 at, int32_t figuresType, int32_t slotType, int32_t level)
{
    // Both indices rely on the caller: drawInfoPanel tests the type with knownType and the level
    // through showsPlacedKestrane.
    const PanelFigures& figures = kFigures[figuresType - 1][level];
    const auto y = static_cast<int32_t>(at.y);
    if (level < kTopLevel) drawFigure(at, figures.stripX, y - 20, figures.strip);
    drawFigure(at, figures.refundX, y + 100, unitSaleValue(figuresType, level));
    const bool permitted = unitShopAllowsUpgrade(slotType, level);
    // From level 0 the cost is shown even if the upgrade is locked. Higher levels need the
    // permission, and the top level has no cost to show.
    if (level == 0 || (level < kTopLevel && permitted))
        drawFigure(at, figures.costX, y + 100, unitUpgradeCost(figuresType, level));
    if (level != kStarUpgradeLevel || !permitted) return;
    // The badge has to come before the star count, which is written on it.
    if (figuresType >= kKestraneLightning) drawPicture(g_texLB, kStarsBadge, badgeAt(at));
    drawFigure(at, kStarsX, y + 142, unitTopUpgradeStars(figuresType));
}

} // namespace

void drawInfoPanel()
{
    if (!showsPlacedKestrane(g_selectedKestrane)) return;
    const int32_t slotType = g_kestraneType[g_selectedKestrane];
    const int32_t level = g_kestraneLevel[g_selectedKestrane];
    const Vec2 at{static_cast<float>(g_infoPanelX), static_cast<float>(g_infoPanelY)};
    drawButtons(at, slotType, level);
    // The remembered type is checked separately from the slot's own. If it is not a known type,
    // the buttons appear without numbers.
    if (knownType(g_selectedKestraneType)) drawFigures(at, g_selectedKestraneType, slotType, level);
}
