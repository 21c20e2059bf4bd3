// The placement check: a Kestrane may stand only where every entry point in
// use still reaches every exit. Shared with the level input, which names the
// cell and the carried type and asks for the check.
#pragma once
#include <cstdint>

// Grid cell under the cursor (may lie outside the grid).
extern int32_t g_cursorCellX;
extern int32_t g_cursorCellY;
// Build buttons 0..6 and ability buttons 7..9: 0 normal, 1 under the mouse, 2 selected.
extern int32_t g_buildButtonState[10];
// 1 while the unit panel is shown.
extern int32_t g_infoPanelOpen;

// A new Kestrane of `type` in unit slot `slot` on cell (column, row), the cell built over
// its ground; what the check does once the cell is allowed.
void gameStandKestrane(int slot, int type, int column, int row);

// The check at once, for a halted level (counts the statistic for g_saveSlot).
void gamePlacementCheckNow();

// The simulation's part: runs a pending request (statistic for g_currentProfile).
void gamePlacementRequestStep();
