// The game's route search against the search as first built (tests/reference_path_search.h):
// the same answer, the same route cell by cell and the same globals written, on random grids
// and on every level of the pack.
#include "platform/utilities.h"
#include "tests/pack_campaign.h"
#include "tests/reference_path_search.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_tables.h"
#include "world/path_search.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sanitizers slow the reference down by an order of magnitude.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kSearchScale = 4;
#else
constexpr int kSearchScale = 1;
#endif
constexpr int kRandomGrids = 200000 / kSearchScale;

// What one search leaves behind: its answer and every route global.
struct SearchResult {
    bool found = false;
    int32_t length = 0;
    int32_t foundCount = 0;
    std::array<int32_t, kPathCapacity> xs{};
    std::array<int32_t, kPathCapacity> ys{};

    bool operator==(const SearchResult&) const = default;
};

// Route buffers and counter filled with a pattern first, so a stray write shows.
template <typename Search>
SearchResult searched(Search search, int32_t sx, int32_t sy, int32_t gx, int32_t gy)
{
    for (int i = 0; i < kPathCapacity; ++i) {
        g_pathX[i] = 1000 + i;
        g_pathY[i] = -1000 - i;
    }
    g_pathFound = 7;
    g_pathLength = 55;
    SearchResult r;
    r.found = search(sx, sy, gx, gy);
    r.length = g_pathLength;
    r.foundCount = g_pathFound;
    std::copy(std::begin(g_pathX), std::end(g_pathX), r.xs.begin());
    std::copy(std::begin(g_pathY), std::end(g_pathY), r.ys.begin());
    return r;
}

std::string describe(const SearchResult& r)
{
    std::ostringstream out;
    out << (r.found ? "found" : "none") << ", length " << r.length << ", counter " << r.foundCount << ":";
    for (int i = 0; i < std::max(r.length, 1); ++i) out << " (" << r.xs[i] << "," << r.ys[i] << ")";
    return out.str();
}

std::string gridText()
{
    std::ostringstream out;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) out << ' ' << g_levelGrid[gridIndex(c, r)];
        out << '\n';
    }
    return out.str();
}

// Both searches on the current grid and mover type.
testing::AssertionResult sameAsReference(int32_t sx, int32_t sy, int32_t gx, int32_t gy)
{
    const SearchResult expected = searched(reference::findPath, sx, sy, gx, gy);
    const SearchResult actual = searched(gameFindPath, sx, sy, gx, gy);
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "mover " << g_pathMoverType << " from (" << sx << "," << sy << ") to (" << gx
                                       << "," << gy << ")\n  reference: " << describe(expected)
                                       << "\n  game:      " << describe(actual) << "\n"
                                       << gridText();
}

// Mostly cells of the grid; now and then one just outside it or far away.
int32_t randomCoordinate(int size)
{
    static constexpr int32_t kOutside[] = {-1, -2, INT_MIN, INT_MAX, 1000};
    const int roll = randomInt(0, 40);
    if (roll == 0) return size;
    if (roll == 1) return kOutside[randomInt(0, static_cast<int>(std::size(kOutside)))];
    return randomInt(0, size);
}

// A grid of random codes, every code the game knows and a few it does not, with a share
// of open ground that varies from grid to grid.
void randomGrid()
{
    static constexpr int32_t kOpenCodes[] = {kCellPath,        kCellPath,       kCellPath,       kCellPath,
                                             kCellPath,        kCellEndpoint,   kCellSpecialAll, kCellSpecialAll,
                                             kCellSpecialSome, kCellUnitOnSome, kCellUnitOnAll};
    static constexpr int32_t kClosedCodes[] = {kCellFree, kCellUnit, 1, 7, -5};
    const int openShare = randomInt(70, 101);
    for (int32_t& cell : g_levelGrid) {
        cell = randomInt(0, 100) < openShare ? kOpenCodes[randomInt(0, static_cast<int>(std::size(kOpenCodes)))]
                                             : kClosedCodes[randomInt(0, static_cast<int>(std::size(kClosedCodes)))];
    }
}

