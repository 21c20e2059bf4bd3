/*
 * Checks what a shot or volley projectile does on landing: the damage, slow timer or damage ticks
 * it gives, the burst it adds and the state its entry ends in. The tests write a flight straight
 * into the g_shot or g_bomb arrays with a motion path, move the virtual clock and call
 * gameFlightStep, so no unit has to aim or fire. Enemies are put in chosen slots, because a hit on
 * a single enemy goes to the lowest slot that qualifies. Flight time counts from g_lastUpdateTime,
 * which the fixture stamps after setting the clock.
 */
#include <gtest/gtest.h>

#include "game/shot_flights.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"
#include "world/particle_effects.h"

namespace {

class FlightsTest : public SimulationTest {
protected:
    // A unit shot of the kind in entry s, already in flight and about to land
    // at the centre of the enemy standing on cell (column, row).
    static void shotAt(int s, int kind, int level, int column, int row)
    {
        g_shotActive[s] = 1;
        g_shotKind[s] = kind;
        g_shotLevel[s] = level;
        const Rect none{};
        // Cell (5, 3) gives the landing point (436, 294), 10 pixels further right than
        // projectileAt gives for the same cell. The impact and burst checks count on that offset.
        const int x = 66 * column + 106;
        const int y = 66 * row + 96;
        motionPathInit(g_shotPaths[s], x - 100, y, x, y, 550.0, 1.0, &none);
    }

    static void projectileAt(int key, int level, int column, int row)
    {
        g_bombActive[key] = 1;
        g_bombKind[key] = 6;
        g_bombLevel[key] = level;
        const Rect none{};
        const int x = 66 * column + 96;
        const int y = 66 * row + 96;
        motionPathInit(g_bombPaths[key], x - 30, y - 40, x, y, 300.0, 1.0, &none);
    }

    // Time enough for every flight above to arrive.
    void flyOneSecond()
    {
        // This makes a single flight step over the whole second. A kind 7 shot needs two calls,
        // since time left over after its climb is not carried into the strike.
        m_clock.advance(1000);
        gameFlightStep();
    }
};

// An hpAfter of 0 is not a kill: the enemy is still expected to be walking, so a death needs the
// separate mark -1.
struct DamageCase {
    int kind; // 1, 2, 7, or 6 for a volley projectile
    int level;
    int type;
    int hpBefore;
    int hpAfter; // -1: killed
};

class DamageTable : public FlightsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTable, HitCostsTheKindsDamageForTheType)
{
    const DamageCase& c = GetParam();
    putEnemy(4, c.type, 5, 3, c.hpBefore);
    if (c.kind == 6) {
        projectileAt(0, c.level, 5, 3);
    } else if (c.kind == 7) {
        // Kind 7 starts here in its strike, hit state 2, aimed at the slot in g_shotTarget. The
        // path is about 320 pixels at 650 pixels a second, or 492 ms, so one call is enough.
        g_shotActive[2] = 1;
        g_shotKind[2] = 7;
        g_shotLevel[2] = c.level;
        g_shotHitState[2] = 2;
        g_shotTarget[2] = 4;
        const Rect none{};
        motionPathInit(g_shotPaths[2], 300, 0, 66 * 5 + 96, 66 * 3 + 96, 650.0, 1.0, &none);
    } else {
        shotAt(2, c.kind, c.level, 5, 3);
    }
    flyOneSecond();
    if (c.hpAfter < 0) {
        EXPECT_GE(g_enemyState[4], 2);
    } else {
        EXPECT_EQ(g_enemyState[4], 1);
        EXPECT_EQ(g_enemyHp[4], c.hpAfter);
        EXPECT_EQ(g_enemyFlash[4], c.hpAfter != c.hpBefore ? 255 : 254);
    }
}

