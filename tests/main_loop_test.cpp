/*
 * Runs the main loop one pass at a time on a virtual clock and checks what each pass did to the
 * clock, the recorder and the game globals. An idle pass sleeps 16 ms on that clock, so a count of
 * passes stands for elapsed time. Tests feed window events or mouse states stamped with clock
 * times, run passes and then read the globals. The fixture resets the timed steps and stamps them
 * with the current time, which gives those counts a fixed starting point.
 */
#include "game/main_loop.h"

#include "game/frame_steps.h"
#include "game/placement.h"
#include "platform/input.h"
#include "platform/music_player.h"
#include "platform/sys/audio_recording.h"
#include "tests/generated_media.h"
#include "tests/program_fixture.h"
#include "world/level_tables.h"

#include <utility>
#include <vector>

namespace {

class MainLoop : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        frameStepsReset();
        timedStepsRestamp(clock.timerMs());
    }
};

TEST_F(MainLoop, AnIdleFrameLastsSixteenMilliseconds)
{
    const uint32_t start = clock.timerMs();
    ASSERT_TRUE(mainLoopPass());
    EXPECT_EQ(clock.timerMs() - start, 16u);
    EXPECT_EQ(recorder().presentCount(), 1);
}

// A clock on which the frame's work takes `workMs`: every reading after the
// frame's first one finds that much time gone. It keeps the sleeps it is asked for.
class SlowFrameClock : public Clock {
public:
    SlowFrameClock(uint32_t startMs, uint32_t workMs) : m_now(startMs), m_workMs(workMs) {}
    uint32_t timerMs() override
    {
        // The first reading returns the start and only then adds the work. With 5 ms of work the
        // readings are start, start + 5, start + 5, and the loop is left with 11 ms to sleep.
        const uint32_t now = m_now;
        m_now += m_workMs;
        m_workMs = 0;
        return now;
    }
    // Reads the time without using up the work, so a call before the first timerMs() does not
    // shorten the measured frame.
    uint32_t tickCount() override { return m_now; }
    void sleepMs(uint32_t ms) override
    {
        sleeps.push_back(ms);
        m_now += ms;
    }
    std::vector<uint32_t> sleeps;

private:
    uint32_t m_now;
    uint32_t m_workMs;
};

TEST_F(MainLoop, AFrameSleepsOnlyForWhatIsLeftOfSixteenMilliseconds)
{
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {{0, {16}}, {5, {11}}, {15, {1}},
                                                                {16, {}},  {17, {}},  {40, {}}};
    for (const auto& [workMs, sleeps] : cases) {
        SlowFrameClock slow(clock.timerMs(), workMs);
        sysSetClock(&slow);
        mainRunFrame();
        // The fixture's clock goes back in before slow leaves its scope, or the installed pointer
        // would dangle.
        sysSetClock(&clock);
        EXPECT_EQ(slow.sleeps, sleeps) << "a frame of " << workMs << " ms";
        // The fixture's clock stood still while slow ran up to 40 ms ahead of it. Moving it by 100
        // ms keeps the next case from starting in the past.
        clock.advance(100);
    }
}

TEST_F(MainLoop, ALostDeviceSkipsTheFrameWithoutSleeping)
{
    recorder().setDeviceState(DeviceState::Lost);
    const uint32_t start = clock.timerMs();
    ASSERT_TRUE(mainLoopPass());
    EXPECT_EQ(clock.timerMs(), start);
    EXPECT_EQ(recorder().presentCount(), 0);
}

TEST_F(MainLoop, ADeviceReadyForResetIsResetBeforeTheNextFrame)
{
    recorder().setDeviceState(DeviceState::NeedsReset);
    ASSERT_TRUE(mainLoopPass());
    // The pass that resets the device presents nothing; presenting resumes with the following
    // pass.
    EXPECT_EQ(recorder().presentCount(), 0);
    EXPECT_EQ(mainDeviceState(), DeviceState::Usable);
    ASSERT_TRUE(mainLoopPass());
    EXPECT_EQ(recorder().presentCount(), 1);
}

TEST_F(MainLoop, ClosingTheWindowEndsTheLoop)
{
    // The passes starting at 0, 16 and 32 ms are counted. The one starting at 48 ms is past the
    // close at 40 ms and returns false. The limit of 10 stops a loop that would not end.
    window.feed(clock.timerMs() + 40, WindowEventKind::Close);
    int passes = 0;
    while (mainLoopPass()) ASSERT_LT(++passes, 10);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(g_running, 0);
}

TEST_F(MainLoop, TheMenuBackdropRunsEveryHundredAndEightyFiveMilliseconds)
{
    for (int i = 0; i < 13; ++i) mainLoopPass(); // the 13th frame starts 192 ms in
    EXPECT_EQ(g_menuBackdropFrame, 1);
}

TEST_F(MainLoop, AnInactiveWindowStandsStillAndIsDimmed)
{
    window.feed(clock.timerMs(), WindowEventKind::FocusLost);
    // 30 idle frames of 16 ms make 480 ms, enough for two backdrop steps of 185 ms if the window
    // were active.
    for (int i = 0; i < 30; ++i) mainLoopPass();
    EXPECT_EQ(g_appActive, 0);
    EXPECT_EQ(g_menuBackdropFrame, 0);
    EXPECT_EQ(recorder().presented().draws.front().colour, 0xA0000000u);
}

