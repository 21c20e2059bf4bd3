// The level screen's mouse input, through gameLevelInput with the mouse state a frame reads:
// the build bar, carrying, the cursor cell, placement clicks and the unit panel.
#include "game/build_bar.h"
#include "game/level_input.h"
#include "game/placement.h"
#include "game/unit_panel.h"
#include "platform/input.h"
#include "tests/simulation_sound_fixture.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct ScreenPoint {
    int x, y;
};

// Fixture for tests that set the game's globals by hand, run whole frames of gameLevelInput and
// read the globals back. The latch, the type in hand and the open panel persist from frame to
// frame, so the order of the calls within a test matters.
class LevelInputTest : public SimulationSoundTest {
protected:
    // The base set-up runs first because the values below are laid over it. The closing frame
    // parks the cursor on neutral ground, and played() then discards whatever sounds have
    // collected, so a test's first played() reports its own sounds.
    void SetUp() override
    {
        SimulationSoundTest::SetUp();
        // Entry A at (0, 4), exit D at (13, 4).
        pathRow(4, 0, 13);
        g_spawnCells[0] = GridCell{0, 4};
        g_exitCells[0] = GridCell{13, 4};
        std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 0);
        std::fill(std::begin(g_weaponUnlocked), std::end(g_weaponUnlocked), 1);
        std::fill(std::begin(g_cellKestraneType), std::end(g_cellKestraneType), -1);
        std::fill(std::begin(g_shopUpgrades), std::end(g_shopUpgrades), 0);
        // Beyond the steps 100 to 107 that the tutorial tests use, so no tutorial rule disables a
        // button here.
        g_tutorialStep = 120;
        g_money = 100;
        g_carryType = 0;
        g_clickLatch = 0;
        g_infoPanelOpen = 0;
        g_selectedKestrane = -1;
        // Away from the grid and the bar, at a tick outside the tooltip's second.
        m_clock.set(12000);
        frame({1010, 10});
        played();
    }

    // One frame of the level input with this mouse state; the latch is released afterwards
    // as the frame does.
    static void frame(ScreenPoint at, bool left = false, bool right = false)
    {
        g_mouseX = at.x;
        g_mouseY = at.y;
        g_mouseState.buttons[kMouseLeft] = left ? kKeyDown : 0;
        g_mouseState.buttons[kMouseRight] = right ? kKeyDown : 0;
        gameLevelInput();
        // The latch falls after the input has run, so a release frame still sees the latch of the
        // press. While the left button stays down the latch survives, which lets a test read it
        // after frame(at, true).
        if (!left) g_clickLatch = 0;
    }

    // Pressed in one frame, released in the next.
    static void click(ScreenPoint at)
    {
        frame(at, true);
        // Without this release frame the latch would stay set and the next press in the same test
        // would be ignored. Tests that check the latch, or what happens while the button is held,
        // call frame directly instead.
        frame(at);
    }

    static void rightClick(ScreenPoint at)
    {
        frame(at, false, true);
        frame(at);
    }

    static ScreenPoint buttonCentre(int type)
    {
        // Integer midpoint of inclusive edges: type 1 spans 228..291 by 691..753, which gives
        // (259, 722).
        const ScreenRect r = buildBarButton(type);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    static ScreenPoint cellCentre(int column, int row)
    {
        // The grid begins one cell in from the screen's top left corner, hence the + 1. With cells
        // of 66 pixels, (3, 2) gives 4 * 66 + 33 = 297 and 3 * 66 + 33 = 231.
        return {(column + 1) * kCellPixels + kCellPixels / 2, (row + 1) * kCellPixels + kCellPixels / 2};
    }

    // The unit panel's buttons for a panel anchored at the unit on (column, row).
    static ScreenPoint upgradeButton(int column, int row) { return {66 * column + 200, 66 * row + 100}; }
    // The anchor is 66 * column, without the one-cell offset of cellCentre, so this point lies
    // left of the anchor. Column 0 would give x = -20, off the screen; the tests that sell use
    // columns 3 and 7.
    static ScreenPoint sellButton(int column, int row) { return {66 * column - 20, 66 * row + 100}; }

    static int unitsPlaced()
    {
        int count = 0;
        // The comparison adds 1 for a placed unit and 0 otherwise, so freed slots do not count
        // even if they still hold old data.
        for (int slot = 0; slot < kWorkingSlots; ++slot) count += g_kestraneState[slot] == kKestranePlaced;
        return count;
    }

    static int cell(int column, int row) { return g_levelGrid[gridIndex(column, row)]; }
};

// ---- Build bar ----

