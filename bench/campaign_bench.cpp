// Wall time of the scripted player's campaign, one level at a time: a fresh run from the
// prepared profile to the level's end.
#include "tests/e2e/campaign/campaign_player.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr uint32_t kCampaignSeed = 7;
constexpr int kCampaignLevels = 20;

void BM_CampaignLevel(benchmark::State& state)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(KESTRANES_TEST_DATA);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const LevelRecord record = playCampaignLevel(level, kCampaignSeed);
        if (!record.won) state.SkipWithError("the level was lost");
        state.counters["game_s"] = static_cast<double>(record.gameMs) / 1000.0;
    }
    std::filesystem::current_path(before);
}
BENCHMARK(BM_CampaignLevel)->DenseRange(0, kCampaignLevels - 1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
