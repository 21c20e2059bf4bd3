/*
 * Checks what a single call of gameKillEnemy does to the accounts and to the killed slot. Each
 * test puts an enemy into a slot, sets the flags or counters that matter, kills it at a given
 * place and reads the globals back. Covered are gold and points by type and place, the dying or
 * changing state that follows, the credit and flight of a carried star, the limits of the counters
 * and the number of random draws used.
 */
#include <gtest/gtest.h>

#include "game/rewards.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"

namespace {

class RewardsTest : public SimulationTest {};

// Gold and points are the amounts added by the kill, not the totals after it.
struct RewardCase {
    KillPlace place;
    int type;
    int gold;
    int points;
};

class RewardTable : public RewardsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTable, KillPaysTheGoldAndPointsOfTheTypeAtThePlace)
{
    const RewardCase& c = GetParam();
    // Starting above zero shows that the reward is added and does not replace the total: type 1 by
    // Kind1Impact must end at 53 gold and 12 points.
    g_money = 50;
    g_points = 7;
    putEnemy(3, c.type, 4, 4);
    gameKillEnemy(3, c.place);
    EXPECT_EQ(g_money, 50 + c.gold);
    EXPECT_EQ(g_points, 7 + c.points);
}

using P = KillPlace;
// The same type can pay differently by place: type 4 gives 3 gold by Kind1Impact, 4 by
// VolleyImpact and none by Kind2Impact. Rows with 0, 0 pin down the kills that pay nothing.
INSTANTIATE_TEST_SUITE_P(
    PlacesAndTypes, RewardTable,
    ::testing::Values(
        RewardCase{P::Kind1Impact, 1, 3, 5}, RewardCase{P::VolleyImpact, 2, 2, 8},
        RewardCase{P::CloseCombatHit, 3, 4, 10}, RewardCase{P::Kind1Impact, 4, 3, 10},
        RewardCase{P::VolleyImpact, 4, 4, 10}, RewardCase{P::Kind2Impact, 4, 0, 0}, RewardCase{P::Kind7Impact, 4, 2, 6},
        RewardCase{P::DamageTick, 4, 2, 6}, RewardCase{P::CloseCombatHit, 4, 0, 0}, RewardCase{P::SmiteClick, 5, 4, 8},
        RewardCase{P::Kind7Impact, 5, 2, 6}, RewardCase{P::VolleyImpact, 5, 3, 6}, RewardCase{P::DamageTick, 5, 2, 8},
        RewardCase{P::Kind1Impact, 6, 2, 6}, RewardCase{P::VolleyImpact, 6, 2, 8}, RewardCase{P::Kind2Impact, 6, 3, 8},
        RewardCase{P::Kind7Impact, 6, 3, 7}, RewardCase{P::DamageTick, 6, 4, 10},
        RewardCase{P::CloseCombatHit, 6, 3, 8}, RewardCase{P::Kind1Impact, 7, 4, 8},
        RewardCase{P::VolleyImpact, 7, 0, 0}, RewardCase{P::Kind2Impact, 7, 2, 6}, RewardCase{P::Kind7Impact, 7, 3, 8},
        RewardCase{P::DamageTick, 7, 0, 0}, RewardCase{P::Kind1Impact, 8, 2, 3}, RewardCase{P::DamageTick, 9, 4, 3},
        RewardCase{P::Kind2Impact, 10, 4, 3}, RewardCase{P::Kind7Impact, 11, 4, 4},
        RewardCase{P::Kind1Impact, 13, 5, 8}, RewardCase{P::CloseCombatHit, 14, 5, 8},
        RewardCase{P::Kind1Impact, 15, 10, 8}, RewardCase{P::Kind2Impact, 15, 0, 0},
        RewardCase{P::DamageTick, 16, 0, 0}, RewardCase{P::CloseCombatHit, 16, 10, 16},
        RewardCase{P::VolleyImpact, 17, 11, 17}, RewardCase{P::VolleyImpact, 18, 10, 8},
        RewardCase{P::Kind1Impact, 18, 10, 16}),
    [](const ::testing::TestParamInfo<RewardCase>& test) {
        return "Type" + caseNumber(test.param.type) + "By" + casePlace(test.param.place);
    });

