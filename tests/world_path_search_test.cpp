/*
 * Checks the game's route search on the global level grid, both on fixed examples and against a
 * plain flood search on random grids. Each test fills the grid and sets the mover type, since the
 * search takes both from globals, then calls gameFindPath and reads the route back from the global
 * buffers. A stored route leaves out the start and ends with the goal. A tile cost of 0 means the
 * mover may enter a cell and 9 means it may not.
 */
#include "world/path_search.h"

#include "platform/utilities.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

namespace {

using Route = std::vector<std::pair<int, int>>;

void fillGrid(int32_t code)
{
    std::fill(std::begin(g_levelGrid), std::end(g_levelGrid), code);
}

// Reads only the first g_pathLength entries; what lies beyond them in the buffers is not part of
// the route.
Route storedRoute()
{
    Route r;
    for (int i = 0; i < g_pathLength; ++i) {
        r.emplace_back(g_pathX[i], g_pathY[i]);
    }
    return r;
}

struct ExampleRoute {
    int sx, sy, gx, gy;
    Route expected;
};

TEST(PathSearch, GreedyRoutesOnAnOpenGrid)
{
    // Many routes of the same length exist on an open grid, so these cases pin the exact one
    // chosen: a staircase that alternates between the axes. From (5, 5) to (7, 3) it takes four
    // steps, the sum of both distances.
    const ExampleRoute cases[] = {
        {5, 5, 7, 3, {{5, 4}, {6, 4}, {6, 3}, {7, 3}}},
        {0, 0, 3, 3, {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}},
        {3, 3, 0, 0, {{2, 3}, {2, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}}},
    };
    fillGrid(kCellPath);
    g_pathMoverType = 0;
    for (const ExampleRoute& c : cases) {
        g_pathFound = 0;
        EXPECT_TRUE(gameFindPath(c.sx, c.sy, c.gx, c.gy));
        EXPECT_EQ(storedRoute(), c.expected);
        EXPECT_EQ(g_pathFound, static_cast<int32_t>(c.expected.size()));
    }
}

TEST(PathSearch, StartEqualToGoalIsNoRoute)
{
    fillGrid(kCellPath);
    g_pathMoverType = 0;
    // An arbitrary value that must survive, since a search without a route leaves the counter
    // alone.
    g_pathFound = 3;
    EXPECT_FALSE(gameFindPath(4, 6, 4, 6));
    EXPECT_EQ(g_pathLength, 0);
    EXPECT_EQ(g_pathFound, 3);
    // The start cell is still written to the first entry although the length is 0, so the buffers
    // alone do not tell whether there is a route.
    EXPECT_EQ(g_pathX[0], 4);
    EXPECT_EQ(g_pathY[0], 6);
}

TEST(PathSearch, ClosedGoalAndClosedStart)
{
    fillGrid(kCellPath);
    g_pathMoverType = 0;
    g_levelGrid[gridIndex(6, 2)] = kCellFree;
    g_pathFound = 0;
    EXPECT_FALSE(gameFindPath(2, 2, 6, 2));
    EXPECT_EQ(g_pathFound, 0);
    // A start the mover may not enter still has its neighbours examined.
    g_levelGrid[gridIndex(2, 2)] = kCellUnit;
    EXPECT_TRUE(gameFindPath(2, 2, 4, 2));
    EXPECT_EQ(storedRoute(), (Route{{3, 2}, {4, 2}}));
}

struct CostCase {
    int32_t cell;
    int32_t mover;
    int32_t cost;
};

// The same cell can be open to one mover and closed to another: types 4 and 14 may not enter
// kCellPath, while type 15 may. Codes outside the known set, such as -5 and 43, are closed.
TEST(PathSearch, TileCostByMoverType)
{
    // clang-format off
    const CostCase cases[] = {
        {kCellPath, 4, 9},        {kCellPath, 14, 9},        {kCellPath, 15, 0},        {kCellPath, 0, 0},
        {kCellPath, 1, 0},        {kCellEndpoint, 4, 0},     {kCellEndpoint, 0, 0},     {kCellSpecialAll, 14, 0},
        {kCellSpecialAll, 2, 0},  {kCellSpecialSome, 4, 0},  {kCellSpecialSome, 17, 0}, {kCellSpecialSome, 0, 9},
        {kCellSpecialSome, 5, 9}, {kCellUnitOnSome, 14, 0},  {kCellUnitOnSome, 3, 9},   {kCellUnitOnAll, 4, 9},
        {kCellUnitOnAll, 14, 0},  {kCellUnitOnAll, 15, 0},   {kCellUnitOnAll, 0, 9},    {kCellFree, 17, 9},
        {kCellFree, 0, 9},        {kCellUnit, 15, 9},        {kCellUnit, 0, 9},         {-5, 0, 9},
        {43, 0, 9},
    };
    // clang-format on
    for (const CostCase& c : cases) {
        g_levelGrid[gridIndex(3, 4)] = c.cell;
        g_pathMoverType = c.mover;
        EXPECT_EQ(gameGetTileCost(3, 4), c.cost) << "cell " << c.cell << " mover " << c.mover;
    }
    // The corner is opened so that a coordinate wrongly pulled back onto it would show as cost 0.
    g_levelGrid[gridIndex(0, 0)] = kCellPath;
    g_pathMoverType = 0;
    // One step past each edge of the 14 by 9 grid, then the smallest 32-bit integer, written as a
    // subtraction because its positive part does not fit an int literal.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {14, 0}, {0, 9}, {-2147483647 - 1, 3}}) {
        EXPECT_EQ(gameGetTileCost(x, y), 9) << x << "," << y;
    }
}

