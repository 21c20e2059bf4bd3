// One pass of the level input on a full level: 60 enemies in play and 60 units, the left
// button held on a unit so the panel opens again every frame.
#include <benchmark/benchmark.h>

#include "game/level_input.h"
#include "game/placement.h"
#include "platform/input.h"
#include "tests/harness/simulation_driver.h"
#include "world/game_state.h"
#include "world/level_tables.h"

namespace {

// Units fill columns 0..6 row by row, enemies stand on columns 7..13.
void fullLevel()
{
    startEmptyLevel();
    g_tutorialStep = 120;
    g_money = 500;
    for (int slot = 0; slot < kWorkingSlots; ++slot) {
        gameStandKestrane(slot, 1 + slot % 7, slot / kGridRows, slot % kGridRows);
        g_enemyState[slot] = 1;
        g_enemyType[slot] = 1;
        g_enemyX[slot] = kCellPixels * (7 + slot % 7);
        g_enemyY[slot] = kCellPixels * (slot % kGridRows);
    }
}

void BM_LevelInputPass(benchmark::State& state)
{
    fullLevel();
    // The last unit's cell, (6, 5): found after every other slot.
    g_mouseX = (6 + 1) * kCellPixels + kCellPixels / 2;
    g_mouseY = (5 + 1) * kCellPixels + kCellPixels / 2;
    g_mouseState.buttons[kMouseLeft] = kKeyDown;
    for (auto _ : state) {
        gameLevelInput();
        benchmark::DoNotOptimize(g_infoPanelOpen);
    }
    state.counters["panelOpen"] = g_infoPanelOpen;
    g_mouseState.buttons[kMouseLeft] = 0;
}
BENCHMARK(BM_LevelInputPass)->Unit(benchmark::kMicrosecond);

} // namespace
