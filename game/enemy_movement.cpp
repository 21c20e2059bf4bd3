/*
 * Walks an enemy slot from cell centre to cell centre towards an exit. A standing enemy searches a
 * route and takes its direction from the first cell of it; moveAlong then uses up g_enemyStepLeft,
 * and arrive either makes the enemy stand again or frees its slot at an exit. The walk path is
 * shared by all slots, which is why arrive asks for a new search at every centre.
 */
#include "game/enemy_movement.h"

#include <algorithm>

#include "game/level_routes.h"
#include "game/simulation_sound.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

namespace {


enum WalkDir { Standing = 0, Down = 1, Up = 2, Right = 3, Left = 4 };

struct FoundPath {
    bool found = false;
    int length = 0;
    int x[kWalkPathUsed];
    int y[kWalkPathUsed];
};

void searchTo(int i, int exit, FoundPath& out)
{
    out.found = searchRouteToExit(g_enemyX[i] / kCellPixels, g_enemyY[i] / kCellPixels, exit, g_enemyType[i]);
    out.length = g_pathLength;
    // The search leaves its route in globals, so it is copied out before a search for the other
    // exit replaces it.
    std::copy_n(g_pathX, kWalkPathUsed, out.x);
    std::copy_n(g_pathY, kWalkPathUsed, out.y);
}

// Searches the way to the nearer exit. An enemy without a way keeps asking
// for one, so it never steers by a path that another enemy searched.
void searchPath(int i)
{
    // These buffers are reused by every call, so two slots cannot be searched at the same time.
    // toSecond is read only after a search has filled it.
    static FoundPath toFirst;
    static FoundPath toSecond;
    searchTo(i, 0, toFirst);
    const FoundPath* chosen = &toFirst;
    if (secondExitPresent()) {
        searchTo(i, 1, toSecond);
        // On equal lengths the first exit wins: 12 against 12 keeps it, 12 against 11 takes the
        // second. A second exit with a route also wins when the first has none.
        if (toSecond.found && (!toFirst.found || toSecond.length < toFirst.length)) chosen = &toSecond;
    }
    if (!chosen->found) return;
    g_enemyPathLength[i] = chosen->length;
    g_enemyPathNode[i] = 0;
    std::copy_n(chosen->x, kWalkPathUsed, g_walkPathX);
    std::copy_n(chosen->y, kWalkPathUsed, g_walkPathY);
    g_enemyNeedsPath[i] = 0;
}

void setDirection(int i, WalkDir dir, EnemySheetRow row)
{
    g_enemyWalkDir[i] = dir;
    g_enemySheetRow[i] = sheetRowTop(row);
    g_enemyStepLeft[i] = kCellPixels;
}

void chooseDirection(int i)
{
    const int cx = g_enemyX[i] / kCellPixels;
    const int cy = g_enemyY[i] / kCellPixels;
    const int px = g_walkPathX[0];
    const int py = g_walkPathY[0];
    // The next cell must share a row or column with the enemy. For its own cell or a diagonal one
    // no branch applies and the enemy stays standing.
    if (px < cx && py == cy)
        setDirection(i, Left, kRowWalkLeft);
    else if (px > cx && py == cy)
        setDirection(i, Right, kRowWalkRight);
    else if (px == cx && py < cy)
        setDirection(i, Up, kRowWalkUp);
    else if (px == cx && py > cy)
        setDirection(i, Down, kRowWalkDown);
}

void standOnCellCentre(int i)
{
    if (g_enemyType[i] == kEnemyImp)
        simulationSound(kSoundImpWalk);
    else if (g_enemyType[i] == kEnemySpider)
        simulationSound(kSoundSpiderWalk);
    if (g_enemyNeedsPath[i] == 1) searchPath(i);
    if (g_enemyNeedsPath[i] == 0 && g_enemyStepLeft[i] == 0) chooseDirection(i);
}

// The last pixels of a cell never overshoot its centre, whatever the speed.
void moveAlong(int i)
{
    // With speed 5 and 3 pixels left the enemy moves 3, so the remainder ends at exactly 0, the
    // value at which enemyWalk calls arrive.
    const int move = std::min(g_enemySpeed[i], g_enemyStepLeft[i]);
    g_enemyStepLeft[i] -= move;
    switch (g_enemyWalkDir[i]) {
    case Down: g_enemyY[i] += move; break;
    case Up: g_enemyY[i] -= move; break;
    case Right: g_enemyX[i] += move; break;
    case Left: g_enemyX[i] -= move; break;
    default: break;
    }
}

bool onExit(int i, int exit)
{
    return g_enemyX[i] / kCellPixels == g_exitCells[exit].x && g_enemyY[i] / kCellPixels == g_exitCells[exit].y;
}

void arrive(int i)
{
    g_enemyWalkDir[i] = Standing;
    g_enemyNeedsPath[i] = 1;
    const bool atFirst = onExit(i, 0);
    const bool atSecond = !atFirst && secondExitPresent() && onExit(i, 1);
    if (!atFirst && !atSecond) return;
    // A thief leaves without costing a life or starting the exit flash, but its slot is freed like
    // that of the others.
    if (g_enemyType[i] != kEnemyThief) {
        --g_lives;
        g_exitFlashFrame = 0;
        g_exitFlash = atSecond ? 2 : 1;
    }
    g_enemyState[i] = kEnemyFree;
    g_enemyX[i] = 0;
    g_enemyY[i] = 0;
    g_kestraneMeleeTarget[i] = -1;
}

void testGameOver()
{
    if (g_lives > 0) return;
    simulationSound(kSoundGameOver);
    g_hintButtonHover = 1;
    g_levelPhase = kLevelHalted;
    g_gameOverBox = 1;
}

} // namespace

void enemyWalkAnimation(int i)
{
    if (g_enemySlowTimer[i] == 0 && g_enemyState[i] == kEnemyWalking)
        g_enemyFrame[i] = g_enemyFrame[i] < kEnemyFrames - 1 ? g_enemyFrame[i] + 1 : 0;
}

void enemyWalk(int i)
{
    // An enemy that gets a direction here already makes its first move below in the same call.
    if (g_enemyState[i] == kEnemyWalking && g_enemyWalkDir[i] == Standing) standOnCellCentre(i);
    if (g_enemyWalkDir[i] == Standing || g_enemyStepLeft[i] < 0 || g_enemySlowTimer[i] != 0 ||
        g_enemyState[i] != kEnemyWalking)
        return;
    // Arriving takes a call of its own: one call uses up the last pixels, the next runs arrive,
    // and the one after that chooses a new direction.
    if (g_enemyStepLeft[i] > 0)
        moveAlong(i);
    else
        arrive(i);
    // Slots that stand, are slowed or are not walking have returned above, so this runs only after
    // a move or an arrival.
    testGameOver();
}
