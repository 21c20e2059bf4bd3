// The grid path search: which cells each mover type may enter, the grid cell
// as a search state, and gameFindPath, which stores a route in g_pathX/g_pathY.
#pragma once
#include <cstdint>

#include "world/stlastar/stlastar.h"

constexpr int32_t kTileOpen = 0;
constexpr int32_t kTileClosed = 9;

// One grid cell as seen by the search.
struct MapSearchNode {
    uint32_t x = 0;
    uint32_t y = 0;

    float GoalDistanceEstimate(const MapSearchNode& goal) const;
    bool IsGoal(const MapSearchNode& goal) const;
    bool IsSameState(const MapSearchNode& other) const;
    bool GetSuccessors(AStarSearch<MapSearchNode>* search, const MapSearchNode* parent) const;
    float GetCost(const MapSearchNode& successor) const;
};

// 0 when the current mover type (g_pathMoverType) may enter cell (x, y), 9 when not.
int32_t gameGetTileCost(int32_t x, int32_t y);

// Searches a route from (sx, sy) to (gx, gy) for g_pathMoverType; stores the cells
// after the start in g_pathX/g_pathY, adding one to g_pathFound per cell.
// True when a route of at least one step was stored.
bool gameFindPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy);
