// Every campaign level played through the game's own simulation by a simple builder: it must be
// won, and the later levels must cost it more than the early ones.
#include "game/build_bar.h"
#include "game/frame_steps.h"
#include "game/main_loop.h"
#include "game/placement.h"
#include "platform/sys/clock.h"
#include "platform/utilities.h"
#include "tests/pack_campaign.h"
#include "tools/pack/level_source.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_tables.h"
#include "world/motion_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFirstUpgrade[8] = {0, 15, 30, 20, 25, 35, 50, 90}; // level 0 to 1, no shop upgrade needed
constexpr int kFrameMs = 16;
constexpr int kRefused = 14 * 9; // where the refused cells start in the builder's notes
constexpr uint32_t kLongestGame = 3 * 3600 * 1000;

struct Outcome {
    bool won = false;
    int livesLost = 0;
    int kestranes = 0;
};

bool buildable(int code)
{
    return code == 0 || code == -4 || code == -6;
}

bool walkedOn(int code)
{
    return code == -1 || code == -3 || code == -4 || code == -6;
}

bool unlocked(int type)
{
    return type <= 3 || g_weaponUnlocked[type - 4] == 1;
}

// How much a Kestrane at (c, r) with `reach` cells adds: every cell enemies walk on counts,
// the less the more Kestranes already watch it; cells of special ground count for flyers.
struct Candidate {
    double score = 0;
    int flyerCells = 0;
    int roadCells = 0;
};

Candidate judge(int c, int r, int reach, const std::vector<int>& watchers)
{
    Candidate candidate;
    for (int x = c - reach; x <= c + reach; ++x)
        for (int y = r - reach; y <= r + reach; ++y) {
            if (x < 0 || x >= 14 || y < 0 || y >= 9 || !walkedOn(g_levelGrid[x * 9 + y])) continue;
            candidate.score += 1.0 / (1 + watchers[x * 9 + y]);
            (g_levelGrid[x * 9 + y] == -4 ? candidate.flyerCells : candidate.roadCells) += 1;
        }
    return candidate;
}

void watch(int c, int r, int reach, std::vector<int>& watchers)
{
    for (int x = std::max(c - reach, 0); x <= std::min(c + reach, 13); ++x)
        for (int y = std::max(r - reach, 0); y <= std::min(r + reach, 8); ++y) ++watchers[x * 9 + y];
}

// Once no cell is left, gold raises Kestranes to their first upgrade, as the unit panel does.
void upgrade()
{
    for (int slot = 0; slot < 60; ++slot) {
        const int type = g_kestraneType[slot];
        if (g_kestraneState[slot] != 1 || g_kestraneLevel[slot] != 0 || g_money < kFirstUpgrade[type]) continue;
        g_money -= kFirstUpgrade[type];
        g_kestraneLevel[slot] = 1;
    }
}

// The share of the coming wave's enemies that cannons can hit.
double cannonShare()
{
    int all = 0, hit = 0;
    for (int p = 0; p < 3; ++p)
        for (int col : {g_waveIndex, g_waveIndex + 39}) {
            const int type = g_waveEnemyType[p][col];
            const int count = type == 0 ? 0 : g_waveEnemyCount[p][col];
            all += count;
            if (type != 4 && type != 5 && type != 15 && type != 17) hit += count;
        }
    return all == 0 ? 1.0 : static_cast<double>(hit) / all;
}