struct BuildButtonCase {
    // Counted from 1, while g_buildButtonState is indexed from 0; hence the type - 1 in the tests.
    int type;
    int price;
    ScreenRect rect;
};

// Prices and inclusive rectangles of the seven build buttons.
constexpr BuildButtonCase kBuildButtons[] = {
    {1, 10, {228, 291, 691, 753}}, {2, 15, {304, 393, 684, 753}}, {3, 18, {426, 490, 684, 753}},
    {4, 25, {524, 587, 684, 753}}, {5, 30, {626, 689, 684, 753}}, {6, 40, {723, 806, 684, 753}},
    {7, 80, {820, 923, 684, 753}},
};

// Both the refused and the accepted press are made at the same pixel, so gold is the one thing
// that differs. The two opposite corners touch all four inclusive edges.
TEST_F(LevelInputTest, EachButtonTakesAPickWithGoldExactlyItsPriceAtEveryCornerButNotOneGoldLess)
{
    for (const BuildButtonCase& c : kBuildButtons) {
        const ScreenPoint corners[] = {{c.rect.left, c.rect.top}, {c.rect.right, c.rect.bottom}};
        for (const ScreenPoint at : corners) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
            // The hand is emptied directly because a pick with a type already in hand refunds that
            // type, which would upset the exact gold checked below.
            g_carryType = 0;
            std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 0);
            g_money = c.price - 1;
            frame(at, true);
            EXPECT_EQ(g_buildButtonState[c.type - 1], 0);
            EXPECT_EQ(g_carryType, 0);
            EXPECT_EQ(g_money, c.price - 1);
            frame(at);
            g_money = c.price;
            frame(at, true);
            // State 2 marks the selected button; 1 is a button merely lit by the cursor and 0 is
            // unlit.
            EXPECT_EQ(g_buildButtonState[c.type - 1], 2);
            EXPECT_EQ(g_carryType, c.type);
            EXPECT_EQ(g_money, 0);
            // A pick on the bar sets the latch to 55, whereas placement and panel clicks set it to
            // 1. Both block further clicks until release.
            EXPECT_EQ(g_clickLatch, 55);
            // Nothing was drained since the refused press, so a single pick sound here also shows
            // that the refusal was silent.
            EXPECT_EQ(played(), filesOf({kSoundMenuPick}));
            frame(at);
        }
    }
}

// Each point lies one pixel beyond an edge and falls in no neighbouring button: type 1 ends at
// 291, so 292 is tried, and type 2 starts at 304. The 100 gold covers every price, so position
// alone decides.
TEST_F(LevelInputTest, OutsideTheRectanglesNoButtonLights)
{
    for (const BuildButtonCase& c : kBuildButtons) {
        for (const ScreenPoint at :
             {ScreenPoint{c.rect.left - 1, c.rect.top}, ScreenPoint{c.rect.right + 1, c.rect.top},
              ScreenPoint{c.rect.left, c.rect.top - 1}, ScreenPoint{c.rect.left, c.rect.bottom + 1}}) {
            frame(at, true);
            EXPECT_EQ(g_buildButtonState[c.type - 1], 0) << c.type << " at " << at.x << "," << at.y;
            frame(at);
        }
    }
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_money, 100);
}

TEST_F(LevelInputTest, TypesTheLevelDoesNotOfferAreLeftAlone)
{
    std::fill(std::begin(g_weaponUnlocked), std::end(g_weaponUnlocked), 0);
    g_buildButtonState[3] = 1; // type 4, lit before
    click(buttonCentre(4));
    // The planted 1 survives both frames of the click: a type that is not offered is skipped
    // altogether, without even having its state cleared.
    EXPECT_EQ(g_buildButtonState[3], 1);
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_money, 100);
    // Entry 0 is enough to bring type 4 back into the handling. With the cursor away from the bar,
    // its stale state 1 then drops to 0.
    g_weaponUnlocked[0] = 1;
    frame({1010, 10});
    EXPECT_EQ(g_buildButtonState[3], 0);
}

