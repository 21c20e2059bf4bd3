// Start-up of the whole game from the content pack through its first main-loop pass, and the
// shutdown: headless, with the scripted window and input, the recording renderer and audio
// and the virtual clock. The intro video is off (its length is the video's own); the
// publisher picture shows its four seconds in virtual time.
#include "bench/headless_game.h"
#include "game/main_loop.h"
#include "game/shutdown.h"
#include "game/startup.h"

#include <benchmark/benchmark.h>

namespace {

void startUpToFirstFrame(benchmark::State& state)
{
    if (!mainStartUp() || !mainLoopPass()) state.SkipWithError("start-up failed");
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    PackBenchGame game;
    for (auto _ : state) {
        startUpToFirstFrame(state);
        state.PauseTiming();
        mainShutdown();
        game.renew();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Shutdown(benchmark::State& state)
{
    PackBenchGame game;
    for (auto _ : state) {
        state.PauseTiming();
        game.renew();
        startUpToFirstFrame(state);
        state.ResumeTiming();
        mainShutdown();
    }
}
BENCHMARK(BM_Shutdown)->Unit(benchmark::kMillisecond);

} // namespace