// The builder: between waves it spends its gold where its Kestranes see the most road that
// others do not watch yet: cannons and crossbows (crossbows where flyers pass and when the
// coming wave brings many that cannons cannot hit), storms and
// rockets now and then once the level offers them. It never upgrades and casts no spell.
void build(int& placed, std::vector<int>& watchers)
{
    for (;;) {
        int type = placed % 3 == 2 || cannonShare() < 0.6 ? 1 : 2;
        if (placed % 4 == 3 && unlocked(6)) type = 6;
        if (placed % 6 == 5 && unlocked(7)) type = 7;
        if (g_money < buildBarPrice(type)) type = 1;
        if (g_money < buildBarPrice(type)) return;
        if (placed == 60) return upgrade();
        const int reach = type == 7 ? 4 : 1;
        int best = -1;
        Candidate bestCandidate;
        for (int cell = 0; cell < 14 * 9; ++cell) {
            if (!buildable(g_levelGrid[cell]) || watchers[static_cast<size_t>(kRefused) + cell]) continue;
            const Candidate candidate = judge(cell / 9, cell % 9, reach, watchers);
            if (candidate.score > bestCandidate.score) {
                bestCandidate = candidate;
                best = cell;
            }
        }
        if (best < 0) return upgrade();
        if (type == 2 && bestCandidate.flyerCells > bestCandidate.roadCells) type = 1;
        const int before = g_levelGrid[best];
        g_carryType = type;
        g_cursorCellX = best / 9;
        g_cursorCellY = best % 9;
        g_money -= buildBarPrice(type);
        gamePlacementCheckNow();
        g_carryType = 0;
        if (g_levelGrid[best] == before) { // refused: it would close a route; never try it again
            g_money += buildBarPrice(type);
            watchers[static_cast<size_t>(kRefused) + best] = 1;
            continue;
        }
        watch(best / 9, best % 9, reach, watchers);
        ++placed;
    }
}

Outcome play(const levels::LevelFile& level, int levelIndex, bool casual)
{
    VirtualClock clock;
    sysSetClock(&clock);
    randomSeed(1);
    mainResetGlobals();
    frameStepsReset();
    g_currentLevel = levelIndex;
    g_difficulty = casual ? 1 : 0;
    levelResetSlots(false);
    levelResetWaveState();
    const auto bytes = level.encode();
    EXPECT_TRUE(gameLoadLevelData(bytes.data(), bytes.size()));
    levelResetShots();
    levelResetRoute();
    g_inGame = 1;
    g_levelPhase = 0;
    g_briefingOpen = 0;
    g_tutorialStep = 120;
    g_hintId = 0;
    timedStepsRestamp(0);
    g_lastUpdateTime = 0;
    const int startLives = g_lives;
    Outcome outcome;
    int builtForWave = 0;
    std::vector<int> watchers(2 * kRefused, 0); // watchers per cell, then the refused cells
    for (uint32_t now = 0; now < kLongestGame && g_lives > 0; now += kFrameMs) {
        clock.advance(kFrameMs);
        if (g_nextRoundCountdown > 0 && builtForWave != g_waveIndex) {
            build(outcome.kestranes, watchers);
            builtForWave = g_waveIndex;
        }
        mainRunSimulation(clock.timerMs());
        if (g_round > g_roundCount) {
            outcome.won = true;
            break;
        }
    }
    outcome.livesLost = startLives - std::max(g_lives, 0);
    sysSetClock(nullptr);
    return outcome;
}

void report(int n, const char* mode, const Outcome& o)
{
    std::printf("level file %2d, %s: %s, %2d lives lost, %2d Kestranes\n", n, mode, o.won ? "won " : "lost",
                o.livesLost, o.kestranes);
}

} // namespace

// In casual play the builder, who never buys from the shop, casts no spell and upgrades only
// once, wins every level.
TEST(PackBalance, ASimpleBuilderWinsEveryLevelInCasualPlay)
{
    ASSERT_EQ(packCampaign().size(), static_cast<size_t>(levels::kLevelFiles));
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        const Outcome o = play(packCampaign()[n], levels::levelIndexOfNumber(n), true);
        report(n, "casual", o);
        EXPECT_TRUE(o.won) << "level file " << n;
    }
}

// In normal play it wins the tutorial and the first chapter, and the second chapter costs it
// more lives than the first.
TEST(PackBalance, NormalPlayGrowsHarderOverTheCampaign)
{
    ASSERT_EQ(packCampaign().size(), static_cast<size_t>(levels::kLevelFiles));
    int firstChapterLosses = 0, secondChapterLosses = 0;
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        const Outcome o = play(packCampaign()[n], levels::levelIndexOfNumber(n), false);
        report(n, "normal", o);
        if (n <= 10) {
            EXPECT_TRUE(o.won) << "level file " << n;
        }
        (n <= 10 ? firstChapterLosses : secondChapterLosses) += o.livesLost;
    }
    EXPECT_GT(secondChapterLosses, firstChapterLosses);
}
