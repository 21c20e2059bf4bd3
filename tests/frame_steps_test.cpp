/*
 * Checks the game's periodic steps in two ways. The timing tests pass clock values by hand to the
 * due check, so they need no real waiting. The others call a step function directly and read the
 * globals it changes, which bypasses the periods. Those globals are shared by the whole program,
 * so the fixture resets them before each test and a test sets just the values it depends on.
 */
#include "game/frame_steps.h"

#include "platform/utilities.h"
#include "world/fireworks.h"
#include "world/game_state.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FrameSteps : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        frameStepsReset();
    }
};

TEST_F(FrameSteps, PeriodsAtBothSpeeds)
{
    struct Case {
        TimedStep step;
        uint32_t normal, fast;
    };
    // The fast column is the normal period divided by 3 in whole numbers, so 85 gives 28 and 200
    // gives 66. The menu backdrop and the two fireworks steps ignore the game speed and keep one
    // period.
    const Case cases[] = {
        {TimedStep::MenuBackdrop, 185, 185},  {TimedStep::FireworksBursts, 85, 85},
        {TimedStep::FireworksRockets, 6, 6},  {TimedStep::TutorialPulse, 85, 28},
        {TimedStep::HealthBarFade, 30, 10},   {TimedStep::MainMenuButtonFade, 16, 5},
        {TimedStep::ExitFlash, 100, 33},      {TimedStep::ReloadTicks, 30, 10},
        {TimedStep::DamageOverTime, 200, 66}, {TimedStep::CloseCombat, 80, 26},
        {TimedStep::Type6Animation, 200, 66}, {TimedStep::Type7Animation, 200, 66},
        {TimedStep::DeathAnimation, 180, 60}, {TimedStep::SpawnAndWalk, 35, 11},
        {TimedStep::Targeting, 85, 28},       {TimedStep::OneSecond, 1000, 333},
    };
    for (const Case& c : cases) {
        g_gameSpeed = 1;
        EXPECT_EQ(timedStepPeriod(c.step), c.normal) << static_cast<int>(c.step);
        g_gameSpeed = 3;
        EXPECT_EQ(timedStepPeriod(c.step), c.fast) << static_cast<int>(c.step);
    }
}

TEST_F(FrameSteps, AStepRunsOncePerPeriodAndNeverCatchesUp)
{
    // CloseCombat has a period of 80 ms at normal speed, so 1079 is one millisecond too early
    // after a stamp of 1000.
    timedStepsRestamp(1000);
    EXPECT_FALSE(timedStepDue(TimedStep::CloseCombat, 1079));
    // A long frame: the step runs once, then waits a full period from this frame.
    EXPECT_TRUE(timedStepDue(TimedStep::CloseCombat, 1300));
    // The call that answered true also renewed the stamp, so asking again in the same frame gives
    // false. The new stamp is 1300 and not 1080, which puts the next run at 1380.
    EXPECT_FALSE(timedStepDue(TimedStep::CloseCombat, 1300));
    EXPECT_FALSE(timedStepDue(TimedStep::CloseCombat, 1379));
    EXPECT_TRUE(timedStepDue(TimedStep::CloseCombat, 1380));
}

TEST_F(FrameSteps, StampDifferencesSurviveTheClockWrap)
{
    // The stamp lies 16 ms before the 32-bit clock wraps, so clock value 13 is 16 + 13 = 29 ms
    // later. Unsigned subtraction gives that difference across the wrap, where comparing the raw
    // values would not.
    timedStepsRestamp(0xFFFFFFF0u);
    EXPECT_FALSE(timedStepDue(TimedStep::ReloadTicks, 0x0000000Du)); // 29 ms later
    EXPECT_TRUE(timedStepDue(TimedStep::ReloadTicks, 0x0000000Eu));  // 30 ms later
}

TEST_F(FrameSteps, TutorialPulseCyclesInThirteenSteps)
{
    // The first thirteen values are one cycle, and the last two show it starting again. The top,
    // 0.5, lasts one step, while the bottom, -0.1, lasts two.
    const double sequence[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.4, 0.3, 0.2, 0.1, 0.0, -0.1, -0.1, 0.0, 0.1, 0.2};
    for (double want : sequence) {
        stepTutorialPulse();
        EXPECT_NEAR(g_tutorialPulse, want, 1e-9);
    }
}

