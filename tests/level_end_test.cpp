/*
 * Levels are brought to their end, and the tests follow what comes of it: the rating and its
 * stars, the progress written for the profile, a chapter's story, and the dialog that leads to the
 * next level, a replay or the menu. Most tests start a level, then set its figures and push
 * g_round one past g_roundCount, which makes gameLevelCompleteTest end it. Clicks after that go
 * through gameLevelInput, because SetUp points s_frame at levelFrame. Results are read from the
 * globals and, through key(), from the settings file.
 */
#include "game/level_end.h"
#include "game/level_input.h"
#include "game/main_loop.h"
#include "game/placement.h"
#include "platform/ini.h"
#include "tests/case_names.h"
#include "tests/level_controls_fixture.h"
#include "world/fireworks.h"
#include "world/level_start.h"
#include "world/profiles.h"
#include "world/story.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <iterator>

namespace {

// Points inside the dialog's buttons and the story's page button.
constexpr int kReplayX = 400, kNextX = 635, kMenuX = 518, kButtonY = 537;
constexpr int kPageX = 975, kPageY = 690;
constexpr int kStoryX = 512, kStoryY = 300; // on the story, away from every button
// Levels count from 0, so this is the tenth. Level index n uses level file n + 1, which gives
// index 19 the archive's last file, 20.
constexpr int kFirstChapterEndLevel = 9;
constexpr int kLastLevel = 19;

// A level of the campaign won through the level-complete test, with the dialog's input run by
// the level input of each frame.
class LevelEnd : public LevelControlsTest {
protected:
    void SetUp() override
    {
        LevelControlsTest::SetUp();
        // Must follow the base SetUp, which sets s_frame to null and would bring back the simpler
        // inputFrame.
        s_frame = levelFrame;
        // rocketsRising is compared with 0 and with kRockets, so rockets left by an earlier test
        // would be counted.
        for (int32_t* field : {g_rocketState, g_rocketFrame, g_rocketX, g_rocketY}) std::fill_n(field, kRockets, 0);
        g_fireworksSalvos = 0;
        // A chapter other than 0 keeps a further story from showing, so a value left by an earlier
        // test would change which levels end in one.
        g_storyChapter = 0;
        g_hoverId = 0;
        g_starComplete[0] = 0;
        g_profileScore[0] = 0;
        g_profileLevelReached[0] = 0;
    }

    // The level `level` started as the level map starts it, then run through to its end with
    // these figures.
    void winLevel(int level, int points = 0, int kills = 0, int stars = 0, int lives = 15)
    {
        startLevel(level);
        finishWith(points, kills, stars, lives);
    }

    static void startLevel(int level)
    {
        g_currentLevel = level;
        gameStartLevel(level, kStartChosen);
        // Closed at once, so the frames that follow reach the level's own input. A test that
        // checks the briefing calls gameStartLevel directly.
        g_briefingOpen = 0;
    }

    static void finishWith(int points, int kills, int stars, int lives, int startLives = 15)
    {
        g_points = points;
        g_enemiesKilled = kills;
        g_starsCollected = stars;
        g_startLives = startLives;
        g_lives = lives;
        // With g_round equal to g_roundCount the last round is still being played, and one more
        // means it is over. The figures are set first because the call on the next line reads
        // them.
        g_round = g_roundCount + 1;
        gameLevelCompleteTest();
    }

    // One frame of the level input, then the frame's latch release.
    static void levelFrame()
    {
        gameLevelInput();
        if (!leftDown()) g_clickLatch = 0;
    }

    // No test expects -99 as a written value, so it stands for a key that was not written.
    static int key(const char* name) { return iniReadInt(name, -99); }

    static int rocketsRising()
    {
        return static_cast<int>(std::count(std::begin(g_rocketState), std::end(g_rocketState), 1));
    }

