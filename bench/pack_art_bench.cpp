#include "tools/pack/art.h"

#include <benchmark/benchmark.h>

namespace {

// Every in-level picture of the pack on plain meadow grids with one straight road.
void BM_PaintLevelPictures(benchmark::State& state)
{
    std::vector<art::LevelGrid> levels(21);
    for (art::LevelGrid& grid : levels)
        for (int c = 0; c < 14; ++c) grid[c * 9 + 4] = -1;
    for (auto _ : state) {
        std::vector<PackFile> out;
        paintLevelPictures(levels, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PaintLevelPictures)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
