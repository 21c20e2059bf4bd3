// Main-loop passes after a full start-up on the content pack: input, particles, drawing
// through the recording renderer, the timed steps and the simulation. The frame cap's sleep
// is on the virtual clock, so it costs nothing here.
#include "bench/busiest_level.h"
#include "bench/headless_game.h"
#include "game/main_loop.h"
#include "game/startup.h"
#include "platform/graphics_device.h"
#include "platform/sys/screenshot.h"
#include "platform/texture_slots.h"
#include "world/level_start.h"
#include "world/particle_effects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>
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

// The busiest level state on the first level's pictures, Kestranes of every upgrade level
// (drawn at their scales), 60 enemies with their health bars, and two seconds of firing that
// fill the air with shots and the particles of their effects. False when the game did not start.
bool startBusiestLevel()
{
    if (!mainStartUp()) return false;
    g_inGame = 1;
    g_currentLevel = 0;
    gameStartLevel(0, kStartChosen);
    busiest::layGrid();
    busiest::refillEnemies();
    busiest::placeUnits([](int slot) { return slot % kKestraneLevels; });
    g_levelPhase = kLevelRunning;
    g_briefingOpen = 0;
    for (int pass = 0; pass < 125; ++pass) {
        busiest::reloadEveryUnit();
        mainLoopPass();
    }
    return true;
}

// One main-loop pass of the busiest level, every enemy walking and every unit firing again.
void busiestPass()
{
    busiest::refillEnemies();
    busiest::reloadEveryUnit();
    mainLoopPass();
}

// The busiest level frame as the game runs it: every shot in flight and the particles of the
// wind streams and hit bursts. Each pass is timed on its own; the counters give the median and
// the 90th percentile.
void BM_BusiestLevelFramePass(benchmark::State& state)
{
    PackBenchGame game;
    if (!startBusiestLevel()) {
        state.SkipWithError("start-up failed");
        return;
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

// The same busiest frame drawn through SDL's software renderer, as on a machine without a GPU:
// each pass runs the game as above, then the frame it drew is drawn again, call by call, onto a
// software canvas holding the same pictures. Only the software drawing is timed.
void BM_BusiestLevelFrameSoftware(benchmark::State& state)
{
    PackBenchGame game;
    if (!startBusiestLevel()) {
        state.SkipWithError("start-up failed");
        return;
    }
    const RecordingRenderer* recorder = dynamic_cast<const RecordingRenderer*>(mainDevice());
    SoftwareCanvas canvas(1024, 768);
    if (!recorder || !canvas.valid()) {
        state.SkipWithError("no recording device or software canvas");
        return;
    }
    Renderer& software = canvas.renderer();
    std::unordered_map<const RecordedImage*, std::unique_ptr<RenderTexture>> uploaded;
    std::vector<double> millis;
    double draws = 0.0;
    for (auto _ : state) {
        busiestPass();
        const RecordedFrame& frame = recorder->presented();
        for (const DrawCall& call : frame.draws) {
            auto& texture = uploaded[call.image.get()];
            if (!texture)
                texture = software.createTexture(call.image->width, call.image->height, call.image->argb.data());
        }
        const auto start = std::chrono::steady_clock::now();
        software.beginFrame();
        software.clear(frame.clearColour);
        for (const DrawCall& call : frame.draws)
            software.drawQuad(*uploaded[call.image.get()], call.source, call.transform, call.colour);
        software.present();
        canvas.flush();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        millis.push_back(took.count() * 1e3);
        draws += static_cast<double>(frame.draws.size());
    }
    state.counters["median_ms"] = quantile(millis, 0.5);
    state.counters["p90_ms"] = quantile(millis, 0.9);
    state.counters["draws"] = draws / static_cast<double>(millis.size());
}
BENCHMARK(BM_BusiestLevelFrameSoftware)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