    // The active panel of the story of g_storyChapter, -1 for none.
    static int storyPanel()
    {
        const std::vector<StoryPanel>& story = g_storyPanels[g_storyChapter];
        // Searches from the back, so the furthest panel turned to is found even if earlier ones
        // stay active. Testing i before lowering it ends the unsigned loop after index 0 and skips
        // an empty story.
        for (size_t i = story.size(); i-- > 0;)
            if (story[i].active) return static_cast<int>(i);
        return -1;
    }
};

// ---- Rating and stars ----

struct RatingCase {
    // The result is points / 10 + kills / 10 + stars, plus 300 if no life was lost. For example, 9
    // points and 19 kills with all 15 lives give 0 + 1 + 300 = 301.
    const char* name;
    int points, kills, stars, lives, startLives;
    int result;
    int levelStars;
};

class LevelRatingTable : public LevelEnd, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(LevelRatingTable, TheResultGivesTheStars)
{
    const RatingCase& c = GetParam();
    startLevel(3);
    finishWith(c.points, c.kills, c.stars, c.lives, c.startLives);
    // Both are divided separately as integers, so 9 points and 9 kills would add nothing.
    EXPECT_EQ(g_levelRatingPoints, c.points / 10);
    EXPECT_EQ(g_levelRatingKills, c.kills / 10);
    EXPECT_EQ(levelRating().result, c.result);
    EXPECT_EQ(g_levelStars, c.levelStars);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, LevelRatingTable,
                         ::testing::Values(RatingCase{"OnePointNoLifeLost", 10, 0, 0, 15, 15, 301, 3},
                                           RatingCase{"OnePointOneLifeLost", 10, 0, 0, 14, 15, 1, 0},
                                           RatingCase{"NothingButEveryLife", 0, 0, 0, 15, 15, 300, 2},
                                           RatingCase{"KillsAndPointsDividedDown", 9, 19, 0, 15, 15, 301, 3},
                                           RatingCase{"MoreLivesThanAtTheStart", 0, 0, 1, 16, 15, 301, 3},
                                           RatingCase{"HighResultWithALifeLost", 50000, 0, 0, 1, 15, 5000, 2},
                                           RatingCase{"Exactly200WithALifeLost", 2000, 0, 0, 5, 15, 200, 1},
                                           RatingCase{"Above200WithALifeLost", 2000, 0, 1, 5, 15, 201, 2},
                                           RatingCase{"Exactly100WithALifeLost", 500, 500, 0, 5, 15, 100, 0},
                                           RatingCase{"StarsCount", 0, 0, 101, 5, 15, 101, 1}),
                         caseName<RatingCase>);

TEST_F(LevelEnd, StarsForTheResultsAtTheBoundaries)
{
    struct Case {
        int result;
        bool lifeLost;
        int stars;
    };
    // The limits are exclusive: above 100 gives one star, above 200 two, above 300 three. The
    // third also needs every life kept, so 301 with a life lost stays at two, and negative results
    // give none.
    for (const Case& c :
         {Case{301, false, 3}, Case{300, false, 2}, Case{301, true, 2}, Case{9999, true, 2}, Case{201, true, 2},
          Case{200, false, 1}, Case{101, true, 1}, Case{100, false, 0}, Case{0, false, 0}, Case{-5, true, 0}})
        EXPECT_EQ(levelStarsFor(c.result, c.lifeLost), c.stars) << c.result << " " << c.lifeLost;
}

// ---- The level-complete test ----

TEST_F(LevelEnd, TheLevelEndsOnlyAfterItsLastRound)
{
    startLevel(3);
    // The boundary case: the last round has been reached but is not over, so neither sound nor key
    // may appear.
    g_round = g_roundCount;
    gameLevelCompleteTest();
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_EQ(g_levelEndState, 0);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(key("LVPR1"), -99);
}

TEST_F(LevelEnd, ALevelLeftForTheMenusDoesNotEndThere)
{
    startLevel(3);
    g_inGame = 0; // left by save and quit, which runs the level on behind the menus
    g_round = g_roundCount + 1;
    gameLevelCompleteTest();
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(key("LVPR1"), -99);
    EXPECT_EQ(key("HiSc1"), -99);
}

TEST_F(LevelEnd, TheSimulationOpensTheDialogAndClearsTheLevelsControls)
{
    startLevel(3);
    // Non-zero values throughout, so that each clear can be seen.
    std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 2);
    g_carryType = 3;
    g_smiteSeconds = 7;
    g_infoPanelOpen = 1;
    std::fill(std::begin(g_levelEndHover), std::end(g_levelEndHover), 1);
    g_round = g_roundCount + 1;
    SimulationDriver driver(m_clock);
    // Here the end is reached through a simulation frame instead of a direct call, which shows
    // that the simulation runs the test itself.
    driver.frame();
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory);
    EXPECT_EQ(g_levelEndState, 2);
    // Entries 7 to 9 are the abilities' lights, so this clears the build buttons and the first two
    // abilities.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g_buildButtonState[i], 0) << i;
    EXPECT_EQ(g_buildButtonState[9], 2) << "the third ability keeps its state";
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_smiteSeconds, 0);
    EXPECT_EQ(g_infoPanelOpen, 0);
    for (int32_t lit : g_levelEndHover) EXPECT_EQ(lit, 0);
    EXPECT_EQ(played(), std::vector<int>{kSoundLevelComplete});
    // Behind the phase gate the test does not run again.
    driver.run(1000);
    EXPECT_TRUE(played().empty());
}

