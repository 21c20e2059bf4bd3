// The simulation on the busiest level state: 60 enemies walking, 60 units
// firing with every shot in flight, and a placement check.
#include <benchmark/benchmark.h>

#include <iterator>

#include "bench/busiest_level.h"
#include "game/placement.h"
#include "game/targeting.h"
#include "platform/utilities.h"
#include "tests/harness/simulation_driver.h"
#include "world/level_tables.h"

namespace {

void busiestLevel(VirtualClock& clock)
{
    startEmptyLevel();
    busiest::layGrid();
    sysSetClock(&clock);
    randomSeed(1);
    busiest::refillEnemies();
    busiest::placeUnits([](int) { return 0; });
}

// A simulated second in 16 ms frames, every Kestrane reloaded before each frame.
void runFiring(SimulationDriver& driver)
{
    for (int t = 0; t < 1000; t += 16) {
        busiest::reloadEveryUnit();
        driver.frame();
    }
}

void BM_SimulatedSecondOfTheBusiestLevel(benchmark::State& state)
{
    VirtualClock clock(1000);
    busiestLevel(clock);
    SimulationDriver driver(clock);
    runFiring(driver); // every shot and projectile in flight
    runFiring(driver);
    for (auto _ : state) {
        state.PauseTiming();
        busiest::refillEnemies();
        state.ResumeTiming();
        // A placement check on a free cell; with all 60 slots taken it is refused.
        g_carryType = 1;
        g_cursorCellX = 12;
        g_cursorCellY = 8;
        g_placeRequest = 1;
        runFiring(driver);
    }
    state.counters["flights"] = busiest::flightsInAir();
    sysSetClock(nullptr);
}
BENCHMARK(BM_SimulatedSecondOfTheBusiestLevel)->Unit(benchmark::kMicrosecond);

void BM_TargetingStep(benchmark::State& state)
{
    VirtualClock clock(1000);
    busiestLevel(clock);
    for (auto _ : state) gameTargetingStep();
    sysSetClock(nullptr);
}
BENCHMARK(BM_TargetingStep)->Unit(benchmark::kMicrosecond);

} // namespace
