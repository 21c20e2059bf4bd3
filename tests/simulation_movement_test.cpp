/*
 * Checks how enemies walk the grid: the search for a way at a cell centre, the steps across a
 * cell, the turn, the exit and what leaving costs. The tests lay path cells, name the exit in
 * g_exitCells, put an enemy on a cell and call gameSpawnAndWalk a counted number of times, with no
 * clock or driver. A cell takes 66 pixels' worth of moves plus one step standing on the centre,
 * where g_enemyWalkDir returns to 0 and the next step searches again. Directions seen here are 1
 * down, 3 right and 4 left.
 */
#include <gtest/gtest.h>

#include "game/enemy_movement.h"
#include "game/waves.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"

namespace {

class MovementTest : public SimulationTest {
protected:
    // Spawn-and-walk steps with no waves: only walking.
    static void walk(int steps)
    {
        for (int s = 0; s < steps; ++s) gameSpawnAndWalk();
    }
};

TEST_F(MovementTest, EnemyWalksFromCellCentreToCellCentre)
{
    pathRow(4, 0, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 1, 0, 4);
    g_enemySpeed[0] = 6;
    // 11 steps of 6 pixels across a cell, then one step standing on its centre.
    for (int cell = 1; cell <= 3; ++cell) {
        walk(11);
        EXPECT_EQ(g_enemyX[0], 66 * cell);
        EXPECT_EQ(g_enemyY[0], 66 * 4);
        EXPECT_EQ(g_enemyStepLeft[0], 0);
        EXPECT_EQ(g_enemyWalkDir[0], 3);
        walk(1);
        EXPECT_EQ(g_enemyWalkDir[0], 0);
        EXPECT_EQ(g_enemyNeedsPath[0], 1);
    }
    EXPECT_EQ(g_enemySheetRow[0], 204);
}

TEST_F(MovementTest, EnemyTurnsAlongABentPath)
{
    // Down column 2 from row 0 to row 3, then right along row 3 to column 5.
    for (int r = 0; r <= 3; ++r) g_levelGrid[gridIndex(2, r)] = kCellPath;
    // This also marks the corner (2, 3) as an endpoint cell. The enemy still walks on from it,
    // because leaving is decided by g_exitCells and not by the cell value.
    pathRow(3, 2, 5);
    g_levelGrid[gridIndex(2, 0)] = kCellEndpoint;
    g_exitCells[0] = GridCell{5, 3};
    putEnemy(0, 1, 2, 0);
    g_enemySpeed[0] = 22;
    walk(1);
    EXPECT_EQ(g_enemyWalkDir[0], 1);
    EXPECT_EQ(g_enemySheetRow[0], 0);
    walk(3 * 4 - 1); // three moves and an arrival per cell
    EXPECT_EQ(g_enemyY[0], 66 * 3);
    EXPECT_EQ(g_enemyWalkDir[0], 0);
    walk(1);
    EXPECT_EQ(g_enemyWalkDir[0], 3);
    EXPECT_EQ(g_enemyX[0], 66 * 2 + 22);
}

TEST_F(MovementTest, ReachingTheExitCostsALifeAndFreesTheSlot)
{
    pathRow(4, 10, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 1, 10, 4);
    g_kestraneMeleeTarget[0] = 0;
    // Three cells at 11 moves and one arrival each make 36 steps. One step short the enemy stands
    // on the exit centre and still counts as walking; the arrival step takes the life and releases
    // the unit's melee target.
    walk(3 * 12 - 1);
    EXPECT_EQ(g_enemyState[0], 1);
    EXPECT_EQ(g_lives, 20);
    walk(1);
    EXPECT_EQ(g_enemyState[0], 0);
    EXPECT_EQ(g_enemyX[0], 0);
    EXPECT_EQ(g_enemyY[0], 0);
    EXPECT_EQ(g_lives, 19);
    EXPECT_EQ(g_exitFlash, 1);
    EXPECT_EQ(g_exitFlashFrame, 0);
    EXPECT_EQ(g_kestraneMeleeTarget[0], -1);
}

TEST_F(MovementTest, TypeTwelveLeavesWithoutCostingALife)
{
    pathRow(4, 12, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 12, 12, 4);
    walk(12);
    EXPECT_EQ(g_enemyState[0], 0);
    EXPECT_EQ(g_lives, 20);
    EXPECT_EQ(g_exitFlash, 0);
}

// The flash value tells which exit was used: 1 for g_exitCells[0], 2 for g_exitCells[1]. Columns 6
// and 7 are the closest calls, with 5 cells to the left against 6 to the right, and the reverse.
struct ExitCase {
    int entryColumn;
    int expectedDir; // 4 left to exit E at column 1, 3 right to exit D at column 12
    int expectedFlash;
};

class NearerExit : public MovementTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(NearerExit, EnemyHeadsForTheNearerExit)
{
    pathRow(4, 1, 12);
    g_exitCells[0] = GridCell{12, 4};
    g_exitCells[1] = GridCell{1, 4};
    putEnemy(0, 1, GetParam().entryColumn, 4);
    g_enemySpeed[0] = 66;
    walk(1);
    EXPECT_EQ(g_enemyWalkDir[0], GetParam().expectedDir);
    walk(40);
    EXPECT_EQ(g_enemyState[0], 0);
    EXPECT_EQ(g_exitFlash, GetParam().expectedFlash);
    EXPECT_EQ(g_lives, 19);
}

// Equal lengths go to exit D.
INSTANTIATE_TEST_SUITE_P(Entries, NearerExit,
                         ::testing::Values(ExitCase{4, 4, 2}, ExitCase{9, 3, 1}, ExitCase{7, 3, 1}, ExitCase{6, 4, 2}),
                         [](const ::testing::TestParamInfo<ExitCase>& test) {
                             return "FromColumn" + caseNumber(test.param.entryColumn);
                         });

TEST_F(MovementTest, ExitOnRowZeroIsNoSecondExit)
{
    pathRow(0, 1, 12);
    g_exitCells[0] = GridCell{12, 0};
    // This exit is 2 cells away and the other 9, yet the enemy goes right: row 0 in the second
    // entry means that there is no second exit.
    g_exitCells[1] = GridCell{1, 0};
    putEnemy(0, 1, 3, 0);
    walk(1);
    EXPECT_EQ(g_enemyWalkDir[0], 3);
}

TEST_F(MovementTest, SpeedThatDoesNotDivideTheCellStillReachesTheCentre)
{
    pathRow(4, 0, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 1, 0, 4);
    g_enemySpeed[0] = 4;
    walk(17); // 16 steps of 4 and one of 2
    EXPECT_EQ(g_enemyX[0], 66);
    EXPECT_EQ(g_enemyStepLeft[0], 0);
    walk(1);
    EXPECT_EQ(g_enemyWalkDir[0], 0);
}

TEST_F(MovementTest, EnemyWithoutAWayStandsAndKeepsAsking)
{
    pathRow(4, 0, 13);
    g_exitCells[0] = GridCell{13, 4};
    // The enemy does not walk the open cells up to the cut. Its path request stays set, so opening
    // the cell again works on the very next step.
    g_levelGrid[gridIndex(3, 4)] = kCellUnit; // the way is cut
    putEnemy(0, 1, 0, 4);
    // Another enemy's search leaves its own path in the shared buffer.
    pathRow(7, 0, 13);
    putEnemy(1, 1, 13, 7);
    g_exitCells[0] = GridCell{13, 4};
    walk(5);
    EXPECT_EQ(g_enemyX[0], 0);
    EXPECT_EQ(g_enemyY[0], 66 * 4);
    EXPECT_EQ(g_enemyWalkDir[0], 0);
    EXPECT_EQ(g_enemyNeedsPath[0], 1);
    g_levelGrid[gridIndex(3, 4)] = kCellPath;
    walk(1);
    EXPECT_EQ(g_enemyWalkDir[0], 3);
}

TEST_F(MovementTest, SlowedEnemyNeitherWalksNorAnimates)
{
    pathRow(4, 0, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 1, 0, 4);
    walk(2);
    const int x = g_enemyX[0];
    const int frame = g_enemyFrame[0];
    // Walking only reads this timer. Four steps with a value of 3 still leave the enemy held,
    // because the countdown belongs to the driver's tick step, so the test clears it by hand.
    g_enemySlowTimer[0] = 3;
    walk(4);
    EXPECT_EQ(g_enemyX[0], x);
    EXPECT_EQ(g_enemyFrame[0], frame);
    g_enemySlowTimer[0] = 0;
    walk(1);
    EXPECT_EQ(g_enemyX[0], x + 6);
    EXPECT_EQ(g_enemyFrame[0], (frame + 1) % 10);
}

TEST_F(MovementTest, WalkAnimationRunsThroughTenFrames)
{
    pathRow(4, 0, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 1, 0, 4);
    g_enemyFrame[0] = 8;
    walk(1);
    EXPECT_EQ(g_enemyFrame[0], 9);
    walk(1);
    EXPECT_EQ(g_enemyFrame[0], 0);
}

TEST_F(MovementTest, LastLifeLostHaltsTheLevelWithTheGameOverBox)
{
    pathRow(4, 12, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 1, 12, 4);
    putEnemy(1, 1, 12, 4);
    g_lives = 1;
    walk(12);
    EXPECT_EQ(g_lives, -1); // both enemies in the same step are counted
    // The driver runs its steps only while g_levelPhase is 0, so 1 is what halts the level.
    EXPECT_EQ(g_levelPhase, 1);
    EXPECT_EQ(g_gameOverBox, 1);
    EXPECT_EQ(g_hintButtonHover, 1);
}

TEST_F(MovementTest, EnemyTakesTheNewWayAroundAPlacedUnitAtTheNextCentre)
{
    // Two parallel rows joined at both ends; the enemy starts on row 2.
    pathRow(2, 0, 13);
    pathRow(4, 0, 13);
    for (int r = 2; r <= 4; ++r) {
        g_levelGrid[gridIndex(0, r)] = kCellPath;
        g_levelGrid[gridIndex(13, r)] = kCellPath;
    }
    g_exitCells[0] = GridCell{13, 4};
    // The loop above overwrote the exit cell as plain path, so its endpoint value is put back.
    g_levelGrid[gridIndex(13, 4)] = kCellEndpoint;
    putEnemy(0, 1, 5, 2);
    g_enemySpeed[0] = 66;
    walk(1);
    EXPECT_EQ(g_enemyWalkDir[0], 3);
    EXPECT_EQ(g_enemyX[0], 66 * 6);
    // The unit cuts the row just ahead. From (6, 2) the way right would have been 9 cells; the one
    // left is 21, back to column 0, down to row 4 and across.
    g_levelGrid[gridIndex(7, 2)] = kCellUnit;
    walk(1); // arrives on the centre of (6, 2)
    EXPECT_EQ(g_enemyWalkDir[0], 0);
    walk(1); // searches again and turns back
    EXPECT_EQ(g_enemyWalkDir[0], 4);
}

} // namespace
