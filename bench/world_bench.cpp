// Speed of the game world's hot paths: path search, the placement check's searches and the
// particle update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/level_routes.h"
#include "platform/gob.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_tables.h"
#include "world/particle_effects.h"
#include "world/path_search.h"
#include "world/unit_types.h"

namespace {

// A serpentine: every odd column is a wall with one gap, alternately at the
// bottom and the top, so a route must sweep the whole grid and the greedy
// estimate keeps pulling the search into dead ends beside the walls.
void buildSerpentine()
{
    for (int c = 0; c < kGridColumns; ++c) {
        for (int r = 0; r < kGridRows; ++r) {
            const bool wall = c % 2 == 1 && r != ((c / 2) % 2 == 0 ? kGridRows - 1 : 0);
            g_levelGrid[gridIndex(c, r)] = wall ? kCellFree : kCellPath;
        }
    }
}

void BM_PathSearchWorstGrid(benchmark::State& state)
{
    buildSerpentine();
    g_pathMoverType = 0;
    for (auto _ : state) {
        g_pathFound = 0;
        benchmark::DoNotOptimize(gameFindPath(0, 0, 13, 8));
    }
    state.counters["cells"] = g_pathLength;
}
BENCHMARK(BM_PathSearchWorstGrid);

// An open grid whose goal is closed: the search expands every other cell before it fails,
// with the longest open and closed lists to scan.
void BM_PathSearchNoRoute(benchmark::State& state)
{
    std::fill(std::begin(g_levelGrid), std::end(g_levelGrid), kCellPath);
    g_levelGrid[gridIndex(13, 8)] = kCellFree;
    g_pathMoverType = 0;
    for (auto _ : state) {
        g_pathFound = 0;
        benchmark::DoNotOptimize(gameFindPath(0, 0, 13, 8));
    }
}
BENCHMARK(BM_PathSearchNoRoute);

// The searches of one placement check, as the check makes them: every entry point in use to
// every exit, all searched even after a refusal.
void placementCheckSearches()
{
    g_pathMoverType = kEnemyNone;
    const int entries = std::clamp(static_cast<int>(g_entryCount), 1, 3);
    for (int exit = 0; exit < (secondExitPresent() ? 2 : 1); ++exit)
        for (int entry = 0; entry < entries; ++entry)
            benchmark::DoNotOptimize(searchRouteToExit(g_spawnCells[entry].x, g_spawnCells[entry].y, exit, kEnemyNone));
}

// Three entry points to two exits on the serpentine.
void BM_PlacementCheckSearches(benchmark::State& state)
{
    buildSerpentine();
    g_entryCount = 3;
    g_spawnCells[0] = GridCell{0, 0};
    g_spawnCells[1] = GridCell{0, 4};
    g_spawnCells[2] = GridCell{0, 8};
    g_exitCells[0] = GridCell{13, 8};
    g_exitCells[1] = GridCell{12, 4};
    for (auto _ : state) placementCheckSearches();
}
BENCHMARK(BM_PlacementCheckSearches);

// On each level of the content pack, by level index (-1 the tutorial), as loaded by the game.
void BM_PlacementCheckPackLevel(benchmark::State& state)
{
    GobArchive* archive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
    std::swap(archive, g_gobArchive);
    mainResetGlobals();
    if (!gameLoadLevel(static_cast<int>(state.range(0)))) state.SkipWithError("the level did not load");
    for (auto _ : state) placementCheckSearches();
    state.counters["searches"] = std::clamp(static_cast<int>(g_entryCount), 1, 3) * (secondExitPresent() ? 2 : 1);
    std::swap(archive, g_gobArchive);
    gobClose(archive);
}
BENCHMARK(BM_PlacementCheckPackLevel)->DenseRange(-1, 19);

// Tops the system up to its 5000 particles with the game's two effects: green wind
// streams (some of whose streaks emit bubbles) and hit bursts.
void fillWithEffects(GameParticleSystem& system)
{
    const Vec2 at(512, 384);
    while (system.hasRoom()) {
        system.spawnWind(&at, 600.0, randomInt(0, 360), 8.0, 4, 0.5, 0.5, 0.2);
        system.spawnHitBurst(&at, 5, 500);
        system.update(0.02);
    }
}

void BM_ParticleUpdateFullSystem(benchmark::State& state)
{
    randomSeed(7);
    GameParticleSystem system;
    for (auto _ : state) {
        if (system.particles.size() < 4900) {
            state.PauseTiming();
            fillWithEffects(system);
            state.ResumeTiming();
        }
        system.update(0.001);
    }
    state.counters["particles"] = static_cast<double>(system.particles.size());
}
BENCHMARK(BM_ParticleUpdateFullSystem);

} // namespace
