// The busiest level frame as the game draws it, through the recording renderer after a full
// start-up on the content pack: 60 Kestranes, 60 enemies and their shots under every panel the
// level screen can show at once (info panel, level map, HUD with the countdown, spawn arrows and
// a wave warning, build bar and tooltip, halted picture, pause menu, the cursor with a carried
// Kestrane, its marker and the refusal mark).
#include "bench/headless_game.h"
#include "draw/frame.h"
#include "game/placement.h"
#include "game/unit_panel.h"
#include "game/startup.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/run_flags.h"
#include "platform/sys/renderer_recording.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/profiles.h"

#include <benchmark/benchmark.h>

namespace {

void fillLevel()
{
    gameStartLevel(4, kStartChosen);
    g_inGame = 1;
    g_briefingOpen = 0;
    for (int slot = 0; slot < kWorkingSlots; ++slot) {
        g_kestraneState[slot] = 1;
        g_kestraneType[slot] = 1 + slot % 7;
        g_kestraneLevel[slot] = slot % 4;
        g_kestraneX[slot] = kCellPixels * (slot % kGridColumns);
        g_kestraneY[slot] = kCellPixels * (slot / kGridColumns * 2 % kGridRows);
        g_enemyState[slot] = 1;
        g_enemyType[slot] = 1 + slot % kEnemyTypes;
        g_enemyX[slot] = 15 * slot;
        g_enemyY[slot] = 67 * slot % 560;
        g_enemyHp[slot] = 80;
        g_enemyFlash[slot] = 255;
        g_shotActive[slot] = 1;
        g_shotKind[slot] = 1;
        g_shotPaths[slot].source = {628, 35, 680, 45};
        g_shotPaths[slot].scaling = {1.0f, 1.0f};
        g_shotPaths[slot].position = {static_cast<float>(66 + slot * 15), static_cast<float>(66 + slot * 9)};
        g_shotPaths[slot].progress = 0.5;
    }
}

void openEveryPanel()
{
    g_selectedKestrane = 8;
    g_selectedKestraneType = g_kestraneType[8];
    g_infoPanelOpen = 1;
    g_infoPanelX = 66 * 5;
    g_infoPanelY = 66 * 4;
    g_levelMapOpen = 1;
    g_currentProfile = 1;
    g_profileLevelStatus[0].fill(3);
    g_nextRoundCountdown = 3;
    g_waveIndex = 0;
    for (int entry = 0; entry < kEntryPoints; ++entry) {
        g_waveEnemyType[entry][0] = entry == 0 ? 5 : 14;
        g_spawnCells[entry] = {entry == 2 ? 13 : 0, 2 * entry};
    }
    g_hoveredWeapon = 3;
    g_levelPhase = 1;
    g_pauseMenuOpen = 1;
    g_useSystemCursor = 0;
    g_buildButtonState[6] = 2;
    g_cellPlaceable = 0;
    g_cursorCellX = 6;
    g_cursorCellY = 4;
    g_altCursor = 1;
    g_mouseX = 480;
    g_mouseY = 340;
}

void BusiestLevelFrameWithEveryPanelOpen(benchmark::State& state)
{
    PackBenchGame game;
    if (!mainStartUp()) {
        state.SkipWithError("start-up failed");
        return;
    }
    fillLevel();
    openEveryPanel();
    auto* recorder = dynamic_cast<RecordingRenderer*>(mainDevice());
    if (!recorder) {
        state.SkipWithError("no recording renderer");
        return;
    }
    for (auto _ : state) {
        drawFrame();
        benchmark::DoNotOptimize(recorder->presented().draws.data());
    }
    state.counters["draws"] = static_cast<double>(recorder->presented().draws.size());
}
BENCHMARK(BusiestLevelFrameWithEveryPanelOpen)->Unit(benchmark::kMicrosecond);

} // namespace
