/*
 * Follows enemies from the kill to the end of their death steps: a slot is freed and the kill
 * counted, or the enemy rises again or splits into others. The kill picks the path by type and by
 * the form flags, and repeated death steps then move the slot through its states, where 0 is free,
 * 1 walking, 2 a final death, 10 waiting and 9 rising. Hit points after a change come from the
 * wave's scale at the entry point stored for the type. The wait in state 10 runs on one countdown
 * shared by all slots.
 */
#include <gtest/gtest.h>

#include "game/enemy_death.h"
#include "game/rewards.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"

namespace {

class DeathTest : public SimulationTest {
protected:
    // Death steps until the slot walks again (state 1); false if it never does.
    static bool stepUntilWalking(int slot, int limit = 400)
    {
        // The limit ends the loop if the enemy dies for good and its slot never returns to state
        // 1.
        for (int s = 0; s < limit; ++s) {
            gameDeathStep();
            if (g_enemyState[slot] == 1) return true;
        }
        return false;
    }

    static void stepUntilAllWalk(int limit = 400)
    {
        for (int s = 0; s < limit; ++s) {
            gameDeathStep();
            bool waiting = false;
            // States above 1 are still dying, waiting or rising; free slots (0) do not hold the
            // loop up. Reaching the limit is not reported, so callers check the outcome
            // themselves.
            for (int i = 0; i < kWorkingSlots; ++i) waiting = waiting || g_enemyState[i] > 1;
            if (!waiting) return;
        }
    }

