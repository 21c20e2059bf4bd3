/*
 * Scripted clicks work a level's pause, speed, menu, ability and smite controls, and the game's
 * globals, the recorded sounds and the written settings show what each one did. A click is two
 * input frames, button down and then up, and the up frame clears g_clickLatch; a test that uses
 * hold must therefore release before its next click can count. played() empties the recording as
 * it reads it, so a bare call throws away earlier sounds before the step being measured. Walking
 * enemies are moved by SimulationDriver, whose run takes milliseconds of game time.
 */
#include "game/build_bar.h"
#include "game/frame_steps.h"
#include "platform/ini.h"
#include "platform/music_player.h"
#include "platform/sys/files.h"
#include "tests/case_names.h"
#include "tests/level_controls_fixture.h"
#include "world/level_start.h"
#include "world/snapshot.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Points inside the controls.
constexpr int kMenuX = 50, kMenuY = 720;
constexpr int kPauseX = 120, kPauseY = 720;
constexpr int kSpeedX = 960, kSpeedY = 720;
constexpr int kRowX = 500;
// The four rows share kRowX. The edge between the first two is y 264, which
// AnEdgeRowBelongsToTheUpperButton uses.
constexpr int kContinueY = 230, kOptionsY = 300, kRestartY = 370, kSaveY = 440;
constexpr int kGameOverX = 728, kGameOverY = 450;
constexpr int kAbilityX = 30;
// Indexed by ability, like g_abilityUnlocked and g_abilityCooldown; the matching light is
// g_buildButtonState[7 + ability].
constexpr int kAbilityY[3] = {90, 150, 220};

class LevelControls : public LevelControlsTest {
protected:
    // An enemy walking right along row 4 from column 0 to the exit at column 13.
    static void walkingEnemy(int slot = 0)
    {
        pathRow(4, 0, 13);
        g_exitCells[0] = GridCell{13, 4};
        putEnemy(slot, 1, 0, 4);
    }

    static void openPauseMenu() { click(kMenuX, kMenuY); }

    // A close-combat mark on every working enemy slot.
    static void markEveryEnemy()
    {
        // A slot's mark is its own number, which is never -1, so for these slots expectNoMarks can
        // pass only after the code under test has written -1.
        for (int slot = 0; slot < kWorkingSlots; ++slot) g_kestraneMeleeTarget[slot] = slot;
    }

    static void expectNoMarks()
    {
        // A failed ASSERT ends this helper at the first bad slot but not the calling test, so a
        // broken clear reports one slot instead of a long list.
        for (int slot = 0; slot < kLeaveSlots; ++slot) ASSERT_EQ(g_kestraneMeleeTarget[slot], -1) << slot;
    }

    // The level's units and enemies as leaving it leaves them.
    static void expectSlotsCleared()
    {
        for (int slot = 0; slot < kLeaveSlots; ++slot) {
            ASSERT_EQ(g_kestraneState[slot], 0) << slot;
            ASSERT_EQ(g_kestraneX[slot], 0) << slot;
            ASSERT_EQ(g_enemyState[slot], 0) << slot;
            // An emptied enemy slot is parked at x 1000, not at 0 like a unit slot, so a zero fill
            // of the enemy arrays would fail here.
            ASSERT_EQ(g_enemyX[slot], 1000) << slot;
            ASSERT_EQ(g_enemyY[slot], 0) << slot;
        }
        expectNoMarks();
    }

    void expectInMainMenu()
    {
        // Screen 0 with g_inGame at 0 is the main menu, and its background must already be loaded
        // when the level is left.
        EXPECT_EQ(g_inGame, 0);
        EXPECT_EQ(g_menuScreen, 0);
        EXPECT_NE(g_texBackground, nullptr);
        expectSlotsCleared();
    }
};

TEST_F(LevelControls, PauseButtonHaltsTheEnemiesAndResumesThem)
{
    walkingEnemy();
    SimulationDriver driver(m_clock);
    driver.run(500);
    const int walked = g_enemyX[0];
    // The enemy must have moved before the pause, or standing still afterwards would prove
    // nothing.
    ASSERT_GT(walked, 0);

    click(kPauseX, kPauseY);
    EXPECT_EQ(g_levelPhase, kLevelHalted);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
    // Four times as long as the first run, yet the enemy may not move by a single pixel while
    // halted.
    driver.run(2000);
    EXPECT_EQ(g_enemyX[0], walked);

    click(kPauseX, kPauseY);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    driver.run(500);
    EXPECT_GT(g_enemyX[0], walked);
}

