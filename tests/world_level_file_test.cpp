/*
 * Builds level files in memory, loads them and checks the globals they fill: grid, entry and exit
 * cells, start values, waves and money. LevelFixture starts as a file that loads; a test changes a
 * few values by row and column and looks for the effect or the refusal. Because the results are
 * globals, SetUp resets them before each test, and table tests call it again for each case. The
 * last test reads levels by number from an archive.
 */
#include "world/level_file.h"

#include "platform/gob.h"
#include "tests/harness/temp_folder.h"
#include "tools/pack/gob_writer.h"

#include "tests/world_level_fixture.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class LevelFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        // Difficulty 0, level 3 and nothing bought in the shop make the plain case: no rounds are
        // cut and no gold is added, so the money is what the file says.
        g_difficulty = 0;
        g_currentLevel = 3;
        g_saveSlot = 1;
        g_profileProgress[0].fill(0);
    }
};

TEST_F(LevelFile, LoadsGridStartValuesAndWaves)
{
    LevelFixture level;
    // set() takes row then column, while gridIndex() and GridCell take x then y: row 0, column 2
    // here is gridIndex(2, 0) below.
    level.set(0, 2, -4);
    level.set(8, 7, -6);
    level.set(15, 0, 2);
    level.set(15, 11, 1);
    ASSERT_TRUE(level.load());
    EXPECT_EQ(g_levelGrid[gridIndex(0, 4)], kCellEndpoint);
    EXPECT_EQ(g_levelGrid[gridIndex(13, 4)], kCellEndpoint);
    EXPECT_EQ(g_levelGrid[gridIndex(6, 4)], kCellPath);
    EXPECT_EQ(g_levelGrid[gridIndex(2, 0)], kCellSpecialSome);
    EXPECT_EQ(g_levelGrid[gridIndex(7, 8)], kCellSpecialAll);
    EXPECT_EQ(g_levelGrid[gridIndex(5, 5)], kCellFree);
    EXPECT_EQ(g_cellKestraneType[gridIndex(9, 2)], -1);
    EXPECT_EQ(g_spawnCells[0], (GridCell{0, 4}));
    EXPECT_EQ(g_exitCells[0], (GridCell{13, 4}));
    // Without a marker for a second exit its cell stays at {0, 0}.
    EXPECT_EQ(g_exitCells[1], (GridCell{0, 0}));
    EXPECT_EQ(g_entryCount, 1);
    EXPECT_EQ(g_round, 2);
    // Rounds and lives are stored in fives: the 3 in the file gives 15.
    EXPECT_EQ(g_roundCount, 15);
    EXPECT_EQ(g_lives, 15);
    EXPECT_EQ(g_startLives, 15);
    EXPECT_EQ(g_levelGoldTens, 100);
    EXPECT_EQ(g_levelGoldUnits, 5);
    EXPECT_EQ(g_weaponUnlocked[0], 0);
    EXPECT_EQ(g_weaponUnlocked[1], 1);
    EXPECT_EQ(g_waveEnemyType[0][1], 1);
    EXPECT_EQ(g_waveEnemyCount[0][1], 5);
    EXPECT_EQ(g_waveSpeed[0][1], 6);
    EXPECT_EQ(g_enemySeen[1], 1);
}

struct FieldCase {
    const char* name;
    int row, column, v;
    // Points at the global itself, whose address stays the same through resets and loads, so one
    // loop can check fields of different tables.
    const int32_t* field;
    int32_t expected;
};