TEST(PathSearchReference, RandomGridsGiveTheReferenceRoutes)
{
    randomSeed(90210);
    int routes = 0;
    for (int grid = 0; grid < kRandomGrids; ++grid) {
        randomGrid();
        // Every row of the enemy traits table, and types outside it.
        g_pathMoverType = randomInt(-2, kEnemyTypes + 3);
        const int32_t sx = randomCoordinate(kGridColumns), sy = randomCoordinate(kGridRows);
        const int32_t gx = randomCoordinate(kGridColumns), gy = randomCoordinate(kGridRows);
        ASSERT_TRUE(sameAsReference(sx, sy, gx, gy)) << "grid " << grid;
        routes += g_pathLength > 0;
    }
    // Both answers are well represented.
    EXPECT_GT(routes, kRandomGrids / 4);
    EXPECT_LT(routes, kRandomGrids * 3 / 4);
}

int exitCount()
{
    return g_exitCells[1].x > 0 && g_exitCells[1].y > 0 ? 2 : 1;
}

// On each level of the pack: every cell to each exit for every mover type, and the
// placement check's searches with a unit on each cell.
TEST(PathSearchReference, PackLevelsGiveTheReferenceRoutes)
{
    mainResetGlobals();
    ASSERT_EQ(packCampaign().size(), static_cast<size_t>(levels::kLevelFiles));
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        const auto bytes = packCampaign()[n].encode();
        ASSERT_TRUE(gameLoadLevelData(bytes.data(), bytes.size())) << "level file " << n;
        for (int mover = kEnemyNone; mover <= kEnemyTypes; ++mover) {
            g_pathMoverType = mover;
            for (int cell = mover % kSearchScale; cell < kGridCells; cell += kSearchScale)
                for (int exit = 0; exit < exitCount(); ++exit)
                    ASSERT_TRUE(
                        sameAsReference(cell / kGridRows, cell % kGridRows, g_exitCells[exit].x, g_exitCells[exit].y))
                        << "level file " << n;
        }
        g_pathMoverType = kEnemyNone;
        for (int cell = 0; cell < kGridCells; ++cell) {
            const int32_t ground = std::exchange(g_levelGrid[cell], kCellUnit);
            for (int exit = 0; exit < exitCount(); ++exit)
                for (int entry = 0; entry < std::clamp(static_cast<int>(g_entryCount), 1, 3); ++entry)
                    ASSERT_TRUE(sameAsReference(g_spawnCells[entry].x, g_spawnCells[entry].y, g_exitCells[exit].x,
                                                g_exitCells[exit].y))
                        << "level file " << n << " unit on cell " << cell;
            g_levelGrid[cell] = ground;
        }
    }
}

// The reference itself keeps its pool whole: every node it takes goes back.
TEST(PathSearchReference, EveryNodeGoesBackToThePoolAfterARoute)
{
    std::fill(std::begin(g_levelGrid), std::end(g_levelGrid), kCellPath);
    g_levelGrid[gridIndex(4, 3)] = kCellFree;
    g_levelGrid[gridIndex(4, 4)] = kCellFree;
    g_pathMoverType = 0;
    using Cell = reference::SearchCell;
    for (auto [start, goal] :
         {std::pair{Cell{0, 0}, Cell{13, 8}}, std::pair{Cell{2, 2}, Cell{2, 2}}, std::pair{Cell{3, 3}, Cell{5, 4}}}) {
        AStarSearch<Cell> search(reference::kSearchPoolNodes);
        search.SetStartAndGoalStates(start, goal);
        unsigned state;
        do {
            state = search.SearchStep();
        } while (state == AStarSearch<Cell>::SEARCH_STATE_SEARCHING);
        ASSERT_EQ(state, AStarSearch<Cell>::SEARCH_STATE_SUCCEEDED);
        EXPECT_LE(search.GetStepCount(), kGridCells);
        search.FreeSolutionNodes();
        EXPECT_EQ(search.GetAllocatedNodeCount(), search.GetFreedNodeCount());
    }
}

} // namespace
