// Random levels, waves and placements over many seeds: the simulation never
// leaves its tables, frees each slot once, and its gold, points, stars and
// lives follow the events it shows.
#include <gtest/gtest.h>

#include <random>

#include "game/placement.h"
#include "game/rewards.h"
#include "tests/case_names.h"
#include "tests/harness/simulation_driver.h"
#include "tests/simulation_fixture.h"
#include "world/path_search.h"

namespace {

// Holds copies, because a frame can clear a slot, change its type or take its star, and the
// accounts need the values from before.
struct Snapshot {
    int32_t state[kWorkingSlots];
    int32_t type[kWorkingSlots];
    int32_t star[kWorkingSlots];
};

Snapshot snapshot()
{
    Snapshot s{};
    for (int i = 0; i < kWorkingSlots; ++i) {
        s.state[i] = g_enemyState[i];
        s.type[i] = g_enemyType[i];
        s.star[i] = g_enemyCarriesStar[i];
    }
    return s;
}

class SimulationProperty : public SimulationTest, public ::testing::WithParamInterface<int> {
protected:
    // Types whose reward is the same at every place that can kill them.
    static constexpr int kUniformTypes[] = {1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 25};
    // 4 and 7 do not divide a 66-pixel cell (16 steps of 4 leave 2 over), so the walk also meets
    // uneven last steps.
    static constexpr int kSpeeds[] = {1, 2, 3, 4, 6, 7, 11, 22, 33, 66};

    // Both ends are included. It draws from m_rng and not from the game's generator, so the test's
    // choices do not shift the game's draws.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // A path from (x, y) to (tx, ty) that wanders by random steps; some of
    // its cells are special ground open to every enemy.
    void carve(int x, int y, int tx, int ty)
    {
        while (x != tx || y != ty) {
            // Once one axis is done the other is forced; while both differ, two steps in three are
            // horizontal. Each step brings the target one cell nearer, so the loop ends after |dx|
            // + |dy| steps.
            const bool horizontal = y == ty || (x != tx && pick(0, 2) > 0);
            if (horizontal)
                x += x < tx ? 1 : -1;
            else
                y += y < ty ? 1 : -1;
            int32_t& cell = g_levelGrid[gridIndex(x, y)];
            // Cells carved by an earlier path keep their code, so crossing ways share them. The
            // start cell is never written here; randomLevel marks it afterwards.
            if (cell == kCellFree) {
                cell = pick(0, 7) == 0 ? kCellSpecialAll : kCellPath;
            }
        }
    }

    void randomLevel()
    {
        g_entryCount = pick(1, 3);
        const int rows[3] = {1, 4, 7};
        g_exitCells[0] = GridCell{13, pick(0, 8)};
        if (pick(0, 1) == 1) g_exitCells[1] = GridCell{pick(8, 12), pick(1, 8)};
        // Rows 1, 4 and 7 shifted by at most one give 0 to 2, 3 to 5 and 6 to 8, so no two entries
        // share a cell.
        for (int p = 0; p < kEntryPoints; ++p) g_spawnCells[p] = GridCell{0, rows[p] + pick(-1, 1)};
        for (int p = 0; p < g_entryCount; ++p) {
            const GridCell a = g_spawnCells[p];
            for (int e = 0; e < kExits; ++e)
                if (e == 0 || g_exitCells[1].x > 0) carve(a.x, a.y, g_exitCells[e].x, g_exitCells[e].y);
        }
        // Endpoints are marked after all carving, since carve leaves plain or special path on the
        // exit cells it reaches.
        for (int p = 0; p < g_entryCount; ++p)
            g_levelGrid[gridIndex(g_spawnCells[p].x, g_spawnCells[p].y)] = kCellEndpoint;
        for (const GridCell& e : g_exitCells)
            if (e.x > 0) g_levelGrid[gridIndex(e.x, e.y)] = kCellEndpoint;
        // Ten tries, not ten cells: a try that hits a cell already in use is dropped, so paths and
        // endpoints stay intact.
        for (int k = 0; k < 10; ++k) {
            int32_t& cell = g_levelGrid[gridIndex(pick(0, kGridColumns - 1), pick(0, kGridRows - 1))];
            if (cell == kCellFree) cell = kCellSpecialSome;
        }
    }

