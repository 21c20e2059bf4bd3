#include "world/snapshot.h"

#include "platform/ini.h"
#include "platform/sys/files.h"
#include "tests/harness/temp_folder.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kSlots = 69;

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_userFolder = dir.path() + "\\Tesk Kestranes ENG\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
        mainResetGlobals();
        g_saveSlot = 1;
        g_currentLevel = 6;
        g_savedGameFlag = 0;
    }
    void TearDown() override { g_userFolder.clear(); }

    std::vector<uint8_t> fileBytes(int p) const
    {
        std::vector<uint8_t> bytes;
        sysReadFile(snapshotPath(p), bytes);
        return bytes;
    }
    void writeFile(int p, const std::vector<uint8_t>& bytes) const
    {
        ASSERT_TRUE(sysWriteFileReplacing(snapshotPath(p), bytes.data(), bytes.size()));
    }

    TempFolder dir;
};

// A level in progress with a different valid value in every stored field of slots 0..59.
void fillLevel()
{
    for (int s = 0; s < kWorkingSlots; ++s) {
        g_kestraneAttacking[s] = s % 2;
        g_kestraneType[s] = 1 + s % 7;
        g_walkPathX[s] = s % 14;
        g_walkPathY[s] = s % 9;
        g_shotLevel[s] = s % 4;
        g_enemyDotTicks[s] = s + 3;
        g_kestraneState[s] = (s + 1) % 2;
        g_kestraneTarget[s] = 59 - s;
        g_kestraneX[s] = 66 * (s % 14);
        g_kestraneY[s] = 66 * (s % 9);
        g_shotKind[s] = s % 8;
        g_kestraneMeleeTarget[s] = s % 3 == 0 ? s : -1;
        g_shotHitState[s] = s % 3 == 0 ? -1 : s % 3;
        g_shotEnemyX[s] = 1000 + s;
        g_shotEnemyY[s] = 2000 + s;
        g_shotTarget[s] = s / 2;
        g_shotFlightTargetY[s] = 3000 + s;
        g_shotFlightTargetX[s] = 4000 + s;
        g_kestraneLevel[s] = (s + 1) % 4;
        g_enemyFrame[s] = s % 10;
        g_enemyX[s] = 11 * s;
        g_enemyY[s] = 7 * s;
        g_enemyWalkDir[s] = s % 5;
        g_enemyNeedsPath[s] = s % 2;
        g_enemyState[s] = s % 4;
        g_enemySheetRow[s] = 102 * (s % 4);
        g_enemyType[s] = s % 19;
        g_enemySpeed[s] = 1 + s;
        g_enemyHp[s] = 100 * s - 50;
        g_enemyStepLeft[s] = s;
        g_enemySlowTimer[s] = 2 * s;
        g_enemyFlash[s] = 4 * s;
        g_kestraneReload[s] = s;
        g_enemyHpScale[s] = s % 27;
        for (int32_t* flag : {g_enemyChildFlag18, g_enemyFormFlag8, g_enemyFormFlag10, g_enemyChildFlag2,
                              g_enemyFormFlag16, g_enemyChildFlag16, g_enemyFormFlag18}) {
            flag[s] = (s / 3) % 2;
        }
    }
    int v = 1;
    for (int32_t* value : {&g_waveIndex, &g_round, &g_nextRoundCountdown, &g_enemiesSpawned, &g_spawnArrowFade,
                           &g_spawnCountdown, &g_money, &g_points, &g_lives, &g_startLives, &g_starsCollected,
                           &g_enemiesKilled, &g_tutorialStep, &g_hintId}) {
        *value = v++;
    }
    g_waveHalf = 1;
    g_difficulty = 0;
    for (int i = 0; i < kGridCells; ++i) {
        g_levelGrid[i] = -(i % 7);
        g_cellKestraneType[i] = i % 8 - 1;
    }
}