TEST_F(RewardsTest, TypeTwelvePaysItsBonusAtEveryPlace)
{
    g_type12Bonus = 30;
    for (KillPlace place : {P::VolleyImpact, P::Kind1Impact, P::Kind2Impact, P::Kind7Impact, P::DamageTick,
                            P::CloseCombatHit, P::SmiteClick}) {
        // Reset in every round, so the totals checked below belong to one kill only.
        g_money = 0;
        g_points = 0;
        putEnemy(0, 12, 4, 4);
        gameKillEnemy(0, place);
        // Three times the bonus of 30, and no points.
        EXPECT_EQ(g_money, 90);
        EXPECT_EQ(g_points, 0);
    }
}

TEST_F(RewardsTest, KilledEnemyStartsDying)
{
    putEnemy(5, 1, 4, 4);
    // A frame other than zero makes the restart of the animation visible.
    g_enemyFrame[5] = 7;
    gameKillEnemy(5, P::Kind1Impact);
    EXPECT_EQ(g_enemyState[5], 2);
    EXPECT_EQ(g_enemyFrame[5], 0);
}

// The flag member points at a whole table with one entry per enemy slot, and the test sets the
// entry of the slot it kills.
struct FormCase {
    int type;
    int32_t* flag;
    int flagValue;
    int state;
    int typeAfter;
};

class FormChange : public RewardsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FormChange, FirstKillOfAChangingTypeGoesToStateThree)
{
    const FormCase& c = GetParam();
    putEnemy(2, c.type, 4, 4);
    c.flag[2] = c.flagValue;
    gameKillEnemy(2, P::Kind1Impact);
    EXPECT_EQ(g_enemyState[2], c.state);
    EXPECT_EQ(g_enemyType[2], c.typeAfter);
}

// With flag 0 a changing type goes to state 3, with flag 1 to state 2. Type 10 also becomes 9 on
// its first kill and shares its flag table with type 11. Types 1 and 9 go to state 2 even with
// flag 0.
INSTANTIATE_TEST_SUITE_P(
    Types, FormChange,
    ::testing::Values(FormCase{8, g_enemyFormFlag8, 0, 3, 8}, FormCase{8, g_enemyFormFlag8, 1, 2, 8},
                      FormCase{10, g_enemyFormFlag10, 0, 3, 9}, FormCase{10, g_enemyFormFlag10, 1, 2, 10},
                      FormCase{11, g_enemyFormFlag10, 0, 3, 11}, FormCase{11, g_enemyFormFlag10, 1, 2, 11},
                      FormCase{15, g_enemyFormFlag15, 0, 3, 15}, FormCase{15, g_enemyFormFlag15, 1, 2, 15},
                      FormCase{16, g_enemyFormFlag16, 0, 3, 16}, FormCase{16, g_enemyFormFlag16, 1, 2, 16},
                      FormCase{18, g_enemyFormFlag18, 0, 3, 18}, FormCase{18, g_enemyFormFlag18, 1, 2, 18},
                      FormCase{1, g_enemyFormFlag8, 0, 2, 1}, FormCase{9, g_enemyFormFlag10, 0, 2, 9}),
    [](const ::testing::TestParamInfo<FormCase>& test) {
        return "Type" + caseNumber(test.param.type) + (test.param.flagValue == 0 ? "FirstKill" : "SecondKill");
    });

TEST_F(RewardsTest, CarriedStarIsCreditedOnceAndFliesToTheDisplay)
{
    g_currentProfile = 2;
    g_starComplete[1] = 4;
    putEnemy(7, 1, 3, 2);
    g_enemyCarriesStar[7] = 1;
    gameKillEnemy(7, P::Kind1Impact);
    EXPECT_EQ(g_enemyCarriesStar[7], 0);
    EXPECT_EQ(g_starComplete[1], 5);
    // Profile 2 uses table index 1 but the number 2 in its settings key, and both must show the
    // new total.
    EXPECT_EQ(iniReadInt("StarKomplett2", 0), 5);
    EXPECT_EQ(g_starsCollected, 1);
    EXPECT_EQ(g_shotActive[58], 1);
    EXPECT_EQ(g_shotKind[58], 9);
    // The flyer starts one cell right of and below the enemy's own position: 198 + 66 = 264 across
    // and 132 + 66 = 198 down.
    EXPECT_EQ(g_shotPaths[58].startX, 66 * 3 + 66);
    EXPECT_EQ(g_shotPaths[58].startY, 66 * 2 + 66);
    EXPECT_EQ(g_shotPaths[58].targetX, 70);
    EXPECT_EQ(g_shotPaths[58].targetY, 5);
    EXPECT_DOUBLE_EQ(g_shotPaths[58].speed, 350.0);
    EXPECT_EQ(g_shotPaths[58].source.left, 464);
    EXPECT_EQ(g_shotPaths[58].source.bottom, 255);
}