    static int countOfType(int type)
    {
        int n = 0;
        // Only walking enemies count: a companion that is still rising carries its parent's type.
        for (int i = 0; i < kWorkingSlots; ++i) n += g_enemyState[i] == 1 && g_enemyType[i] == type;
        return n;
    }
};

struct StatisticCase {
    int type;
    int entry; // -1: none
};

class KillStatistics : public DeathTest, public ::testing::WithParamInterface<StatisticCase> {};

TEST_P(KillStatistics, DeathAnimationEndsAfterTenStepsAndCountsTheKill)
{
    // The save slot and the current profile differ on purpose: the kill must go to profile 2,
    // index 1, and leave profile 1 at 0.
    g_saveSlot = 2;
    g_currentProfile = 1;
    putEnemy(6, GetParam().type, 3, 3);
    g_enemyState[6] = 2;
    g_enemyFrame[6] = 0;
    g_kestraneMeleeTarget[6] = 6;
    // Nine steps bring the frame from 0 to 9 and the tenth frees the slot, clearing its position
    // and the close combat mark on it.
    for (int s = 1; s <= 9; ++s) {
        gameDeathStep();
        EXPECT_EQ(g_enemyFrame[6], s);
        EXPECT_EQ(g_enemyState[6], 2);
    }
    gameDeathStep();
    EXPECT_EQ(g_enemyState[6], 0);
    EXPECT_EQ(g_enemyX[6], 0);
    EXPECT_EQ(g_enemyY[6], 0);
    EXPECT_EQ(g_enemiesKilled, 1);
    EXPECT_EQ(g_kestraneMeleeTarget[6], -1);
    for (int e : {12, 16, 19}) EXPECT_EQ(g_profileProgress[1][e], e == GetParam().entry ? 1 : 0) << e;
    EXPECT_EQ(g_profileProgress[0][12] + g_profileProgress[0][16] + g_profileProgress[0][19], 0);
}

TEST_F(DeathTest, KillCountsStopAtTheirLimits)
{
    g_saveSlot = 1;
    // One more would overflow the signed counter, so the count has to stop here.
    g_profileProgress[0][12] = INT32_MAX; // an edited settings file
    g_enemiesKilled = kLevelCounterLimit;
    putEnemy(6, 1, 3, 3);
    g_enemyState[6] = 2;
    g_enemyFrame[6] = 0;
    for (int s = 0; s < 10; ++s) gameDeathStep();
    ASSERT_EQ(g_enemyState[6], 0);
    EXPECT_EQ(g_enemiesKilled, kLevelCounterLimit);
    EXPECT_EQ(g_profileProgress[0][12], INT32_MAX);
}

// Type 9 still raises the level's count of kills but none of the three profile entries.
INSTANTIATE_TEST_SUITE_P(Types, KillStatistics,
                         ::testing::Values(StatisticCase{1, 12}, StatisticCase{2, 12}, StatisticCase{3, 12},
                                           StatisticCase{6, 12}, StatisticCase{8, 12}, StatisticCase{10, 12},
                                           StatisticCase{11, 12}, StatisticCase{13, 12}, StatisticCase{16, 12},
                                           StatisticCase{18, 12}, StatisticCase{4, 16}, StatisticCase{5, 16},
                                           StatisticCase{7, 16}, StatisticCase{14, 16}, StatisticCase{15, 16},
                                           StatisticCase{17, 16}, StatisticCase{12, 19}, StatisticCase{9, -1}),
                         [](const ::testing::TestParamInfo<StatisticCase>& test) {
                             const StatisticCase& c = test.param;
                             // Test names may hold only letters, digits and underscores, so the -1
                             // is spelled as a word.
                             return "Type" + caseNumber(c.type) +
                                    (c.entry < 0 ? "Uncounted" : "CountedIn" + caseNumber(c.entry));
                         });

TEST_F(DeathTest, TypeEightRisesOnceWithTheHitPointsOfItsWave)
{
    g_waveIndex = 3;
    // The first index is the entry point less one, the second the wave. Hit points are 100 ×
    // (scale + 1), here 100 × 5 = 500.
    g_waveHpScale[1][3] = 4;
    g_splitterSpawnPoint[0] = 2; // the latest spawn was a type 8 at entry point 2
    putEnemy(0, 8, 3, 3, 0);
    g_enemySlowTimer[0] = 5;
    gameKillEnemy(0, KillPlace::Kind1Impact);
    ASSERT_EQ(g_enemyState[0], 3);
    ASSERT_TRUE(stepUntilWalking(0));
    EXPECT_EQ(g_enemyHp[0], 500);
    EXPECT_EQ(g_enemyFormFlag8[0], 1);
    EXPECT_EQ(g_enemyFlash[0], 254);
    EXPECT_EQ(g_enemySlowTimer[0], 0);
    // The first death does not count as a kill, because the enemy comes back.
    EXPECT_EQ(g_enemiesKilled, 0);
    gameKillEnemy(0, KillPlace::Kind1Impact);
    EXPECT_EQ(g_enemyState[0], 2); // the second kill is final
}

TEST_F(DeathTest, RisingTakesTheAnimationsAndTheStageWait)
{
    putEnemy(0, 15, 3, 3);
    gameKillEnemy(0, KillPlace::Kind1Impact);
    int steps = 0;
    while (g_enemyState[0] != 1 && steps < 400) {
        // The steps are counted to pin the whole timing, with 400 as a stop in case the enemy
        // never rises.
        gameDeathStep();
        ++steps;
    }
    // 9 frames, the change to state 10, 20 steps of the countdown, 9 rising frames, the rise.
    EXPECT_EQ(steps, 9 + 1 + 20 + 9 + 1);
    EXPECT_EQ(g_enemyHp[0], 100); // no spawn of its type: 100 hit points
    EXPECT_EQ(g_enemyFormFlag15[0], 1);
}

TEST_F(DeathTest, TypeSixteenSplitsIntoThreeTypeOneEnemies)
{
    g_waveHpScale[0][1] = 2;
    g_splitterSpawnPoint[2] = 1;
    putEnemy(5, 16, 4, 2);
    g_enemyWalkDir[5] = 3;
    g_enemyStepLeft[5] = 30;
    g_enemySheetRow[5] = 204;
    gameKillEnemy(5, KillPlace::Kind1Impact);
    for (int s = 0; s < 10; ++s) gameDeathStep();
    ASSERT_EQ(g_enemyState[5], 10);
    // The split comes on the very next step, without the countdown that a rising type 15 sits
    // through.
    gameDeathStep(); // the split
    EXPECT_EQ(g_enemyState[5], 1);
    EXPECT_EQ(g_enemyType[5], 1);
    EXPECT_EQ(g_enemyHp[5], 300);
    EXPECT_EQ(g_enemyStepLeft[5], 30);
    // The companions take the first free slots, 0 and 1. They copy the parent's place, direction
    // and remaining step but are still type 16 and rising (state 9); the child flag marks them to
    // become type 1 once they walk.
    for (int c : {0, 1}) {
        EXPECT_EQ(g_enemyType[c], 16);
        EXPECT_EQ(g_enemyState[c], 9);
        EXPECT_EQ(g_enemyChildFlag16[c], 1);
        EXPECT_EQ(g_enemyX[c], 66 * 4);
        EXPECT_EQ(g_enemyWalkDir[c], 3);
        EXPECT_EQ(g_enemyStepLeft[c], 30);
        EXPECT_EQ(g_enemySheetRow[c], 204);
        EXPECT_EQ(g_enemyNeedsPath[c], 1);
        EXPECT_EQ(g_enemyHp[c], 300);
    }
    stepUntilAllWalk();
    EXPECT_EQ(countOfType(1), 3);
    EXPECT_EQ(g_enemyChildFlag16[0], 0);
    EXPECT_EQ(g_enemyFormFlag16[0], 0);
}

TEST_F(DeathTest, TypeEighteenSplitsIntoTypeFourteenWithCappedHitPoints)
{
    // 100 × (20 + 1) would be 2100; the cap holds it at 900.
    g_waveHpScale[2][1] = 20;
    g_splitterSpawnPoint[3] = 3;
    putEnemy(0, 18, 4, 2);
    gameKillEnemy(0, KillPlace::Kind1Impact);
    stepUntilAllWalk();
    EXPECT_EQ(countOfType(14), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_enemyHp[i], 900);
}

TEST_F(DeathTest, TypeElevenSplitsIntoTypeTenWhichSplitsIntoTypeTwo)
{
    g_waveIndex = 2;
    g_waveHpScale[0][2] = 3;
    g_waveHpScale[1][2] = 6;
    g_splitterSpawnPoint[4] = 1; // type 11's entry: entry point 1
    putEnemy(0, 11, 4, 2);
    gameKillEnemy(0, KillPlace::Kind1Impact);
    stepUntilAllWalk();
    EXPECT_EQ(countOfType(10), 3);
    for (int i = 0; i < 3; ++i) {
        // Both flags must be clear again, or the new type 10 enemies could not split in their
        // turn.
        EXPECT_EQ(g_enemyFormFlag10[i], 0);
        EXPECT_EQ(g_enemyChildFlag2[i], 0);
        EXPECT_EQ(g_enemyHp[i], 400);
    }
    // With the entry of type 11 cleared, the next hit points can only come from that of type 10:
    // scale 6 gives 700 instead of the earlier 400.
    g_splitterSpawnPoint[4] = 0;
    g_splitterSpawnPoint[5] = 2;              // type 10's entry: entry point 2
    gameKillEnemy(1, KillPlace::Kind1Impact); // a companion: now type 9, then two type 2 more
    EXPECT_EQ(g_enemyType[1], 9);
    stepUntilAllWalk();
    // One of the three type 10 enemies was used up by the split and became a type 2 itself, along
    // with its two companions.
    EXPECT_EQ(countOfType(10), 2);
    EXPECT_EQ(countOfType(2), 3);
    for (int i = 0; i < kWorkingSlots; ++i) {
        if (g_enemyState[i] == 1 && g_enemyType[i] == 2) {
            EXPECT_EQ(g_enemyHp[i], 700) << i;
        }
    }
}

TEST_F(DeathTest, SplitWithoutFreeSlotsMakesNoCompanions)
{
    for (int i = 0; i < kWorkingSlots; ++i) putEnemy(i, 1, 1, 1);
    // Replaces one of the walkers, so all slots stay taken and only the dying enemy itself can
    // change to type 1.
    putEnemy(30, 16, 4, 2);
    gameKillEnemy(30, KillPlace::Kind1Impact);
    stepUntilAllWalk();
    EXPECT_EQ(g_enemyState[30], 1);
    EXPECT_EQ(g_enemyType[30], 1);
    EXPECT_EQ(countOfType(1), kWorkingSlots);
}

TEST_F(DeathTest, SeveralWaitingEnemiesShareTheStageCountdown)
{
    putEnemy(0, 8, 1, 1);
    putEnemy(1, 8, 2, 1);
    gameKillEnemy(0, KillPlace::Kind1Impact);
    gameKillEnemy(1, KillPlace::Kind1Impact);
    for (int s = 0; s < 10; ++s) gameDeathStep();
    ASSERT_EQ(g_enemyState[0], 10);
    ASSERT_EQ(g_enemyState[1], 10);
    EXPECT_EQ(g_formChangeCountdown, 20);
    for (int s = 0; s < 10; ++s) gameDeathStep(); // two visits a step; the later one finds it run out
    // Ten steps with two visits each use up the 20. Slot 1 makes the last visit and rises; slot 0
    // has to wait through the countdown that starts again at 20.
    EXPECT_EQ(g_enemyState[0], 10);
    EXPECT_EQ(g_enemyState[1], 9);
    EXPECT_EQ(g_formChangeCountdown, 20);
}

} // namespace
