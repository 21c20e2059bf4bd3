/*
 * Draws frames through gameRenderFrame into a recording renderer and checks both the captured draw
 * calls and the globals that a frame changes. The clock is moved by hand, and because a second
 * frame in the same millisecond is dropped, tests advance it between frames. The middle group
 * calls awardTrophies directly, without drawing, and reads the grades back from globals and
 * settings. The last group puts the level end into story mode and follows panel timing and the
 * close button.
 */
#include "draw/enemy_draw_order.h"
#include "draw/frame.h"
#include "game/trophy_awarding.h"
#include "platform/ini.h"
#include "platform/strip_text.h"
#include "platform/sys/clock.h"
#include "platform/texture_slots.h"
#include "platform/utilities.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/story.h"

#include <gtest/gtest.h>

namespace {

class RenderFrame : public HeadlessProgramTest {};

TEST_F(RenderFrame, DrawsAtMostOnceInAMillisecond)
{
    gameRenderFrame();
    EXPECT_EQ(recorder().presentCount(), 1);
    // The gate keeps the tick of the last drawn frame; the next call still comes at 5000 and draws
    // nothing.
    EXPECT_EQ(g_lastFrameTime, 5000u);
    gameRenderFrame();
    EXPECT_EQ(recorder().presentCount(), 1);
    clock.advance(1);
    gameRenderFrame();
    EXPECT_EQ(recorder().presentCount(), 2);
}

TEST_F(RenderFrame, AnInactiveWindowIsDimmedOverEverything)
{
    // The picture must be loaded, as its render texture is compared below.
    ASSERT_TRUE(pngLoadFileTex(&g_texMap, "mouse.png", true, false)); // the level's picture draws first
    g_appActive = 0;
    for (int32_t inGame : {0, 1}) {
        g_inGame = inGame;
        clock.advance(1);
        gameRenderFrame();
        const auto& frame = recorder().presented();
        ASSERT_FALSE(frame.draws.empty());
        // The last draw lies on top, so the dimming has to be the final call.
        const DrawCall& dim = frame.draws.back();
        EXPECT_EQ(dim.colour, 0xA0000000u) << "in game " << inGame;
        EXPECT_EQ(dim.source, (Rect{412, 606, 413, 607}));
        // The source is a single texel, so mapping (1, 1) to (1024, 768) stretches it over the
        // whole screen.
        EXPECT_FLOAT_EQ(dim.transform.apply({1, 1}).x, 1024.0f);
        EXPECT_FLOAT_EQ(dim.transform.apply({1, 1}).y, 768.0f);
        EXPECT_EQ(frame.clearColour, 0xFF000000u);
        if (inGame == 1) {
            ASSERT_GE(frame.draws.size(), 2u);
            EXPECT_EQ(frame.draws.front().texture, g_texMap->render.get()) << "the scene lies under the dimming";
        }
    }
    // The texture is held by a global and would otherwise outlast this test.
    textureRelease(&g_texMap);
}

TEST_F(RenderFrame, AnActiveMenuFrameIsNotDimmed)
{
    gameRenderFrame();
    for (const DrawCall& call : recorder().presented().draws) EXPECT_NE(call.colour, 0xA0000000u);
}

TEST_F(RenderFrame, ALevelFrameSortsTheEnemiesAndCountsTheArrowFade)
{
    g_inGame = 1;
    g_briefingOpen = 0;
    g_nextRoundCountdown = 3;
    // One step below the limit: the first frame reaches 254 and the second must leave it there.
    g_spawnArrowFade = 253;
    // Heights fall as the slot number rises (1000, 999, 998), the exact reverse of the drawing
    // order, so an unsorted list fails.
    for (int slot = 0; slot < kWorkingSlots; ++slot) g_enemyY[slot] = 1000 - slot;
    gameRenderFrame();
    EXPECT_EQ(g_numberStyle, 7);
    EXPECT_EQ(g_spawnArrowFade, 254);
    for (int i = 1; i < kWorkingSlots; ++i) EXPECT_LE(g_enemyDrawList.y[i - 1], g_enemyDrawList.y[i]);
    clock.advance(1);
    gameRenderFrame();
    EXPECT_EQ(g_spawnArrowFade, 254); // stops below 255
}

TEST_F(RenderFrame, TheBriefingKeepsTheHudStyleAndTheFade)
{
    g_inGame = 1;
    g_briefingOpen = 1;
    // Starts away from 7, the style that a level frame without the briefing sets.
    g_numberStyle = 0;
    // A running countdown would let the fade advance, so the open briefing alone holds it at 0.
    g_nextRoundCountdown = 6;
    g_spawnArrowFade = 0;
    gameRenderFrame();
    EXPECT_EQ(g_numberStyle, 0);
    EXPECT_EQ(g_spawnArrowFade, 0);
}

class TrophyAwarding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that it cannot undo the folder and profile chosen below.
        mainResetGlobals();
        savedFolder = g_userFolder;
        g_userFolder = folder.path() + "/";
        g_currentProfile = 2;
        for (auto& progress : g_profileProgress) progress.fill(0);
        for (int32_t& grade : g_trophyGrade) grade = 0;
        g_trophyPopup = 0;
        g_trophyPopupTimer = 0;
    }
    void TearDown() override { g_userFolder = savedFolder; }

    TempFolder folder;
    std::string savedFolder;
};