    void randomWaves(bool uniformTypes)
    {
        for (int w = 1; w <= 4; ++w)
            for (int half = 0; half < 2; ++half)
                for (int p = 0; p < g_entryCount; ++p) {
                    // Each wave has two groups in the same tables, the second kSecondGroupOffset
                    // entries after the first.
                    const int c = w + half * kSecondGroupOffset;
                    const int type = uniformTypes      ? kUniformTypes[pick(0, std::size(kUniformTypes) - 1)]
                                     : pick(0, 3) == 0 ? pick(25, 26)
                                                       : pick(0, 18);
                    g_waveEnemyType[p][c] = type;
                    g_waveEnemyCount[p][c] = pick(0, 8);
                    g_waveStarFlag[p][c] = pick(0, 1);
                    g_waveSpawnGap[p][c] = pick(0, 3);
                    g_waveHpScale[p][c] = pick(0, 6);
                    g_waveSpeed[p][c] = kSpeeds[pick(0, std::size(kSpeeds) - 1)];
                }
    }

    // A buildable cell, mostly one beside the enemies' ways.
    void randomPlacement()
    {
        for (int tries = 0; tries < 200; ++tries) {
            const int c = pick(0, kGridColumns - 1);
            const int r = pick(0, kGridRows - 1);
            const bool besideAWay = (c > 0 && g_levelGrid[gridIndex(c - 1, r)] == kCellPath) ||
                                    (r > 0 && g_levelGrid[gridIndex(c, r - 1)] == kCellPath) ||
                                    (r + 1 < kGridRows && g_levelGrid[gridIndex(c, r + 1)] == kCellPath);
            // The first 150 tries insist on a cell beside a path, the last 50 take any buildable
            // one. If all fail, no request is raised.
            if (!besideAWay && tries < 150) continue;
            const int code = g_levelGrid[gridIndex(c, r)];
            if (code != kCellFree && code != kCellSpecialAll && code != kCellSpecialSome) continue;
            g_carryType = pick(1, 7);
            g_cursorCellX = c;
            g_cursorCellY = r;
            g_placeRequest = 1;
            return;
        }
    }

    static bool everyRouteOpen()
    {
        for (int p = 0; p < g_entryCount; ++p)
            for (int e = 0; e < kExits; ++e) {
                if (e == 1 && !(g_exitCells[1].x > 0 && g_exitCells[1].y > 0)) continue;
                // The search reports through this global, so it is cleared before each run; a
                // success left from the previous pair would hide a closed route.
                g_pathFound = 0;
                g_pathMoverType = 0;
                gameFindPath(g_spawnCells[p].x, g_spawnCells[p].y, g_exitCells[e].x, g_exitCells[e].y);
                if (g_pathFound == 0) return false;
            }
        return true;
    }

    // A fatal assertion leaves only this function, so the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    static void expectTablesInRange()
    {
        for (int i = 0; i < kWorkingSlots; ++i) {
            const int s = g_enemyState[i];
            ASSERT_TRUE(s == 0 || s == 1 || s == 2 || s == 3 || (s >= 7 && s <= 10)) << "slot " << i << " state " << s;
            if (s != 0) {
                ASSERT_GE(g_enemyType[i], 1);
                ASSERT_LE(g_enemyType[i], kEnemyTypes);
            }
            if (s == 1) {
                ASSERT_GE(g_enemyX[i], 0);
                ASSERT_LE(g_enemyX[i], kCellPixels * (kGridColumns - 1));
                ASSERT_GE(g_enemyY[i], 0);
                ASSERT_LE(g_enemyY[i], kCellPixels * (kGridRows - 1));
                ASSERT_GE(g_enemyStepLeft[i], 0);
            }
            if (g_kestraneState[i] == 1) {
                // Dividing the pixel position by the cell size gives the cell back, as 198 / 66 =
                // 3; the unit tables and the grid must agree there.
                const int cell = gridIndex(g_kestraneX[i] / kCellPixels, g_kestraneY[i] / kCellPixels);
                const int code = g_levelGrid[cell];
                ASSERT_TRUE(code == kCellUnit || code == kCellUnitOnAll || code == kCellUnitOnSome);
                ASSERT_EQ(g_cellKestraneType[cell], g_kestraneType[i]);
            }
            ASSERT_TRUE(g_kestraneTarget[i] >= -1 && g_kestraneTarget[i] < kWorkingSlots);
        }
        for (int i = kWorkingSlots; i < kSlotCapacity; ++i) {
            ASSERT_EQ(g_enemyState[i], 0);
            ASSERT_EQ(g_kestraneState[i], 0);
        }
    }