// ---- The profile's progress ----

TEST_F(LevelEnd, StarsOwnedGrowOnlyByAnImprovedResult)
{
    g_starComplete[0] = 5;
    // The fixture sets every level's status to -1, meaning no result yet, so even 0 stars count as
    // an improvement and are stored.
    winLevel(0, 0, 0, 0, 10); // five lives lost and nothing scored
    ASSERT_EQ(g_levelStars, 0);
    EXPECT_EQ(key("Star1_1"), 0) << "a first result, even of no stars, is stored";
    EXPECT_EQ(g_starComplete[0], 5);

    // Replay has already restarted the level, so finishWith alone follows. The restart also loads
    // the best result so far into g_reachedLevelStars.
    click(kReplayX, kButtonY);
    ASSERT_EQ(g_reachedLevelStars, 0);
    finishWith(2010, 0, 0, 10);
    ASSERT_EQ(g_levelStars, 2);
    // Only the gain is added: 2010 points give 201 and two stars, so 5 + (2 - 0) = 7. The third
    // run gets three stars and adds 3 - 2 = 1.
    EXPECT_EQ(g_starComplete[0], 7);
    EXPECT_EQ(key("StarKomplett1"), 7);
    EXPECT_EQ(key("Star1_1"), 2);
    // Status entries are indexed by level + 1, like the number in the Star key, so level 0 is
    // entry 1.
    EXPECT_EQ(g_profileLevelStatus[0][1], 2);

    click(kReplayX, kButtonY);
    ASSERT_EQ(g_reachedLevelStars, 2);
    finishWith(10, 0, 0, 15);
    ASSERT_EQ(g_levelStars, 3);
    EXPECT_EQ(g_starComplete[0], 8);
    EXPECT_EQ(key("StarKomplett1"), 8);
    EXPECT_EQ(key("Star1_1"), 3);
}

TEST_F(LevelEnd, StarsOwnedFromADamagedSettingsFileStayAtTheLargestTotal)
{
    // Three more stars would overflow a 32-bit integer, so the total has to be held at its largest
    // value.
    g_starComplete[0] = std::numeric_limits<int32_t>::max();
    winLevel(0, 10, 0, 0, 15);
    ASSERT_EQ(g_levelStars, 3);
    EXPECT_EQ(g_starComplete[0], std::numeric_limits<int32_t>::max());
}

TEST_F(LevelEnd, AFirstResultAddsAllItsStars)
{
    winLevel(4, 2010, 0, 0, 10);
    ASSERT_EQ(g_levelStars, 2);
    // The earlier status is -1, but the gain counts from 0: two stars are added, not 2 - (-1) = 3.
    EXPECT_EQ(g_starComplete[0], 2);
    EXPECT_EQ(key("Star5_1"), 2);
}