// Every field from its own row and column: a row or column read from the wrong place, or a
// block of wave rows taken for the wrong entry point, lands the value elsewhere.
TEST_F(LevelFile, EachValueIsReadFromItsRowAndColumn)
{
    // Each wave table takes three rows, one for each of the entries A, B and C: the types are in
    // rows 16 to 18 and the speeds in 32 to 34, for example. Some start values are scaled: 4 gives
    // 20 rounds and 7 gives 70 gold.
    const FieldCase cases[] = {
        {"start round", 15, 0, 3, &g_round, 3},
        {"rounds", 15, 1, 4, &g_roundCount, 20},
        {"lives", 15, 2, 4, &g_lives, 20},
        {"gold tens", 15, 3, 7, &g_levelGoldTens, 70},
        {"gold units", 15, 4, 9, &g_levelGoldUnits, 9},
        {"unit type 4", 15, 10, 1, &g_weaponUnlocked[0], 1},
        {"unit type 7", 15, 13, 1, &g_weaponUnlocked[3], 1},
        {"gap of B", 12, 5, 7, &g_waveSpawnGap[1][5], 7},
        {"gap of C", 13, 78, 2, &g_waveSpawnGap[2][78], 2},
        {"type of C", 18, 44, 3, &g_waveEnemyType[2][44], 3},
        {"count of A", 20, 6, 4, &g_waveEnemyCount[0][6], 4},
        {"count of C", 22, 79, 9, &g_waveEnemyCount[2][79], 9},
        {"star of B", 25, 9, 1, &g_waveStarFlag[1][9], 1},
        {"star of C", 26, 3, 1, &g_waveStarFlag[2][3], 1},
        {"hit points of A", 28, 40, 12, &g_waveHpScale[0][40], 12},
        {"hit points of C", 30, 2, 26, &g_waveHpScale[2][2], 26},
        {"speed of B", 33, 8, 11, &g_waveSpeed[1][8], 11},
        {"speed of C", 34, 0, 3, &g_waveSpeed[2][0], 3},
    };
    for (const FieldCase& f : cases) {
        // Clears what the case before loaded, so a value left over cannot satisfy this one.
        SetUp();
        LevelFixture level;
        level.set(f.row, f.column, f.v);
        ASSERT_TRUE(level.load()) << f.name;
        EXPECT_EQ(*f.field, f.expected) << f.name;
    }
}

TEST_F(LevelFile, TheLastThreeBytesOfEachRowAreSkipped)
{
    LevelFixture level;
    // A row is 83 bytes, 80 values and 3 more, and 35 rows make 2905 bytes. A loader that took
    // rows of 80 would drift by 3 bytes with each row.
    for (int r = 0; r < 35; ++r) {
        for (int b = 80; b < 83; ++b) {
            level.bytes()[r * 83 + b] = 0xFF; // -65 as a value, which no wave field accepts
        }
    }
    ASSERT_TRUE(level.load());
    EXPECT_EQ(g_spawnCells[0], (GridCell{0, 4}));
    EXPECT_EQ(g_waveEnemyCount[0][1], 5);
}

struct MarkerCase {
    const char* name;
    std::vector<std::pair<GridCell, int>> markers; // in reading order
    int entryCount;
    // The cells expected for the second entry, the third entry and the second exit, {0, 0} where
    // the file has no such marker.
    GridCell b, c, e;
};

TEST_F(LevelFile, MarkersSetEntryPointsAndExits)
{
    // 44 sets B, 45 sets C, 46 sets A and B, 47 sets B and C, and 55 sets the second exit. The
    // count follows the highest entry found: with C read first it is 3, and the B after it must
    // not bring it back to 2.
    const MarkerCase cases[] = {
        {"A and B on one cell", {{{3, 1}, 46}}, 2, {3, 1}, {0, 0}, {0, 0}},
        {"B and C on one cell", {{{3, 1}, 47}}, 3, {3, 1}, {3, 1}, {0, 0}},
        {"C before B", {{{2, 0}, 45}, {{5, 2}, 44}}, 3, {5, 2}, {2, 0}, {0, 0}},
        {"B only", {{{5, 2}, 44}}, 2, {5, 2}, {0, 0}, {0, 0}},
        {"second exit", {{{6, 7}, 55}}, 1, {0, 0}, {0, 0}, {6, 7}},
        {"last B wins", {{{1, 0}, 44}, {{9, 6}, 44}}, 2, {9, 6}, {0, 0}, {0, 0}},
    };
    for (const MarkerCase& m : cases) {
        SetUp();
        LevelFixture level;
        for (auto [cell, code] : m.markers) {
            // y is the row and x the column; swapped, the marker would land in another cell.
            level.set(cell.y, cell.x, code);
        }
        ASSERT_TRUE(level.load()) << m.name;
        EXPECT_EQ(g_entryCount, m.entryCount) << m.name;
        EXPECT_EQ(g_spawnCells[1], m.b) << m.name;
        EXPECT_EQ(g_spawnCells[2], m.c) << m.name;
        EXPECT_EQ(g_exitCells[1], m.e) << m.name;
        for (auto [cell, code] : m.markers) {
            EXPECT_EQ(g_levelGrid[gridIndex(cell.x, cell.y)], kCellEndpoint) << m.name;
        }
    }
}

