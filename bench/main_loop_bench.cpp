// Main-loop passes after a full start-up on the content pack: input, particles, drawing
// through the recording renderer, the timed steps and the simulation. The frame cap's sleep
// is on the virtual clock, so it costs nothing here.
#include "bench/busiest_level.h"
#include "bench/headless_game.h"
#include "game/main_loop.h"
#include "game/startup.h"
#include "platform/texture_slots.h"
#include "world/level_start.h"
#include "world/particle_effects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void BM_IdleMenuFrame(benchmark::State& state)
{
    PackBenchGame game;
    if (!mainStartUp()) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) mainRunFrame();
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

// The share `q` of the samples that lie at or below the value returned.
double quantile(std::vector<double> samples, double q)
{
    if (samples.empty()) return 0.0;
    const auto at = samples.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

// The busiest level frame as the game runs it: the busiest level state on the first level's
// pictures, Kestranes of every upgrade level (drawn at their scales), 60 enemies with their
// health bars, every shot in flight and the particles of the wind streams and hit bursts.
// Each pass is timed on its own; the counters give the median and the 90th percentile.
void BM_BusiestLevelFramePass(benchmark::State& state)
{
    PackBenchGame game;
    if (!mainStartUp()) {
        state.SkipWithError("start-up failed");
        return;
    }
    g_inGame = 1;
    g_currentLevel = 0;
    gameStartLevel(0, kStartChosen);
    busiest::layGrid();
    busiest::refillEnemies();
    busiest::placeUnits([](int slot) { return slot % kKestraneLevels; });
    g_levelPhase = kLevelRunning;
    g_briefingOpen = 0;
    // Two seconds of firing fill the air with shots and the particles of their effects.
    for (int pass = 0; pass < 125; ++pass) {
        busiest::reloadEveryUnit();
        mainLoopPass();
    }
    std::vector<double> micros;
    double flights = 0.0;
    double particles = 0.0;
    for (auto _ : state) {
        busiest::refillEnemies();
        busiest::reloadEveryUnit();
        const auto start = std::chrono::steady_clock::now();
        mainLoopPass();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        flights += busiest::flightsInAir();
        particles += g_particleSystem ? static_cast<double>(g_particleSystem->particles.size()) : 0.0;
    }
    if (g_levelPhase != kLevelRunning) state.SkipWithError("the level stopped running");
    const double passes = static_cast<double>(micros.size());
    state.counters["median_us"] = quantile(micros, 0.5);
    state.counters["p90_us"] = quantile(micros, 0.9);
    state.counters["flights"] = flights / passes;
    state.counters["particles"] = particles / passes;
}
BENCHMARK(BM_BusiestLevelFramePass)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
