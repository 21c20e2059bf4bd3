// A level snapshot as the game saves it in the middle of a pack level, damaged: a refused
// snapshot leaves the level as its file started it and unmarks the save, an accepted one
// plays on without harm, and the stored file is never destroyed by reading it.
#include "platform/ini.h"
#include "platform/sys/files.h"
#include "platform/utilities.h"
#include "tests/damaged_files.h"
#include "tests/harness/simulation_driver.h"
#include "tests/harness/temp_folder.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/snapshot.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSlot = 1;
constexpr int kLevel = 1; // "level\lv2u.dat"
constexpr int kBlockStride = 70;

class DamagedSnapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_userFolder = folder.path() + "/";
        clock.set(10000);
        sysSetClock(&clock);
        level = packEntry("level\\lv2u.dat");
        startLevel();
        // Half a minute of play puts enemies on the road and numbers into the counters.
        SimulationDriver(clock).run(30000);
        gameSaveSnapshot();
        ASSERT_EQ(g_savedGameFlag, 1);
        ASSERT_TRUE(sysReadFile(snapshotPath(kSlot), saved));
        ASSERT_EQ(saved.size(), kSnapshotBytes);
    }
    void TearDown() override
    {
        sysSetClock(nullptr);
        g_userFolder.clear();
    }

    void startLevel()
    {
        startEmptyLevel();
        g_saveSlot = kSlot;
        g_currentLevel = kLevel;
        g_difficulty = 0;
        randomSeed(1219);
        ASSERT_TRUE(gameLoadLevelData(level.data(), level.size()));
    }

    void expectTheContract(const std::vector<uint8_t>& damaged, const std::string& what)
    {
        ASSERT_TRUE(sysWriteFileReplacing(snapshotPath(kSlot), damaged.data(), damaged.size()));
        ASSERT_TRUE(iniWriteInt(profileSavedLevelKey(kSlot).c_str(), 1));
        startLevel();
        g_savedGameFlag = 1;
        const int32_t startLives = g_lives, startMoney = g_money;
        const std::vector<int32_t> startGrid(std::begin(g_levelGrid), std::end(g_levelGrid));
        gameLoadSnapshot();
        std::vector<uint8_t> after;
        ASSERT_TRUE(sysReadFile(snapshotPath(kSlot), after)) << what << ": the snapshot file is gone";
        ASSERT_EQ(after, damaged) << what << ": reading changed the snapshot file";
        if (g_savedGameFlag == 0) {
            ASSERT_EQ(iniReadInt(profileSavedLevelKey(kSlot).c_str(), -1), 0)
                << what << ": a refused save stays marked";
            ASSERT_EQ(g_lives, startLives) << what;
            ASSERT_EQ(g_money, startMoney) << what;
            ASSERT_EQ(std::vector<int32_t>(std::begin(g_levelGrid), std::end(g_levelGrid)), startGrid) << what;
            return;
        }
        ++accepted;
        // What was accepted must play: the sanitizers watch every table index and every sum.
        SimulationDriver(clock).run(3000);
    }

    TempFolder folder;
    VirtualClock clock;
    std::vector<uint8_t> level;
    std::vector<uint8_t> saved;
    int accepted = 0;
};

TEST_F(DamagedSnapshot, IsRefusedUntouchedOrPlaysOn)
{
    Damage damage(0x5A9);
    for (size_t length : damage.cutLengths(saved.size(), 120))
        expectTheContract(cut(saved, length), "cut to " + std::to_string(length));
    const std::vector<uint32_t> values = {0u,   1u,    2u,    7u,          8u,          9u,          10u,        18u,
                                          19u,  27u,   59u,   60u,         66u,         67u,         69u,        255u,
                                          256u, 1024u, 1025u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu};
    for (int i = 0; i < 500; ++i) {
        std::vector<uint8_t> damaged = saved;
        const size_t entry = damage.below(kSnapshotEntries);
        putLe(damaged, 4 * entry, damage.pick(values), 4);
        expectTheContract(damaged, "entry " + std::to_string(entry));
    }
    for (int i = 0; i < 100; ++i)
        expectTheContract(damage.flipped(saved, 1 + static_cast<int>(damage.below(4))), "flips " + std::to_string(i));
    // One field's block copied over another's: positions become types, targets become levels.
    for (int i = 0; i < 60; ++i) {
        std::vector<uint8_t> damaged = saved;
        const size_t from = damage.below(46), to = damage.below(46);
        std::copy_n(saved.begin() + static_cast<std::ptrdiff_t>(4 * kBlockStride * from), 4 * kBlockStride,
                    damaged.begin() + static_cast<std::ptrdiff_t>(4 * kBlockStride * to));
        expectTheContract(damaged, "block " + std::to_string(from) + " over " + std::to_string(to));
    }
    EXPECT_GT(accepted, 0) << "no damaged snapshot was taken, so none was played";
}

// The save taken in play loads. Counters no game reaches are refused; at their limit they load,
// stop there while the level plays on, and the next save loads again.
TEST_F(DamagedSnapshot, ARealSaveLoadsAndCountersNoGameReachesAreRefused)
{
    expectTheContract(saved, "the save taken in play");
    ASSERT_EQ(g_savedGameFlag, 1) << "a save taken in play was refused";
    EXPECT_GT(g_enemiesSpawned + g_enemiesKilled, 0) << "the save holds no play";
    struct Counter {
        const char* name;
        int entry;
    };
    const Counter counters[] = {{"enemies spawned", 3253},
                                {"gold", 3258},
                                {"points", 3259},
                                {"stars collected", 3262},
                                {"enemies killed", 3263}};
    for (const Counter& c : counters) {
        for (const int64_t value : {int64_t{INT32_MAX}, int64_t{kLevelCounterLimit} + 1}) {
            std::vector<uint8_t> damaged = saved;
            putLe(damaged, 4 * static_cast<size_t>(c.entry), static_cast<uint64_t>(value), 4);
            expectTheContract(damaged, c.name);
            EXPECT_EQ(g_savedGameFlag, 0) << c.name << " " << value;
        }
        std::vector<uint8_t> atLimit = saved;
        putLe(atLimit, 4 * static_cast<size_t>(c.entry), static_cast<uint64_t>(kLevelCounterLimit), 4);
        expectTheContract(atLimit, c.name);
        ASSERT_EQ(g_savedGameFlag, 1) << c.name << " at its limit";
        gameSaveSnapshot();
        EXPECT_TRUE(snapshotReadChecked()) << "the game's own save with " << c.name << " at its limit";
    }
    // The round goes no further than the level's round count: one round past it, the level was
    // finished, and its end must not be credited again by a resume.
    for (const int32_t value : {int32_t{INT32_MAX}, g_roundCount + 1}) {
        std::vector<uint8_t> damaged = saved;
        putLe(damaged, 4 * 3251, static_cast<uint64_t>(value), 4);
        expectTheContract(damaged, "round " + std::to_string(value));
        EXPECT_EQ(g_savedGameFlag, 0) << "round " << value;
    }
}

} // namespace