// Several rows sit on either side of the kill limit. A level 3 shot of kind 1 takes 25 from type
// 1: 25 hit points drop to 0 and the enemy lives, 24 would go below 0 and it dies. For kind 6 the
// limit depends on the type: type 1 at 200 dies and at 201 keeps 1, while types 5, 8 and 13 are
// left walking at 0.
INSTANTIATE_TEST_SUITE_P(
    KindsAndTypes, DamageTable,
    ::testing::Values(DamageCase{1, 0, 1, 100, 84}, DamageCase{1, 3, 1, 100, 75}, DamageCase{1, 3, 1, 25, 0},
                      DamageCase{1, 3, 1, 24, -1}, DamageCase{1, 2, 13, 50, 40}, DamageCase{1, 1, 10, 50, 41},
                      DamageCase{1, 0, 6, 11, 0}, DamageCase{1, 0, 6, 10, -1}, DamageCase{1, 2, 6, 100, 83},
                      DamageCase{2, 0, 1, 100, 80}, DamageCase{2, 2, 17, 100, 69}, DamageCase{2, 1, 12, 100, 84},
                      DamageCase{2, 3, 4, 100, 100}, DamageCase{2, 0, 5, 100, 100}, DamageCase{2, 0, 15, 100, 100},
                      DamageCase{2, 0, 18, 10, 0}, DamageCase{2, 0, 18, 9, -1}, DamageCase{7, 0, 4, 100, 20},
                      DamageCase{7, 2, 3, 100, 10}, DamageCase{7, 1, 12, 500, 430}, DamageCase{7, 0, 2, 40, 0},
                      DamageCase{6, 0, 1, 201, 1}, DamageCase{6, 0, 1, 200, -1}, DamageCase{6, 1, 3, 150, -1},
                      DamageCase{6, 1, 3, 151, 1}, DamageCase{6, 0, 8, 80, 0}, DamageCase{6, 2, 13, 280, 0},
                      DamageCase{6, 0, 6, 200, -1}, DamageCase{6, 0, 6, 201, 1}, DamageCase{6, 0, 5, 80, 0},
                      DamageCase{6, 0, 7, 300, 300}),
    [](const ::testing::TestParamInfo<DamageCase>& test) {
        // Test names in a suite must be unique. Level 3 of kind 1 on type 1 occurs with 100, 25
        // and 24 hit points, so hpBefore has to be in the name.
        const DamageCase& c = test.param;
        return "Kind" + caseNumber(c.kind) + "Level" + caseNumber(c.level) + "OnType" + caseNumber(c.type) + "With" +
               caseNumber(c.hpBefore) + "Hp";
    });

TEST_F(FlightsTest, KindOneHitsOnlyTheLowerOfTwoOverlappingEnemies)
{
    putEnemy(3, 1, 5, 3);
    putEnemy(8, 1, 5, 3);
    shotAt(0, 1, 0, 5, 3);
    flyOneSecond();
    EXPECT_EQ(g_enemyHp[3], 84);
    EXPECT_EQ(g_enemyHp[8], 100);
    EXPECT_EQ(g_shotActive[0], -1);
    EXPECT_EQ(g_shotKind[0], -1);
    EXPECT_EQ(g_shotImpactX[0], 66 * 5 + 106);
}

TEST_F(FlightsTest, KindTwoHitsEveryEnemyInTheAreaButTheImmuneOnes)
{
    putEnemy(0, 1, 5, 3);
    putEnemy(1, 4, 5, 3);
    putEnemy(2, 17, 5, 3);
    putEnemy(3, 1, 7, 3); // outside the area
    shotAt(10, 2, 1, 5, 3);
    flyOneSecond();
    EXPECT_EQ(g_enemyHp[0], 70);
    EXPECT_EQ(g_enemyHp[1], 100);
    EXPECT_EQ(g_enemyHp[2], 79);
    EXPECT_EQ(g_enemyHp[3], 100);
    EXPECT_EQ(g_shotKind[10], 2);
}

TEST_F(FlightsTest, KindThreeSlowsWithoutRenewingAndNeverSlowsTypeSix)
{
    putEnemy(0, 1, 5, 3);
    putEnemy(1, 6, 5, 3);
    putEnemy(2, 2, 5, 3);
    // A slow already running stays at 3 instead of rising to the 12 that a level 2 shot gives. The
    // flight step counts no slow timers down, so 12 is read back whole.
    g_enemySlowTimer[2] = 3;
    shotAt(0, 3, 2, 5, 3);
    flyOneSecond();
    EXPECT_EQ(g_enemySlowTimer[0], 12);
    EXPECT_EQ(g_enemySlowTimer[1], 0);
    EXPECT_EQ(g_enemySlowTimer[2], 3);
    EXPECT_EQ(g_enemyHp[0], 100);
}

struct TicksCase {
    int type;
    int ticks;
};

class DotTicksTable : public FlightsTest, public ::testing::WithParamInterface<TicksCase> {};