TEST_F(LevelEnd, AWorseReplayKeepsTheResultButSetsTheLevelReachedAndAddsTheScore)
{
    // The best result is set up in memory and in the settings file alike, as a profile with a
    // three-star result would have it.
    g_profileLevelStatus[0][5] = 3;
    g_starComplete[0] = 30;
    g_profileScore[0] = 1000;
    iniWriteInt("LVPR1", 12);
    iniWriteInt("Star5_1", 3);
    winLevel(4, 1500, 0, 0, 3);
    ASSERT_EQ(g_levelStars, 1);
    EXPECT_EQ(key("Star5_1"), 3);
    EXPECT_EQ(g_profileLevelStatus[0][5], 3);
    EXPECT_EQ(g_starComplete[0], 30);
    // With no improvement the total is not written at all, so its key is still absent.
    EXPECT_EQ(key("StarKomplett1"), -99);
    // The level reached is set to the level just won plus one, even when that lowers it, here from
    // 12 to 5.
    EXPECT_EQ(key("LVPR1"), 5);
    EXPECT_EQ(g_profileLevelReached[0], 5);
    // The score grows with every win, improved or not: 1500 points give 150, and 1000 + 150 is
    // 1150.
    EXPECT_EQ(g_profileScore[0], 1150);
    EXPECT_EQ(key("HiSc1"), 1150);
}

TEST_F(LevelEnd, TheProgressOfTheSaveSlotIsWrittenWithItsKeys)
{
    g_saveSlot = g_currentProfile = 2;
    // The fixture prepares only the first profile. The arrays are indexed by slot minus one, while
    // the keys carry the slot number itself.
    g_profileLevelStatus[1].fill(-1);
    // An unseen story would open over the level at its start.
    g_storySeen[1] = 1;
    g_profileScore[1] = 40;
    winLevel(6, 10, 0, 0, 15);
    EXPECT_EQ(key("LVPR2"), 7);
    EXPECT_EQ(key("Star7_2"), 3);
    EXPECT_EQ(key("StarKomplett2"), 3);
    // 40 from before plus a result of 301: one for the ten points and 300 for the lives kept.
    EXPECT_EQ(key("HiSc2"), 341);
    // Nothing may be written under the first profile's keys.
    EXPECT_EQ(key("Star7_1"), -99);
    EXPECT_EQ(key("LVPR1"), -99);
}

TEST_F(LevelEnd, TheStatisticsOfTheLevelAreWrittenToTheProgressKeys)
{
    startLevel(2);
    g_profileProgress[0][kProgressUnitsPlaced] = 42;
    g_profileProgress[0][kProgressKillsSmall] = 900;
    g_profileProgress[0][19] = 7;
    g_profileProgress[0][20] = 5; // not one of the level's statistics
    finishWith(0, 0, 0, 15);
    EXPECT_EQ(key("shop1_18"), 42);
    EXPECT_EQ(key("shop1_12"), 900);
    // The number after the underscore is the index of the progress entry, and the 1 before it is
    // the profile.
    EXPECT_EQ(key("shop1_19"), 7);
    EXPECT_EQ(key("shop1_20"), -99);
}

struct FullLivesCase {
    const char* name;
    int level;
    int lives;
    int added;
};

class FullLivesCount : public LevelEnd, public ::testing::WithParamInterface<FullLivesCase> {};

TEST_P(FullLivesCount, LevelsBelowTenWonWithExactlyFifteenLivesCount)
{
    const FullLivesCase& c = GetParam();
    g_profileProgress[0][kProgressFullLives] = 4;
    startLevel(c.level);
    // Starting lives equal final lives in each case, so none is ever lost. What decides is having
    // exactly 15 of them on a level index below 10, and the tutorial's -1 counts too.
    finishWith(0, 0, 0, c.lives, c.lives);
    EXPECT_EQ(g_profileProgress[0][kProgressFullLives], 4 + c.added);
    EXPECT_EQ(key("shop1_14"), 4 + c.added);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, FullLivesCount,
                         ::testing::Values(FullLivesCase{"Tutorial", -1, 15, 1}, FullLivesCase{"FirstLevel", 0, 15, 1},
                                           FullLivesCase{"TenthLevel", 9, 15, 1},
                                           FullLivesCase{"EleventhLevel", 10, 15, 0},
                                           FullLivesCase{"FourteenLives", 3, 14, 0},
                                           FullLivesCase{"SixteenLives", 3, 16, 0}),
                         caseName<FullLivesCase>);

