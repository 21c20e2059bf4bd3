// The route search as first built, kept as the reference the game's search is proven
// against: the generic best-first search of tests/reference over a fresh 1000-node pool,
// the grid cell as its user state, and a driver that stores the route the same way as
// gameFindPath. Slow on purpose: linear list scans, no reuse between searches.
#pragma once
#include <cstdint>

#include "tests/reference/stlastar.h"
#include "world/level_tables.h"
#include "world/path_search.h"

namespace reference {

constexpr int kSearchPoolNodes = 1000;

// Coordinates beyond the int32 range are outside the grid as well.
inline int32_t tileCost(uint32_t x, uint32_t y)
{
    if (x >= static_cast<uint32_t>(kGridColumns) || y >= static_cast<uint32_t>(kGridRows)) {
        return kTileClosed;
    }
    return gameGetTileCost(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// One grid cell as the generic search sees it.
struct SearchCell {
    uint32_t x = 0;
    uint32_t y = 0;

    float GoalDistanceEstimate(const SearchCell& goal) const
    {
        const float dx = static_cast<float>(x) - static_cast<float>(goal.x);
        const float dy = static_cast<float>(y) - static_cast<float>(goal.y);
        return dx * dx + dy * dy;
    }

    bool IsGoal(const SearchCell& goal) const { return IsSameState(goal); }

    bool IsSameState(const SearchCell& other) const { return x == other.x && y == other.y; }

    bool GetSuccessors(AStarSearch<SearchCell>* search, const SearchCell* parent) const
    {
        // Left, up, right, down; unsigned wrap-around puts "left of 0" outside the grid.
        const SearchCell neighbours[4] = {{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}};
        for (const SearchCell& n : neighbours) {
            if (tileCost(n.x, n.y) < kTileClosed && !(parent && parent->IsSameState(n))) {
                search->AddSuccessor(n);
            }
        }
        return true;
    }

    float GetCost(const SearchCell&) const { return static_cast<float>(tileCost(x, y)); }
};

// gameFindPath as first built: the same arguments, globals and result.
inline bool findPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy)
{
    g_pathLength = 0;
    AStarSearch<SearchCell> search(kSearchPoolNodes);
    search.SetStartAndGoalStates({static_cast<uint32_t>(sx), static_cast<uint32_t>(sy)},
                                 {static_cast<uint32_t>(gx), static_cast<uint32_t>(gy)});
    unsigned state = AStarSearch<SearchCell>::SEARCH_STATE_SEARCHING;
    while (state == AStarSearch<SearchCell>::SEARCH_STATE_SEARCHING) {
        state = search.SearchStep();
    }
    if (state == AStarSearch<SearchCell>::SEARCH_STATE_SUCCEEDED) {
        const SearchCell* start = search.GetSolutionStart();
        g_pathX[0] = static_cast<int32_t>(start->x);
        g_pathY[0] = static_cast<int32_t>(start->y);
        for (const SearchCell* cell = search.GetSolutionNext(); cell && g_pathLength < kPathCapacity;
             cell = search.GetSolutionNext()) {
            g_pathX[g_pathLength] = static_cast<int32_t>(cell->x);
            g_pathY[g_pathLength] = static_cast<int32_t>(cell->y);
            ++g_pathLength;
            ++g_pathFound;
        }
        search.FreeSolutionNodes();
    } else {
        g_pathLength = 0;
    }
    return g_pathLength != 0;
}

} // namespace reference
