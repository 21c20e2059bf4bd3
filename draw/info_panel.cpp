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

constexpr int32_t kTopLevel = 3;
constexpr int32_t kStarUpgradeLevel = 2; // the upgrade from this level also costs stars
constexpr Color kHalfTransparent = 0x80FFFFFFu;
constexpr Rect kUpgradeButton{400, 150, 511, 272};
constexpr Rect kLockedButton{529, 150, 639, 272};
constexpr Rect kFullyUpgradedButton{659, 150, 769, 272};
constexpr Rect kSellButton{264, 150, 378, 272};
constexpr Rect kStarsBadge{140, 167, 226, 202};
constexpr Rect kStrip{845, 0, 1023, 76};

// The panel's figures of one type at one level, each with its x offset from the anchor. The gold
// is what selling refunds and upgrading costs at that level; the stars are taken on the last upgrade.
struct PanelFigures {
    int32_t strip, stripX;
    int32_t refund, refundX;
    int32_t cost, costX;
    int32_t stars;
};
constexpr int32_t kStarsX = 203;

// clang-format off
constexpr PanelFigures kFigures[kKestraneTypes][kKestraneLevels] = {
    {{ 9, 85,   5, -15,  15, 195, 0}, {27, 75,  12, -25,  30, 195, 0}, {62, 75,  27, -25,  65, 195, 1}, {0, 0,  60, -25, 0, 0, 0}},
    {{21, 85,   7, -15,  30, 195, 0}, {39, 75,  22, -25,  40, 195, 0}, {67, 75,  42, -25,  80, 195, 2}, {0, 0,  82, -25, 0, 0, 0}},
    {{19, 85,   9, -15,  20, 195, 0}, {34, 75,  19, -25,  40, 195, 0}, {58, 75,  39, -25,  70, 195, 1}, {0, 0,  74, -25, 0, 0, 0}},
    {{18, 85,  12, -15,  25, 195, 0}, {41, 75,  25, -25,  40, 195, 0}, {71, 75,  45, -25,  80, 195, 1}, {0, 0,  85, -25, 0, 0, 0}},
    {{17, 75,  25, -25,  35, 195, 0}, {38, 75,  32, -25,  45, 195, 0}, {69, 75,  55, -25, 100, 192, 1}, {0, 0, 105, -30, 0, 0, 0}},
    {{21, 75,  20, -25,  50, 195, 0}, {47, 75,  45, -25,  60, 195, 0}, {80, 75,  75, -25, 120, 192, 2}, {0, 0, 135, -30, 0, 0, 0}},
    {{33, 75,  40, -25,  90, 195, 0}, {66, 75,  85, -25, 100, 192, 0}, {99, 75, 135, -28, 250, 192, 2}, {0, 0, 260, -30, 0, 0, 0}},
};
// clang-format on

bool knownType(int32_t type)
{
    return type >= kKestraneCrossbow && type <= kKestraneTypes;
}

bool knownLevel(int32_t level)
{
    return level >= 0 && level <= kTopLevel;
}

// A slot the panel can show: a placed Kestrane of a known type and level.
bool showsPlacedKestrane(int32_t slot)
{
    return slot >= 0 && slot < kWorkingSlots && g_kestraneState[slot] == kKestranePlaced &&
           knownType(g_kestraneType[slot]) && knownLevel(g_kestraneLevel[slot]);
}

int32_t currentProfileStars()
{
    return g_currentProfile >= 1 && g_currentProfile <= kProfileSlots ? g_starComplete[g_currentProfile - 1] : 0;
}

// Levels above 0 need the shop upgrade for all types or for this one.
bool upgradePermitted(int32_t type, int32_t level)
{
    if (level == 0) return true;
    if (level >= kTopLevel) return false;
    return g_shopUpgrades[0] >= level || g_shopUpgrades[type] >= level;
}

bool upgradeAffordable(int32_t type, int32_t level)
{
    const PanelFigures& figures = kFigures[type - 1][level];
    return g_money >= figures.cost && (level != kStarUpgradeLevel || currentProfileStars() >= figures.stars);
}

Vec2 badgeAt(Vec2 at)
{
    return {at.x + 165, at.y + 134};
}

void drawButtons(Vec2 at, int32_t type, int32_t level)
{
    const Vec2 buttonAt{at.x + 150, at.y + 10};
    if (level == kTopLevel) {
        drawPicture(g_texLB, kFullyUpgradedButton, buttonAt);
    } else {
        drawPicture(g_texLB, kStrip, {at.x, at.y - 60});
        if (upgradePermitted(type, level)) {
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
    const PanelFigures& figures = kFigures[figuresType - 1][level];
    const auto y = static_cast<int32_t>(at.y);
    if (level < kTopLevel) drawFigure(at, figures.stripX, y - 20, figures.strip);
    drawFigure(at, figures.refundX, y + 100, figures.refund);
    const bool permitted = upgradePermitted(slotType, level);
    if (level == 0 || (level < kTopLevel && permitted)) drawFigure(at, figures.costX, y + 100, figures.cost);
    if (level != kStarUpgradeLevel || !permitted) return;
    if (figuresType >= kKestraneLightning) drawPicture(g_texLB, kStarsBadge, badgeAt(at));
    drawFigure(at, kStarsX, y + 142, figures.stars);
}

} // namespace

void drawInfoPanel()
{
    if (!showsPlacedKestrane(g_selectedKestrane)) return;
    const int32_t slotType = g_kestraneType[g_selectedKestrane];
    const int32_t level = g_kestraneLevel[g_selectedKestrane];
    const Vec2 at{static_cast<float>(g_infoPanelX), static_cast<float>(g_infoPanelY)};
    drawButtons(at, slotType, level);
    if (knownType(g_selectedKestraneType)) drawFigures(at, g_selectedKestraneType, slotType, level);
}