TEST_F(FrameSteps, CloudsDriftAndComeBackLeftOfTheScreen)
{
    randomSeed(5);
    // The first step still moves the cloud, to 1025; the second finds it past the edge and gives
    // it a random place on the left, with a new height in entry 1. The checks are therefore
    // ranges, while entry 2 just gains one a step from -300.
    g_cloudPos[0] = 1024;
    stepMenuBackdrop();
    EXPECT_EQ(g_cloudPos[0], 1025);
    stepMenuBackdrop();
    EXPECT_GE(g_cloudPos[0], -400);
    EXPECT_LE(g_cloudPos[0], -201);
    EXPECT_GE(g_cloudPos[1], 10);
    EXPECT_LE(g_cloudPos[1], 79);
    EXPECT_EQ(g_cloudPos[2], -300 + 2);
}

TEST_F(FrameSteps, BackdropFrameRunsThroughTenFrames)
{
    for (int i = 1; i <= 9; ++i) {
        stepMenuBackdrop();
        EXPECT_EQ(g_menuBackdropFrame, i);
    }
    stepMenuBackdrop();
    EXPECT_EQ(g_menuBackdropFrame, 0);
}

TEST_F(FrameSteps, MainMenuButtonsRiseToTheTopAndFallToTheirFloor)
{
    int32_t highest = 0;
    int32_t lowestAfterTop = 1000;
    bool fell = false;
    for (int i = 0; i < 400; ++i) {
        stepMainMenuButtonFade();
        highest = std::max(highest, g_mainMenuButtonAlpha[2]);
        if (g_mainMenuButtonDir[2] == 0) fell = true;
        // The minimum is tracked once the direction has turned, so the values of the first climb
        // do not count.
        if (fell) lowestAfterTop = std::min(lowestAfterTop, g_mainMenuButtonAlpha[2]);
    }
    EXPECT_EQ(highest, 250); // step 2 reaches 250 exactly
    EXPECT_EQ(lowestAfterTop, 100);
}

TEST_F(FrameSteps, OnlyUnhurtEnemiesLoseTheirHealthBar)
{
    // Full health is 100 times (scale + 1). Entry 0 is at 100 percent and loses 2 from its flash
    // value, 255 to 253; entry 1 at 99 percent keeps 255.
    g_enemyHp[0] = 100;
    g_enemyHpScale[0] = 0;
    g_enemyFlash[0] = 255;
    g_enemyHp[1] = 99;
    g_enemyHpScale[1] = 0;
    g_enemyFlash[1] = 255;
    g_enemyHp[2] = 300; // scale 2: 300 / 3 = 100 percent
    g_enemyHpScale[2] = 2;
    g_enemyFlash[2] = 1; // below 2: stays
    stepHealthBarFade();
    EXPECT_EQ(g_enemyFlash[0], 253);
    EXPECT_EQ(g_enemyFlash[1], 255);
    EXPECT_EQ(g_enemyFlash[2], 1);
}

TEST_F(FrameSteps, ExitFlashShowsNineFramesThenEnds)
{
    g_exitFlash = 2;
    g_exitFlashFrame = 0;
    // Eight calls show frames 1 to 8 after the initial frame 0; the ninth call clears both values.
    for (int i = 1; i <= 8; ++i) {
        stepExitFlash();
        EXPECT_EQ(g_exitFlashFrame, i);
        EXPECT_EQ(g_exitFlash, 2);
    }
    stepExitFlash();
    EXPECT_EQ(g_exitFlash, 0);
    EXPECT_EQ(g_exitFlashFrame, 0);
}

TEST_F(FrameSteps, ReloadAndSlowTimersCountDownToZero)
{
    // Indices 59 and 68 are the last ones counted down in their arrays; the neighbours 60 and 69
    // must stay untouched. A timer that reaches zero stops there, as entry 68 shows on the second
    // call, and a negative one is left alone.
    g_kestraneReload[59] = 2;
    g_kestraneReload[60] = 2; // beyond the working slots
    g_enemySlowTimer[68] = 1;
    g_enemySlowTimer[69] = 1;
    g_kestraneReload[3] = -4;
    stepReloadTicks();
    stepReloadTicks();
    EXPECT_EQ(g_kestraneReload[59], 0);
    EXPECT_EQ(g_kestraneReload[60], 2);
    EXPECT_EQ(g_enemySlowTimer[68], 0);
    EXPECT_EQ(g_enemySlowTimer[69], 1);
    EXPECT_EQ(g_kestraneReload[3], -4);
}

