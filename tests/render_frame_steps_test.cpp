// The game steps that move with a drawn frame: they run under the frame gate and only on the
// level branch, under the same conditions as the drawing they go with.
#include "game/render_frame.h"
#include "platform/ini.h"
#include "tests/harness/temp_folder.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets up a profile that is due trophy 2 at grade 1 while its stored grade is still 0, so a frame
// that awards trophies shows it in g_trophyPopup and in the settings.
class RenderFrameSteps : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        savedFolder = g_userFolder;
        // Settings written by the tests land in a temporary folder; TearDown puts the real path
        // back.
        g_userFolder = folder.path() + "/";
        g_currentProfile = 1;
        for (auto& progress : g_profileProgress) progress.fill(0);
        for (int32_t& grade : g_trophyGrade) grade = 0;
        g_profileProgress[0][kProgressUnitsPlaced] = 100; // trophy 2, grade 1
        g_briefingOpen = 0;
        g_nextRoundCountdown = 3;
        g_spawnArrowFade = 0;
    }
    void TearDown() override
    {
        g_userFolder = savedFolder;
        HeadlessProgramTest::TearDown();
    }

    TempFolder folder;
    std::string savedFolder;
};

TEST_F(RenderFrameSteps, TrophiesAreAwardedInDrawnLevelEndFramesOnly)
{
    struct Case {
        int32_t inGame;
        int32_t phase;
        bool awarded;
    };
    // Only a level frame in phase 2 awards; the other cases change the phase or leave the level.
    for (const Case c : {Case{1, 2, true}, Case{1, 0, false}, Case{1, 1, false}, Case{0, 2, false}}) {
        // Grade, popup and stored key go back to 0, since a grade that is already held would not
        // be announced again.
        g_trophyGrade[1] = 0;
        g_trophyPopup = 0;
        iniWriteInt("NTRP1_2", 0);
        g_inGame = c.inGame;
        g_levelPhase = c.phase;
        const int presents = recorder().presentCount();
        // Without a new millisecond the frame gate would skip the draw.
        clock.advance(1);
        gameRenderFrame();
        EXPECT_EQ(recorder().presentCount(), presents + 1) << "the frame is drawn either way";
        EXPECT_EQ(g_trophyPopup, c.awarded ? 1 : 0) << c.inGame << " " << c.phase;
        EXPECT_EQ(iniReadInt("NTRP1_2", -1), c.awarded ? 1 : 0) << c.inGame << " " << c.phase;
    }
}

TEST_F(RenderFrameSteps, AFrameTheGateHoldsBackChangesNothing)
{
    g_inGame = 1;
    g_levelPhase = 2;
    gameRenderFrame();
    ASSERT_EQ(g_spawnArrowFade, 1);
    ASSERT_EQ(g_trophyPopup, 1);
    g_trophyPopup = 0;
    // The trophy is due again, so only the gate can keep the popup at 0 in the next call.
    g_trophyGrade[1] = 0;
    gameRenderFrame(); // the same millisecond
    EXPECT_EQ(g_spawnArrowFade, 1);
    EXPECT_EQ(g_trophyPopup, 0);
    EXPECT_EQ(recorder().presentCount(), 1);
}

TEST_F(RenderFrameSteps, TheArrowFadeCountsOnlyInLevelFramesWithoutTheBriefing)
{
    struct Case {
        int32_t inGame;
        int32_t briefing;
        int32_t countdown;
        int32_t fade;
    };
    // The first case meets the three conditions, and each later one breaks a single condition:
    // briefing open, not in a level, countdown at 0.
    for (const Case c : {Case{1, 0, 3, 1}, Case{1, 1, 3, 0}, Case{0, 0, 3, 0}, Case{1, 0, 0, 0}}) {
        g_inGame = c.inGame;
        g_briefingOpen = c.briefing;
        g_nextRoundCountdown = c.countdown;
        g_spawnArrowFade = 0;
        clock.advance(1);
        gameRenderFrame();
        EXPECT_EQ(g_spawnArrowFade, c.fade) << c.inGame << " " << c.briefing << " " << c.countdown;
    }
}

} // namespace
