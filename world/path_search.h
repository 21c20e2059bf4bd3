// The grid path search: which cells each mover type may enter, the grid cell as a
// search state, and gameFindPath, which stores a route in g_pathX/g_pathY.
#pragma once
#include <cstdint>

constexpr int32_t kTileOpen = 0;
constexpr int32_t kTileClosed = 9;

// One grid cell as seen by the search; coordinates are unsigned, so the column left
// of 0 is 4294967295, outside the grid.
struct MapSearchNode {
    uint32_t x = 0;
    uint32_t y = 0;

    // Squared straight-line distance in cells, in 32-bit floats.
    float GoalDistanceEstimate(const MapSearchNode& goal) const;
    bool IsGoal(const MapSearchNode& goal) const;
    bool IsSameState(const MapSearchNode& other) const;
};

// 0 when the current mover type (g_pathMoverType) may enter cell (x, y), 9 when not.
int32_t gameGetTileCost(int32_t x, int32_t y);

// Searches a route from (sx, sy) to (gx, gy) for g_pathMoverType; stores the cells
// after the start in g_pathX/g_pathY, adding one to g_pathFound per cell.
// True when a route of at least one step was stored.
//
// A greedy best-first search: it always expands the open cell nearest the goal by
// squared distance; ties go by the binary heap's moves and the neighbour order left,
// up, right, down. Its routes are not always shortest ones.
bool gameFindPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy);
