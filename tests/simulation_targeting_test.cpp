/*
 * Drives gameTargetingStep over units and enemies set up by hand and checks what it leaves in the
 * global slot arrays: the target picked, the reload counter, the facing cell, the shots, bombs and
 * melee marks. Each test fills slots through the fixture's putUnit and putEnemy, runs one or more
 * steps and reads the arrays back. Many tests write a reload of -1 and a shot state of 2 directly,
 * which is the loaded state, so that a single step is enough to fire. Positions are in pixels on a
 * grid of 66-pixel cells.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/targeting.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"
#include "world/particle_effects.h"

namespace {

class TargetingTest : public SimulationTest {
protected:
    static void steps(int n)
    {
        for (int s = 0; s < n; ++s) gameTargetingStep();
    }
};

// Follows one shot through its states: g_shotActive goes from 0 to 2 when the reload has run out
// and the unit is loaded, then to 1 once the shot is in flight. Each state takes a step of its
// own, so the checks between the steps fix the order as well as the result.
TEST_F(TargetingTest, NewUnitReloadsWithinItsFirstStepAndFiresAtItsTarget)
{
    putUnit(0, 1, 5, 3);
    g_kestraneReload[0] = 5;
    putEnemy(2, 1, 5, 4);
    steps(1);
    EXPECT_EQ(g_kestraneReload[0], 0);
    EXPECT_EQ(g_kestraneTarget[0], 2);
    EXPECT_EQ(g_shotActive[0], 0);
    steps(1);
    EXPECT_EQ(g_kestraneReload[0], -1);
    EXPECT_EQ(g_shotActive[0], 2);
    steps(1);
    EXPECT_EQ(g_shotActive[0], 1);
    EXPECT_EQ(g_shotKind[0], 1);
    // Firing starts the next reload in the same step, so the counter is already 20 here and no
    // longer -1.
    EXPECT_EQ(g_kestraneReload[0], 20);
    const MotionPath& path = g_shotPaths[0];
    // For a unit at column 5, row 3 the shot starts at (426, 284), and for an enemy at column 5,
    // row 4 it aims at (436, 360). The start and target offsets differ, so they can't be swapped
    // unnoticed.
    EXPECT_EQ(path.startX, 66 * 5 + 96);
    EXPECT_EQ(path.startY, 66 * 3 + 86);
    EXPECT_EQ(path.targetX, 66 * 5 + 106);
    EXPECT_EQ(path.targetY, 66 * 4 + 96);
    EXPECT_DOUBLE_EQ(path.speed, 550.0);
    EXPECT_EQ(path.source.left, 628);
    EXPECT_EQ(path.source.top, 35);
}

struct LookCase {
    int type;
    int level;
    int left;
    int top;
};

class ShotLook : public TargetingTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ShotLook, ShotCarriesTheKindLevelAndSpriteOfItsUnit)
{
    // Slot 4 is used instead of 0 so that a shot written to the wrong slot shows up: shot arrays
    // share the index of their unit.
    putUnit(4, GetParam().type, 2, 2, GetParam().level);
    putEnemy(0, 1, 3, 2);
    g_shotActive[4] = 2;
    g_kestraneReload[4] = -1;
    steps(1);
    EXPECT_EQ(g_shotActive[4], 1);
    EXPECT_EQ(g_shotKind[4], GetParam().type);
    EXPECT_EQ(g_shotLevel[4], GetParam().level);
    EXPECT_EQ(g_shotPaths[4].source.left, GetParam().left);
    EXPECT_EQ(g_shotPaths[4].source.top, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotLook,
                         ::testing::Values(LookCase{1, 0, 628, 35}, LookCase{1, 3, 631, 7}, LookCase{2, 2, 693, 29},
                                           LookCase{2, 3, 693, 5}, LookCase{3, 1, 0, 0}, LookCase{4, 3, 0, 0}),
                         [](const ::testing::TestParamInfo<LookCase>& test) {
                             // GoogleTest needs names that are unique within the suite, so no two
                             // cases may share both type and level.
                             return "Kind" + caseNumber(test.param.type) + "Level" + caseNumber(test.param.level);
                         });

struct ImmunityCase {
    int unitType;
    int enemyType;
    bool attacks;
};

class Immunities : public TargetingTest, public ::testing::WithParamInterface<ImmunityCase> {};

TEST_P(Immunities, UnitLeavesTheTypesItDoesNotFightAlone)
{
    const ImmunityCase& c = GetParam();
    putUnit(0, c.unitType, 5, 3);
    putEnemy(1, c.enemyType, 6, 3);
    g_shotActive[0] = 2;
    g_kestraneReload[0] = -1;
    // Kind 7 fires only while its frame is 2, so without this its cases would see no attack
    // whatever the enemy type.
    g_kestraneFrame[0] = c.unitType == 7 ? 2 : 0;
    steps(1);
    bool attacked = false;
    // An attack shows in a different array for each kind: kind 5 marks the enemy's slot with that
    // slot's own number, kind 6 launches a bomb under the first free key, and the other kinds put
    // their own shot in flight.
    switch (c.unitType) {
    case 5: attacked = g_kestraneMeleeTarget[1] == 1; break;
    case 6: attacked = g_bombActive[0] == 1; break;
    default: attacked = g_shotActive[0] == 1; break;
    }
    EXPECT_EQ(attacked, c.attacks);
    // The predicate is checked next to the observed behaviour so that the rule and the step that
    // applies it can't drift apart.
    EXPECT_EQ(unitFights(c.unitType, c.enemyType), c.attacks);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Immunities,
    ::testing::Values(ImmunityCase{1, 4, true}, ImmunityCase{1, 17, true}, ImmunityCase{2, 4, false},
                      ImmunityCase{2, 5, false}, ImmunityCase{2, 15, false}, ImmunityCase{2, 17, false},
                      ImmunityCase{2, 6, true}, ImmunityCase{3, 6, false}, ImmunityCase{3, 7, true},
                      ImmunityCase{4, 7, false}, ImmunityCase{4, 6, true}, ImmunityCase{5, 4, false},
                      ImmunityCase{5, 5, false}, ImmunityCase{5, 7, false}, ImmunityCase{5, 15, false},
                      ImmunityCase{5, 17, false}, ImmunityCase{5, 1, true}, ImmunityCase{6, 7, false},
                      ImmunityCase{6, 4, true}, ImmunityCase{7, 7, true}, ImmunityCase{7, 15, true}),
    [](const ::testing::TestParamInfo<ImmunityCase>& test) {
        return "Unit" + caseNumber(test.param.unitType) + "OnEnemy" + caseNumber(test.param.enemyType);
    });

TEST_F(TargetingTest, ShotsWithoutASpriteLeaveAWindStreamFromTheirStart)
{
    GameParticleSystem particles;
    g_particleSystem = &particles;
    putUnit(0, 3, 2, 2);
    putUnit(1, 4, 6, 2);
    putUnit(2, 1, 4, 6);
    putEnemy(0, 1, 3, 2);
    putEnemy(1, 1, 7, 2);
    putEnemy(2, 1, 5, 6);
    for (int i = 0; i < 3; ++i) {
        g_shotActive[i] = 2;
        g_kestraneReload[i] = -1;
    }
    steps(1);
    // The global points at a local object, so it is cleared before the first ASSERT, which would
    // leave the test early and let the pointer outlive the particle system.
    g_particleSystem = nullptr;
    ASSERT_EQ(particles.particles.size(), 2u); // none for the kind-1 shot
    EXPECT_FLOAT_EQ(particles.particles[0]->position.x, g_shotPaths[0].position.x);
    EXPECT_FLOAT_EQ(particles.particles[0]->position.y, g_shotPaths[0].position.y);
    // The path angle is in radians, the particle's rotation in degrees and of the opposite sign.
    EXPECT_DOUBLE_EQ(particles.particles[0]->rotation, -g_shotPaths[0].angle * 180.0 / 3.141592653589793);
    EXPECT_FLOAT_EQ(particles.particles[1]->position.x, g_shotPaths[1].position.x);
}

TEST_F(TargetingTest, AimedUnitsIgnoreEnemiesWithDamageOverTime)
{
    putUnit(0, 1, 5, 3);
    putEnemy(1, 1, 5, 4);
    putEnemy(3, 1, 4, 3);
    // Enemy 1 comes first in slot order and is in reach, so only its remaining ticks can make the
    // unit pass over it and choose enemy 3.
    g_enemyDotTicks[1] = 5;
    g_kestraneReload[0] = -1;
    g_shotActive[0] = 2;
    steps(1);
    EXPECT_EQ(g_kestraneTarget[0], 3);
    EXPECT_EQ(g_shotPaths[0].targetX, 66 * 4 + 106);
}

TEST_F(TargetingTest, UnitKeepsItsTargetAndDropsItWhenItLeavesReach)
{
    putUnit(0, 2, 5, 3);
    putEnemy(1, 1, 6, 3);
    putEnemy(2, 1, 4, 3);
    steps(1);
    EXPECT_EQ(g_kestraneTarget[0], 1);
    // Moves the enemy from column 6 to column 8, three columns from the unit and so beyond its
    // reach.
    g_enemyX[1] = 66 * 8;
    steps(1);
    EXPECT_EQ(g_kestraneTarget[0], 2); // the next one in reach, in the same step
}

TEST_F(TargetingTest, OnlyTheStateWalkingIsFought)
{
    putUnit(0, 1, 5, 3);
    // State 1 is left out because it is the one that is fought. putEnemy refills the same slot on
    // each pass, so no state carries over into the next.
    for (int state : {2, 3, 7, 8, 9, 10}) {
        putEnemy(1, 1, 6, 3);
        g_enemyState[1] = state;
        steps(1);
        EXPECT_EQ(g_kestraneTarget[0], -1) << state;
    }
}

TEST_F(TargetingTest, ReachIsAnInclusiveSquare)
{
    // Both axes are compared separately and the limit itself counts: 198 - 132 = 66 is inside on
    // the diagonal too, while 199 - 132 = 67 is outside.
    EXPECT_TRUE(withinReach(132, 132, 198, 198, 66));
    EXPECT_TRUE(withinReach(132, 132, 66, 66, 66));
    EXPECT_FALSE(withinReach(132, 132, 199, 132, 66));
    EXPECT_FALSE(withinReach(132, 132, 132, 65, 66));
    EXPECT_TRUE(withinReach(300, 300, 566, 34, 266));
}

TEST_F(TargetingTest, CloseCombatUnitMarksEveryEnemyInReachOnce)
{
    putUnit(0, 5, 5, 3);
    putUnit(1, 5, 5, 5);
    putEnemy(2, 1, 5, 4);
    putEnemy(3, 2, 6, 3);
    putEnemy(4, 1, 8, 3);
    steps(1);
    // Enemy 2 stands between the two units and is in reach of both, yet its entry holds a single
    // mark. Entries are indexed by enemy slot and -1 means unmarked.
    EXPECT_EQ(g_kestraneMeleeTarget[2], 2);
    EXPECT_EQ(g_kestraneMeleeTarget[3], 3);
    EXPECT_EQ(g_kestraneMeleeTarget[4], -1);
    EXPECT_EQ(g_kestraneAttacking[0], 1);
    EXPECT_EQ(g_kestraneAttacking[1], 1);
}

TEST_F(TargetingTest, VolleyHandsProjectilesToTheFirstFourEnemiesInItsWideReach)
{
    putUnit(0, 6, 5, 3, 2);
    const int kx = g_kestraneX[0];
    const int ky = g_kestraneY[0];
    putEnemy(10, 1, 6, 3); // starts the volley
    // Of a type that cannot start a volley: one just outside 110, four on its
    // corners, and a fifth in reach after the budget is spent.
    const std::pair<int, int> offsets[] = {{-111, 0}, {-110, -110}, {110, 110}, {110, -110}, {-110, 110}, {0, 50}};
    // Slots are served in ascending order: slot 0 is one pixel too far, slots 1 to 4 sit exactly
    // on the corners and use up the four projectiles, and slots 5 and 10 get none.
    for (int k = 0; k < 6; ++k) {
        putEnemy(k, 7, 0, 0);
        g_enemyX[k] = kx + offsets[k].first;
        g_enemyY[k] = ky + offsets[k].second;
    }
    steps(1);
    EXPECT_EQ(g_kestraneAttacking[0], 1);
    EXPECT_EQ(g_kestraneTarget[0], 10);
    EXPECT_EQ(g_kestraneReload[0], 250);
    std::set<std::pair<int, int>> targets;
    int flying = 0;
    // Bomb keys aren't tied to unit or enemy slots, so the whole key range is searched. Four
    // flying bombs with four distinct targets prove that each enemy got exactly one.
    for (int key = 0; key < kBombKeyLimit; ++key) {
        if (g_bombActive[key] != 1) continue;
        ++flying;
        targets.insert({g_bombPaths[key].targetX, g_bombPaths[key].targetY});
        EXPECT_EQ(g_bombKind[key], 6);
        EXPECT_EQ(g_bombLevel[key], 2);
        EXPECT_EQ(g_bombPaths[key].startX, 66 * 5 + 107);
        EXPECT_EQ(g_bombPaths[key].startY, 66 * 3 + 52);
        EXPECT_DOUBLE_EQ(g_bombPaths[key].speed, 300.0);
    }
    std::set<std::pair<int, int>> expected;
    for (int k = 1; k <= 4; ++k) expected.insert({g_enemyX[k] + 96, g_enemyY[k] + 96});
    EXPECT_EQ(flying, 4);
    EXPECT_EQ(targets, expected); // none for slot 0, slot 5 or the enemy in slot 10
}

TEST_F(TargetingTest, VolleyKeysStayUniqueWhileProjectilesFly)
{
    putUnit(0, 6, 2, 3);
    putUnit(1, 6, 9, 3);
    putEnemy(0, 1, 3, 3);
    putEnemy(1, 1, 10, 3);
    // Both units launch in the same step, so the second must take key 1 and not overwrite the bomb
    // just stored under key 0.
    steps(1);
    int flying = 0;
    for (int key = 0; key < kBombKeyLimit; ++key) flying += g_bombActive[key] == 1;
    EXPECT_EQ(flying, 2);
    EXPECT_EQ(g_bombPaths[0].targetX, 66 * 3 + 96);
    EXPECT_EQ(g_bombPaths[1].targetX, 66 * 10 + 96);
}

TEST_F(TargetingTest, LongRangeUnitFiresOnlyAtFrameTwo)
{
    putUnit(0, 7, 5, 5);
    // The distances are 4 * 66 = 264 across and 3 * 66 = 198 up, so both stay within the limit.
    putEnemy(3, 1, 9, 2); // within 266
    g_kestraneReload[0] = -1;
    g_shotActive[0] = 2;
    steps(1);
    EXPECT_EQ(g_kestraneTarget[0], 3);
    EXPECT_EQ(g_kestraneReload[0], 50);
    EXPECT_EQ(g_shotActive[0], 2);
    g_kestraneFrame[0] = 2;
    steps(1);
    EXPECT_EQ(g_shotActive[0], 1);
    EXPECT_EQ(g_shotKind[0], 7);
    EXPECT_EQ(g_shotHitState[0], 1);
    EXPECT_EQ(g_shotTarget[0], 3);
    EXPECT_EQ(g_shotPaths[0].startX, 66 * 5 + 96);
    EXPECT_EQ(g_shotPaths[0].startY, 66 * 5 + 50);
    // The first leg goes straight up, from y 380 to y 280 at an unchanged x, and not towards the
    // enemy, whose slot is kept in g_shotTarget.
    EXPECT_EQ(g_shotPaths[0].targetX, 66 * 5 + 96);
    EXPECT_EQ(g_shotPaths[0].targetY, 66 * 5 - 50);
    EXPECT_EQ(g_shotFlightTargetX[0], g_shotPaths[0].targetX);
    EXPECT_EQ(g_shotFlightTargetY[0], g_shotPaths[0].targetY);
}

TEST_F(TargetingTest, LongRangeShotFromRowZeroEndsItsClimbAtMinus49)
{
    putUnit(0, 7, 5, 0);
    putEnemy(3, 1, 6, 0);
    g_kestraneReload[0] = -1;
    g_shotActive[0] = 2;
    g_kestraneFrame[0] = 2;
    steps(1);
    // The formula of the test above would give 66 * 0 - 50 = -50, so row 0 is pinned on its own.
    EXPECT_EQ(g_shotPaths[0].targetY, -49);
}

struct FacingCase {
    int dx;
    int dy;
    int col;
    int row;
};

class Facing : public TargetingTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, UnitTurnsToTheDirectionOfItsTarget)
{
    putUnit(0, 1, 6, 4);
    // No facing in the table uses 9, 9, so finding it afterwards proves that the step left the
    // cell alone.
    g_kestraneSheetCol[0] = 9;
    g_kestraneSheetRow[0] = 9;
    putEnemy(1, 1, 6, 4);
    g_enemyX[1] += GetParam().dx;
    g_enemyY[1] += GetParam().dy;
    steps(1);
    EXPECT_EQ(g_kestraneSheetCol[0], GetParam().col);
    EXPECT_EQ(g_kestraneSheetRow[0], GetParam().row);
}

// 9, 9: a band that the table leaves out keeps the cell as it was.
INSTANTIATE_TEST_SUITE_P(
    Regions, Facing,
    ::testing::Values(FacingCase{-66, 0, 0, 2}, FacingCase{-66, -66, 6, 2}, FacingCase{-66, -40, 4, 2},
                      FacingCase{-66, -10, 1, 2}, FacingCase{-66, 20, 7, 1}, FacingCase{-66, 40, 9, 9},
                      FacingCase{-66, 66, 2, 1}, FacingCase{-66, 56, 3, 1}, FacingCase{-66, 65, 3, 1},
                      FacingCase{-66, 55, 4, 1}, FacingCase{66, 0, 1, 0}, FacingCase{66, -50, 4, 3},
                      FacingCase{66, -20, 7, 3}, FacingCase{66, 40, 4, 0}, FacingCase{66, 50, 9, 9},
                      FacingCase{66, 60, 6, 0}, FacingCase{0, 66, 0, 1}, FacingCase{-30, 66, 1, 1},
                      FacingCase{30, 66, 7, 0}, FacingCase{50, 66, 6, 0}, FacingCase{0, -66, 0, 3},
                      FacingCase{-50, -66, 6, 2}, FacingCase{-40, -66, 7, 2}, FacingCase{-15, -66, 7, 2},
                      FacingCase{-14, -66, 0, 3}, FacingCase{20, -66, 1, 3}, FacingCase{40, -66, 2, 3}),
    [](const ::testing::TestParamInfo<FacingCase>& test) {
        // The cases sit on both sides of the band limits. With dx at -66, a dy of 55 gives cell 4,
        // 1, while 56 and 65 give 3, 1 and 66 gives 2, 1.
        return "TargetAtX" + caseNumber(test.param.dx) + "Y" + caseNumber(test.param.dy);
    });

TEST_F(TargetingTest, EnemyOnTheUnitsOwnCellLeavesTheReloadWaiting)
{
    putUnit(0, 1, 6, 4);
    putEnemy(1, 1, 6, 4);
    // The target is taken, but without a direction the unit never gets past reload 0, even after
    // as many steps as the first test needs to fire.
    steps(3);
    EXPECT_EQ(g_kestraneTarget[0], 1);
    EXPECT_EQ(g_kestraneReload[0], 0);
    EXPECT_EQ(g_shotActive[0], 0);
}

} // namespace
