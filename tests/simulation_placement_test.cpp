/*
 * Exercises placing a unit on the grid through the game's global tables. Every test starts from a
 * level with one route whose cell (6, 4) can be built on, so a unit there cuts the way. request()
 * writes the cursor cell, raises g_placeRequest and runs one step, while two tests call
 * gamePlacementCheckNow directly at level phase 1. The outcome is read back from the ground code,
 * the unit slot, the carried type and the cursor flag: an accepted unit changes the ground and
 * fills a slot, a refused one leaves both as they were.
 */
#include <gtest/gtest.h>

#include "game/placement.h"
#include "tests/case_names.h"
#include "tests/simulation_fixture.h"

namespace {

class PlacementTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        // Entry A at (0, 4), exit D at (13, 4); the way crosses -6 ground at (6, 4).
        pathRow(4, 0, 13);
        // Must come after pathRow, which covers the same row and would overwrite this code.
        g_levelGrid[gridIndex(6, 4)] = kCellSpecialAll;
        g_spawnCells[0] = GridCell{0, 4};
        g_exitCells[0] = GridCell{13, 4};
        g_carryType = 3;
    }

    // The step clears the flag whether the unit is accepted or refused, so every call has to raise
    // it again.
    static void request(int column, int row)
    {
        g_cursorCellX = column;
        g_cursorCellY = row;
        g_placeRequest = 1;
        gamePlacementRequestStep();
    }
};

TEST_F(PlacementTest, UnitTakesTheFirstFreeSlotOnFreeGround)
{
    // Slot 0 is taken, so the search has to go on to slot 1.
    g_kestraneState[0] = 1;
    request(3, 2);
    EXPECT_EQ(g_placeRequest, 0);
    EXPECT_EQ(g_kestraneState[1], 1);
    EXPECT_EQ(g_kestraneType[1], 3);
    // The pixel position is the cell index times 66: column 3 gives 198 and row 2 gives 132.
    EXPECT_EQ(g_kestraneX[1], 66 * 3);
    EXPECT_EQ(g_kestraneY[1], 66 * 2);
    EXPECT_EQ(g_kestraneReload[1], 5);
    EXPECT_EQ(g_kestraneTarget[1], -1);
    EXPECT_EQ(g_kestraneFrame[1], 0);
    EXPECT_EQ(g_kestraneLevel[1], 0);
    EXPECT_EQ(g_levelGrid[gridIndex(3, 2)], kCellUnit);
    EXPECT_EQ(g_cellKestraneType[gridIndex(3, 2)], 3);
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_EQ(g_profileProgress[0][18], 1);
}

struct GroundCase {
    int code;
    int built;
};

class BuiltCodes : public PlacementTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(BuiltCodes, BuildingMarksTheGround)
{
    g_levelGrid[gridIndex(5, 7)] = GetParam().code;
    // Cell (5, 7) lies off the route on row 4, so only the ground code decides the result.
    request(5, 7);
    EXPECT_EQ(g_levelGrid[gridIndex(5, 7)], GetParam().built);
}

INSTANTIATE_TEST_SUITE_P(Codes, BuiltCodes,
                         ::testing::Values(GroundCase{kCellFree, kCellUnit},
                                           GroundCase{kCellSpecialSome, kCellUnitOnSome},
                                           GroundCase{kCellSpecialAll, kCellUnitOnAll}),
                         [](const ::testing::TestParamInfo<GroundCase>& test) {
                             // Test names may hold only letters, digits and underscores, and one
                             // code is -6, so the number goes through caseNumber.
                             return "Ground" + caseNumber(test.param.code);
                         });

// A sale frees the slot but leaves the unit's attack flag; the new unit starts idle.
TEST_F(PlacementTest, NewUnitInAFreedSlotStartsWithoutItsPredecessorsAttack)
{
    g_kestraneAttacking[0] = 1;
    g_kestraneLevel[0] = 3;
    g_kestraneTarget[0] = 7;
    request(3, 2);
    ASSERT_EQ(g_kestraneState[0], 1);
    EXPECT_EQ(g_kestraneAttacking[0], 0);
    EXPECT_EQ(g_kestraneLevel[0], 0);
    EXPECT_EQ(g_kestraneTarget[0], -1);
}

TEST_F(PlacementTest, CloseCombatUnitStartsOnItsIdleFrame)
{
    g_carryType = 5;
    request(3, 2);
    EXPECT_EQ(g_kestraneFrame[0], 13);
}

TEST_F(PlacementTest, PlacementThatBlocksTheLastRouteIsRefused)
{
    g_buildButtonState[2] = 2;
    request(6, 4);
    EXPECT_EQ(g_levelGrid[gridIndex(6, 4)], kCellSpecialAll);
    EXPECT_EQ(g_kestraneState[0], 0);
    EXPECT_EQ(g_carryType, 3);
    EXPECT_EQ(g_altCursor, 1);
    EXPECT_EQ(g_pathFound, 0);
    EXPECT_EQ(g_placeRequest, 0);
    EXPECT_EQ(g_buildButtonState[2], 2);
    EXPECT_EQ(g_profileProgress[0][18], 0);
}