// Counters a resumed snapshot or an edited settings file brought close to their limits stop there.
TEST_F(RewardsTest, KillsPayAndCountUpToTheCountersLimitsOnly)
{
    g_currentProfile = 2;
    g_starComplete[1] = INT32_MAX;
    g_money = kLevelCounterLimit - 1;
    g_points = kLevelCounterLimit - 2;
    g_starsCollected = kLevelCounterLimit;
    // Type 15 pays 10 gold and 8 points here, so both sums would pass the limit from 1 and 2 below
    // it. The star total already stands at INT32_MAX, where one more would overflow.
    putEnemy(7, 15, 3, 2);
    g_enemyCarriesStar[7] = 1;
    gameKillEnemy(7, P::Kind1Impact);
    EXPECT_EQ(g_money, kLevelCounterLimit);
    EXPECT_EQ(g_points, kLevelCounterLimit);
    EXPECT_EQ(g_starsCollected, kLevelCounterLimit);
    EXPECT_EQ(g_starComplete[1], INT32_MAX);
}

TEST_F(RewardsTest, StarFlyersTakeEntries58Then59Then60)
{
    for (int k = 0; k < 4; ++k) {
        // The column equals k, so the start positions 66, 132, 198 and 264 tell which kill owns a
        // flyer entry.
        putEnemy(k, 1, k, 1);
        g_enemyCarriesStar[k] = 1;
        gameKillEnemy(k, P::Kind1Impact);
    }
    EXPECT_EQ(g_shotPaths[58].startX, 66);
    EXPECT_EQ(g_shotPaths[59].startX, 66 * 2);
    EXPECT_EQ(g_shotPaths[60].startX, 66 * 4); // the fourth restarts entry 60
    EXPECT_EQ(g_starsCollected, 4);
}

TEST_F(RewardsTest, FlyerTakes60WhenOnly59IsInUse)
{
    // Entry 58 is free, yet the flyer goes to 60: a busy 59 is enough to send it there.
    g_shotActive[59] = 2;
    putEnemy(0, 1, 1, 1);
    g_enemyCarriesStar[0] = 1;
    gameKillEnemy(0, P::Kind1Impact);
    EXPECT_EQ(g_shotActive[58], 0);
    EXPECT_EQ(g_shotKind[60], 9);
}

TEST_F(RewardsTest, SmiteClickPaysButCollectsNoStarAndDrawsNothing)
{
    putEnemy(0, 3, 1, 1);
    g_enemyCarriesStar[0] = 1;
    randomSeed(5);
    // Peeks at the first number of the seed. After reseeding, the same number must still come
    // next, which holds only if the kill drew none.
    const int next = randomDraw();
    randomSeed(5);
    gameKillEnemy(0, P::SmiteClick);
    EXPECT_EQ(g_money, 4);
    EXPECT_EQ(g_points, 10);
    EXPECT_EQ(g_starsCollected, 0);
    // The star stays on the enemy, so this kind of kill neither credits nor clears it.
    EXPECT_EQ(g_enemyCarriesStar[0], 1);
    EXPECT_EQ(randomDraw(), next);
}

TEST_F(RewardsTest, KillDrawsThreeNumbers)
{
    putEnemy(0, 3, 1, 1);
    randomSeed(5);
    randomDraw();
    randomDraw();
    randomDraw();
    // If the kill draws exactly three numbers, the next draw under the same seed is this fourth
    // one. Another count would shift all later random results of a seeded run.
    const int fourth = randomDraw();
    randomSeed(5);
    gameKillEnemy(0, P::Kind2Impact);
    EXPECT_EQ(randomDraw(), fourth);
}

} // namespace