TEST_P(DotTicksTable, KindFourGivesTheTicksOfTheType)
{
    putEnemy(0, GetParam().type, 5, 3);
    // This type 1 enemy would take 25 ticks if the shot reached it. It gets 0 even in the rows for
    // types 7 and 16, so a first enemy that takes no ticks still uses up the shot.
    putEnemy(1, 1, 5, 3);
    shotAt(0, 4, 0, 5, 3);
    flyOneSecond();
    EXPECT_EQ(g_enemyDotTicks[0], GetParam().ticks);
    EXPECT_EQ(g_enemyDotTicks[1], 0); // spent on the first enemy
    EXPECT_EQ(g_enemyHp[0], 100);
}

INSTANTIATE_TEST_SUITE_P(Types, DotTicksTable,
                         ::testing::Values(TicksCase{1, 25}, TicksCase{3, 15}, TicksCase{6, 20}, TicksCase{7, 0},
                                           TicksCase{8, 20}, TicksCase{12, 25}, TicksCase{13, 30}, TicksCase{14, 30},
                                           TicksCase{15, 35}, TicksCase{16, 0}, TicksCase{17, 35}, TicksCase{18, 70}),
                         [](const ::testing::TestParamInfo<TicksCase>& test) {
                             return "Type" + caseNumber(test.param.type);
                         });

TEST_F(FlightsTest, KindTwoShotAddsAHitBurstBesideItsImpactWhetherItHitsOrNot)
{
    GameParticleSystem particles;
    g_particleSystem = &particles;
    shotAt(0, 2, 0, 5, 3);
    shotAt(1, 1, 0, 8, 3);
    flyOneSecond();
    // The global points at a local object. It is cleared before the checks because a failing
    // ASSERT_EQ returns at once and would leave it dangling.
    g_particleSystem = nullptr;
    EXPECT_EQ(g_shotActive[0], -1);
    ASSERT_EQ(particles.particles.size(), 1u);
    EXPECT_FLOAT_EQ(particles.particles[0]->position.x, 66 * 5 + 106 - 20);
    EXPECT_FLOAT_EQ(particles.particles[0]->position.y, 66 * 3 + 96);
}

TEST_F(FlightsTest, ShotsInFlightMoveByRealTimeAndLandLater)
{
    putEnemy(0, 1, 5, 3);
    shotAt(0, 1, 0, 5, 3); // 100 pixels at 550 px/s: about 182 ms
    m_clock.advance(100);
    gameFlightStep();
    EXPECT_EQ(g_shotActive[0], 1);
    EXPECT_NEAR(g_shotPaths[0].progress, 0.55, 1e-9);
    EXPECT_EQ(g_enemyHp[0], 100);
    m_clock.advance(100);
    gameFlightStep();
    EXPECT_EQ(g_shotActive[0], -1);
    EXPECT_EQ(g_enemyHp[0], 84);
    EXPECT_EQ(g_lastUpdateTime, m_clock.timerMs());
}

// The step puts no cap on elapsed time. After a halt, flights go on from where they stood only if
// g_lastUpdateTime is stamped again first, as SimulationDriver::restamp does.
TEST_F(FlightsTest, FirstFlightStepAfterAHaltAdvancesByTheWholeHalt)
{
    shotAt(0, 1, 0, 5, 3);
    m_clock.advance(60000);
    gameFlightStep();
    EXPECT_EQ(g_shotActive[0], -1);
}

TEST_F(FlightsTest, ReadiedEntryStopsItsShot)
{
    putEnemy(0, 1, 5, 3);
    shotAt(0, 1, 0, 5, 3);
    g_shotActive[0] = 2;
    flyOneSecond();
    EXPECT_EQ(g_enemyHp[0], 100);
    EXPECT_DOUBLE_EQ(g_shotPaths[0].progress, 0.0);
}

TEST_F(FlightsTest, ShotScaleFollowsTheFiringUnitsType)
{
    g_kestraneType[0] = 1;
    g_kestraneType[1] = 2;
    shotAt(0, 1, 0, 9, 1);
    shotAt(1, 2, 0, 9, 5);
    // Shot entries and unit slots share an index, so entry 1 is scaled by the type in unit slot 1.
    // The step replaces the scale of 1.0 given to motionPathInit.
    g_shotPaths[1].progress = 0.5;
    m_clock.advance(1);
    gameFlightStep();
    EXPECT_DOUBLE_EQ(g_shotPaths[0].scale, 0.7);
    EXPECT_DOUBLE_EQ(g_shotPaths[1].scale, 1.7);
}

