/*
 * Decides whether the carried Kestrane may stand on the cell under the cursor, and puts it there.
 * One entry point runs the check at once, the other serves a pending request, and they differ in
 * the profile whose statistic is counted. The check builds on the cell for a moment, searches the
 * routes from the spawn cells to the exits, puts the ground back, and then either flags a refusal
 * or fills a unit slot.
 */
#include "game/placement.h"

#include <algorithm>

#include "game/level_routes.h"
#include "game/simulation_sound.h"
#include "game/tutorial.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

int32_t g_cursorCellX = 0;
int32_t g_cursorCellY = 0;
int32_t g_buildButtonState[10] = {};
int32_t g_infoPanelOpen = 0;

namespace {

int firstFreeUnitSlot()
{
    for (int i = 0; i < kWorkingSlots; ++i)
        if (g_kestraneState[i] == kKestraneFree) return i;
    return -1;
}

bool entryReaches(int entry, int exit)
{
    return searchRouteToExit(g_spawnCells[entry].x, g_spawnCells[entry].y, exit, kEnemyNone);
}

// Every search runs, also after a refusal.
bool everyRouteOpen()
{
    // The clamp searches at least one entry, even with a count of 0, and at most three. Three
    // entries and a second exit make six searches.
    const int entries = std::clamp(static_cast<int>(g_entryCount), 1, 3);
    bool open = true;
    const int exits = secondExitPresent() ? 2 : 1;
    for (int exit = 0; exit < exits; ++exit)
        for (int entry = 0; entry < entries; ++entry) open = entryReaches(entry, exit) && open;
    return open;
}

// The new code remembers which special ground lies under the unit, so that kind is not lost when
// the cell is built over.
int builtCode(int before)
{
    if (before == kCellSpecialSome) return kCellUnitOnSome;
    if (before == kCellSpecialAll) return kCellUnitOnAll;
    return kCellUnit;
}

void placementCheck(int statisticProfile)
{
    // The cursor may be off the grid, so the bounds come before gridIndex. Such a call, or one
    // with no carried type in range, returns without flagging a refusal.
    const int column = g_cursorCellX;
    const int row = g_cursorCellY;
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows || g_carryType < kKestraneCrossbow ||
        g_carryType > kKestraneMortar)
        return;
    // The routes are searched with the unit standing on the cell.
    int32_t& cell = g_levelGrid[gridIndex(column, row)];
    const int ground = cell;
    cell = kCellUnit;
    const int slot = firstFreeUnitSlot();
    const bool placeable = everyRouteOpen() && slot >= 0;
    // The ground must be back before gameStandKestrane runs, because builtCode reads it from the
    // cell. A refusal thus leaves the grid as it was, and g_carryType still holds the unit.
    cell = ground;
    if (!placeable) {
        g_altCursor = 1;
        g_pathFound = 0;
        return;
    }
    gameStandKestrane(slot, g_carryType, column, row);
    g_carryType = 0;
    tutorialKestranePlaced();
    if (profileSlotValid(statisticProfile)) ++g_profileProgress[statisticProfile - 1][kProgressUnitsPlaced];
    simulationSound(kSoundKestranePlaced);
    std::fill_n(g_buildButtonState, 9, 0);
    g_infoPanelOpen = 0;
    g_clickLatch = 1;
}

} // namespace

void gameStandKestrane(int slot, int type, int column, int row)
{
    int32_t& cell = g_levelGrid[gridIndex(column, row)];
    cell = builtCode(cell);
    g_cellKestraneType[gridIndex(column, row)] = type;
    g_kestraneState[slot] = kKestranePlaced;
    g_kestraneX[slot] = kCellPixels * column;
    g_kestraneY[slot] = kCellPixels * row;
    g_kestraneType[slot] = type;
    g_kestraneTarget[slot] = -1;
    g_kestraneReload[slot] = 5;
    g_kestraneFrame[slot] = type == kKestraneAxe ? kAxeFirstIdleFrame : 0;
    g_kestraneLevel[slot] = 0;
    g_kestraneAttacking[slot] = 0;
}

void gamePlacementCheckNow()
{
    placementCheck(g_saveSlot);
}

void gamePlacementRequestStep()
{
    if (g_placeRequest != 1) return;
    placementCheck(g_currentProfile);
    // Cleared whether the unit was placed or refused, so one request runs one check.
    g_placeRequest = 0;
}