// ---- Chapter stories ----

struct ChapterCase {
    const char* name;
    int level;
    int chapterBefore;
    int chapterAfter;
    int storyMode;
    // Expected value of WF1; -99 where no chapter ends and the key stays unwritten.
    int wfKey;
    const char* picture; // of the story shown after the level
};

class ChapterStory : public LevelEnd, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterStory, FollowsTheLevelsThatEndAChapter)
{
    const ChapterCase& c = GetParam();
    startLevel(c.level);
    // Set between start and end, so the end test finds exactly this chapter.
    g_storyChapter = c.chapterBefore;
    finishWith(0, 0, 0, 15);
    EXPECT_EQ(g_storyChapter, c.chapterAfter);
    EXPECT_EQ(g_storyMode, c.storyMode);
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory);
    EXPECT_EQ(key("WF1"), c.wfKey);
    ASSERT_NE(g_texStory, nullptr);
    EXPECT_EQ(g_texStory->name, c.picture);
    ASSERT_FALSE(g_storyPanels[c.chapterAfter].empty());
    // The panels hold the same texture pointer as g_texStory, so a change of chapter has to renew
    // the panels together with the picture.
    EXPECT_EQ(g_storyPanels[c.chapterAfter].front().picture, g_texStory);
}

// Without a chapter's end, the intro picture loaded at the start stays. In the last case chapter 1
// was already shown in this run, so even the last level brings no further story.
INSTANTIATE_TEST_SUITE_P(LevelEnd, ChapterStory,
                         ::testing::Values(ChapterCase{"AfterTheTenthLevel", 9, 0, 1, 2, 1, "bossende1.png"},
                                           ChapterCase{"AfterTheLastLevel", 19, 0, 2, 2, 2, "bossende2.png"},
                                           ChapterCase{"NotAfterTheNinthLevel", 8, 0, 0, 0, -99, "intro.png"},
                                           ChapterCase{"NotAfterTheEleventhLevel", 10, 0, 0, 0, -99, "intro.png"},
                                           ChapterCase{"NotTwiceInOneRun", 19, 1, 1, 0, -99, "intro.png"}),
                         caseName<ChapterCase>);

// ---- The dialog's buttons ----

TEST_F(LevelEnd, EachButtonIsLitWhileTheCursorIsInsideIt)
{
    winLevel(4);
    struct Case {
        int x, y;
        int32_t lit[3];
    };
    // Flags are in the order replay, next, menu, although menu sits in the middle of the screen.
    // The buttons span x 366..436, 600..670 and 483..553 and y 500..575, edges included; 437, 499
    // and 576 are one pixel outside.
    for (const Case& c : {Case{366, 500, {1, 0, 0}}, Case{436, 575, {1, 0, 0}}, Case{437, 575, {0, 0, 0}},
                          Case{600, 500, {0, 1, 0}}, Case{670, 575, {0, 1, 0}}, Case{483, 500, {0, 0, 1}},
                          Case{553, 575, {0, 0, 1}}, Case{518, 499, {0, 0, 0}}, Case{518, 576, {0, 0, 0}}}) {
        moveTo(c.x, c.y);
        levelFrame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g_levelEndHover[i], c.lit[i]) << c.x << ", " << c.y << " flag " << i;
    }
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory);
}

TEST_F(LevelEnd, NextLevelStartsTheNextLevelWithItsBriefing)
{
    winLevel(4);
    // Drops the level-complete sound, so only the button's own sound is compared below.
    played();
    click(kNextX, kButtonY);
    EXPECT_EQ(g_currentLevel, 5);
    EXPECT_EQ(levelOfLives(), 5);
    EXPECT_EQ(g_briefingOpen, 1);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_EQ(g_levelEndState, 0);
    EXPECT_EQ(g_inGame, 1);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
}

