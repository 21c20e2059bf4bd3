// The simulation on the busiest level state: 60 enemies walking, 60 units
// firing with their shots in flight, and a placement check.
#include <benchmark/benchmark.h>

#include <iterator>

#include "game/placement.h"
#include "game/targeting.h"
#include "platform/utilities.h"
#include "tests/harness/simulation_driver.h"
#include "world/level_tables.h"

namespace {

// Three ways along rows 1, 4 and 7 from column 0 to the exits in column 13.
void busiestLevel(VirtualClock& clock)
{
    startEmptyLevel();
    g_lives = 1000000;
    g_entryCount = 3;
    const int rows[3] = {1, 4, 7};
    for (int p = 0; p < kEntryPoints; ++p) {
        for (int c = 0; c < kGridColumns; ++c) g_levelGrid[gridIndex(c, rows[p])] = kCellPath;
        g_levelGrid[gridIndex(0, rows[p])] = kCellEndpoint;
        g_spawnCells[p] = GridCell{0, rows[p]};
    }
    for (int r = 1; r <= 7; ++r) g_levelGrid[gridIndex(13, r)] = kCellPath;
    g_exitCells[0] = GridCell{13, 4};
    g_exitCells[1] = GridCell{13, 7};
    g_levelGrid[gridIndex(13, 4)] = kCellEndpoint;
    g_levelGrid[gridIndex(13, 7)] = kCellEndpoint;
    sysSetClock(&clock);
    randomSeed(1);
}

// Every enemy slot walking again from its start cell, full of hit points.
void refillEnemies()
{
    const int rows[3] = {1, 4, 7};
    for (int i = 0; i < kWorkingSlots; ++i) {
        if (g_enemyState[i] == 1) continue;
        g_enemyState[i] = 1;
        g_enemyType[i] = 1 + i % 3;
        g_enemyX[i] = kCellPixels * (i % 13);
        g_enemyY[i] = kCellPixels * rows[i % 3];
        g_enemyHp[i] = 1000000;
        g_enemySpeed[i] = 6;
        g_enemyWalkDir[i] = 0;
        g_enemyStepLeft[i] = 0;
        g_enemyNeedsPath[i] = 1;
    }
}

// Units stood by the game's placement on the first 60 free cells, column by column, one of
// each type in turn, reloaded.
void placeUnits()
{
    int slot = 0;
    for (int c = 0; c < kGridColumns && slot < kWorkingSlots; ++c)
        for (int r = 0; r < kGridRows && slot < kWorkingSlots; ++r) {
            if (g_levelGrid[gridIndex(c, r)] != kCellFree) continue;
            gameStandKestrane(slot, 1 + slot % 7, c, r);
            g_kestraneReload[slot] = 0;
            ++slot;
        }
}

// Flights under way: unit shots and star flyers, and volley projectiles.
int flightsInAir()
{
    int n = 0;
    for (int s = 0; s <= 60; ++s) n += g_shotActive[s] == 1;
    for (int key = 0; key < kBombKeyLimit; ++key) n += g_bombActive[key] == 1;
    return n;
}

void BM_SimulatedSecondOfTheBusiestLevel(benchmark::State& state)
{
    VirtualClock clock(1000);
    busiestLevel(clock);
    refillEnemies();
    placeUnits();
    SimulationDriver driver(clock);
    driver.run(2000); // every shot and projectile in flight
    for (auto _ : state) {
        state.PauseTiming();
        refillEnemies();
        state.ResumeTiming();
        // A placement check on a free cell; with all 60 slots taken it is refused.
        g_carryType = 1;
        g_cursorCellX = 12;
        g_cursorCellY = 8;
        g_placeRequest = 1;
        driver.run(1000);
    }
    state.counters["flights"] = flightsInAir();
    sysSetClock(nullptr);
}
BENCHMARK(BM_SimulatedSecondOfTheBusiestLevel)->Unit(benchmark::kMicrosecond);

void BM_TargetingStep(benchmark::State& state)
{
    VirtualClock clock(1000);
    busiestLevel(clock);
    refillEnemies();
    placeUnits();
    for (auto _ : state) gameTargetingStep();
    sysSetClock(nullptr);
}
BENCHMARK(BM_TargetingStep)->Unit(benchmark::kMicrosecond);

} // namespace