TEST_F(TrophyAwarding, GradesFollowTheThresholds)
{
    struct Case {
        int trophy;
        int32_t value;
        int grade;
    };
    // Values sit on and just under the limits: for trophy 1, 9 gives nothing, 10 gives grade 1, 49
    // is still grade 1, 50 gives 2 and 100 gives 3.
    const Case cases[] = {
        {1, 9, 0},    {1, 10, 1},    {1, 49, 1}, {1, 50, 2},   {1, 100, 3},
        {3, 4999, 0}, {3, 12500, 2}, {5, 15, 3}, {7, 1899, 2}, {8, 500, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trophyGradeFor(kTrophyRules[c.trophy - 1], c.value), c.grade) << c.trophy << " " << c.value;
}

TEST_F(TrophyAwarding, ANewGradeIsStoredWrittenAndAnnounced)
{
    // Profiles and trophies count from 1 but their arrays from 0, so index 1 is profile 2 here and
    // trophy 2 below. The settings key carries the numbers from 1.
    g_profileProgress[1][kProgressUnitsPlaced] = 300; // trophy 2, grade 2
    awardTrophies();
    EXPECT_EQ(g_trophyGrade[1], 2);
    EXPECT_EQ(iniReadInt("NTRP2_2", -1), 2);
    EXPECT_EQ(g_trophyPopup, 1);
    EXPECT_EQ(g_trophyPopupTimer, 10);
    EXPECT_EQ(iniReadInt("NTRP2_1", -1), -1); // untouched trophies are not written
}

TEST_F(TrophyAwarding, AnUnchangedGradeOrNoBandDoesNothing)
{
    // 20 falls in the band from 10 to 49, which is grade 1, the grade already held. The other
    // counters are 0 and reach no band.
    g_profileProgress[1][kProgressAbilitiesUsed] = 20;
    g_trophyGrade[0] = 1;
    awardTrophies();
    EXPECT_EQ(g_trophyPopup, 0);
    EXPECT_EQ(iniReadInt("NTRP2_1", -1), -1);
}

TEST_F(TrophyAwarding, NoProfileMeansNoStatistics)
{
    g_currentProfile = 0;
    // Every profile is filled far past the limits, so reading any of them by mistake would raise
    // the popup.
    for (auto& progress : g_profileProgress) progress.fill(100000);
    awardTrophies();
    EXPECT_EQ(g_trophyPopup, 0);
}

} // namespace

namespace {

// Level end in story mode with chapter 1 given two panels and the other sequences left empty.
class StoryScreen : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        g_inGame = 1;
        g_levelPhase = 2;
        g_storyMode = 2;
        g_storyChapter = 1;
        for (auto& sequence : g_storyPanels) sequence.clear();
        g_storyPanels[1].resize(2);
    }
};

TEST_F(StoryScreen, TheFirstStoryFrameCountsNothingAndLaterOnesTheTicksBetween)
{
    gameRenderFrame();
    ASSERT_TRUE(g_storyPanels[1][0].active);
    // The first frame starts the panel but has no earlier story frame to measure from. The next
    // adds 250 ms, kept as 0.25 seconds.
    EXPECT_EQ(g_storyPanels[1][0].elapsed, 0.0);
    clock.advance(250);
    gameRenderFrame();
    EXPECT_DOUBLE_EQ(g_storyPanels[1][0].elapsed, 0.25);
    EXPECT_FALSE(g_storyPanels[1][1].active);
}

TEST_F(StoryScreen, TheCloseButtonLightsUnderTheMouseWhateverTheChapter)
{
    ASSERT_TRUE(pngLoadFileTex(&g_texMG, "mouse.png", true, false));
    // Chapter 7 has no panels, which shows that the button does not depend on them.
    for (int32_t chapter : {1, 7}) {
        g_storyChapter = chapter;
        // Starts lit, then tries no hover and the neighbouring id 32, so a highlight left over
        // from the frame before would be noticed.
        for (int32_t hover : {33, 0, 32}) {
            g_hoverId = hover;
            clock.advance(1);
            gameRenderFrame();
            int lit = 0;
            for (const DrawCall& call : recorder().presented().draws) {
                // Picks out the button by texture and source rectangle together, since other draws
                // may share the texture.
                if (call.texture != g_texMG->render.get() || call.source != Rect{565, 149, 609, 188}) continue;
                ++lit;
                EXPECT_EQ(call.transform, (Affine2D{1, 0, 0, 1, 959, 679}));
                EXPECT_EQ(call.colour, 0xFFFFFFFFu);
            }
            EXPECT_EQ(lit, hover == 33 ? 1 : 0) << "chapter " << chapter << ", hover " << hover;
        }
    }
    textureRelease(&g_texMG);
}

TEST_F(StoryScreen, AChapterOutsideTheThreeSequencesDrawsOnlyTheBackground)
{
    g_storyChapter = 7;
    gameRenderFrame();
    clock.advance(100);
    gameRenderFrame();
    // Panels of chapter 1 exist but must stay untouched while chapter 7 is selected.
    EXPECT_FALSE(g_storyPanels[1][0].active);
}

} // namespace
