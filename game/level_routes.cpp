/*
 * Prepares the shared path globals for the grid search and reads its outcome from them.
 */
#include "game/level_routes.h"

#include <algorithm>

#include "world/level_tables.h"
#include "world/path_search.h"

bool secondExitPresent()
{
    return g_exitCells[1].x > 0 && g_exitCells[1].y > 0;
}

bool searchRouteToExit(int x, int y, int exit, int moverType)
{
    // Without this, cells of an earlier, longer route could remain.
    std::fill_n(g_pathX, kWalkPathUsed, -1);
    std::fill_n(g_pathY, kWalkPathUsed, -1);
    g_pathFound = 0;
    g_pathMoverType = moverType;
    gameFindPath(x, y, g_exitCells[exit].x, g_exitCells[exit].y);
    return g_pathFound != 0;
}