TEST_F(MainLoop, AfterReactivationEveryStepWaitsAFullPeriod)
{
    window.feed(clock.timerMs(), WindowEventKind::FocusLost);
    for (int i = 0; i < 30; ++i) mainLoopPass();
    // Without new stamps on reactivation, the time spent inactive would count and the backdrop
    // would step in the first frame. With them it waits for the 13th frame, at 12 * 16 = 192 ms.
    window.feed(clock.timerMs(), WindowEventKind::FocusGained);
    for (int i = 0; i < 12; ++i) mainLoopPass(); // the 12th frame starts 176 ms after reactivation
    EXPECT_EQ(g_menuBackdropFrame, 0);
    mainLoopPass();
    EXPECT_EQ(g_menuBackdropFrame, 1);
}

TEST_F(MainLoop, TheLevelPhaseGatesTheTutorialPulseButNotTheFixedSteps)
{
    g_levelPhase = 1;
    for (int i = 0; i < 13; ++i) mainLoopPass();
    EXPECT_EQ(g_tutorialPulse, 0.0);
    EXPECT_EQ(g_menuBackdropFrame, 1);
    g_levelPhase = 0;
    for (int i = 0; i < 6; ++i) mainLoopPass();
    EXPECT_GT(g_tutorialPulse, 0.0);
}

TEST_F(MainLoop, AnEndedTrackStartsAgainOnlyInLevelPhaseZero)
{
    LoadedIntroTrack music;
    ASSERT_TRUE(music.loaded);
    RecordingAudio& audio = music.audio;
    ASSERT_EQ(g_musicPlayer->hrPlay(), kMusicOk);
    g_playMusic = 1;
    // A position far from 0 serves as the marker: a restart sets it to 0, and no restart leaves it
    // at 90000.
    audio.tracks.back().positionMs = 90000;
    audio.finishTrack(0);
    g_levelPhase = 1;
    mainLoopPass();
    EXPECT_EQ(audio.tracks.back().positionMs, 90000) << "no restart outside phase 0";
    g_levelPhase = 0;
    mainLoopPass();
    EXPECT_EQ(audio.tracks.back().positionMs, 0);
    EXPECT_EQ(g_musicPlayer->state(), CPlayerMP3::kPlaying);
}

TEST_F(MainLoop, TheBriefingHoldsTheSimulation)
{
    g_briefingOpen = 1;
    g_kestraneReload[0] = 5;
    for (int i = 0; i < 5; ++i) mainLoopPass();
    EXPECT_EQ(g_kestraneReload[0], 5);
    g_briefingOpen = 0;
    for (int i = 0; i < 5; ++i) mainLoopPass();
    EXPECT_LT(g_kestraneReload[0], 5);
}

TEST_F(MainLoop, TheOneSecondStepRunsOnlyInALevel)
{
    g_nextRoundCountdown = 5;
    for (int i = 0; i < 70; ++i) mainLoopPass(); // 1120 ms in the menus
    EXPECT_EQ(g_nextRoundCountdown, 5);
    // The menus hold back the step but not its elapsed time: the first pass in the level, 1120 ms
    // in, takes the overdue step at once, and takes it a single time.
    g_inGame = 1;
    mainLoopPass();
    EXPECT_EQ(g_nextRoundCountdown, 4);
}

TEST_F(MainLoop, TheCursorIsClampedToTheScreenAndTheLatchFreedWhenTheButtonIsUp)
{
    input.feed({clock.timerMs(), 1500, -20, false, false, {}});
    g_clickLatch = 55;
    mainLoopPass();
    EXPECT_EQ(g_mouseX, 1023);
    EXPECT_EQ(g_mouseY, 0);
    EXPECT_EQ(g_clickLatch, 0);
    input.feed({clock.timerMs(), 10, 10, true, false, {}});
    g_clickLatch = 55;
    mainLoopPass();
    EXPECT_EQ(g_clickLatch, 55);
}

TEST_F(MainLoop, TheLevelInputRunsInALevelWithItsOptionsPanelClosedOnTheFramesMouse)
{
    g_money = 100;
    g_tutorialStep = 120;
    // The build button of type 1 pressed: in the menus nothing happens.
    input.feed({clock.timerMs(), 260, 720, true, false, {}});
    g_cursorCellX = 77;
    mainLoopPass();
    EXPECT_EQ(g_carryType, 0);
    EXPECT_EQ(g_cursorCellX, 77);
    g_inGame = 1;
    g_briefingOpen = 1;
    g_optionsOpen = 1;
    mainLoopPass();
    EXPECT_EQ(g_carryType, 0);
    g_optionsOpen = 0;
    // The press has been held through the refused passes and still counts, because no click has
    // set the latch yet. The pick costs 10, and the cell is 260 / 66 - 1 = 3 - 1 = 2.
    mainLoopPass();
    EXPECT_EQ(g_carryType, 1);
    EXPECT_EQ(g_money, 90);
    EXPECT_EQ(g_cursorCellX, 260 / 66 - 1);
    EXPECT_EQ(g_clickLatch, 55) << "held, the pick's latch stays";
    input.feed({clock.timerMs(), 260, 720, false, false, {}});
    mainLoopPass();
    EXPECT_EQ(g_clickLatch, 0);
}

} // namespace