TEST_F(LevelEnd, NextLevelDoesNothingAfterTheLastLevel)
{
    g_storyChapter = 2; // the last chapter's story was shown in this run
    winLevel(kLastLevel);
    ASSERT_EQ(g_storyMode, 0);
    played();
    // Index 20 would need level file 21, which the archive does not have. The press must pass
    // without a sound and leave the dialog open.
    hold(kNextX, kButtonY, 3);
    EXPECT_EQ(g_currentLevel, kLastLevel);
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory);
    EXPECT_EQ(g_levelEndState, 2);
    EXPECT_TRUE(played().empty());
}

TEST_F(LevelEnd, ReplayStartsTheLevelAgainWithoutItsBriefing)
{
    winLevel(4);
    // Placed after the win, so it is the replay that has to clear the unit while keeping its type.
    g_kestraneState[3] = 1;
    g_kestraneType[3] = 6;
    played();
    click(kReplayX, kButtonY);
    EXPECT_EQ(g_currentLevel, 4);
    EXPECT_EQ(levelOfLives(), 4);
    EXPECT_EQ(g_briefingOpen, 0);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_EQ(g_kestraneState[3], 0);
    EXPECT_EQ(g_kestraneType[3], 6) << "a replay keeps the unit types of the slots";
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
}

TEST_F(LevelEnd, MenuReturnsToTheMainMenuHoldingTheLatch)
{
    winLevel(4);
    // A unit, an enemy and a mark between them are put in after the win, to show that leaving by
    // the dialog clears all three.
    putUnit(3, 2, 4, 4);
    putEnemy(5, 1, 2, 2);
    g_kestraneMeleeTarget[3] = 5;
    played();
    // Only held, since a button-up frame would clear the latch before it could be checked.
    hold(kMenuX, kButtonY);
    EXPECT_EQ(g_inGame, 0);
    EXPECT_EQ(g_menuScreen, 0);
    EXPECT_NE(g_clickLatch, 0) << "the held button must not reach the main menu's buttons";
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory) << "the phase keeps its value in the menus";
    EXPECT_EQ(g_storyMode, 0);
    EXPECT_NE(g_texBackground, nullptr);
    EXPECT_EQ(g_kestraneState[3], 0);
    EXPECT_EQ(g_enemyState[5], 0);
    EXPECT_EQ(g_kestraneMeleeTarget[3], -1);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
}

// ---- A story over the level ----

TEST_F(LevelEnd, ThePageButtonIsLitOnlyUnderAStoryWithItsSoundOnEntering)
{
    winLevel(4);
    played();
    moveTo(kPageX, kPageY);
    levelFrame();
    EXPECT_EQ(g_hoverId, 0) << "no story is shown";

    winLevel(kFirstChapterEndLevel);
    ASSERT_EQ(g_storyMode, 2);
    played();
    // Three frames on the button give a single hover sound: it plays when g_hoverId changes to 33,
    // not while it stays there.
    for (int f = 0; f < 3; ++f) levelFrame();
    EXPECT_EQ(g_hoverId, 33);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuHover});
    moveTo(1004, kPageY);
    levelFrame();
    EXPECT_EQ(g_hoverId, 0);
    // The cursor is still off the page button. Only its own id 33 is reset on leaving, so the id
    // of another control survives.
    g_hoverId = 12;
    levelFrame();
    EXPECT_EQ(g_hoverId, 12) << "another control's id is left alone";
}