// Whether the goal can be reached from the start stepping only into cells of cost 0.
bool reachable(int sx, int sy, int gx, int gy)
{
    std::vector<bool> seen(kGridCells, false);
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    // The start is taken without looking at its cost, as gameFindPath does, so both agree when the
    // start cell is closed.
    seen[gridIndex(sx, sy)] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        if (x == gx && y == gy) {
            return true;
        }
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            const int nx = x + dx;
            const int ny = y + dy;
            // The cost has to be tested first: it is 9 outside the grid, which keeps gridIndex
            // from being used on cells that do not exist.
            if (gameGetTileCost(nx, ny) == 0 && !seen[gridIndex(nx, ny)]) {
                seen[gridIndex(nx, ny)] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return false;
}

TEST(PathSearch, FindsARouteExactlyWhenOneExists)
{
    const int32_t codes[] = {kCellFree,     kCellPath,        kCellPath,       kCellPath,       kCellUnit,
                             kCellEndpoint, kCellSpecialSome, kCellSpecialAll, kCellUnitOnSome, kCellUnitOnAll};
    const int32_t movers[] = {0, 1, 4, 14, 15, 17};
    randomSeed(2024);
    int routes = 0;
    for (int32_t mover : movers) {
        for (int grid = 0; grid < 2000; ++grid) {
            for (int32_t& cell : g_levelGrid) {
                // The upper bound of randomInt is excluded, so 0 to 9 covers the ten codes.
                // kCellPath is listed three times to leave enough open ground for routes.
                cell = codes[randomInt(0, 10)];
            }
            g_pathMoverType = mover;
            const int sx = randomInt(0, kGridColumns), sy = randomInt(0, kGridRows);
            const int gx = randomInt(0, kGridColumns), gy = randomInt(0, kGridRows);
            // A start equal to the goal counts as reachable in the flood search but as no route in
            // the game, so it is ruled out here.
            const bool exists = !(sx == gx && sy == gy) && reachable(sx, sy, gx, gy);
            g_pathFound = 0;
            ASSERT_EQ(gameFindPath(sx, sy, gx, gy), exists) << "mover " << mover << " grid " << grid;
            if (!exists) {
                ASSERT_EQ(g_pathFound, 0);
                continue;
            }
            ++routes;
            ASSERT_EQ(g_pathFound, g_pathLength);
            int px = sx, py = sy;
            for (int i = 0; i < g_pathLength; ++i) {
                // Each step must go to a direct neighbour, never diagonally. The walk begins at
                // the start because the stored route does not contain it. Whether the route is the
                // shortest is not tested.
                ASSERT_EQ(std::abs(g_pathX[i] - px) + std::abs(g_pathY[i] - py), 1);
                ASSERT_EQ(gameGetTileCost(g_pathX[i], g_pathY[i]), 0);
                px = g_pathX[i];
                py = g_pathY[i];
            }
            ASSERT_EQ(px, gx);
            ASSERT_EQ(py, gy);
        }
    }
    // Guards against a test that passes on closed grids alone: more than 1000 of the 12000 grids
    // must have a route.
    EXPECT_GT(routes, 1000);
}

} // namespace
