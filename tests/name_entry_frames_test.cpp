// The name editor in the main loop: it runs on every screen while the window is active, and
// the frames it ends go on without the frame cap.
#include "game/frame_steps.h"
#include "game/main_loop.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr uint8_t kKeyA = 0x1E;

class NameEntryFrames : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        frameStepsReset();
        timedStepsRestamp(clock.timerMs());
        g_nameDialogState = 2;
    }
    // The time one pass of the loop took on the virtual clock, which only sleeping moves.
    uint32_t passMs()
    {
        const uint32_t start = clock.timerMs();
        EXPECT_TRUE(mainLoopPass());
        return clock.timerMs() - start;
    }
    void hold(std::vector<uint8_t> keys) { input.feed({.atMs = clock.timerMs(), .keysDown = std::move(keys)}); }
};

TEST_F(NameEntryFrames, FramesWithFewerThanTenLettersDoNotSleep)
{
    EXPECT_EQ(passMs(), 0u);
    std::snprintf(g_nameInput, sizeof g_nameInput, "%s", "ABCDEFGHIJ");
    EXPECT_EQ(passMs(), 16u) << "with ten letters the frame keeps its cap";
    g_nameDialogState = 0;
    EXPECT_EQ(passMs(), 16u);
}

TEST_F(NameEntryFrames, ALetterIsTypedOnTheMenusAndInALevelButNotWhileTheWindowIsInactive)
{
    hold({kKeyA});
    passMs();
    EXPECT_EQ(std::string(g_nameInput), "A");
    hold({});
    passMs();
    g_inGame = 1;
    hold({kKeyA});
    passMs();
    EXPECT_EQ(std::string(g_nameInput), "AA");
    hold({});
    passMs();
    g_inGame = 0;
    window.feed(clock.timerMs(), WindowEventKind::FocusLost);
    hold({kKeyA});
    EXPECT_EQ(passMs(), 16u);
    EXPECT_EQ(g_appActive, 0);
    EXPECT_EQ(std::string(g_nameInput), "AA");
}

} // namespace
