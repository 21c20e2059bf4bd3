/*
 * Tests single combat steps on enemies and units placed directly in the global arrays, without
 * running a whole level. Damage over time and close combat lower an enemy's hit points, and a hit
 * that finds none left kills it: state 1 turns to 2 and the reward is paid. The remaining tests
 * follow the frame counters of the units, where a finished attack gives up its target or flag.
 */
#include <gtest/gtest.h>

#include "game/combat.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"

namespace {

class CombatTest : public SimulationTest {};

TEST_F(CombatTest, DamageOverTimeTicksDownToZeroAndKillsAtTheNextTick)
{
    putEnemy(0, 1, 3, 3, 3);
    g_enemyDotTicks[0] = 5;
    // Each tick takes one hit point at shot level 0. The third leaves 0 and the enemy still walks;
    // the fourth finds nothing to take and kills, and the fifth only uses up the counter.
    const int hpAfter[] = {2, 1, 0};
    for (int hp : hpAfter) {
        gameDamageOverTimeStep();
        EXPECT_EQ(g_enemyHp[0], hp);
        EXPECT_EQ(g_enemyFlash[0], 254);
        EXPECT_EQ(g_enemyState[0], 1);
    }
    gameDamageOverTimeStep();
    EXPECT_EQ(g_enemyState[0], 2);
    EXPECT_EQ(g_money, 3);
    EXPECT_EQ(g_points, 5);
    gameDamageOverTimeStep(); // counted off while dying; no second kill
    EXPECT_EQ(g_enemyDotTicks[0], 0);
    EXPECT_EQ(g_money, 3);
}

TEST_F(CombatTest, TickDamageGrowsWithTheLevelOfTheSlotsLastShot)
{
    putEnemy(4, 1, 3, 3, 50);
    g_enemyDotTicks[4] = 1;
    // The level is read by the enemy's slot. At level 3 a tick takes 1 + 3 = 4, so 50 becomes 46.
    g_shotLevel[4] = 3;
    gameDamageOverTimeStep();
    EXPECT_EQ(g_enemyHp[4], 46);
}

TEST_F(CombatTest, DyingEnemyStillLosesHitPointsToItsTicks)
{
    putEnemy(0, 1, 3, 3, 10);
    g_enemyState[0] = 2;
    g_enemyDotTicks[0] = 2;
    gameDamageOverTimeStep();
    EXPECT_EQ(g_enemyHp[0], 9);
    EXPECT_EQ(g_enemyState[0], 2);
}

TEST_F(CombatTest, TypeSevenKilledByTicksGivesNothing)
{
    // With 0 hit points the first tick already kills. Type 1 pays 3 money and 5 points for this,
    // type 7 nothing.
    putEnemy(0, 7, 3, 3, 0);
    g_enemyDotTicks[0] = 1;
    gameDamageOverTimeStep();
    EXPECT_EQ(g_enemyState[0], 2);
    EXPECT_EQ(g_money, 0);
    EXPECT_EQ(g_points, 0);
}

TEST_F(CombatTest, MarkedEnemyTakesOneCloseCombatHit)
{
    putEnemy(2, 1, 3, 3, 10);
    g_kestraneMeleeTarget[2] = 2;
    g_shotLevel[2] = 1;
    gameCloseCombatStep();
    EXPECT_EQ(g_enemyHp[2], 7);
    EXPECT_EQ(g_enemyFlash[2], 254);
    // The hit of 3 uses up the mark (-1 means none), so the second step leaves the 7 hit points
    // alone.
    EXPECT_EQ(g_kestraneMeleeTarget[2], -1);
    gameCloseCombatStep();
    EXPECT_EQ(g_enemyHp[2], 7);
}

TEST_F(CombatTest, CloseCombatKillsWhenTheHitPointsRunShort)
{
    putEnemy(2, 6, 3, 3, 0);
    g_kestraneMeleeTarget[2] = 2;
    gameCloseCombatStep();
    EXPECT_EQ(g_enemyState[2], 2);
    EXPECT_EQ(g_money, 3);
    EXPECT_EQ(g_points, 8);
    EXPECT_EQ(g_kestraneMeleeTarget[2], -1);
}

TEST_F(CombatTest, MarkOnAnEnemyThatStoppedWalkingStays)
{
    putEnemy(2, 1, 3, 3, 10);
    // State 2 is dying: the step neither hits the enemy nor takes its mark away.
    g_enemyState[2] = 2;
    g_kestraneMeleeTarget[2] = 2;
    gameCloseCombatStep();
    EXPECT_EQ(g_kestraneMeleeTarget[2], 2);
    EXPECT_EQ(g_enemyHp[2], 10);
}

TEST_F(CombatTest, CloseCombatUnitIdlesOnFramesThirteenToSeventeen)
{
    putUnit(0, 5, 1, 1);
    g_kestraneFrame[0] = 16;
    gameCloseCombatStep();
    EXPECT_EQ(g_kestraneFrame[0], 17);
    gameCloseCombatStep();
    // The idle frames wrap from 17 back to 13, not to 0, where the attack begins.
    EXPECT_EQ(g_kestraneFrame[0], 13);
}

TEST_F(CombatTest, AttackingCloseCombatUnitRestartsAtFrameZero)
{
    putUnit(0, 5, 1, 1);
    g_kestraneFrame[0] = 17;
    g_kestraneAttacking[0] = 1;
    gameCloseCombatStep();
    EXPECT_EQ(g_kestraneFrame[0], 0);
    // The flag is used up by the restart, so one attack restarts the animation once.
    EXPECT_EQ(g_kestraneAttacking[0], 0);
}

class AttackAnimation : public CombatTest, public ::testing::WithParamInterface<int> {
protected:
    static void step()
    {
        if (GetParam() == 6)
            gameVolleyAnimationStep();
        else
            gameLongRangeAnimationStep();
    }
};

TEST_P(AttackAnimation, RunsFramesZeroToElevenOncePerTarget)
{
    putUnit(0, GetParam(), 1, 1);
    // A unit of the other type with the same target, to show that each step function leaves the
    // other's units alone.
    putUnit(1, GetParam() == 6 ? 7 : 6, 2, 2);
    g_kestraneTarget[0] = 4;
    g_kestraneTarget[1] = 4;
    for (int f = 1; f <= 11; ++f) {
        step();
        EXPECT_EQ(g_kestraneFrame[0], f);
    }
    // The twelfth step ends the run: back to frame 0 with the target given up.
    step();
    EXPECT_EQ(g_kestraneFrame[0], 0);
    EXPECT_EQ(g_kestraneTarget[0], -1);
    EXPECT_EQ(g_kestraneFrame[1], 0); // the other type is not animated here
    EXPECT_EQ(g_kestraneTarget[1], 4);
    // Without a target a frame left in the middle of the run goes straight back to 0.
    g_kestraneFrame[0] = 5;
    step();
    EXPECT_EQ(g_kestraneFrame[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Types, AttackAnimation, ::testing::Values(6, 7),
                         [](const ::testing::TestParamInfo<int>& test) { return "Type" + caseNumber(test.param); });

} // namespace