// The hover frame comes before the press so that lighting and picking are checked separately. At
// step 102, for example, type 1 lights and can be picked, types 2 to 5 do neither, and 6 and 7
// remain available.
TEST_F(LevelInputTest, ButtonsTakeNeitherHoverNorClickAtTheirDisabledTutorialSteps)
{
    // By tutorial step 100..106: which of types 1..7 are disabled.
    const struct {
        int step;
        bool disabled[7];
    } steps[] = {
        {100, {true, true, true, false, true, false, false}},
        {101, {true, true, true, true, true, false, false}},
        {102, {false, true, true, true, true, false, false}},
        {103, {false, false, false, false, false, false, false}},
        {104, {false, false, false, false, false, false, false}},
        {105, {true, true, true, true, true, false, false}},
        {106, {false, false, false, false, false, false, false}},
    };
    for (const auto& s : steps) {
        for (int type = 1; type <= 7; ++type) {
            SCOPED_TRACE("step " + std::to_string(s.step) + " type " + std::to_string(type));
            // Set again for every type because a pick can advance the tutorial: picking type 1 at
            // step 102 moves it to 103, which would leave the remaining types tested against the
            // wrong row.
            g_tutorialStep = s.step;
            g_money = 100;
            g_carryType = 0;
            std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 0);
            frame(buttonCentre(type));
            EXPECT_EQ(g_buildButtonState[type - 1], s.disabled[type - 1] ? 0 : 1);
            frame(buttonCentre(type), true);
            EXPECT_EQ(g_carryType, s.disabled[type - 1] ? 0 : type);
            frame(buttonCentre(type));
        }
    }
}

TEST_F(LevelInputTest, ThePauseMenuAndTheGameOverBoxKeepTheBarFromPicking)
{
    g_pauseMenuOpen = 1;
    click(buttonCentre(1));
    EXPECT_EQ(g_carryType, 0);
    g_pauseMenuOpen = 0;
    g_gameOverBox = 1;
    // Planted as a marker. The cursor goes to button 2, so normal handling would clear button 1 to
    // 0; a surviving 1 shows that the bar was not processed.
    g_buildButtonState[0] = 1;
    click(buttonCentre(2));
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_buildButtonState[0], 1); // not touched at all
    EXPECT_EQ(g_money, 100);
}

// The refund comes on top of the new purchase: 100 - 30 = 70 after the five, then 70 + 30 - 15 =
// 85 after the two.
TEST_F(LevelInputTest, PickingTypeTwoWithTypeFiveInHandRefundsTheFive)
{
    // Non-zero beforehand so that the reset checked after the second pick is visible.
    g_smiteSeconds = 4;
    click(buttonCentre(5));
    ASSERT_EQ(g_money, 70);
    click(buttonCentre(2));
    EXPECT_EQ(g_money, 85);
    EXPECT_EQ(g_carryType, 2);
    EXPECT_EQ(g_smiteSeconds, 0);
    for (int i = 0; i < kBuildTypes; ++i) EXPECT_EQ(g_buildButtonState[i], i == 1 ? 2 : 0) << i;
}

TEST_F(LevelInputTest, AHeldPickTakesNoSecondButtonUntilReleased)
{
    frame(buttonCentre(1), true);
    frame(buttonCentre(3), true); // dragged with the button held: the latch holds
    EXPECT_EQ(g_carryType, 1);
    EXPECT_EQ(g_money, 90);
    frame(buttonCentre(3));
    frame(buttonCentre(3), true);
    EXPECT_EQ(g_carryType, 3);
    // The swap refunds type 1 before charging type 3: 90 + 10 - 18 = 82.
    EXPECT_EQ(g_money, 82);
}

TEST_F(LevelInputTest, TheTooltipShowsInTheFirstSecondOfFiveAndStaysOnTheSelectedButton)
{
    frame(buttonCentre(2));
    EXPECT_EQ(g_hoveredWeapon, 0); // tick 12000 + a few: 2000 into the cycle
    // The cycle is 5000 ticks and the tooltip shows in its first 1000: 15200 leaves a remainder of
    // 200, inside, while 12000 leaves 2000, outside.
    m_clock.set(15200);
    frame(buttonCentre(2));
    EXPECT_EQ(g_hoveredWeapon, 2);
    frame({1010, 10});
    EXPECT_EQ(g_hoveredWeapon, 0);
    frame(buttonCentre(3), true);
    frame({1010, 10});
    EXPECT_EQ(g_hoveredWeapon, 3); // selected: keeps its state and tooltip
    EXPECT_EQ(g_buildButtonState[2], 2);
}

// Picking still works under the briefing, but cancelling and placing do not. The last click
// repeats the earlier one on the same cell, so the briefing flag alone explains the different
// result.
TEST_F(LevelInputTest, ATypePickedWhileTheBriefingIsShownStaysInHand)
{
    g_briefingOpen = 1;
    click(buttonCentre(1));
    rightClick(cellCentre(3, 3)); // right-click cancel waits for the briefing to close
    EXPECT_EQ(g_carryType, 1);
    click(cellCentre(3, 3)); // and so does the placement click
    EXPECT_EQ(g_placeRequest, 0);
    g_briefingOpen = 0;
    click(cellCentre(3, 3));
    EXPECT_EQ(g_placeRequest, 1);
}