TEST_F(LevelControls, PauseButtonTakesOneToggleAClickAndLeavesTheLevelEndAlone)
{
    // The press sets the latch to 44. inputFrame clears it only when the button is up, so it still
    // reads 44 after five held frames.
    hold(kPauseX, kPauseY, 5);
    EXPECT_EQ(g_levelPhase, kLevelHalted);
    EXPECT_EQ(g_clickLatch, 44);
    EXPECT_EQ(g_hintButtonHover, 1);
    // Without this frame the latch would still be set, and the next click would be ignored for
    // that reason instead of for the phase.
    release();
    g_levelPhase = kLevelEndOrStory;
    click(kPauseX, kPauseY);
    EXPECT_EQ(g_levelPhase, kLevelEndOrStory);
}

TEST_F(LevelControls, PauseButtonMovesTheTutorialBeforeItToggles)
{
    // Level -1 is the tutorial. The click first moves step 100 to 101 and opens hint 1, then
    // toggles the phase, so a level that starts halted ends up running.
    g_currentLevel = -1;
    g_tutorialStep = 100;
    g_tutorialActive = 1;
    g_levelPhase = kLevelHalted;
    click(kPauseX, kPauseY);
    EXPECT_EQ(g_tutorialStep, 101);
    EXPECT_EQ(g_hintOpen, 1);
    EXPECT_EQ(g_hintId, 1);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    click(kPauseX, kPauseY);
    EXPECT_EQ(g_tutorialStep, 102);
    EXPECT_EQ(g_levelPhase, kLevelHalted);
    // A hint that halted the level closes and the level runs on in the same click.
    g_tutorialStep = 104;
    // The phase is still kLevelHalted from the click before, so closing the hint and toggling in
    // one click must leave the level running.
    g_hintId = 2;
    g_hintOpen = 1;
    click(kPauseX, kPauseY);
    EXPECT_EQ(g_hintOpen, 0);
    EXPECT_EQ(g_hintId, 3);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
}

// Each case closes one gate and leaves the other two fields open: step 200, no briefing, no game
// over box.
struct PauseGate {
    const char* name;
    int tutorialStep;
    int briefing;
    int gameOverBox;
};

class PauseButtonGate : public LevelControls, public ::testing::WithParamInterface<PauseGate> {};

TEST_P(PauseButtonGate, PauseAndSpeedButtonsDoNothing)
{
    const PauseGate& gate = GetParam();
    g_tutorialStep = gate.tutorialStep;
    g_briefingOpen = gate.briefing;
    g_gameOverBox = gate.gameOverBox;
    click(kPauseX, kPauseY);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_EQ(g_hintButtonHover, 0);
    if (gate.tutorialStep == 102) return; // the tutorial locks only the pause button
    click(kSpeedX, kSpeedY);
    EXPECT_EQ(g_gameSpeed, 1);
    EXPECT_EQ(g_speedButtonHover, 0);
}

INSTANTIATE_TEST_SUITE_P(Gates, PauseButtonGate,
                         ::testing::Values(PauseGate{"TutorialStep102", 102, 0, 0},
                                           PauseGate{"BriefingOpen", 200, 1, 0}, PauseGate{"GameOverBox", 200, 0, 1}),
                         caseName<PauseGate>);

TEST_F(LevelControls, SpeedThreeWalksEnemiesThreeTimesAsFar)
{
    // Twelve 35-ms steps at normal speed cross one cell; in frames of 16 ms the fast speed
    // takes a step every frame, three times as many.
    walkingEnemy();
    SimulationDriver driver(m_clock);
    // A 35-ms step falls due on the third 16-ms frame, after 48 ms. Twelve steps take 576 ms and
    // cover 66 pixels, or 5.5 pixels a step.
    driver.run(12 * 48 + 1);
    const int normal = g_enemyX[0];
    EXPECT_EQ(normal, 66);

    // Puts the enemy back at column 0, so both runs measure from the same start.
    walkingEnemy();
    click(kSpeedX, kSpeedY);
    EXPECT_EQ(g_gameSpeed, 3);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
    driver.restamp();
    driver.run(12 * 48 + 1);
    // At speed 3 the same 576 ms hold 36 steps of 16 ms, and 36 * 5.5 gives 198 pixels.
    EXPECT_EQ(g_enemyX[0], 3 * normal);

    click(kSpeedX, kSpeedY);
    EXPECT_EQ(g_gameSpeed, 1);
}

