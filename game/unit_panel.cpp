/*
 * Handles the left mouse button for a placed unit's panel: buying a level, selling the unit, and
 * opening or closing the panel. The two buttons act on the slot and anchor that an earlier opening
 * stored, so they are tested before the opening step can replace or clear that selection. A button
 * that acts sets the click latch, which blocks the other button and keeps the same pass from
 * opening a panel. A pass that opens nothing closes the panel, and so does one in which an upgrade
 * was clicked.
 */
#include "game/unit_panel.h"

#include "game/build_bar.h"
#include "game/placement.h"
#include "game/simulation_sound.h"
#include "game/tutorial.h"
#include "platform/ini.h"
#include "platform/input.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/unit_types.h"

int32_t g_infoPanelX = 0;
int32_t g_infoPanelY = 0;

namespace {

constexpr int kUnitTypes = 7;
constexpr int kClickLatch = 1;
constexpr int kGeneralShopUpgrade = 0;

struct UnitEconomy {
    int upgradeCost[kTopUnitLevel]; // from level 0, 1, 2
    int topUpgradeStars;
    int saleValue[kTopUnitLevel + 1]; // at level 0..3
};

// By type 1..7.
constexpr UnitEconomy kEconomy[kUnitTypes] = {
    {{15, 30, 65}, 1, {5, 12, 27, 60}},      {{30, 40, 80}, 2, {7, 22, 42, 82}},
    {{20, 40, 70}, 1, {9, 19, 39, 74}},      {{25, 40, 80}, 1, {12, 25, 45, 85}},
    {{35, 45, 100}, 1, {25, 32, 55, 105}},   {{50, 60, 120}, 2, {20, 45, 75, 135}},
    {{90, 100, 250}, 2, {40, 85, 135, 260}},
};

// Buttons relative to the panel's anchor, tested against the cursor's screen pixels as they stand.
constexpr ScreenRect kUpgradeButton = {151, 261, 73, 190};
// The left edge lies left of the anchor: for a unit in column 2 the anchor is 132 and the button
// runs from x 63 to 173.
constexpr ScreenRect kSellButton = {-69, 41, 73, 190};

bool validType(int type)
{
    return type >= 1 && type <= kUnitTypes;
}

bool validLevel(int level)
{
    return level >= 0 && level <= kTopUnitLevel;
}

bool cursorOn(const ScreenRect& button)
{
    return button.contains(g_mouseX - g_infoPanelX, g_mouseY - g_infoPanelY);
}

// The selected unit's slot when it holds a placed unit of a known type and level; -1 otherwise.
int selectedUnit()
{
    // The selection is -1 while no unit is selected, so the range test must come before the array
    // reads.
    const int slot = g_selectedKestrane;
    if (slot < 0 || slot >= kWorkingSlots || g_kestraneState[slot] != kKestranePlaced) return -1;
    return validType(g_kestraneType[slot]) && validLevel(g_kestraneLevel[slot]) ? slot : -1;
}

bool buttonClickable(const ScreenRect& button)
{
    return g_carryType == 0 && g_clickLatch == 0 && g_infoPanelOpen == 1 && cursorOn(button);
}

// Raises the unit by one level when gold, stars and shop allow it; returns the stars left.
int buyLevel(int slot, int stars)
{
    const int type = g_kestraneType[slot];
    int32_t& level = g_kestraneLevel[slot];
    // The level is a reference into the slot, so both prices are taken before it is raised. Type 2
    // at level 2 costs 80 gold and 2 stars; at level 1 it costs 40 gold and no stars.
    const int cost = unitUpgradeCost(type, level);
    const int starCost = level == kTopUnitLevel - 1 ? unitTopUpgradeStars(type) : 0;
    // All conditions are checked before anything changes, so a refused purchase leaves level, gold
    // and stars as they were.
    if (g_money < cost || stars < starCost || !unitShopAllowsUpgrade(type, level)) return stars;
    ++level;
    g_money -= cost;
    return stars - starCost;
}

void upgradeClick()
{
    if (!buttonClickable(kUpgradeButton)) return;
    const int slot = selectedUnit();
    if (slot < 0 || g_kestraneLevel[slot] >= kTopUnitLevel) return;
    tutorialPanelUsed();
    const int p = g_currentProfile;
    // Without a valid profile the purchase sees 0 stars, which rules out the top level because it
    // costs at least one star for each type.
    const int stars = buyLevel(slot, profileSlotValid(p) ? g_starComplete[p - 1] : 0);
    // A click that buys nothing still writes the stars back and counts as an upgrade.
    if (profileSlotValid(p)) {
        g_starComplete[p - 1] = stars;
        iniWriteInt(profileKey("StarKomplett%d", p).c_str(), stars);
        ++g_profileProgress[p - 1][kProgressUpgrades];
    }
    simulationSound(kSoundKestraneUpgraded);
    g_clickLatch = kClickLatch;
}

// Special ground gets its own code back after the unit leaves; any other code becomes a free cell.
int groundAfterSale(int code)
{
    if (code == kCellUnitOnSome) return kCellSpecialSome;
    if (code == kCellUnitOnAll) return kCellSpecialAll;
    return kCellFree;
}

// Finds the cell from the panel's anchor, because the sale has already zeroed the slot's position.
// An anchor of (132, 198) is column 2, row 3.
void freeUnitCell()
{
    const int column = g_infoPanelX / kCellPixels;
    const int row = g_infoPanelY / kCellPixels;
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return;
    const int cell = gridIndex(column, row);
    g_levelGrid[cell] = groundAfterSale(g_levelGrid[cell]);
    g_cellKestraneType[cell] = g_levelGrid[cell];
}

void sellClick(CursorCellRead& cursor)
{
    if (!buttonClickable(kSellButton) || tutorialHoldsSellAndRightClick()) return;
    const int slot = selectedUnit();
    if (slot < 0) return;
    simulationSound(kSoundKestraneSold);
    // The sale value depends on the level, so it is credited before the slot is reset below. Type
    // 1 at level 2 brings 27 gold.
    g_money += unitSaleValue(g_kestraneType[slot], g_kestraneLevel[slot]);
    if (g_kestraneLevel[slot] == 0) tutorialPanelUsed();
    g_kestraneState[slot] = kKestraneFree;
    g_kestraneLevel[slot] = 0;
    g_kestraneX[slot] = 0;
    g_kestraneY[slot] = 0;
    g_shotLevel[slot] = 0;
    g_selectedKestraneType = 0;
    g_infoPanelOpen = 0;
    freeUnitCell();
    cursor.unitType = 0; // the panel must not reopen in this frame
    g_clickLatch = kClickLatch;
}

// The placed unit standing on the cursor cell; -1 when none does.
int placedUnitAtCursor()
{
    for (int slot = 0; slot < kWorkingSlots; ++slot)
        if (g_kestraneState[slot] == kKestranePlaced && g_kestraneX[slot] / kCellPixels == g_cursorCellX &&
            g_kestraneY[slot] / kCellPixels == g_cursorCellY)
            return slot;
    return -1;
}

void openOrClose(const CursorCellRead& cursor)
{
    const bool mayOpen =
        cursor.unitType > 0 && g_carryType == 0 && g_clickLatch == 0 && cursor.inGrid && g_hintOpen == 0;
    // A slot of -1 covers both a click that may not open a panel and a cell without a placed unit;
    // both go on to the closing steps.
    const int slot = mayOpen ? placedUnitAtCursor() : -1;
    if (slot >= 0) {
        g_infoPanelOpen = 1;
        g_infoPanelX = kCellPixels * g_cursorCellX;
        g_infoPanelY = kCellPixels * g_cursorCellY;
        g_selectedKestraneType = g_cellKestraneType[gridIndex(g_cursorCellX, g_cursorCellY)];
        tutorialPanelOpened();
        g_selectedKestrane = slot;
        return;
    }
    g_infoPanelOpen = 0;
    g_selectedKestraneType = 0;
    g_selectedKestrane = -1;
    tutorialPanelUsed();
}

} // namespace