TEST_F(PlacementTest, SpecialGroundWithAWayAroundIsAccepted)
{
    // A detour through row 5 from column 5 to 7.
    for (int c = 5; c <= 7; ++c) g_levelGrid[gridIndex(c, 5)] = kCellPath;
    request(6, 4);
    EXPECT_EQ(g_levelGrid[gridIndex(6, 4)], kCellUnitOnAll);
    EXPECT_EQ(g_kestraneState[0], 1);
}

TEST_F(PlacementTest, EveryEntryInUseMustReachTheExit)
{
    // Entry B on row 7 reaches the exit only through -6 ground at (6, 7).
    pathRow(7, 0, 13);
    for (int r = 4; r <= 7; ++r) g_levelGrid[gridIndex(13, r)] = kCellPath;
    g_levelGrid[gridIndex(13, 4)] = kCellEndpoint;
    g_levelGrid[gridIndex(6, 7)] = kCellSpecialAll;
    g_levelGrid[gridIndex(6, 4)] = kCellPath;
    g_spawnCells[1] = GridCell{0, 7};
    request(6, 7); // entry B is not in use yet
    EXPECT_EQ(g_kestraneState[0], 1);
    // Ground, slot and carried type are put back by hand, so the second request differs from the
    // first only in g_entryCount.
    g_levelGrid[gridIndex(6, 7)] = kCellSpecialAll;
    g_kestraneState[0] = 0;
    g_carryType = 3;
    g_entryCount = 2;
    request(6, 7);
    EXPECT_EQ(g_kestraneState[0], 0);
    EXPECT_EQ(g_altCursor, 1);
}

TEST_F(PlacementTest, CellThatCutsTheSecondExitIsRefused)
{
    // Exit E at (6, 1), reached only up column 6 through -6 ground at (6, 2).
    g_levelGrid[gridIndex(6, 4)] = kCellPath;
    g_levelGrid[gridIndex(6, 3)] = kCellPath;
    g_levelGrid[gridIndex(6, 2)] = kCellSpecialAll;
    g_levelGrid[gridIndex(6, 1)] = kCellEndpoint;
    g_exitCells[1] = GridCell{6, 1};
    // The first exit stays reachable along row 4, so the refusal can come from the second exit
    // alone.
    request(6, 2);
    EXPECT_EQ(g_kestraneState[0], 0);
    EXPECT_EQ(g_levelGrid[gridIndex(6, 2)], kCellSpecialAll);
}

TEST_F(PlacementTest, NoFreeUnitSlotRefusesThePlacement)
{
    for (int i = 0; i < kWorkingSlots; ++i) g_kestraneState[i] = 1;
    request(3, 2);
    EXPECT_EQ(g_levelGrid[gridIndex(3, 2)], kCellFree);
    EXPECT_EQ(g_cellKestraneType[gridIndex(3, 2)], -1);
    EXPECT_EQ(g_carryType, 3);
    EXPECT_EQ(g_altCursor, 1);
    // The table has more slots than the working ones; the first slot past them must not serve as a
    // reserve.
    EXPECT_EQ(g_kestraneState[kWorkingSlots], 0);
}

TEST_F(PlacementTest, NoRequestNoCheck)
{
    g_cursorCellX = 3;
    g_cursorCellY = 2;
    gamePlacementRequestStep();
    EXPECT_EQ(g_kestraneState[0], 0);
}

TEST_F(PlacementTest, HaltedCheckCountsForTheSaveSlot)
{
    g_saveSlot = 3;
    g_levelPhase = 1;
    g_cursorCellX = 3;
    g_cursorCellY = 2;
    gamePlacementCheckNow();
    EXPECT_EQ(g_kestraneState[0], 1);
    // Save slot 3 counts in row 2, one below its number, and row 0 stays untouched.
    EXPECT_EQ(g_profileProgress[2][18], 1);
    EXPECT_EQ(g_profileProgress[0][18], 0);
}

TEST_F(PlacementTest, PlacementAtTutorialStep103ResumesTheLevel)
{
    g_tutorialStep = 103;
    g_levelPhase = 1;
    g_cursorCellX = 3;
    g_cursorCellY = 2;
    gamePlacementCheckNow();
    EXPECT_EQ(g_tutorialStep, 104);
    EXPECT_EQ(g_tutorialActive, 1);
    EXPECT_EQ(g_levelPhase, 0);
}

TEST_F(PlacementTest, CellOutsideTheGridIsNeverTouched)
{
    // With (-1, 0) the grid index would fall before the table, so a request outside the grid must
    // be turned down before any cell is read or written.
    request(14, 2);
    request(-1, 0);
    EXPECT_EQ(g_kestraneState[0], 0);
    EXPECT_EQ(g_carryType, 3);
}

} // namespace