TEST_F(LevelControls, MenuOpensThePauseMenuAndContinueRunsTheLevelOn)
{
    g_money = 100;
    // The price is taken on picking: 100 gold less 30 leaves 70. The button of type 5 is entry 4,
    // the type minus one.
    buildBarPick(5);
    release();
    g_smiteSeconds = 6;
    g_infoPanelOpen = 1;
    // Entry 7 is the first ability's light, set by hand to show that opening the menu darkens the
    // abilities as well as the build buttons.
    g_buildButtonState[7] = 1;
    openPauseMenu();
    EXPECT_EQ(g_pauseMenuOpen, 1);
    EXPECT_EQ(g_levelPhase, kLevelHalted);
    // The phase from before the menu is kept here, and Continue restores it instead of simply
    // running the level.
    EXPECT_EQ(g_phaseBeforePause, kLevelRunning);
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_money, 70); // the carried type is dropped, not given back
    EXPECT_EQ(g_buildButtonState[4], 0);
    EXPECT_EQ(g_buildButtonState[7], 0);
    EXPECT_EQ(g_smiteSeconds, 0);
    EXPECT_EQ(g_infoPanelOpen, 0);
    played();

    // The controls below the menu take no clicks while it is open.
    click(kPauseX, kPauseY);
    click(kSpeedX, kSpeedY);
    click(kMenuX, kMenuY);
    EXPECT_EQ(g_gameSpeed, 1);
    EXPECT_EQ(g_menuButtonHover, 0);
    EXPECT_EQ(g_levelPhase, kLevelHalted);

    click(kRowX, kContinueY);
    EXPECT_EQ(g_pauseMenuOpen, 0);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    // The recording was emptied before the blocked clicks, so this covers them as well as
    // Continue, which is silent.
    EXPECT_TRUE(played().empty());
}

TEST_F(LevelControls, ContinueGoesBackToAHaltedLevel)
{
    click(kPauseX, kPauseY);
    openPauseMenu();
    EXPECT_EQ(g_phaseBeforePause, kLevelHalted);
    click(kRowX, kContinueY);
    EXPECT_EQ(g_levelPhase, kLevelHalted);
}

TEST_F(LevelControls, AnEdgeRowBelongsToTheUpperButton)
{
    openPauseMenu();
    // y 264 lies between kContinueY 230 and kOptionsY 300 and acts as Continue: the menu closes,
    // the options stay shut and the level runs.
    click(kRowX, 264);
    EXPECT_EQ(g_pauseMenuOpen, 0);
    EXPECT_EQ(g_optionsOpen, 0);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
}

TEST_F(LevelControls, OptionsHandTheHaltedLevelToTheOptionsPanel)
{
    openPauseMenu();
    click(kRowX, kOptionsY);
    EXPECT_EQ(g_pauseMenuOpen, 0);
    EXPECT_EQ(g_optionsOpen, 1);
    // Unlike Continue, this row closes the menu without putting the earlier phase back.
    EXPECT_EQ(g_levelPhase, kLevelHalted);
}

TEST_F(LevelControls, RestartStartsTheLevelAfresh)
{
    // Each figure set from here on differs from what a fresh start gives, so a value the restart
    // forgets shows up below.
    g_currentLevel = 7;
    g_storyMode = 2;
    putUnit(3, 2, 5, 5);
    walkingEnemy(4);
    markEveryEnemy();
    g_money = 3;
    g_lives = 1;
    g_gameSpeed = 3;
    openPauseMenu();
    played();
    // Held, not clicked, because the up frame of a click would clear the latch that is checked at
    // the end.
    hold(kRowX, kRestartY);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
    EXPECT_EQ(g_pauseMenuOpen, 0);
    EXPECT_EQ(g_storyMode, 0);
    EXPECT_EQ(g_currentLevel, 7);
    // Level index 7 loads level file 8, which gives 5 * 9 = 45 lives, and 45 / 5 - 2 is 7 again.
    EXPECT_EQ(levelOfLives(), 7);
    EXPECT_EQ(g_money, 105);
    EXPECT_EQ(g_gameSpeed, 1);
    EXPECT_EQ(g_kestraneState[3], 0);
    EXPECT_EQ(g_kestraneType[3], 2); // a restart keeps the slots' unit types
    EXPECT_EQ(g_enemyState[4], 0);
    EXPECT_EQ(g_briefingOpen, 0);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    EXPECT_EQ(g_inGame, 1);
    EXPECT_NE(g_clickLatch, 0); // the held button clicks nothing else
    expectNoMarks();
}