TEST_F(FlightsTest, LongRangeShotClimbsThenStrikesItsTarget)
{
    putEnemy(6, 1, 5, 5);
    g_shotActive[3] = 1;
    g_shotKind[3] = 7;
    g_shotLevel[3] = 0;
    g_shotHitState[3] = 1;
    g_shotTarget[3] = 6;
    g_shotFlightTargetX[3] = 300;
    g_shotFlightTargetY[3] = 16;
    const Rect none{};
    // The climb is 100 pixels at 450 pixels a second, about 222 ms. On arrival the step reuses
    // this path for the strike, from the top of the climb to the target's centre at (426, 426),
    // about 429 pixels or 660 ms at the new speed.
    motionPathInit(g_shotPaths[3], 300, 116, 300, 16, 450.0, 1.0, &none);
    flyOneSecond();
    EXPECT_EQ(g_shotHitState[3], 2);
    EXPECT_EQ(g_shotActive[3], 1);
    EXPECT_EQ(g_shotPaths[3].startX, 300);
    EXPECT_EQ(g_shotPaths[3].startY, 16);
    EXPECT_EQ(g_shotPaths[3].targetX, 66 * 5 + 96);
    EXPECT_EQ(g_shotPaths[3].targetY, 66 * 5 + 96);
    EXPECT_DOUBLE_EQ(g_shotPaths[3].speed, 650.0);
    EXPECT_EQ(g_shotPaths[3].source.left, 432);
    EXPECT_EQ(g_shotEnemyX[3], 66 * 5);
    EXPECT_EQ(g_enemyHp[6], 100);
    g_enemyX[6] += 66; // the target walks on; the strike still finds it
    flyOneSecond();
    EXPECT_EQ(g_shotHitState[3], -1);
    EXPECT_EQ(g_shotActive[3], -1);
    EXPECT_EQ(g_enemyHp[6], 50);
}

TEST_F(FlightsTest, LongRangeShotEndsWhenItsTargetIsGone)
{
    putEnemy(6, 1, 5, 5);
    // State 2 is already dying, so no strike follows the climb. Slot 7 on the same cell shows that
    // the shot picks no new target.
    g_enemyState[6] = 2;
    putEnemy(7, 1, 5, 5);
    g_shotActive[3] = 1;
    g_shotKind[3] = 7;
    g_shotHitState[3] = 1;
    g_shotTarget[3] = 6;
    const Rect none{};
    motionPathInit(g_shotPaths[3], 300, 116, 300, 16, 450.0, 1.0, &none);
    flyOneSecond();
    EXPECT_EQ(g_shotActive[3], -1);
    EXPECT_EQ(g_shotHitState[3], -1);
    EXPECT_EQ(g_enemyHp[7], 100);
}

TEST_F(FlightsTest, ProjectileLandsOnTheFirstWalkingEnemyButNeverOnTypeSeven)
{
    // Type 7 is passed over without using up the projectile, so slot 1 takes the 200 damage
    // although it is not the lowest slot. The projectile's key also indexes g_shotImpactX.
    putEnemy(0, 7, 5, 3);
    putEnemy(1, 2, 5, 3, 300);
    putEnemy(2, 2, 5, 3, 300);
    projectileAt(17, 0, 5, 3);
    flyOneSecond();
    EXPECT_EQ(g_bombActive[17], 0);
    EXPECT_EQ(g_bombKind[17], -1);
    EXPECT_EQ(g_enemyHp[0], 100);
    EXPECT_EQ(g_enemyHp[1], 100);
    EXPECT_EQ(g_enemyHp[2], 300);
    EXPECT_EQ(g_shotImpactX[17], 66 * 5 + 96);
}

TEST_F(FlightsTest, KillByAShotPaysTheRewardAndStartsDying)
{
    putEnemy(0, 3, 5, 3, 5);
    shotAt(0, 1, 0, 5, 3);
    flyOneSecond();
    EXPECT_EQ(g_enemyState[0], 2);
    EXPECT_EQ(g_money, 4);
    EXPECT_EQ(g_points, 10);
}

} // namespace
