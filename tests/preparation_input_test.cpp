/*
 * Drives the briefing before a level with a scripted mouse: the level map, the difficulty buttons
 * and the start button. Every test begins at level index 5 with the briefing open, moves or
 * presses at fixed points, and then reads the game's globals and the sounds played since the last
 * look. Much of it turns on the click latch, which a press takes and a release frees, so that one
 * press acts once even if the control under the cursor changes.
 */
#include "game/build_bar.h"
#include "tests/case_names.h"
#include "tests/level_controls_fixture.h"
#include "world/level_start.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

namespace {

// Points inside the briefing's controls.
constexpr int kMapX = 120, kMapY = 650;
constexpr int kCasualX = 250, kCasualY = 550;
constexpr int kNormalX = 460, kNormalY = 550;
constexpr int kStartX = 540, kStartY = 660;

// The centre of level button 1..20 of the map.
int buttonX(int button)
{
    // Five buttons to a row, valid for 1 to 20. Button 17 is in column (17 - 1) % 5 = 1, so its
    // centre is at x = 222 + 40 = 262.
    const int left[] = {112, 222, 332, 442, 552};
    return left[(button - 1) % 5] + 40;
}
int buttonY(int button)
{
    // Button 17 is in row (17 - 1) / 5 = 3, so y = 515 + 40 = 555. Button 21 would read past the
    // end of the table.
    const int top[] = {215, 315, 415, 515};
    return top[(button - 1) / 5] + 40;
}

class Preparation : public LevelControlsTest {
protected:
    void SetUp() override
    {
        LevelControlsTest::SetUp();
        g_difficulty = 0;
        g_currentLevel = 5;
        gameStartLevel(5, kStartChosen);
        ASSERT_EQ(g_briefingOpen, 1);
        // Discards the sounds of the level start, so each test sees only its own.
        played();
    }

    static void openMap()
    {
        click(kMapX, kMapY);
        // A failure here leaves only this helper; the calling test carries on.
        ASSERT_EQ(g_levelMapOpen, 1);
    }