int unitUpgradeCost(int type, int level)
{
    if (!validType(type) || level < 0 || level >= kTopUnitLevel) return 0;
    return kEconomy[type - 1].upgradeCost[level];
}

int unitTopUpgradeStars(int type)
{
    return validType(type) ? kEconomy[type - 1].topUpgradeStars : 0;
}

bool unitShopAllowsUpgrade(int type, int level)
{
    if (!validType(type) || level < 0 || level >= kTopUnitLevel) return false;
    const int needed = level; // 1→2 needs shop level 1, 2→3 shop level 2
    // Either entry is enough: with the general upgrade at 2, a unit may go from level 2 to 3 even
    // if its own type's entry is 0.
    return g_shopUpgrades[kGeneralShopUpgrade] >= needed || g_shopUpgrades[type] >= needed;
}

ScreenRect unitPanelUpgradeButton(int column, int row)
{
    // For cell (2, 1) the offsets are 132 and 66, giving x 283 to 393 and y 139 to 256.
    const int x = kCellPixels * column;
    const int y = kCellPixels * row;
    return {kUpgradeButton.left + x, kUpgradeButton.right + x, kUpgradeButton.top + y, kUpgradeButton.bottom + y};
}

int unitSaleValue(int type, int level)
{
    if (!validType(type) || !validLevel(level)) return 0;
    return kEconomy[type - 1].saleValue[level];
}

void gameUnitPanelInput(CursorCellRead& cursor)
{
    if (!mouseButtonDown(kMouseLeft)) return;
    upgradeClick();
    sellClick(cursor);
    openOrClose(cursor);
}
