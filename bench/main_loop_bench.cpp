// One idle frame of the main menu after a full start-up on the content pack: input, drawing
// through the recording renderer, the timed steps. The frame cap's sleep is on the virtual
// clock, so it costs nothing here.
#include "bench/headless_game.h"
#include "game/main_loop.h"
#include "game/startup.h"

#include <benchmark/benchmark.h>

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

} // namespace
