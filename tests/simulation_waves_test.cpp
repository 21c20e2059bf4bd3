/*
 * Checks how gameSpawnAndWalk turns the wave tables into enemies: which entry point is served
 * next, how far apart the spawns lie, what values a new enemy gets and when a wave ends. The
 * fixture lays three paths to one exit, and each test fills groups, addressed by entry point and
 * column, where the column is the wave index and the second groups lie kSecondGroupOffset further
 * on. The call also walks the enemies, so a fresh enemy has already moved when a test looks at it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/waves.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"

namespace {

class WavesTest : public SimulationTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the lines below build their paths on the state it
        // leaves.
        SimulationTest::SetUp();
        // Three entry points on rows 1, 4 and 7 of column 0, all to the exit at (13, 4).
        g_entryCount = 3;
        for (int p = 0; p < kEntryPoints; ++p) {
            g_spawnCells[p] = GridCell{0, 1 + 3 * p};
            pathRow(1 + 3 * p, 0, 13);
        }
        for (int r = 1; r <= 7; ++r) g_levelGrid[gridIndex(13, r)] = kCellPath;
        g_exitCells[0] = GridCell{13, 4};
        // Has to follow the loop, which writes plain path cells over all of column 13 from row 1
        // to 7, including this one.
        g_levelGrid[gridIndex(13, 4)] = kCellEndpoint;
    }

    static void group(int p, int column, int type, int count, int gap = 1, int hpScale = 0)
    {
        g_waveEnemyType[p][column] = type;
        g_waveEnemyCount[p][column] = count;
        g_waveSpawnGap[p][column] = gap;
        g_waveHpScale[p][column] = hpScale;
        g_waveSpeed[p][column] = 6;
    }

    // Runs spawn-and-walk steps and lists the type of every new enemy in order.
    static std::vector<int> spawnedTypes(int steps)
    {
        std::vector<int> types;
        for (int s = 0; s < steps; ++s) {
            const int before = g_enemiesSpawned;
            bool wasFree[kWorkingSlots];
            // A slot that was free before the call and walks after it holds a new enemy, which
            // tells spawns apart from enemies already under way.
            for (int i = 0; i < kWorkingSlots; ++i) wasFree[i] = g_enemyState[i] == 0;
            gameSpawnAndWalk();
            if (g_enemiesSpawned == before) continue;
            for (int i = 0; i < kWorkingSlots; ++i)
                if (wasFree[i] && g_enemyState[i] == 1) types.push_back(g_enemyType[i]);
        }
        return types;
    }
};

TEST_F(WavesTest, EntryPointsAreServedInTurnThenTheSecondGroups)
{
    group(0, 1, 1, 2);
    group(1, 1, 2, 2);
    group(2, 1, 3, 1);
    group(0, 1 + kSecondGroupOffset, 4 + 0, 1);
    group(2, 1 + kSecondGroupOffset, 6, 2);
    // All first groups are used up before any second group starts, and entry point 1, which has no
    // second group, is passed over.
    EXPECT_EQ(spawnedTypes(200), (std::vector<int>{1, 1, 2, 2, 3, 4, 6, 6}));
    EXPECT_EQ(g_waveHalf, 1);
    EXPECT_EQ(g_enemiesSpawned, 8);
}

TEST_F(WavesTest, NewEnemyStartsOnItsEntryCellWithTheGroupsValues)
{
    group(1, 1, 3, 1, 1, 4);
    // Differs from the 6 that group() writes, so the speed must come from the table.
    g_waveSpeed[1][1] = 11;
    gameSpawnAndWalk();
    ASSERT_EQ(g_enemyState[0], 1);
    EXPECT_EQ(g_enemyType[0], 3);
    EXPECT_EQ(g_enemyHpScale[0], 4);
    // The scale adds a hundred points per unit to a base of 100, so 4 gives 500.
    EXPECT_EQ(g_enemyHp[0], 500);
    EXPECT_EQ(g_enemySpeed[0], 11);
    EXPECT_EQ(g_enemyFlash[0], 254);
    // It searched its way at once and took its first pixels to the right.
    EXPECT_EQ(g_enemyY[0], 66 * 4);
    EXPECT_EQ(g_enemyX[0], 11);
    EXPECT_EQ(g_enemyWalkDir[0], 3);
    EXPECT_EQ(g_waveEnemyCount[1][1], 0);
}

TEST_F(WavesTest, GapOfTheGroupSpacesTheSpawnsByFiveStepsEach)
{
    group(0, 1, 1, 3, 2);
    std::vector<int> spawnSteps;
    for (int s = 0; s < 40; ++s) {
        const int before = g_enemiesSpawned;
        gameSpawnAndWalk();
        if (g_enemiesSpawned != before) spawnSteps.push_back(s);
    }
    // A gap of 2 means 2 * 5 = 10 steps between spawns. The 40 steps leave room for a fourth
    // spawn, which the count of 3 must prevent.
    EXPECT_EQ(spawnSteps, (std::vector<int>{0, 10, 20}));
}

TEST_F(WavesTest, GapZeroDrawsTheGapByTypeAfterTheType)
{
    group(0, 1, 3, 1, 0);
    randomSeed(77);
    const int draw = randomInt(20, 52);
    // Seeding again rewinds the generator, so the game's first draw equals the one just taken.
    // Type 3 is fixed and uses up no draw before the gap; a draw of 30, for example, gives a
    // countdown of 4 * 30 + 20 = 140.
    randomSeed(77);
    gameSpawnAndWalk();
    EXPECT_EQ(g_spawnCountdown, 4 * draw + 20);
}

TEST_F(WavesTest, RandomTypeCodesDrawATypePerEnemy)
{
    group(0, 1, 26, 30, 1);
    group(1, 1, 25, 30, 1);
    // Type 9 lies between the two ranges and must not appear, nor may the codes 25 and 26
    // themselves.
    for (int type : spawnedTypes(400)) {
        const bool low = type >= 1 && type <= 8;
        const bool high = type >= 10 && type <= 17;
        EXPECT_TRUE(low || high) << type;
    }
}

TEST_F(WavesTest, StarFlagGivesAboutOneCarrierInSix)
{
    group(0, 1, 1, 60, 1);
    g_waveStarFlag[0][1] = 1;
    int carriers = 0;
    for (int s = 0; s < 60 * 5; ++s) {
        gameSpawnAndWalk();
        for (int i = 0; i < kWorkingSlots; ++i) {
            carriers += g_enemyCarriesStar[i];
            // Cleared after counting, so that a carrier isn't counted again on the next step.
            g_enemyCarriesStar[i] = 0;
            g_enemyState[i] = 0; // make room: only the spawns count here
        }
    }
    EXPECT_EQ(g_waveEnemyCount[0][1], 0);
    // Sixty spawns at one in six give about 10 carriers; the limits are wide so that the test
    // doesn't hang on one random sequence.
    EXPECT_GT(carriers, 2);
    EXPECT_LT(carriers, 25);
}

TEST_F(WavesTest, WaveEndsWhenEverySlotIsFreeAfterTheSwitch)
{
    group(0, 1, 1, 1);
    group(0, 2, 2, 1);
    gameSpawnAndWalk();
    EXPECT_EQ(g_waveHalf, 1); // the first groups are spent at the next slot visit
    g_enemyState[0] = 0;
    // This one call finds no enemy and no group left, moves on to wave 2 and resets the counters.
    // The group in column 2 doesn't spawn yet, as the zero count shows.
    gameSpawnAndWalk();
    EXPECT_EQ(g_waveIndex, 2);
    EXPECT_EQ(g_round, 1);
    EXPECT_EQ(g_nextRoundCountdown, 6);
    EXPECT_EQ(g_enemiesSpawned, 0);
    EXPECT_EQ(g_waveHalf, 0);
    EXPECT_EQ(g_spawnCountdown, 0);
}

TEST_F(WavesTest, EnemiesThatAreStillDyingHoldTheWave)
{
    group(0, 1, 1, 1);
    gameSpawnAndWalk();
    // Any state other than 0 keeps the slot taken, so the wave stays at 1 although all its groups
    // are spent.
    g_enemyState[0] = 2;
    gameSpawnAndWalk();
    EXPECT_EQ(g_waveIndex, 1);
}

TEST_F(WavesTest, GroupWithACountButNoTypeDoesNotStallTheWave)
{
    g_waveEnemyCount[0][1] = 5; // no type
    group(1, 1 + kSecondGroupOffset, 2, 1);
    EXPECT_EQ(spawnedTypes(3), (std::vector<int>{2}));
}

TEST_F(WavesTest, NoSpawnWhileEverySlotIsTaken)
{
    group(0, 1, 1, 5);
    for (int i = 0; i < kWorkingSlots; ++i) putEnemy(i, 1, 13, 8);
    gameSpawnAndWalk();
    EXPECT_EQ(g_enemiesSpawned, 0);
    EXPECT_EQ(g_spawnCountdown, 0);
    // A blocked spawn uses nothing up: the group keeps its 5 enemies and the countdown stays at 0.
    EXPECT_EQ(g_waveEnemyCount[0][1], 5);
}

struct SplitterCase {
    int type;
    int entry; // of g_splitterSpawnPoint; -1: none
};

class SplitterSpawns : public WavesTest, public ::testing::WithParamInterface<SplitterCase> {};

TEST_P(SplitterSpawns, SplitterTypesRememberTheirEntryPoint)
{
    for (int k = 0; k < kSplitterTypes; ++k) g_splitterSpawnPoint[k] = 2; // an earlier spawn of every type
    group(2, 1, GetParam().type, 1);
    gameSpawnAndWalk();
    ASSERT_EQ(g_enemiesSpawned, 1);
    // The stored value is the entry point plus one, so entry point 2 is remembered as 3 and 0
    // means none. The other entries lose their old 2 in the same spawn.
    for (int k = 0; k < kSplitterTypes; ++k) EXPECT_EQ(g_splitterSpawnPoint[k], k == GetParam().entry ? 3 : 0) << k;
}

INSTANTIATE_TEST_SUITE_P(Types, SplitterSpawns,
                         ::testing::Values(SplitterCase{8, 0}, SplitterCase{15, 1}, SplitterCase{16, 2},
                                           SplitterCase{18, 3}, SplitterCase{11, 4}, SplitterCase{10, 5},
                                           SplitterCase{9, -1}, SplitterCase{1, -1}));

struct CasualCase {
    int level;
    int hpScale;
    int hp;
};

class CasualHitPoints : public WavesTest, public ::testing::WithParamInterface<CasualCase> {};

TEST_P(CasualHitPoints, BonusIsLoweredInCasualMode)
{
    g_difficulty = 1;
    g_currentLevel = GetParam().level;
    // The result doesn't rise steadily with the scale: at level 5, scale 2 still gives the full
    // 300, scale 3 drops to 200 instead of 400, and scales 10 and 26 both give 900.
    EXPECT_EQ(spawnHitPoints(GetParam().hpScale), GetParam().hp);
}

INSTANTIATE_TEST_SUITE_P(Levels, CasualHitPoints,
                         ::testing::Values(CasualCase{5, 0, 100}, CasualCase{5, 2, 300}, CasualCase{5, 3, 200},
                                           CasualCase{5, 5, 300}, CasualCase{5, 7, 500}, CasualCase{5, 9, 700},
                                           CasualCase{5, 10, 900}, CasualCase{5, 26, 900}, CasualCase{0, 8, 100},
                                           CasualCase{1, 5, 300}, CasualCase{1, 6, 300}, CasualCase{1, 7, 200},
                                           CasualCase{1, 12, 200}, CasualCase{-1, 4, 200}),
                         [](const ::testing::TestParamInfo<CasualCase>& test) {
                             return "Level" + caseNumber(test.param.level) + "HpScale" + caseNumber(test.param.hpScale);
                         });

TEST_F(WavesTest, NormalModeKeepsTheFullBonus)
{
    g_difficulty = 0;
    g_currentLevel = 0;
    // The full bonus is 100 + 12 * 100, at a level where casual mode leaves only the base of 100
    // for scale 8.
    EXPECT_EQ(spawnHitPoints(12), 1300);
}

} // namespace