TEST_F(LevelControls, SaveAndQuitWritesTheSnapshotAndLeavesForTheMainMenu)
{
    putUnit(3, 2, 5, 5);
    walkingEnemy(4);
    markEveryEnemy();
    g_resumeDialogOpen = 1;
    openPauseMenu();
    played();
    click(kRowX, kSaveY);
    // This path plays the pick sound twice for one click, while Restart plays it once.
    EXPECT_EQ(played(), (std::vector<int>{kSoundMenuPick, kSoundMenuPick}));
    EXPECT_TRUE(sysFileExists(snapshotPath(1)));
    // SLVPR1 holds the index of the saved level. The defaults -5 and 0 differ from the expected
    // values, so a key that was not written fails the test.
    EXPECT_EQ(iniReadInt("SLVPR1", -5), 5);
    EXPECT_EQ(iniReadInt(profileSavedLevelKey(1).c_str(), 0), 1);
    EXPECT_EQ(g_savedGameFlag, 1);
    EXPECT_EQ(g_resumeDialogOpen, 0);
    EXPECT_EQ(g_pauseMenuOpen, 0);
    EXPECT_EQ(g_levelPhase, kLevelRunning);
    expectInMainMenu();

    // The saved level comes back with its unit.
    g_inGame = 1;
    // The level passed is 0, yet level 5 comes up: with kStartResume the level is taken from the
    // save, not from the argument.
    gameStartLevel(0, kStartResume);
    EXPECT_EQ(g_currentLevel, 5);
    EXPECT_EQ(g_kestraneState[3], 1);
    EXPECT_EQ(g_kestraneType[3], 2);
}

TEST_F(LevelControls, SaveAndQuitInTheTutorialWritesNoSnapshot)
{
    g_currentLevel = -1;
    openPauseMenu();
    click(kRowX, kSaveY);
    EXPECT_FALSE(sysFileExists(snapshotPath(1)));
    EXPECT_EQ(g_savedGameFlag, 0);
    // The level is left all the same; only the saving is skipped.
    EXPECT_EQ(g_inGame, 0);
}

TEST_F(LevelControls, LeavingPlaysTheMenuTrackWhenMusicIsOn)
{
    g_playMusic = 1;
    openPauseMenu();
    click(kRowX, kSaveY);
    EXPECT_STREQ(g_musicPath, "musik\\intro.mp3");

    g_inGame = 1;
    g_playMusic = 0;
    // A different track is put in by hand, so leaving with music off can be seen to keep the path
    // unchanged.
    std::strcpy(g_musicPath, "musik\\ingame1.mp3");
    openPauseMenu();
    click(kRowX, kSaveY);
    EXPECT_STREQ(g_musicPath, "musik\\ingame1.mp3");
}

TEST_F(LevelControls, MenuButtonDuringTheBriefingLeavesTheLevel)
{
    g_briefingOpen = 1;
    g_resumeDialogOpen = 1;
    // Gives the slot clearing an enemy to remove, since expectInMainMenu checks every slot that
    // leaving resets.
    walkingEnemy(2);
    click(kMenuX, kMenuY);
    EXPECT_EQ(g_pauseMenuOpen, 0);
    EXPECT_EQ(g_resumeDialogOpen, 0);
    expectInMainMenu();
}

