// The info panel of a placed Kestrane: opened by a left click on its cell, with an upgrade
// button (one level for gold; the top level also costs the profile's stars and every level
// above 0 needs a shop upgrade) and a sell button.
#pragma once
#include "game/screen_box.h"

#include <cstdint>

// The panel's anchor: 66 × the column and 66 × the row of the unit's cell (playfield pixels).
extern int32_t g_infoPanelX;
extern int32_t g_infoPanelY;

constexpr int kTopUnitLevel = 3;

// The cursor cell as the level input read it at the start of its pass; the panel input acts
// on these values for the rest of the frame, even after a sale changed the cell.
struct CursorCellRead {
    bool inGrid = false;
    int32_t code = 0;     // its g_levelGrid code, when inside the grid
    int32_t unitType = 0; // its g_cellKestraneType entry; 0 or less: no unit
};

// Gold for raising type 1..7 from `level` (0..2) by one; 0 for any other type or level.
int unitUpgradeCost(int type, int level);
// The profile's stars that the step from level 2 to 3 of `type` costs as well.
int unitTopUpgradeStars(int type);
// Whether the shop upgrades bought allow the step from `level` (0..2) of `type`.
bool unitShopAllowsUpgrade(int type, int level);
// The upgrade button on the screen while the panel of the unit on cell (column, row) is open.
ScreenRect unitPanelUpgradeButton(int column, int row);
// Gold a sale of `type` at `level` (0..3) gives back; 0 for any other type or level.
int unitSaleValue(int type, int level);

// The panel's upgrade and sell buttons, then its opening and closing; run while the left
// button is down. A sale clears the remembered unit type of the cursor cell.
void gameUnitPanelInput(CursorCellRead& cursor);
