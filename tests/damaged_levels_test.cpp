// Level files of the content pack, damaged: the level reader refuses them and leaves the level
// tables as they were, or loads a level whose every wave, start value and marker is playable.
#include "platform/sys/clock.h"
#include "platform/utilities.h"
#include "tests/damaged_files.h"
#include "tests/harness/simulation_driver.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_layout.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

bool isWaveType(int32_t type)
{
    return (type >= 0 && type <= kEnemyTypes) || type == kRandomHighType || type == kRandomLowType;
}

bool isEndpoint(const GridCell& cell)
{
    return cell.x >= 0 && cell.x < kGridColumns && cell.y >= 0 && cell.y < kGridRows &&
           g_levelGrid[gridIndex(cell.x, cell.y)] == kCellEndpoint;
}

// The tables a load writes, to see that a refused file leaves them alone.
struct LevelTables {
    std::vector<int32_t> values;

    static LevelTables current()
    {
        LevelTables t;
        const auto add = [&t](const int32_t* first, size_t count) {
            t.values.insert(t.values.end(), first, first + count);
        };
        add(g_levelGrid, kGridCells);
        add(&g_waveEnemyType[0][0], kEntryPoints * kWaveColumns);
        add(&g_waveEnemyCount[0][0], kEntryPoints * kWaveColumns);
        add(&g_waveSpeed[0][0], kEntryPoints * kWaveColumns);
        add(&g_waveSpawnGap[0][0], kEntryPoints * kWaveColumns);
        for (int32_t v : {g_round, g_roundCount, g_lives, g_money, g_entryCount}) t.values.push_back(v);
        return t;
    }
    bool operator==(const LevelTables&) const = default;
};

// What a loaded level must hold for the simulation to play it.
void expectPlayableLevel(const std::string& what)
{
    ASSERT_GE(g_round, 0) << what;
    ASSERT_LE(g_roundCount - g_round + 1, kMaxWavesPerLevel) << what;
    // Only the waves the level plays are ever read.
    const int waves = std::max(1, g_roundCount - g_round + 1);
    for (int p = 0; p < kEntryPoints; ++p) {
        for (int c = kFirstWaveColumn; c <= kLastWaveColumn; ++c) {
            if (c > waves && (c <= kSecondGroupOffset || c - kSecondGroupOffset > waves)) continue;
            const int32_t type = g_waveEnemyType[p][c];
            ASSERT_TRUE(isWaveType(type)) << what << ": type " << type << " at " << p << "," << c;
            if (type == 0) continue;
            ASSERT_GE(g_waveEnemyCount[p][c], 0) << what;
            ASSERT_GE(g_waveSpawnGap[p][c], 0) << what;
            ASSERT_GE(g_waveHpScale[p][c], 0) << what;
            ASSERT_LE(g_waveHpScale[p][c], kMaxHpScale) << what;
            if (g_waveEnemyCount[p][c] > 0) {
                ASSERT_GE(g_waveSpeed[p][c], 1) << what;
                ASSERT_LE(g_waveSpeed[p][c], kMaxEnemySpeed) << what;
            }
        }
    }
    ASSERT_TRUE(isEndpoint(g_spawnCells[0])) << what << ": entry A";
    ASSERT_TRUE(isEndpoint(g_exitCells[0])) << what << ": exit D";
    ASSERT_GE(g_entryCount, 1) << what;
    ASSERT_LE(g_entryCount, kEntryPoints) << what;
}

// Loads the mutant under one of the difficulties and level numbers (the casual cut differs)
// and checks the contract either way.
void expectRefusedOrPlayable(const std::vector<uint8_t>& bytes, int variant, const std::string& what)
{
    mainResetGlobals();
    g_difficulty = variant % 2;
    g_currentLevel = variant / 2 % 3;
    const LevelTables before = LevelTables::current();
    if (gameLoadLevelData(bytes.data(), bytes.size())) {
        expectPlayableLevel(what);
    } else {
        ASSERT_TRUE(LevelTables::current() == before) << what << ": a refused file changed the tables";
    }
}

// Byte values that lie just inside and just outside the ranges of the level's fields.
const std::vector<uint8_t> kEdgeBytes = {0x00, 0x01, 0x3F, 0x40, 0x41, 0x52, 0x53, 0x59, 0x5A,
                                         0x5B, 0x5C, 0x7F, 0x80, 0x82, 0x83, 0xC0, 0xFF};

class DamagedLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedLevels, AreRefusedUntouchedOrLoadPlayable)
{
    const std::vector<uint8_t> level = packEntry(GetParam());
    ASSERT_EQ(level.size(), kLevelFileBytes);
    mainResetGlobals();
    ASSERT_TRUE(gameLoadLevelData(level.data(), level.size())) << "the pack's own level loads";
    Damage damage(std::hash<std::string>{}(GetParam()));
    int variant = 0;
    for (size_t length = 0; length <= level.size(); ++length)
        expectRefusedOrPlayable(cut(level, length), variant++, "cut to " + std::to_string(length));
    for (size_t at = 0; at < level.size(); ++at) {
        std::vector<uint8_t> mutant = level;
        mutant[at] = damage.pick(kEdgeBytes);
        expectRefusedOrPlayable(mutant, variant++, "byte " + std::to_string(at));
    }
    for (int i = 0; i < 600; ++i)
        expectRefusedOrPlayable(damage.flipped(level, 2 + static_cast<int>(damage.below(6))), variant++,
                                "flips " + std::to_string(i));
    // A row copied over another: counts become types, speeds become gaps, the grid a wave row.
    for (int from = 0; from < kLevelFileRows; ++from) {
        for (int to = 0; to < kLevelFileRows; ++to) {
            if (from == to) continue;
            std::vector<uint8_t> mutant = level;
            std::memcpy(&mutant[levelFileByte(to, 0)], &level[levelFileByte(from, 0)], kLevelFileRowBytes);
            expectRefusedOrPlayable(mutant, variant++, "row " + std::to_string(from) + " over " + std::to_string(to));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PackEntry, DamagedLevels,
                         ::testing::Values("level\\lv0u.dat", "level\\lv1u.dat", "level\\lv2u.dat", "level\\lv11u.dat",
                                           "level\\lv20u.dat"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param).substr(6, std::strlen(param.param) - 10);
                         });

// A damaged level that loads is played for a while: the sanitizers watch every index the
// level's values reach through the waves, the walking and the rewards.
TEST(DamagedLevelPlay, ADamagedLevelThatLoadsPlaysWithoutHarm)
{
    const std::vector<uint8_t> level = packEntry("level\\lv2u.dat");
    ASSERT_EQ(level.size(), kLevelFileBytes);
    VirtualClock clock;
    clock.set(10000);
    sysSetClock(&clock);
    Damage damage(0x91A7);
    int played = 0;
    for (int i = 0; i < 400 && played < 100; ++i) {
        // Damage anywhere; whatever still loads is played.
        const std::vector<uint8_t> mutant = damage.flipped(level, 1 + static_cast<int>(damage.below(4)));
        startEmptyLevel();
        g_currentLevel = 1;
        if (!gameLoadLevelData(mutant.data(), mutant.size())) continue;
        ++played;
        g_gameSpeed = 3;
        randomSeed(static_cast<uint32_t>(i));
        SimulationDriver(clock).run(20000);
    }
    sysSetClock(nullptr);
    EXPECT_GT(played, 0);
}

} // namespace