TEST_F(LevelEnd, UnderAStoryAPressTurnsOnePageAndTheDialogsButtonsDoNothing)
{
    winLevel(kFirstChapterEndLevel);
    ASSERT_EQ(g_storyMode, 2);
    // No panel is active when the story opens; the first press brings up panel 0.
    ASSERT_EQ(storyPanel(), -1);
    hold(kStoryX, kStoryY, 5);
    EXPECT_EQ(storyPanel(), 0) << "a held press turns one page";
    release();
    // On a dialog button, yet the press goes to the story and turns to the next page.
    click(kReplayX, kButtonY);
    EXPECT_EQ(storyPanel(), 1);
    EXPECT_EQ(g_levelEndHover[0], 1) << "the hover flags follow the cursor under the story";
    // Two clicks but one page: the first reaches panel 2, the last of this story, and the second
    // changes nothing. Neither acts on the button beneath.
    click(kNextX, kButtonY);
    click(kMenuX, kButtonY);
    EXPECT_EQ(storyPanel(), 2) << "the last panel stays";
    EXPECT_EQ(g_inGame, 1);
    EXPECT_EQ(g_currentLevel, kFirstChapterEndLevel);
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory);
    EXPECT_EQ(g_storyMode, 2);
}

TEST_F(LevelEnd, ThePageButtonEndsAChapterStoryWithFireworksOverTheDialog)
{
    winLevel(kFirstChapterEndLevel);
    ASSERT_EQ(g_storyMode, 2);
    played();
    hold(kPageX, kPageY);
    EXPECT_EQ(storyPanel(), -1) << "the page button turns no page";
    EXPECT_EQ(g_storyMode, 0);
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory);
    // Fireworks mark the end of a chapter's story, and every rocket is already rising in the frame
    // of the press.
    EXPECT_EQ(g_fireworksSalvos, 2);
    EXPECT_EQ(rocketsRising(), kRockets);
    const std::vector<int> sounds = played();
    // Only the first two sounds are fixed, the hover on entering and then the pick. More may
    // follow them in the same frame.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], kSoundMenuHover);
    EXPECT_EQ(sounds[1], kSoundMenuPick);
    // Clears the latch of the held press, without which the click on the dialog would not count.
    release();
    // The dialog beneath now takes its buttons.
    click(kNextX, kButtonY);
    EXPECT_EQ(g_currentLevel, kFirstChapterEndLevel + 1);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
}

TEST_F(LevelEnd, ThePageButtonEndsTheOpeningStoryAndTheLevelGoesOn)
{
    g_storySeen[0] = 0;
    g_currentLevel = 0;
    // Called directly because startLevel would close the briefing, which is checked at the end.
    gameStartLevel(0, kStartChosen);
    ASSERT_EQ(g_storyMode, 2);
    // An opening story has the same phase as the end dialog, so the phase alone cannot tell which
    // of them to return to when the story closes.
    ASSERT_EQ(g_levelPhase, kLevelEndOrStory);
    click(kStoryX, kStoryY);
    EXPECT_EQ(storyPanel(), 0);
    EXPECT_EQ(g_storyMode, 2);
    played();
    click(kPageX, kPageY);
    EXPECT_EQ(g_storyMode, 0);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_EQ(g_storySeen[0], 1);
    EXPECT_EQ(key("GSt1"), 1);
    EXPECT_EQ(g_briefingOpen, 1) << "the level's briefing comes next";
    // An opening story ends without fireworks, unlike a chapter's.
    EXPECT_EQ(rocketsRising(), 0);
    EXPECT_EQ(played(), (std::vector<int>{kSoundMenuHover, kSoundMenuPick}));
}

// Settings damaged or edited by hand can leave the story unseen on a later level: its opening
// story still lets that level run, rather than leaving it at the dialog of a level not played.
TEST_F(LevelEnd, AnOpeningStoryOnALaterLevelAlsoLetsTheLevelRun)
{
    g_storySeen[0] = 0;
    // The unseen story opens on whichever level starts first, here index 5, not only on level 0.
    startLevel(5);
    ASSERT_EQ(g_storyMode, 2);
    click(kPageX, kPageY);
    EXPECT_EQ(g_storyMode, 0);
    // The level was not played yet, so closing the story must run it. Staying in kLevelEndOrStory
    // would show the end dialog with nothing won.
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_EQ(key("GSt1"), 1);
    EXPECT_EQ(rocketsRising(), 0);
    EXPECT_EQ(g_fireworksSalvos, 0);
}

} // namespace