TEST_F(LevelControls, LastLifeLostShowsTheGameOverBoxWhoseButtonLeavesTheLevel)
{
    // The path is its last two cells only. A cell takes about 576 ms at normal speed, so the enemy
    // is through the exit well within 2000 ms.
    pathRow(4, 12, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 1, 12, 4);
    g_lives = 1;
    g_abilityUnlocked[0] = 1;
    // The first ability is unlocked and 500 gold would pay for it, so only the open box can be
    // what blocks its button.
    g_money = 500;
    markEveryEnemy();
    SimulationDriver driver(m_clock);
    driver.run(2000);
    ASSERT_EQ(g_gameOverBox, 1);
    ASSERT_EQ(g_levelPhase, kLevelHalted);
    // Marks slot 0 again, so leaving still has a mark to clear even if the run had already dropped
    // the first one.
    g_kestraneMeleeTarget[0] = 0;

    // Only the box's button acts.
    click(kMenuX, kMenuY);
    click(kAbilityX, kAbilityY[0]);
    EXPECT_EQ(g_pauseMenuOpen, 0);
    EXPECT_EQ(g_money, 500);
    EXPECT_EQ(g_abilityCooldown[0], 0);

    moveTo(kGameOverX, kGameOverY);
    // A frame with the button up lights the box's button without pressing it.
    inputFrame();
    EXPECT_EQ(g_quitConfirmHover, 1);
    played();
    hold(kGameOverX, kGameOverY);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
    EXPECT_NE(g_clickLatch, 0); // the held button must not click in the main menu
    expectInMainMenu();
}

struct AbilityCase {
    const char* name;
    int ability;
    int cost;
    // The indexes of this array and the next are enemy slots 0 to 2, filled in SetUp.
    int slowTimer[3]; // beetle walking, spider walking, beetle dying
    int dotTicks[3];
    // g_smiteSeconds after use. It starts at 4, and the two other abilities end it at 0, while
    // Smite sets it to 10.
    int smiteAfter;
};

class AbilityButtons : public LevelControls, public ::testing::WithParamInterface<AbilityCase> {
protected:
    void SetUp() override
    {
        LevelControls::SetUp();
        for (int32_t& flag : g_abilityUnlocked) flag = 1;
        putEnemy(0, kEnemyBeetle, 2, 2);
        putEnemy(1, kEnemySpider, 3, 2);
        putEnemy(2, kEnemyBeetle, 4, 2);
        // The dying enemy is there to be passed over: every case expects 0 in both of its
        // counters.
        g_enemyState[2] = kEnemyDying;
    }
};

TEST_P(AbilityButtons, UsedOnceWithItsEffectAndCooldown)
{
    const AbilityCase& c = GetParam();
    g_money = 300;
    g_smiteSeconds = 4;
    // The price of the picked type is paid here and must come back, unlike on opening the pause
    // menu. Freeze then leaves 300 - 66 = 234.
    buildBarPick(2);
    release();
    played();
    click(kAbilityX, kAbilityY[c.ability]);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
    EXPECT_EQ(g_money, 300 - c.cost); // the carried type's price came back
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_buildButtonState[1], 0);
    EXPECT_EQ(g_abilityCooldown[c.ability], 100);
    EXPECT_EQ(g_profileProgress[0][kProgressAbilitiesUsed], 1);
    EXPECT_EQ(g_smiteSeconds, c.smiteAfter);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(g_enemySlowTimer[slot], c.slowTimer[slot]) << slot;
        EXPECT_EQ(g_enemyDotTicks[slot], c.dotTicks[slot]) << slot;
    }

    // Cooling down, the button neither lights nor takes a click.
    click(kAbilityX, kAbilityY[c.ability]);
    EXPECT_EQ(g_buildButtonState[7 + c.ability], 0);
    EXPECT_EQ(g_money, 300 - c.cost);
    EXPECT_EQ(g_profileProgress[0][kProgressAbilitiesUsed], 1);
    SimulationDriver driver(m_clock);
    // 1100 ms contain one full second, and the cooldown counts seconds, so it falls from 100 to
    // 99.
    driver.run(1100);
    EXPECT_EQ(g_abilityCooldown[c.ability], 99);
}

TEST_P(AbilityButtons, TooLittleGoldOrTheOpenPauseMenuLeavesTheButtonDark)
{
    const AbilityCase& c = GetParam();
    g_money = c.cost - 1;
    click(kAbilityX, kAbilityY[c.ability]);
    EXPECT_EQ(g_abilityCooldown[c.ability], 0);
    EXPECT_EQ(g_money, c.cost - 1);

    // Exactly the price is enough: Freeze stays dark at 65 gold and lights at 66.
    g_money = c.cost;
    moveTo(kAbilityX, kAbilityY[c.ability]);
    inputFrame();
    EXPECT_EQ(g_buildButtonState[7 + c.ability], 1);
    g_pauseMenuOpen = 1;
    // Cursor and gold are unchanged, so the open menu alone must turn the light off.
    inputFrame();
    EXPECT_EQ(g_buildButtonState[7 + c.ability], 0);
}

