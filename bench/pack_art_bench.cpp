#include "tools/pack/art.h"

#include <benchmark/benchmark.h>

namespace {

// Every in-level picture of the pack on plain meadow grids with one straight road from an
// entry on the left to an exit on the right.
void BM_PaintLevelPictures(benchmark::State& state)
{
    std::vector<art::Playfield> levels(21);
    for (art::Playfield& field : levels) {
        for (int c = 0; c < 14; ++c) field.grid[c * 9 + 4] = -1;
        field.grid[4] = field.grid[13 * 9 + 4] = -3;
        field.gates[4] = art::Gate::Entry;
        field.gates[13 * 9 + 4] = art::Gate::Exit;
    }
    for (auto _ : state) {
        std::vector<PackFile> out;
        paintLevelPictures(levels, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PaintLevelPictures)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
