// Tile costs by mover type and the route driver over the best-first search.
#include "world/path_search.h"

#include "world/level_tables.h"
#include "world/unit_types.h"

namespace {

constexpr int kSearchPoolNodes = 1000;

// Coordinates are tested unsigned, so the column left of 0 lies outside.
int32_t tileCost(uint32_t x, uint32_t y)
{
    if (x >= static_cast<uint32_t>(kGridColumns) || y >= static_cast<uint32_t>(kGridRows)) {
        return kTileClosed;
    }
    const EnemyTraits& mover = enemyTraits(g_pathMoverType);
    bool open = false;
    switch (g_levelGrid[gridIndex(static_cast<int>(x), static_cast<int>(y))]) {
    case kCellPath: open = mover.walksPaths; break;
    case kCellEndpoint:
    case kCellSpecialAll: open = true; break;
    case kCellSpecialSome:
    case kCellUnitOnSome: open = mover.flies; break;
    case kCellUnitOnAll: open = mover.passesUnitsOnOpenGround; break;
    default: break;
    }
    return open ? kTileOpen : kTileClosed;
}

} // namespace

int32_t gameGetTileCost(int32_t x, int32_t y)
{
    if (x < 0 || y < 0) {
        return kTileClosed;
    }
    return tileCost(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

float MapSearchNode::GoalDistanceEstimate(const MapSearchNode& goal) const
{
    const float dx = static_cast<float>(x) - static_cast<float>(goal.x);
    const float dy = static_cast<float>(y) - static_cast<float>(goal.y);
    return dx * dx + dy * dy;
}

bool MapSearchNode::IsGoal(const MapSearchNode& goal) const
{
    return IsSameState(goal);
}

bool MapSearchNode::IsSameState(const MapSearchNode& other) const
{
    return x == other.x && y == other.y;
}

bool MapSearchNode::GetSuccessors(AStarSearch<MapSearchNode>* search, const MapSearchNode* parent) const
{
    // Left, up, right, down; unsigned wrap-around puts "left of 0" outside the grid.
    const MapSearchNode neighbours[4] = {{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}};
    for (const MapSearchNode& n : neighbours) {
        if (tileCost(n.x, n.y) < kTileClosed && !(parent && parent->IsSameState(n))) {
            search->AddSuccessor(n);
        }
    }
    return true;
}

float MapSearchNode::GetCost(const MapSearchNode&) const
{
    return static_cast<float>(tileCost(x, y));
}

bool gameFindPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy)
{
    g_pathLength = 0;
    AStarSearch<MapSearchNode> search(kSearchPoolNodes);
    search.SetStartAndGoalStates({static_cast<uint32_t>(sx), static_cast<uint32_t>(sy)},
                                 {static_cast<uint32_t>(gx), static_cast<uint32_t>(gy)});
    unsigned state = AStarSearch<MapSearchNode>::SEARCH_STATE_SEARCHING;
    while (state == AStarSearch<MapSearchNode>::SEARCH_STATE_SEARCHING) {
        state = search.SearchStep();
    }
    if (state == AStarSearch<MapSearchNode>::SEARCH_STATE_SUCCEEDED) {
        const MapSearchNode* start = search.GetSolutionStart();
        g_pathX[0] = static_cast<int32_t>(start->x);
        g_pathY[0] = static_cast<int32_t>(start->y);
        for (const MapSearchNode* cell = search.GetSolutionNext(); cell && g_pathLength < kPathCapacity;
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
