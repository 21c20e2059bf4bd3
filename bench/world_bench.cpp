// Speed of the game world's hot paths: path search and the particle update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include "platform/utilities.h"
#include "world/level_tables.h"
#include "world/particle_effects.h"
#include "world/path_search.h"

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

// The searches of one placement check: three entry points to two exits.
void BM_PlacementCheckSearches(benchmark::State& state)
{
    buildSerpentine();
    g_pathMoverType = 0;
    const GridCell entries[] = {{0, 0}, {0, 4}, {0, 8}};
    const GridCell exits[] = {{13, 8}, {12, 4}};
    for (auto _ : state) {
        g_pathFound = 0;
        for (const GridCell& e : entries) {
            for (const GridCell& x : exits) {
                benchmark::DoNotOptimize(gameFindPath(e.x, e.y, x.x, x.y));
            }
        }
    }
}
BENCHMARK(BM_PlacementCheckSearches);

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