TEST_P(AbilityButtons, ALockedAbilityIsSkipped)
{
    const AbilityCase& c = GetParam();
    g_abilityUnlocked[c.ability] = 0;
    g_money = 500;
    // Lit by hand. The first click, 100 pixels off the button, would darken an unlocked one, so a
    // light that stays shows the ability was skipped entirely.
    g_buildButtonState[7 + c.ability] = 1;
    click(kAbilityX + 100, kAbilityY[c.ability]);
    click(kAbilityX, kAbilityY[c.ability]);
    EXPECT_EQ(g_buildButtonState[7 + c.ability], 1); // untouched
    EXPECT_EQ(g_money, 500);
}

// Freeze slows both walking enemies for 120, while damage over time gives its 50 ticks to the
// walking beetle but not to the spider.
INSTANTIATE_TEST_SUITE_P(Abilities, AbilityButtons,
                         ::testing::Values(AbilityCase{"Freeze", 0, 66, {120, 120, 0}, {0, 0, 0}, 0},
                                           AbilityCase{"Smite", 1, 222, {0, 0, 0}, {0, 0, 0}, 10},
                                           AbilityCase{"DamageOverTime", 2, 88, {0, 0, 0}, {50, 0, 0}, 0}),
                         caseName<AbilityCase>);

class Smite : public LevelControls {
protected:
    void SetUp() override
    {
        LevelControls::SetUp();
        g_smiteSeconds = 10;
        g_money = 0;
        // Two walking beetles on cell (3, 2): playfield (198, 132), smite box x 258..378, y 192..312.
        putEnemy(5, kEnemyBeetle, 3, 2);
        // With both on one cell, a click in the box fits either, and slot order decides. The box
        // lies 60 to 180 pixels from the enemy's position on both axes: 198 + 60 = 258 and 198 +
        // 180 = 378.
        putEnemy(6, kEnemyBeetle, 3, 2);
    }
};

TEST_F(Smite, AClickKillsTheLowerOfTwoOverlappingWalkingEnemies)
{
    // The lower left corner of the box; the later click at (378, 192) is the upper right one, so
    // all four edges count as inside.
    hold(258, 312);
    EXPECT_EQ(g_enemyState[5], kEnemyDying);
    EXPECT_EQ(g_enemyState[6], kEnemyWalking);
    EXPECT_EQ(g_money, 3);
    EXPECT_EQ(g_points, 5);
    // The pass runs through the slots upwards. The kill in slot 5 sets the latch, which spares
    // slot 6 in the same frame and in the held ones.
    EXPECT_EQ(g_clickLatch, 345);
    hold(258, 312, 3); // held, it kills no more
    EXPECT_EQ(g_enemyState[6], kEnemyWalking);
    release();
    click(378, 192);
    EXPECT_EQ(g_enemyState[6], kEnemyDying);
}

struct SmiteMiss {
    const char* name;
    int x, y;
    int seconds;
    int phase;
    int state;
};

class SmiteMisses : public Smite, public ::testing::WithParamInterface<SmiteMiss> {};

TEST_P(SmiteMisses, NothingIsKilled)
{
    const SmiteMiss& m = GetParam();
    g_smiteSeconds = m.seconds;
    g_levelPhase = m.phase;
    // Both enemies get the state, so neither can be hit in place of the other.
    g_enemyState[5] = g_enemyState[6] = m.state;
    click(m.x, m.y);
    EXPECT_EQ(g_enemyState[5], m.state);
    EXPECT_EQ(g_enemyState[6], m.state);
    EXPECT_EQ(g_money, 0);
}

// Each case changes one thing from a hit: 257 and 313 are one pixel outside the box, and (200,
// 140) is on the enemy's own cell but short of the box. Phase 1 is halted, state 1 walking and
// state 2 dying.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmiteMisses,
    ::testing::Values(SmiteMiss{"LeftOfTheBox", 257, 250, 10, 0, 1}, SmiteMiss{"BelowTheBox", 300, 313, 10, 0, 1},
                      SmiteMiss{"OnTheEnemyItself", 200, 140, 10, 0, 1}, SmiteMiss{"SmiteOver", 300, 250, 0, 0, 1},
                      SmiteMiss{"LevelHalted", 300, 250, 10, 1, 1}, SmiteMiss{"EnemyDying", 300, 250, 10, 0, 2}),
    caseName<SmiteMiss>);

} // namespace