TEST_F(Snapshot, ResumeGivesBackEveryStoredField)
{
    fillLevel();
    g_profileProgress[0][19] = 2;
    gameSaveSnapshot();
    ASSERT_EQ(g_savedGameFlag, 1);
    EXPECT_EQ(iniReadInt("OLD", 0), 1);
    EXPECT_EQ(iniReadInt("SLVPR1", 0), 6);
    EXPECT_EQ(iniReadInt("shop1_19", 0), 2);
    const std::vector<int32_t> unitTypes(g_kestraneType, g_kestraneType + kSlots);
    const std::vector<int32_t> hp(g_enemyHp, g_enemyHp + kSlots);
    const std::vector<int32_t> grid(g_levelGrid, g_levelGrid + kGridCells);
    const std::vector<int32_t> flag18(g_enemyFormFlag18, g_enemyFormFlag18 + kSlots);
    const int32_t money = g_money;
    const int32_t hintId = g_hintId;

    mainResetGlobals();
    g_saveSlot = 1;
    g_levelPhase = 1;
    g_profileProgress[0][19] = 0;
    g_savedGameFlag = 1;
    gameLoadSnapshot();
    EXPECT_EQ(g_levelPhase, 0);
    EXPECT_EQ(std::vector<int32_t>(g_kestraneType, g_kestraneType + kSlots), unitTypes);
    EXPECT_EQ(std::vector<int32_t>(g_enemyHp, g_enemyHp + kSlots), hp);
    EXPECT_EQ(std::vector<int32_t>(g_levelGrid, g_levelGrid + kGridCells), grid);
    EXPECT_EQ(g_money, money);
    EXPECT_EQ(g_hintId, hintId);
    EXPECT_EQ(g_waveHalf, 1);
    EXPECT_EQ(g_difficulty, 0);
    EXPECT_EQ(g_profileProgress[0][19], 2);
    EXPECT_EQ(g_savedGameFlag, 1);
    // The type-18 form flag is stored for slots 0..29, 48 and 49 only.
    for (int s : {0, 29, 48, 49}) {
        EXPECT_EQ(g_enemyFormFlag18[s], flag18[s]) << s;
    }
    for (int s : {30, 35, 47, 50, 59}) {
        EXPECT_EQ(g_enemyFormFlag18[s], 0) << s;
    }
}

TEST_F(Snapshot, FileIsTheLayoutByteForByte)
{
    // Every stored field 0, then one value per region of the layout.
    for (int s = 0; s < kSlotCapacity; ++s) {
        g_enemyFlash[s] = g_enemyX[s] = 0;
        g_kestraneReload[s] = g_kestraneMeleeTarget[s] = g_kestraneTarget[s] = 0;
        g_shotTarget[s] = g_shotEnemyX[s] = g_shotEnemyY[s] = 0;
        g_shotFlightTargetX[s] = g_shotFlightTargetY[s] = g_shotHitState[s] = g_enemyStepLeft[s] = 0;
    }
    std::fill(std::begin(g_cellKestraneType), std::end(g_cellKestraneType), 0);
    std::fill(std::begin(g_walkPathX), std::end(g_walkPathX), 0);
    std::fill(std::begin(g_walkPathY), std::end(g_walkPathY), 0);
    g_waveIndex = 0;
    g_nextRoundCountdown = 0;
    g_difficulty = 0;
    g_kestraneType[5] = 3;
    g_enemyHp[68] = -2;
    g_enemyFormFlag18[48] = 1;
    g_enemyFormFlag18[40] = 1;  // not stored
    g_money = 0x01020304;
    g_hintId = 13;
    g_levelGrid[gridIndex(2, 3)] = -16;
    g_cellKestraneType[gridIndex(13, 8)] = 7;
    gameSaveSnapshot();

    std::vector<uint8_t> expected(14281, 0);
    auto put = [&expected](int entry, uint32_t v) {
        for (int b = 0; b < 4; ++b) expected[4 * entry + b] = static_cast<uint8_t>(v >> (8 * b));
    };
    put(75, 3);                     // block 1, slot 5
    put(70 * 33 + 68, 0xFFFFFFFEu); // block 33, slot 68
    put(3268, 1);                   // block 46, slot 48
    put(3258, 0x01020304);          // the ninth value
    put(3267, 13);                  // the last value
    put(3270 + 14 * 3 + 2, 0xFFFFFFF0u);
    put(3420 + 14 * 8 + 13, 7);
    const std::vector<uint8_t> written = fileBytes(1);
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i) {
        ASSERT_EQ(written[i], expected[i]) << "byte " << i << ", entry " << i / 4;
    }
}