TEST_F(FrameSteps, OneSecondStepSkipsThePopupTimerWhenTheSecondsWrap)
{
    g_abilityCooldown[0] = 3;
    g_smiteSeconds = 1;
    g_altCursor = 1;
    g_nextRoundCountdown = 5;
    g_trophyPopup = 1;
    g_trophyPopupTimer = 10;
    g_clockSeconds = 0;
    stepOneSecond(); // seconds wrap: the pop-up timer is not counted
    EXPECT_EQ(g_clockSeconds, 59);
    EXPECT_EQ(g_trophyPopupTimer, 10);
    EXPECT_EQ(g_abilityCooldown[0], 2);
    // The cursor flag is cleared in the same step in which these seconds run out.
    EXPECT_EQ(g_smiteSeconds, 0);
    EXPECT_EQ(g_altCursor, 0);
    EXPECT_EQ(g_nextRoundCountdown, 4);
    stepOneSecond();
    EXPECT_EQ(g_clockSeconds, 58);
    EXPECT_EQ(g_trophyPopupTimer, 9);
    // With the timer already at zero, the next step that does not wrap closes the pop-up.
    g_trophyPopupTimer = 0;
    stepOneSecond();
    EXPECT_EQ(g_trophyPopup, 0);
}

} // namespace

namespace {

class LoopFireworks : public FrameSteps {
protected:
    void SetUp() override
    {
        // The base reset comes first so that it cannot overwrite the empty sky set up below.
        FrameSteps::SetUp();
        for (int r = 0; r < kRockets; ++r) g_rocketState[r] = 0;
        g_fireworksSalvos = 0;
        randomSeed(3);
    }
};

TEST_F(LoopFireworks, ARocketClimbsDriftsAboveTheLineAndBursts)
{
    // State 1 is a climbing rocket and state 2 a bursting one. Three steps use up the rise of 6,
    // and the burst begins on the fourth, which finds no rise left.
    g_rocketState[0] = 1;
    g_rocketRise[0] = 6;
    g_rocketY[0] = 403;
    g_rocketX[0] = 100;
    g_rocketDriftDir[0] = 1;
    g_rocketDriftPeriod[0] = 0;
    g_rocketDriftCount[0] = 0;
    stepFireworksRockets(); // y 401: still below the drift line
    EXPECT_EQ(g_rocketX[0], 100);
    stepFireworksRockets(); // y 399: drifts left
    EXPECT_EQ(g_rocketY[0], 399);
    EXPECT_EQ(g_rocketX[0], 99);
    stepFireworksRockets();
    EXPECT_EQ(g_rocketRise[0], 0);
    EXPECT_EQ(g_rocketState[0], 1);
    stepFireworksRockets(); // climb used up
    EXPECT_EQ(g_rocketState[0], 2);
    EXPECT_EQ(g_rocketFrame[0], 0);
}

TEST_F(LoopFireworks, ABurstShowsSeventeenFramesAndTheNextSalvoWaitsForIt)
{
    // Rocket 5 is the only one not idle, so it alone holds back the next salvo.
    g_rocketState[5] = 2;
    g_rocketFrame[5] = 0;
    g_fireworksSalvos = 2;
    for (int frame = 1; frame <= 16; ++frame) {
        stepFireworksBursts();
        ASSERT_EQ(g_rocketFrame[5], frame);
    }
    stepFireworksBursts(); // frame 16 ends the burst; it was active, so no salvo yet
    EXPECT_EQ(g_rocketState[5], 0);
    EXPECT_EQ(g_fireworksSalvos, 2);
    stepFireworksBursts(); // nothing in the air: the next salvo
    // Starting a salvo takes one from the count, 2 to 1, and sets every rocket climbing at once.
    EXPECT_EQ(g_fireworksSalvos, 1);
    for (int r = 0; r < kRockets; ++r) EXPECT_EQ(g_rocketState[r], 1) << r;
}

} // namespace