    std::mt19937 m_rng;
};

TEST_P(SimulationProperty, RandomLevelsKeepTheTablesAndTheAccountsStraight)
{
    const int seed = GetParam();
    // Even seeds use only types with one reward everywhere, which allows exact checks of gold and
    // points; odd seeds mix in the others.
    const bool uniformTypes = seed % 2 == 0;
    m_rng.seed(seed);
    randomSeed(static_cast<uint32_t>(seed));
    randomLevel();
    randomWaves(uniformTypes);
    // The waves ask for at most 4 * 2 * 3 * 8 = 192 enemies, far fewer than the lives given.
    g_lives = 1000;
    g_type12Bonus = 15 * pick(0, 4);
    g_nextRoundCountdown = 1;
    ASSERT_TRUE(everyRouteOpen());
    SimulationDriver driver(m_clock);

    for (int frame = 0; frame < 5000; ++frame) {
        if (pick(0, 25) == 0) randomPlacement();
        // Read before the frame runs, because the placement step clears the request.
        const bool placing = g_placeRequest == 1;
        const Snapshot before = snapshot();
        const int money = g_money;
        const int points = g_points;
        const int lives = g_lives;
        const int killed = g_enemiesKilled;
        const int stars = g_starsCollected;
        driver.frame();
        ASSERT_NO_FATAL_FAILURE(expectTablesInRange());
        if (placing) {
            ASSERT_TRUE(everyRouteOpen()) << "frame " << frame;
        }

        int exitsCosting = 0;
        int deathsEnded = 0;
        int gold = 0;
        int gained = 0;
        int starsFreed = 0;
        for (int i = 0; i < kWorkingSlots; ++i) {
            const int was = before.state[i];
            const int now = g_enemyState[i];
            // Going from walking straight to empty means the enemy reached an exit, which costs a
            // life except for type 12.
            if (was == 1 && now == 0 && before.type[i] != 12) ++exitsCosting;
            if (was == 2 && now != 2) ++deathsEnded;
            if (was == 1 && (now == 2 || now == 3)) {
                // The place of the kill is not known here, so one is assumed; that is exact only
                // for the uniform types. The type comes from the snapshot because a kill can turn
                // type 10 into 9.
                const Reward r = killReward(before.type[i], KillPlace::Kind1Impact);
                gold += r.gold;
                gained += r.points;
                starsFreed += before.star[i];
            }
        }
        ASSERT_EQ(lives - g_lives, exitsCosting) << "frame " << frame;
        ASSERT_EQ(g_enemiesKilled - killed, deathsEnded) << "frame " << frame;
        ASSERT_EQ(g_starsCollected - stars, starsFreed) << "frame " << frame;
        // Holds on frames with a placement too: placing a unit takes no gold.
        ASSERT_GE(g_money, money);
        if (uniformTypes) {
            ASSERT_EQ(g_money - money, gold) << "frame " << frame;
            ASSERT_EQ(g_points - points, gained) << "frame " << frame;
        }
    }
}

// Range leaves out its upper end, so seeds 1 to 40 run, half of them with uniform types.
INSTANTIATE_TEST_SUITE_P(Seeds, SimulationProperty, ::testing::Range(1, 41),
                         [](const ::testing::TestParamInfo<int>& test) { return "Seed" + caseNumber(test.param); });

} // namespace