TEST_F(Snapshot, EachSlotHasItsOwnFile)
{
    EXPECT_EQ(snapshotPath(1), g_userFolder + "tab_gsfrw_v2.dat");
    EXPECT_EQ(snapshotPath(2), g_userFolder + "tab2_gsfrw_v2.dat");
    EXPECT_EQ(snapshotPath(3), g_userFolder + "tab3_gsfrw_v2.dat");
    g_saveSlot = 2;
    g_money = 4321;
    gameSaveSnapshot();
    EXPECT_EQ(iniReadInt("OLD2", 0), 1);
    EXPECT_EQ(iniReadInt("SLVPR2", 0), 6);
    g_saveSlot = 1;
    g_money = 5;
    EXPECT_FALSE(snapshotReadChecked());
    gameLoadSnapshot();
    EXPECT_EQ(g_money, 5);
    g_saveSlot = 2;
    gameLoadSnapshot();
    EXPECT_EQ(g_money, 4321);
}

TEST_F(Snapshot, AFailedWriteMarksNoSavedLevel)
{
    iniWriteInt("SLVPR1", 2);
    g_userFolder = dir.path() + "\\missing folder\\";
    gameSaveSnapshot();
    EXPECT_EQ(g_savedGameFlag, 0);
    g_userFolder = dir.path() + "\\Tesk Kestranes ENG\\";
    EXPECT_EQ(iniReadInt("OLD", 0), 0);
    EXPECT_EQ(iniReadInt("SLVPR1", 0), 2);
}

struct Damage {
    const char* name;
    int entry;
    int32_t value;
};

TEST_F(Snapshot, DamagedSnapshotsAreRefused)
{
    fillLevel();
    gameSaveSnapshot();
    const std::vector<uint8_t> good = fileBytes(1);
    const Damage cases[] = {
        {"enemy type 19", 70 * 31 + 4, 19},    {"unit type 8", 70 + 2, 8},
        {"enemy state 5", 70 * 29 + 1, 5},     {"sheet row 101", 70 * 30, 101},
        {"unit level 4", 70 * 23 + 9, 4},      {"target 60", 70 * 11 + 3, 60},
        {"walk path column 14", 70 * 3, 14},   {"enemy slot 60 in use", 70 * 29 + 60, 1},
        {"unit slot 65 in use", 70 * 10 + 65, 1}, {"wave 40", 3250, 40},
        {"wave half 2", 3255, 2},              {"difficulty 2", 3265, 2},
        {"grid code -300", 3270 + 5, -300},    {"cell unit type 9", 3420 + 7, 9},
        {"unit x off the grid", 70 * 12 + 1, 66 * 14},
    };
    for (const Damage& d : cases) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[4 * d.entry], &d.value, 4);
        writeFile(1, bytes);
        g_savedGameFlag = 1;
        iniWriteInt("OLD", 1);
        g_money = -77;
        gameLoadSnapshot();
        EXPECT_EQ(g_money, -77) << d.name;
        EXPECT_EQ(g_savedGameFlag, 0) << d.name;
        EXPECT_EQ(iniReadInt("OLD", 1), 0) << d.name;
    }
    // The damage-free image is taken.
    writeFile(1, good);
    gameLoadSnapshot();
    EXPECT_NE(g_money, -77);
}

TEST_F(Snapshot, MissingOrShortFilesAreRefused)
{
    g_savedGameFlag = 1;
    g_money = 33;
    gameLoadSnapshot();
    EXPECT_EQ(g_savedGameFlag, 0);
    EXPECT_EQ(g_money, 33);
    gameSaveSnapshot();
    std::vector<uint8_t> bytes = fileBytes(1);
    ASSERT_EQ(bytes.size(), kSnapshotBytes);
    bytes.pop_back();
    writeFile(1, bytes);
    g_money = 34;
    gameLoadSnapshot();
    EXPECT_EQ(g_savedGameFlag, 0);
    EXPECT_EQ(g_money, 34);
}

} // namespace