TEST_F(LevelFile, MarkerABAlsoMovesEntryA)
{
    LevelFixture level;
    // The fixture's own entry A is in row 4 and is read first, so the marker in row 6 replaces it.
    level.set(6, 3, 46);
    ASSERT_TRUE(level.load());
    EXPECT_EQ(g_spawnCells[0], (GridCell{3, 6}));
    EXPECT_EQ(g_spawnCells[1], (GridCell{3, 6}));
}

TEST_F(LevelFile, SecondGroupOfAWaveIsColumnPlus39)
{
    LevelFixture level;
    level.wave(2, 7, 4, 3, 11);
    // Column 7 + 39 = 46: the second group of wave 7 lies in the same row as the first.
    level.wave(2, 7 + kSecondGroupOffset, 14, 2, 22);
    // The first argument counts entries from 1, so 3 fills index 2 of the tables.
    level.wave(3, 38, 25, 2, 33);
    level.wave(3, 77, 26, 1, 63); // byte 127, the fastest a file can hold
    ASSERT_TRUE(level.load());
    EXPECT_EQ(g_waveEnemyType[1][7], 4);
    EXPECT_EQ(g_waveEnemyType[1][46], 14);
    EXPECT_EQ(g_waveSpeed[1][46], 22);
    EXPECT_EQ(g_waveEnemyCount[1][46], 2);
    EXPECT_EQ(g_waveEnemyType[2][38], 25);
    EXPECT_EQ(g_waveEnemyType[2][77], 26);
    EXPECT_EQ(g_enemySeen[4], 1);
    EXPECT_EQ(g_enemySeen[14], 1);
    // Random types mark no type as seen.
    EXPECT_EQ(g_enemySeen[8], 0);
    EXPECT_EQ(g_enemySeen[17], 0);
}

TEST_F(LevelFile, CasualCutsTheFirstTwoLevels)
{
    struct Case {
        int level;
        int difficulty;
        int rounds;
        int firstCut;
    };
    // The file asks for 6 * 5 = 30 rounds. Difficulty 1 cuts level 0 to 15 and level 1 to 20;
    // level 2, or difficulty 0, keeps 30. A first cut of 38 lies above every first-group column
    // tried and so means no cut.
    for (Case c : {Case{0, 1, 15, 16}, Case{1, 1, 20, 21}, Case{0, 0, 30, 38}, Case{2, 1, 30, 38}}) {
        SetUp();
        g_currentLevel = c.level;
        g_difficulty = c.difficulty;
        LevelFixture level;
        level.set(15, 1, 6);
        for (int col : {15, 16, 20, 21, 37, 55}) {
            level.wave(1, col, 2, 1, 6);
        }
        ASSERT_TRUE(level.load());
        EXPECT_EQ(g_roundCount, c.rounds);
        for (int col : {15, 16, 20, 21, 37}) {
            // The cut sets the type to 0 from the column after the last wave, 16 for 15 rounds,
            // and leaves the count as it was.
            EXPECT_EQ(g_waveEnemyType[0][col], col >= c.firstCut ? 0 : 2) << "level " << c.level << " col " << col;
            EXPECT_EQ(g_waveEnemyCount[0][col], 1);
        }
        // Column 55 is the second group of wave 16, which the cut does not touch.
        EXPECT_EQ(g_waveEnemyType[0][55], 2);
    }
}