// ---- Right-click cancel ----

TEST_F(LevelInputTest, ARightClickRefundsTheTypeInHandAndClosesThePanel)
{
    click(buttonCentre(4));
    ASSERT_EQ(g_money, 75);
    // Discards the pick sound so that the next played() holds the cancel sound alone.
    played();
    g_infoPanelOpen = 1;
    g_selectedKestrane = 7;
    frame(cellCentre(5, 5), false, true);
    EXPECT_EQ(g_money, 100);
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_buildButtonState[3], 0);
    EXPECT_EQ(g_infoPanelOpen, 0);
    // A right click closes the panel but leaves the selected slot as it was, unlike a left click
    // elsewhere, which resets it to -1.
    EXPECT_EQ(g_selectedKestrane, 7);
    EXPECT_EQ(played(), filesOf({kSoundMenuCancel}));
    frame(cellCentre(5, 5), false, true); // held: the sound again, no second refund
    EXPECT_EQ(played(), filesOf({kSoundMenuCancel}));
    EXPECT_EQ(g_money, 100);
}

TEST_F(LevelInputTest, ARightClickWithNothingInHandStillSoundsAndClosesThePanel)
{
    g_infoPanelOpen = 1;
    rightClick({500, 300});
    EXPECT_EQ(played(), filesOf({kSoundMenuCancel}));
    EXPECT_EQ(g_infoPanelOpen, 0);
    EXPECT_EQ(g_money, 100);
}

// The step is reached by a real pick at 102, so a type is in hand and 10 gold is spent. An
// unchanged hand, gold and panel then show that the right click was ignored entirely, its sound
// included.
TEST_F(LevelInputTest, AtTutorialStepThreeTheRightButtonDoesNothing)
{
    g_tutorialStep = 102;
    click(buttonCentre(1)); // the pick that leads to step 103
    ASSERT_EQ(g_tutorialStep, 103);
    played();
    g_infoPanelOpen = 1;
    rightClick(cellCentre(2, 2));
    EXPECT_EQ(g_carryType, 1);
    EXPECT_EQ(g_money, 90);
    EXPECT_EQ(g_infoPanelOpen, 1);
    EXPECT_TRUE(played().empty());
}

// ---- Cursor cell ----

TEST_F(LevelInputTest, TheCursorCellAndWhetherItTakesTheCarriedType)
{
    g_levelGrid[gridIndex(0, 0)] = kCellFree;
    g_levelGrid[gridIndex(13, 8)] = kCellSpecialSome;
    g_levelGrid[gridIndex(5, 5)] = kCellSpecialAll;
    g_levelGrid[gridIndex(6, 5)] = kCellPath;
    g_levelGrid[gridIndex(7, 5)] = kCellUnit;
    g_levelGrid[gridIndex(8, 5)] = kCellEndpoint;
    g_levelGrid[gridIndex(9, 5)] = kCellUnitOnSome;
    g_levelGrid[gridIndex(10, 5)] = kCellUnitOnAll;
    const struct {
        ScreenPoint at;
        int column, row;
        // Reads inversely to its name: 0 where the cell accepts the type, 1 where it does not.
        // Free ground and the two special grounds give 0; path, endpoint, occupied cells and
        // points off the grid give 1.
        int placeable; // with a type in hand
    } cases[] = {
        {{66, 66}, 0, 0, 0},
        {{65, 65}, -1, -1, 1},
        {{989, 659}, 13, 8, 0},
        {{990, 600}, 14, 8, 1},
        {{1023, 767}, 14, 10, 1},
        {{400, 660}, 5, 9, 1},
        {{6 * 66 + 10, 6 * 66}, 5, 5, 0},
        {{7 * 66, 6 * 66}, 6, 5, 1},
        {{8 * 66, 6 * 66}, 7, 5, 1},
        {{9 * 66, 6 * 66}, 8, 5, 1},
        {{10 * 66, 6 * 66}, 9, 5, 1},
        {{11 * 66, 6 * 66}, 10, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        g_carryType = 0;
        frame(c.at);
        EXPECT_EQ(g_cursorCellX, c.column);
        EXPECT_EQ(g_cursorCellY, c.row);
        // With an empty hand the flag is 1 on every cell, even on free ground.
        EXPECT_EQ(g_cellPlaceable, 1);
        g_carryType = 2;
        frame(c.at);
        EXPECT_EQ(g_cellPlaceable, c.placeable);
    }
}

TEST_F(LevelInputTest, OnlyAnEnemyInPlayCountsAsUnderTheCursor)
{
    putEnemy(68, 1, 4, 3);
    // Cells are 66 wide, so an offset of 65 is the last pixel that still belongs to column 4. This
    // checks that the enemy is matched by cell and not by exact position.
    g_enemyX[68] += 65; // still in column 4
    frame(cellCentre(4, 3));
    EXPECT_EQ(g_mouseOnEnemy, 1);
    frame(cellCentre(5, 3));
    EXPECT_EQ(g_mouseOnEnemy, 0);
    // The coordinates stay in column 4, so the state must be tested as well as the position.
    g_enemyState[68] = 0; // freed where it stood
    frame(cellCentre(4, 3));
    EXPECT_EQ(g_mouseOnEnemy, 0);
}

// ---- Placement click ----

TEST_F(LevelInputTest, WhileTheLevelRunsAClickRequestsThePlacementForTheSimulation)
{
    click(buttonCentre(1));
    frame(cellCentre(3, 2), true);
    EXPECT_EQ(g_placeRequest, 1);
    EXPECT_EQ(unitsPlaced(), 0);
    gamePlacementRequestStep();
    EXPECT_EQ(cell(3, 2), kCellUnit);
    EXPECT_EQ(g_cellKestraneType[gridIndex(3, 2)], 1);
    EXPECT_EQ(unitsPlaced(), 1);
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_buildButtonState[0], 0);
    EXPECT_EQ(g_money, 90);
}

