#include "game/level_input.h"

#include "game/build_bar.h"
#include "game/level_controls_input.h"
#include "game/placement.h"
#include "game/preparation_input.h"
#include "game/tutorial.h"
#include "game/unit_panel.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

namespace {

bool insideGrid(int column, int row)
{
    return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}

bool buildableCode(int code)
{
    return code == kCellFree || code == kCellSpecialSome || code == kCellSpecialAll;
}

// One pass over the enemy slots: the smite's clicks, and whether an enemy stands on the cursor
// cell. Only enemies in play count there: a freed slot keeps the position it was parked at.
bool smiteAndFindEnemyOnCursorCell()
{
    bool onCell = false;
    for (int slot = 0; slot < kScanSlots; ++slot) {
        gameSmiteClick(slot);
        if (g_enemyState[slot] != kEnemyFree && g_enemyX[slot] / kCellPixels == g_cursorCellX &&
            g_enemyY[slot] / kCellPixels == g_cursorCellY)
            onCell = true;
    }
    return onCell;
}

CursorCellRead readCursorCell()
{
    g_cursorCellX = g_mouseX / kCellPixels - 1;
    g_cursorCellY = g_mouseY / kCellPixels - 1;
    CursorCellRead cursor;
    cursor.inGrid = insideGrid(g_cursorCellX, g_cursorCellY);
    if (cursor.inGrid) {
        const int cell = gridIndex(g_cursorCellX, g_cursorCellY);
        cursor.code = g_levelGrid[cell];
        cursor.unitType = g_cellKestraneType[cell];
    }
    g_cellPlaceable = g_carryType != 0 && cursor.inGrid && buildableCode(cursor.code) ? 0 : 1;
    g_mouseOnEnemy = smiteAndFindEnemyOnCursorCell() ? 1 : 0;
    return cursor;
}

// Held, it repeats every frame: the sound restarts, the refund happens once.
void rightClickCancel()
{
    if (!mouseButtonDown(kMouseRight) || tutorialHoldsSellAndRightClick()) return;
    soundPlay(kSoundMenuCancel);
    buildBarReturnCarried();
    tutorialPanelUsed();
    g_infoPanelOpen = 0;
}

// Sets no latch: a placement that succeeds does, a refused one lets a held button try again.
void placementClick(const CursorCellRead& cursor)
{
    if (!cursor.inGrid || !buildableCode(cursor.code) || !mouseButtonDown(kMouseLeft) || g_clickLatch != 0 ||
        g_mouseOnEnemy != 0 || g_carryType == 0 || g_placeRequest != 0)
        return;
    if (g_levelPhase == kLevelRunning)
        g_placeRequest = 1; // the simulation carries it out later in this frame
    else
        gamePlacementCheckNow();
}

} // namespace

void gameLevelInput()
{
    // While the level phase is 2: the level-end dialog and the story page button.
    CursorCellRead cursor = readCursorCell();
    gameUnitPanelInput(cursor);
    if (g_briefingOpen == 0) {
        rightClickCancel();
        placementClick(cursor);
    } else {
        gamePreparationInput();
    }
    gameLevelControlsInput();
    buildBarInput();
    gameAbilityButtonsInput();
    // The click latch is released by the frame, after the menu input (main loop).
}