TEST_F(LevelFile, StartMoneyByDifficultyLevelAndShop)
{
    struct Case {
        int level;
        int difficulty;
        int slot;
        int shop;
        int money;
    };
    // The file gives 100 + 5. Each shop step adds 15, and difficulty 1 adds 40 at levels -1 and 4
    // but 60 at 5 and 19: the case with 4 steps at level 19 is 105 + 60 + 60 = 225. Slots 0 and 4
    // have no profile, so the shop value does not count.
    const Case cases[] = {
        {3, 0, 1, 0, 105}, {3, 0, 1, 2, 135},  {-1, 1, 1, 0, 145}, {4, 1, 1, 0, 145},
        {5, 1, 1, 0, 165}, {19, 1, 2, 4, 225}, {3, 0, 0, 4, 105},  {3, 0, 4, 4, 105},
    };
    for (const Case& c : cases) {
        SetUp();
        g_currentLevel = c.level;
        g_difficulty = c.difficulty;
        g_saveSlot = c.slot;
        // Every profile gets the value, so a slot without a profile that read any of them would
        // show it.
        for (auto& progress : g_profileProgress) {
            progress[kProgressStartGold] = c.shop;
        }
        LevelFixture level;
        ASSERT_TRUE(level.load());
        EXPECT_EQ(g_money, c.money) << "level " << c.level << " difficulty " << c.difficulty << " slot " << c.slot;
        g_money = 0;
        // The money can be worked out again from the loaded start values without reading the file.
        gameComputeStartMoney();
        EXPECT_EQ(g_money, c.money);
    }
}

struct DamageCase {
    const char* name;
    int row, column, v;
};

TEST_F(LevelFile, UnplayableFilesAreRefusedWithTablesUnchanged)
{
    // Types 19 and 24 are refused although the random types 25 and 26 load, so one upper limit
    // would not do. Column 16 is the first group of the last wave and 55 its second, which catches
    // a check that stops one wave early.
    const DamageCase cases[] = {
        {"type 19", 16, 1, 19},
        {"negative type in the last wave", 17, 16, -1},
        {"type 24 in the last wave's second group", 18, 55, 24},
        {"negative count", 20, 1, -1},
        {"negative gap", 11, 1, -3},
        {"speed 0", 32, 1, 0},
        {"speed 67", 32, 1, 67},
        {"negative speed", 32, 1, -2},
        {"HP scale 27", 28, 1, 27},
        {"negative HP scale", 28, 1, -1},
        {"negative start round", 15, 0, -1},
        {"40 waves", 15, 1, 8},
        {"no entry A", 4, 0, -1},
        {"no exit D", 4, 13, -1},
    };
    for (const DamageCase& d : cases) {
        SetUp();
        // Set after the reset and before the load, to values this file would not give. The loader
        // has to check everything before it writes, or a refused file would leave a mix of two
        // levels.
        g_lives = 777;
        g_levelGrid[gridIndex(6, 4)] = 5;
        g_waveEnemyType[0][1] = 9;
        LevelFixture level;
        level.set(d.row, d.column, d.v);
        EXPECT_FALSE(level.load()) << d.name;
        EXPECT_EQ(g_lives, 777) << d.name;
        EXPECT_EQ(g_levelGrid[gridIndex(6, 4)], 5) << d.name;
        EXPECT_EQ(g_waveEnemyType[0][1], 9) << d.name;
    }
}

TEST_F(LevelFile, ValuesOutsideTheWavesAreNotChecked)
{
    LevelFixture level;
    level.set(16, 0, 40);      // column 0 is never a wave
    level.set(16, 79, 40);     // nor column 79
    level.set(32, 5, 0);       // no group in column 5, so no speed needed
    level.wave(1, 6, 3, 0, 0); // an empty group needs no speed either
    level.set(15, 1, 7);       // 35 rounds plus the start round: 36 waves
    EXPECT_TRUE(level.load());
}