// With the level halted the same click builds within the input frame and leaves no request behind.
// The unit goes into slot 0, and special ground becomes its occupied counterpart.
TEST_F(LevelInputTest, WhileTheLevelIsHaltedAClickPlacesAtOnce)
{
    g_levelPhase = kLevelHalted;
    g_pauseMenuOpen = 0;
    g_levelGrid[gridIndex(6, 6)] = kCellSpecialSome;
    click(buttonCentre(3));
    frame(cellCentre(6, 6), true);
    EXPECT_EQ(g_placeRequest, 0);
    EXPECT_EQ(cell(6, 6), kCellUnitOnSome);
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_EQ(g_kestraneType[0], 3);
}

TEST_F(LevelInputTest, ClicksThatPlaceNothing)
{
    g_levelPhase = kLevelHalted; // the check would run at once
    g_levelGrid[gridIndex(2, 2)] = kCellPath;
    putEnemy(10, 1, 4, 6);
    const struct {
        const char* name;
        ScreenPoint at;
        int pending; // a request already waiting
    } cases[] = {
        {"path cell", cellCentre(2, 2), 0},
        {"enemy on the cell", cellCentre(4, 6), 0},
        {"outside the grid", {1000, 300}, 0},
        {"request pending", cellCentre(6, 6), 1},
    };
    click(buttonCentre(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to 1 for a cell that would otherwise accept the unit, so the waiting request is the
        // sole reason for the refusal.
        g_placeRequest = c.pending;
        click(c.at);
        EXPECT_EQ(unitsPlaced(), 0);
        // The type stays in hand after a refused click, which is why one pick before the loop
        // serves all the cases.
        EXPECT_EQ(g_carryType, 1);
    }
    // The last case left a request pending, which would block this press too. The two pressed
    // frames that follow must yield a single unit.
    g_placeRequest = 0;
    frame(cellCentre(6, 6), true);
    frame(cellCentre(6, 6), true);
    EXPECT_EQ(unitsPlaced(), 1) << "held after a pick on the bar, the latch kept it; pressed anew it places";
}

TEST_F(LevelInputTest, APlacementClickWaitsForTheLatchOfThePick)
{
    g_levelPhase = kLevelHalted;
    frame(buttonCentre(1), true);
    frame(cellCentre(6, 6), true); // dragged onto the grid, button held
    EXPECT_EQ(unitsPlaced(), 0);
    // The release clears the latch but keeps the type in hand, so the next press places it without
    // another pick.
    frame(cellCentre(6, 6));
    frame(cellCentre(6, 6), true);
    EXPECT_EQ(unitsPlaced(), 1);
}

// ---- Unit panel ----

TEST_F(LevelInputTest, AClickOnAUnitOpensItsPanelAndAClickElsewhereClosesIt)
{
    // The arguments are slot 4, type 2, column 3, row 5, as the selection checked below shows; an
    // optional fifth one gives the level.
    putUnit(4, 2, 3, 5);
    click(cellCentre(3, 5));
    EXPECT_EQ(g_infoPanelOpen, 1);
    EXPECT_EQ(g_infoPanelX, 3 * 66);
    EXPECT_EQ(g_infoPanelY, 5 * 66);
    EXPECT_EQ(g_selectedKestrane, 4);
    EXPECT_EQ(g_selectedKestraneType, 2);
    click(cellCentre(8, 1));
    EXPECT_EQ(g_infoPanelOpen, 0);
    EXPECT_EQ(g_selectedKestrane, -1);
    EXPECT_EQ(g_selectedKestraneType, 0);
}

TEST_F(LevelInputTest, ThePanelDoesNotOpenWithATypeInHandOrAHintShown)
{
    putUnit(0, 1, 3, 3);
    click(buttonCentre(1));
    click(cellCentre(3, 3));
    EXPECT_EQ(g_infoPanelOpen, 0);
    // Empties the hand, so that from here the hint flag is the only obstacle left.
    rightClick({1010, 10});
    g_hintOpen = 1;
    click(cellCentre(3, 3));
    EXPECT_EQ(g_infoPanelOpen, 0);
    g_hintOpen = 0;
    click(cellCentre(3, 3));
    EXPECT_EQ(g_infoPanelOpen, 1);
}

TEST_F(LevelInputTest, AUnitOnCellZeroIsSelectedOverAFreedSlotParkedThere)
{
    putUnit(0, 1, 6, 6);
    putUnit(1, 4, 0, 0);
    // Reproduces the state a sale leaves behind: a free slot whose coordinates are 0, 0. Slot 0
    // comes first and matches the clicked cell by position, so the lookup must pass over free
    // slots to reach slot 1.
    g_kestraneState[0] = kKestraneFree;
    g_kestraneX[0] = 0;
    g_kestraneY[0] = 0;
    click(cellCentre(0, 0));
    EXPECT_EQ(g_infoPanelOpen, 1);
    EXPECT_EQ(g_selectedKestrane, 1);
}

struct UpgradeCase {
    const char* name;
    // The state before the click. generalShop goes to g_shopUpgrades[0] and typeShop to
    // g_shopUpgrades[type]. Reaching level 2 takes a 1 in either, and the top level takes a 2 in
    // either; they are not added together, so type 7 with 1 and 1 is refused.
    int type, level, gold, stars, generalShop, typeShop;
    // Equal to the starting values when the purchase is refused. In the first case 250 gold and 2
    // stars are spent to go from level 2 to 3; with one star or one gold less nothing changes.
    int levelAfter, goldAfter, starsAfter;
};

// Costs, stars and shop gates of the upgrade table.
constexpr UpgradeCase kUpgrades[] = {
    {"type 7 to the top", 7, 2, 250, 2, 2, 0, 3, 0, 0},
    {"type 7 one star short", 7, 2, 250, 1, 2, 0, 2, 250, 1},
    {"type 7 one gold short", 7, 2, 249, 2, 2, 0, 2, 249, 2},
    {"type 7 shop level 1 only", 7, 2, 300, 2, 1, 1, 2, 300, 2},
    {"type 1 without a shop upgrade", 1, 1, 100, 0, 0, 0, 1, 100, 0},
    {"type 1 with its own shop upgrade", 1, 1, 100, 0, 0, 1, 2, 70, 0},
    {"type 1 with the general shop upgrade", 1, 1, 100, 0, 1, 0, 2, 70, 0},
    {"type 3 from level 0 needs no shop", 3, 0, 20, 0, 0, 0, 1, 0, 0},
    {"type 5 top costs one star", 5, 2, 100, 3, 0, 2, 3, 0, 2},
    {"type 6 level 1", 6, 1, 60, 0, 0, 1, 2, 0, 0},
    {"type 2 level 0 one gold short", 2, 0, 29, 0, 0, 0, 0, 29, 0},
};

TEST_F(LevelInputTest, UpgradeClicksBuyALevelWhenGoldStarsAndShopAllow)
{
    for (const UpgradeCase& c : kUpgrades) {
        SCOPED_TRACE(c.name);
        std::fill(std::begin(g_shopUpgrades), std::end(g_shopUpgrades), 0);
        g_shopUpgrades[0] = c.generalShop;
        g_shopUpgrades[c.type] = c.typeShop;
        g_starComplete[0] = c.stars;
        g_profileProgress[0][kProgressUpgrades] = 0;
        putUnit(2, c.type, 4, 3, c.level);
        g_money = c.gold;
        click(cellCentre(4, 3));
        ASSERT_EQ(g_infoPanelOpen, 1);
        played();
        // Pressed without a release so that the latch can still be read below; the release follows
        // at the end of the round.
        frame(upgradeButton(4, 3), true);
        EXPECT_EQ(g_kestraneLevel[2], c.levelAfter);
        EXPECT_EQ(g_money, c.goldAfter);
        EXPECT_EQ(g_starComplete[0], c.starsAfter);
        // Holds for refused clicks too: the second case expects 1 in the file where the first left
        // 0, so the star count is written even when nothing is bought.
        EXPECT_EQ(iniReadInt("StarKomplett1", -1), c.starsAfter);
        // Counts clicks on the upgrade button, not levels gained, and the sound below likewise
        // plays whether or not the unit improves.
        EXPECT_EQ(g_profileProgress[0][kProgressUpgrades], 1);
        EXPECT_EQ(played(), filesOf({kSoundKestraneUpgraded}));
        EXPECT_EQ(g_clickLatch, 1);
        EXPECT_EQ(g_infoPanelOpen, 0) << "the latch set by the click closes the panel";
        frame(upgradeButton(4, 3));
    }
}

TEST_F(LevelInputTest, TenUpgradeClicksOnAnUnaffordableUnitCountTen)
{
    putUnit(0, 7, 2, 2);
    g_money = 0;
    for (int i = 0; i < 10; ++i) {
        // Every upgrade click closes the panel, so it has to be opened again each time round.
        click(cellCentre(2, 2));
        click(upgradeButton(2, 2));
    }
    EXPECT_EQ(g_profileProgress[0][kProgressUpgrades], 10);
    EXPECT_EQ(g_kestraneLevel[0], 0);
}

TEST_F(LevelInputTest, ATopLevelUnitTakesNoUpgradeClick)
{
    putUnit(0, 1, 2, 2, 3);
    click(cellCentre(2, 2));
    played();
    frame(upgradeButton(2, 2), true);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(g_profileProgress[0][kProgressUpgrades], 0);
    // Still 0 with the button held, whereas an accepted panel click would have left 1. At level 3
    // the upgrade button does not react at all, so the click is not even counted.
    EXPECT_EQ(g_clickLatch, 0);
}

// The bounds are strict: inside means x + 150 < mouse < x + 262 and y + 72 < mouse < y + 191. For
// the unit on (5, 3) the anchor is (330, 198), so the first hit is at (481, 271).
TEST_F(LevelInputTest, TheUpgradeRectangleIsTestedAsWrittenFromTheAnchor)
{
    putUnit(0, 1, 5, 3);
    const int x = 5 * 66, y = 3 * 66;
    const struct {
        ScreenPoint at;
        bool inside;
    } cases[] = {
        {{x + 151, y + 73}, true},   {{x + 261, y + 190}, true}, {{x + 150, y + 100}, false},
        {{x + 262, y + 100}, false}, {{x + 200, y + 72}, false}, {{x + 200, y + 191}, false},
    };
    for (const auto& c : cases) {
        // The click counter serves as the hit detector because it rises even when the upgrade
        // cannot be bought.
        g_profileProgress[0][kProgressUpgrades] = 0;
        click(cellCentre(5, 3));
        ASSERT_EQ(g_infoPanelOpen, 1);
        click(c.at);
        EXPECT_EQ(g_profileProgress[0][kProgressUpgrades], c.inside ? 1 : 0) << c.at.x << "," << c.at.y;
    }
}

TEST_F(LevelInputTest, EverySaleValueOfTheTable)
{
    // Rows are types 1 to 7 and columns are levels 0 to 3; a type 3 unit at level 2, for example,
    // brings sale[2][2] = 39.
    const int sale[7][4] = {{5, 12, 27, 60},   {7, 22, 42, 82},   {9, 19, 39, 74},   {12, 25, 45, 85},
                            {25, 32, 55, 105}, {20, 45, 75, 135}, {40, 85, 135, 260}};
    for (int type = 1; type <= 7; ++type) {
        for (int level = 0; level <= 3; ++level) {
            SCOPED_TRACE("type " + std::to_string(type) + " level " + std::to_string(level));
            putUnit(9, type, 7, 2, level);
            // Starting from nothing makes the gold after the sale equal to the sale value.
            g_money = 0;
            click(cellCentre(7, 2));
            ASSERT_EQ(g_infoPanelOpen, 1);
            click(sellButton(7, 2));
            EXPECT_EQ(g_money, sale[type - 1][level]);
            EXPECT_EQ(g_kestraneState[9], kKestraneFree);
        }
    }
}

TEST_F(LevelInputTest, ASaleFreesTheSlotAndGivesTheGroundBack)
{
    const struct {
        int ground, builtOn;
    } grounds[] = {{kCellFree, kCellUnit}, {kCellSpecialSome, kCellUnitOnSome}, {kCellSpecialAll, kCellUnitOnAll}};
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.ground);
        g_levelGrid[gridIndex(3, 5)] = g.ground;
        putUnit(5, 4, 3, 5, 1);
        // Planted so that the reset to 0 after the sale can be seen.
        g_shotLevel[5] = 2;
        ASSERT_EQ(cell(3, 5), g.builtOn);
        click(cellCentre(3, 5));
        played();
        frame(sellButton(3, 5), true);
        EXPECT_EQ(played(), filesOf({kSoundKestraneSold}));
        EXPECT_EQ(cell(3, 5), g.ground);
        // The type map receives the same ground value as the grid cell, not the type of the unit
        // sold.
        EXPECT_EQ(g_cellKestraneType[gridIndex(3, 5)], g.ground);
        EXPECT_EQ(g_kestraneState[5], kKestraneFree);
        EXPECT_EQ(g_kestraneLevel[5], 0);
        EXPECT_EQ(g_kestraneX[5], 0);
        EXPECT_EQ(g_kestraneY[5], 0);
        EXPECT_EQ(g_shotLevel[5], 0);
        EXPECT_EQ(g_infoPanelOpen, 0);
        EXPECT_EQ(g_selectedKestraneType, 0);
        EXPECT_EQ(g_selectedKestrane, -1); // the closing that follows in the frame drops it
        EXPECT_EQ(g_clickLatch, 1);
        frame(sellButton(3, 5));
        // The cell takes a new unit.
        g_levelPhase = kLevelHalted;
        // The level was halted just before, so this pick and click build at once, without the
        // simulation step.
        click(buttonCentre(1));
        click(cellCentre(3, 5));
        EXPECT_EQ(cell(3, 5), g.builtOn);
        // Frees the slot by hand so that the next round starts without this unit. The cell needs
        // no clearing because the next round overwrites its ground.
        g_kestraneState[0] = kKestraneFree;
        g_levelPhase = kLevelRunning;
    }
}