    static ProfileLevelStatus& results() { return g_profileLevelStatus[0]; }
};

TEST_F(Preparation, TheMapButtonOpensAndClosesTheMap)
{
    moveTo(kMapX, kMapY);
    inputFrame();
    EXPECT_EQ(g_levelMapButtonHover, 1);
    hold(kMapX, kMapY, 4);
    EXPECT_EQ(g_levelMapOpen, 1);
    // The latch stays taken while the button is held, so the long press opens the map once and
    // doesn't close it again. The release is what lets the next click count.
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_EQ(played(), std::vector<int>{kSoundLevelMap});
    release();
    click(kMapX, kMapY);
    EXPECT_EQ(g_levelMapOpen, 0);
    moveTo(kMapX + 100, kMapY);
    inputFrame();
    EXPECT_EQ(g_levelMapButtonHover, 0);
}

struct Choosable {
    const char* name;
    std::vector<std::pair<int, int>> results; // entry (level index + 1), stars
    int profile;
    std::vector<int> choosable;
    std::vector<int> closed;
};

class LevelButtons : public Preparation, public ::testing::WithParamInterface<Choosable> {};

TEST_P(LevelButtons, ALevelCanBeChosenWhenItOrTheLevelBeforeItHasAResult)
{
    const Choosable& c = GetParam();
    for (auto [entry, stars] : c.results) results()[entry] = stars;
    openMap();
    // Set after the map is open, so the buttons are judged for this profile. With profile 0 no
    // button can be chosen, even where results exist.
    g_currentProfile = c.profile;
    // These buttons are only hovered, since a click would start the level and close the map for
    // the rest of the loop.
    for (int button : c.choosable) {
        moveTo(buttonX(button), buttonY(button));
        inputFrame();
        EXPECT_EQ(g_mouseIcon, 1) << button;
    }
    for (int button : c.closed) {
        moveTo(buttonX(button), buttonY(button));
        inputFrame();
        EXPECT_EQ(g_mouseIcon, 0) << button;
        click(buttonX(button), buttonY(button));
        EXPECT_EQ(g_levelMapOpen, 1) << button;
        EXPECT_EQ(g_currentLevel, 5) << button;
    }
}

// Button n can be chosen if entry n or n - 1 has a result, and 0 stars count as one. An entry at 5
// opens buttons 5 and 6 but not 4 or 7.
INSTANTIATE_TEST_SUITE_P(Results, LevelButtons,
                         ::testing::Values(Choosable{"FreshProfile", {}, 1, {}, {1, 2, 20}},
                                           Choosable{"TutorialDone", {{0, 0}}, 1, {1}, {2, 3}},
                                           Choosable{"ResultWithoutTheLevelBefore", {{5, 2}}, 1, {5, 6}, {4, 7}},
                                           Choosable{"LastLevel", {{19, 1}}, 1, {19, 20}, {18}},
                                           Choosable{"NoProfile", {{0, 0}, {1, 3}}, 0, {}, {1, 2}}),
                         caseName<Choosable>);

TEST_F(Preparation, ChoosingALevelStartsItWithTheBriefingOpen)
{
    // Entry 2 belongs to button 2, the level before button 3. That is enough to choose button 3,
    // which starts level index 2.
    results()[2] = 1;
    openMap();
    played();
    click(buttonX(3), buttonY(3));
    EXPECT_EQ(played(), std::vector<int>{kSoundLevelChosen});
    EXPECT_EQ(g_currentLevel, 2);
    EXPECT_EQ(levelOfLives(), 2);
    EXPECT_EQ(g_levelMapOpen, 0);
    EXPECT_EQ(g_briefingOpen, 1);
    EXPECT_EQ(g_levelChosen, 1);
}

TEST_F(Preparation, ALevelChosenOverTheCasualButtonLeavesTheDifficulty)
{
    // Button 17 of the map lies over the casual button.
    results()[16] = 2;
    openMap();
    // The press chooses level 17 and closes the map, leaving the casual button under a mouse
    // button still held. The latch keeps that same press from switching the difficulty too; after
    // the release a new click does.
    hold(kCasualX, kCasualY, 3);
    EXPECT_EQ(g_currentLevel, 16);
    EXPECT_EQ(g_difficulty, 0);
    release();
    click(kCasualX, kCasualY);
    EXPECT_EQ(g_difficulty, 1);
}

TEST_F(Preparation, TheDifficultyButtonsSwitchOnceAndRecomputeTheStartGold)
{
    ASSERT_EQ(g_money, 105);
    hold(kCasualX, kCasualY, 5);
    EXPECT_EQ(g_difficulty, 1);
    EXPECT_EQ(g_money, 165); // casual gives 60 more from the sixth level on
    EXPECT_EQ(played(), std::vector<int>{kSoundLevelStart});
    release();
    // Choosing the difficulty already set is silent.
    click(kCasualX, kCasualY);
    EXPECT_TRUE(played().empty());
    click(kNormalX, kNormalY);
    EXPECT_EQ(g_difficulty, 0);
    EXPECT_EQ(g_money, 105);
}

TEST_F(Preparation, TheDifficultyButtonsWaitForAFreeLatchAndAClosedMap)
{
    // Any nonzero latch blocks the press, not just the 1 that a click sets.
    g_clickLatch = 55;
    moveTo(kCasualX, kCasualY);
    g_mouseState.buttons[0] = 0x80;
    gamePreparationInput();
    EXPECT_EQ(g_difficulty, 0);
    release();
    openMap();
    click(kCasualX, kCasualY);
    click(kStartX, kStartY);
    EXPECT_EQ(g_difficulty, 0);
    EXPECT_EQ(g_briefingOpen, 1);
}

struct StartCase {
    const char* name;
    int tutorialActive;
    int tutorialStep;
    bool acts;
    // Level phase expected after the start; not checked when acts is false.
    int phase;
};

class StartButton : public Preparation, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartButton, StartClosesTheBriefingAndLetsTheLevelBegin)
{
    const StartCase& c = GetParam();
    g_tutorialActive = c.tutorialActive;
    g_tutorialStep = c.tutorialStep;
    // An enemy left in a slot during the briefing, to show that the start clears it and resets its
    // position.
    putEnemy(3, kEnemyBeetle, 2, 2);
    moveTo(kStartX, kStartY);
    inputFrame();
    EXPECT_EQ(g_startButtonHover, c.acts ? 1 : 0);
    // Hovering alone must not clear this flag; the press below does.
    EXPECT_EQ(g_levelChosen, 1);
    hold(kStartX, kStartY);
    if (!c.acts) {
        EXPECT_EQ(g_briefingOpen, 1);
        EXPECT_TRUE(played().empty());
        return;
    }
    EXPECT_EQ(g_briefingOpen, 0);
    EXPECT_EQ(g_levelPhase, c.phase);
    EXPECT_EQ(g_levelChosen, 0);
    EXPECT_EQ(played(), std::vector<int>{kSoundLevelStart});
    EXPECT_EQ(g_enemyState[3], kEnemyFree);
    EXPECT_EQ(g_enemyX[3], 1000);
    EXPECT_EQ(g_enemyY[3], 100);
}

// Step 91 of the active tutorial blocks the button and step 92 frees it. Whether the level then
// runs or stays halted follows the step, even with the tutorial off: 115 halts, 120 runs.
INSTANTIATE_TEST_SUITE_P(Tutorial, StartButton,
                         ::testing::Values(StartCase{"TutorialOffAndDone", 0, 200, true, kLevelRunning},
                                           StartCase{"TutorialOffBeforeStep120", 0, 115, true, kLevelHalted},
                                           StartCase{"TutorialAtStep91", 1, 91, false, kLevelHalted},
                                           StartCase{"TutorialAtStep92", 1, 92, true, kLevelHalted},
                                           StartCase{"TutorialAtStep120", 1, 120, true, kLevelRunning}),
                         caseName<StartCase>);

TEST_F(Preparation, ATypePickedDuringTheBriefingStaysInHandAfterStart)
{
    buildBarPick(2);
    release();
    // The start clears enemies and the chosen flag, but must leave the carried type alone.
    click(kStartX, kStartY);
    EXPECT_EQ(g_briefingOpen, 0);
    EXPECT_EQ(g_carryType, 2);
}

} // namespace