// The fixture plays 16 waves (rounds 0..15): columns 1..16 and 40..55. Damage beyond them, as an
// original level's leftovers, loads; the same damage in the waves played is refused.
TEST_F(LevelFile, OnlyTheWavesTheLevelPlaysAreChecked)
{
    struct Case {
        const char* name;
        int row;
        int column;
        int32_t v;
        bool loads;
    };
    // Pairs on both sides of the limit: columns 16 and 55 are played, 17 and 56 are not. The rows
    // for B are checked although the fixture has only entry A.
    const Case cases[] = {
        {"type 40 in wave 16", levelRow::enemyType, 16, 40, false},
        {"type 40 in wave 17", levelRow::enemyType, 17, 40, true},
        {"type 40 in wave 16's second group", levelRow::enemyType + 1, 55, 40, false},
        {"type 40 in wave 17's second group", levelRow::enemyType + 1, 56, 40, true},
        {"type 19 in wave 39", levelRow::enemyType + 2, 39, 19, true},
        {"negative count in wave 30", levelRow::enemyCount, 30, -5, true},
        {"HP scale 27 in wave 39's second group", levelRow::hpScale, 78, 27, true},
    };
    for (const Case& c : cases) {
        SetUp();
        LevelFixture level;
        // A sound group goes in first, so the damage set next is the one thing wrong in that
        // column.
        level.wave(1, c.column, 1, 2, 6);
        level.set(c.row, c.column, c.v);
        EXPECT_EQ(level.load(), c.loads) << c.name;
    }
    // Casual play of level 0 takes 15 rounds whatever the file says; the file's 40 rounds of
    // leftovers do not count.
    SetUp();
    g_difficulty = 1;
    g_currentLevel = 0;
    LevelFixture casual;
    // 8 * 5 = 40 rounds, too many for a level that takes its length from the file.
    casual.set(levelRow::startValues, startColumn::roundsByFive, 8);
    casual.set(levelRow::enemyType, 30, 40);
    EXPECT_TRUE(casual.load());
    // 15 rounds mean 16 waves, so column 16 is still played and its bad type counts, while the one
    // in column 30 did not.
    casual.set(levelRow::enemyType, 16, 40);
    EXPECT_FALSE(casual.load());
}

TEST_F(LevelFile, ShortOrMissingDataIsRefused)
{
    LevelFixture level;
    // One byte short of 2905 is enough for a refusal.
    EXPECT_FALSE(gameLoadLevelData(level.bytes().data(), kLevelFileBytes - 1));
    EXPECT_FALSE(gameLoadLevelData(nullptr, kLevelFileBytes));
    level.bytes().resize(kLevelFileBytes + 100, 0x01); // bytes after the 2905th are ignored
    EXPECT_TRUE(gameLoadLevelData(level.bytes().data(), level.bytes().size()));
}

TEST_F(LevelFile, ReadsTheLevelEntryOfTheArchiveByNumber)
{
    TempFolder folder;
    LevelFixture first;
    LevelFixture tutorial;
    // 1 * 5 = 5 lives instead of 15, which tells the two files apart once loaded.
    tutorial.set(15, 2, 1);
    const std::string path = folder / "Kestrane.gob";
    ASSERT_TRUE(gobWriteFile(
        path, {{"level\\lv1u.dat", first.bytes()},
               {"LEVEL\\LV0U.DAT", tutorial.bytes()},
               {"level\\lv2u.dat", {}},
               {"level\\lv3u.dat", std::vector<uint8_t>(first.bytes().begin(), first.bytes().begin() + 300)}}));
    GobArchive* saved = g_gobArchive;
    g_gobArchive = gobOpen(path.c_str());
    ASSERT_NE(g_gobArchive, nullptr);
    // The number in the entry's name is the level plus one, so -1 reads lv0u.dat, found here
    // although it is stored in upper case.
    EXPECT_TRUE(gameLoadLevel(-1));
    EXPECT_EQ(g_lives, 5);
    EXPECT_TRUE(gameLoadLevel(0));
    EXPECT_EQ(g_lives, 15);
    EXPECT_FALSE(gameLoadLevel(1)); // empty entry
    EXPECT_FALSE(gameLoadLevel(2)); // short entry
    EXPECT_FALSE(gameLoadLevel(3)); // missing entry
    // Still the lives of level 0: the three failed loads have changed nothing.
    EXPECT_EQ(g_lives, 15);
    gobClose(g_gobArchive);
    g_gobArchive = saved;
    // The same level loaded a moment ago, so it is the archive in use that decides.
    EXPECT_FALSE(gameLoadLevel(0));
}

} // namespace