TEST_F(LevelInputTest, AtTutorialStepThreeNothingIsSold)
{
    putUnit(0, 1, 3, 3);
    click(cellCentre(3, 3));
    // Set after the panel is open, so the sale is what gets refused and not the opening.
    g_tutorialStep = 103;
    g_money = 0;
    click(sellButton(3, 3));
    EXPECT_EQ(g_money, 0);
    EXPECT_EQ(g_kestraneState[0], kKestranePlaced);
}

// Opening the panel moves step 105 to 106, and closing it by any of the four ways moves on to 107
// and ends the active hint. Both steps are also written to the settings, where they are read back.
TEST_F(LevelInputTest, TheTutorialAsksForAUnitsPanelAndGoesOnWhenItIsUsedOrLeft)
{
    const struct {
        const char* what;
        int unitLevel;
        std::function<void()> use;
    } uses[] = {
        {"upgrade", 0, [] { click(upgradeButton(3, 3)); }},
        {"sale of a level-1 unit", 1, [] { click(sellButton(3, 3)); }},
        {"a click beside it", 0, [] { click(cellCentre(8, 1)); }},
        {"a right click", 0, [] { rightClick(cellCentre(8, 1)); }},
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(u.what);
        // Each round puts a fresh unit in slot 0, since the earlier action may have upgraded or
        // sold it.
        putUnit(0, 1, 3, 3, u.unitLevel);
        g_tutorialStep = 105;
        g_tutorialActive = 1;
        click(cellCentre(3, 3));
        ASSERT_EQ(g_infoPanelOpen, 1);
        EXPECT_EQ(g_tutorialStep, 106);
        EXPECT_EQ(iniReadInt("TuTZ1", 0), 106);
        u.use();
        EXPECT_EQ(g_infoPanelOpen, 0);
        EXPECT_EQ(g_tutorialStep, 107);
        EXPECT_EQ(g_tutorialActive, 0);
        EXPECT_EQ(iniReadInt("TuTZ1", 0), 107);
    }
}

TEST_F(LevelInputTest, WithATypeInHandThePanelButtonsTakeNoClick)
{
    putUnit(0, 1, 3, 3);
    click(cellCentre(3, 3));
    ASSERT_EQ(g_infoPanelOpen, 1);
    // Assigned directly because picking from the bar would be a left click away from the panel,
    // and such a click closes it.
    g_carryType = 2; // carried while the panel stays open
    frame(sellButton(3, 3), true);
    EXPECT_EQ(g_kestraneState[0], kKestranePlaced);
    EXPECT_EQ(g_money, 100);
}

} // namespace
