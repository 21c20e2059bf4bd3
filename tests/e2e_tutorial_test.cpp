// The tutorial played end to end through the script runner: a player who has seen the opening
// story and not begun the tutorial follows every bubble by the click it asks for, through the
// tutorial level and on through the hints of the first campaign level; the profile's tutorial
// keys follow the steps, and a restart resumes the lessons.
#include "platform/gob.h"
#include "tests/graphics_fixture.h"
#include "tests/script_runner_fixture.h"
#include "tests/tutorial_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tutorial_script;

// A profile that has seen the opening story and not begun the tutorial.
void beforeTheTutorial(PlayerFolder& player)
{
    player.set("TuTZ1", 0);
    player.set("ETE1", 0);
    player.set("LVPR1", -1);
}

class TutorialEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { beforeTheTutorial(player); }
    PlayerFolder player;
};

TEST_F(TutorialEndToEnd, TheBriefingBoxesLeadToTheFirstKestraneAndARestartResumesTheLessons)
{
    const RunResult first = runScript("wait 200\nlevel -1 briefing\n" + kCheckpoint + kLevelMapButton + kCheckpoint +
                                          kLevelMapButton + kCheckpoint + kStartButton + firstLessons() + "quit\n",
                                      player.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    expectCheckpoints(checkpoints(first.out), {
                                                  {"briefing box 90", 90, 1, 0, 0, kAnyPhase, 0, 0},
                                                  {"the map, box 91", 91, 1, 0, 0, kAnyPhase, 91, 0},
                                                  {"box 92", 92, 1, 0, 0, kAnyPhase, 92, 0},
                                                  {"START: the level waits", 100, 1, 0, 0, kHalted, 100, 0},
                                                  {"pause: hint 1, running", 101, 1, 1, 1, kRunning, 101, 1},
                                                  {"pause again: halted", 102, 1, 1, 1, kHalted, 102, 1},
                                                  {"the crossbow picked", 103, 1, 2, 0, kHalted, 103, 2},
                                                  {"placed: running", 104, 1, 2, 0, kRunning, 104, 2},
                                              });

    // A new start of the program finds the saved step and begins the lessons again, without the
    // briefing boxes and with no hint pending.
    const RunResult second = runScript("wait 200\n" + kCheckpoint + "level -1 briefing\n" + kCheckpoint + kStartButton +
                                           firstLessons() + "quit\n",
                                       player.path());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<Checkpoint> resumed = checkpoints(second.out);
    ASSERT_FALSE(resumed.empty());
    EXPECT_EQ(resumed[0]["inGame"], 0);
    expectCheckpoints(resumed, {
                                   {"the profile's step", 104, 0, 2, 0, kAnyPhase, 104, 2},
                                   {"the lessons again", 100, 1, 0, 0, kAnyPhase, 104, 2},
                                   {"START leaves the step", 100, 1, 0, 0, kHalted, 104, 2},
                                   {"pause: hint 1", 101, 1, 1, 1, kRunning, 101, 1},
                                   {"pause again", 102, 1, 1, 1, kHalted, 102, 1},
                                   {"the crossbow", 103, 1, 2, 0, kHalted, 103, 2},
                                   {"placed", 104, 1, 2, 0, kRunning, 104, 2},
                               });
}

TEST_F(TutorialEndToEnd, EveryBubbleIsFollowedToTheEndOfTheTutorialAndThroughTheFirstLevelsHints)
{
    TempFolder shots;
    const RunResult run =
        runScript("wait 200\nlevel -1 briefing\n" + kLevelMapButton + kLevelMapButton + kStartButton + firstLessons() +
                      tutorialLevelHints() + "level 0 briefing\n" + firstLevelHints(shots.path()) + "quit\n",
                  player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    expectCheckpoints(checkpoints(run.out), joined(tutorialLevelSteps(), firstLevelSteps()));

    // The cards of hint 10 stand in the middle of the screen while it is open, and go with its click.
    GobArchive* pack = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
    ASSERT_NE(pack, nullptr);
    GobArchive* saved = g_gobArchive;
    g_gobArchive = pack;
    const ArgbImage card = archivePicture("newenemy.png");
    g_gobArchive = saved;
    gobClose(pack);
    ArgbImage open, closed;
    for (auto [name, image] : {std::pair{"/open.png", &open}, {"/closed.png", &closed}}) {
        const std::string bytes = readFile(shots.path() + name);
        ASSERT_TRUE(sysDecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *image)) << name;
    }
    int opaque = 0, shownOpen = 0, shownClosed = 0;
    for (int v = 260; v < 344; ++v) // below the picture and the description
        for (int u = 0; u < 249; ++u) {
            const uint32_t texel = pixelAt(card, u, v);
            if (texel >> 24 != 0xFFu) continue;
            ++opaque;
            shownOpen += pixelAt(open, 250 + u, 120 + v) == texel;
            shownClosed += pixelAt(closed, 250 + u, 120 + v) == texel;
        }
    EXPECT_GT(opaque, 1000);
    EXPECT_EQ(shownOpen, opaque);
    EXPECT_LT(shownClosed, opaque / 10);
}

// The Kestranes standing at a state line: one entry of its unit list each.
int unitsStanding(const std::string& stateLine)
{
    const size_t units = stateLine.find("\"units\":[");
    const size_t enemies = stateLine.find("\"enemies\":[");
    int count = 0;
    for (size_t at = stateLine.find("{\"slot\":", units); at < enemies; at = stateLine.find("{\"slot\":", at + 1))
        ++count;
    return count;
}

// The tutorial level teaches: the six crossbows of the lessons alone let many enemies through,
// and six more bought with the gold at hand after the lessons win it with lives to spare.
TEST_F(TutorialEndToEnd, SixMoreCrossbowsAfterTheLessonsWinTheTutorialLevel)
{
    constexpr int kStartLives = 15;
    const struct {
        const char* what;
        std::string building;
        int units;
        bool won;
        int fewestLives, mostLives;
    } cases[] = {
        {"the lessons' crossbows only", "", 6, false, 0, kStartLives - 5},
        {"six more crossbows", sixMoreCrossbows(), 12, true, kStartLives / 3, kStartLives},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFolder fresh;
        beforeTheTutorial(fresh);
        const RunResult run =
            runScript("wait 200\nlevel -1 briefing\n" + kLevelMapButton + kLevelMapButton + kStartButton +
                          firstLessons() + tutorialLevelHints() + c.building + waitMs(300000) + "state\nquit\n",
                      fresh.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = stateLines(run.out);
        ASSERT_FALSE(lines.empty());
        const std::string& last = lines.back();
        const Checkpoint end = parseState(last);
        EXPECT_EQ(unitsStanding(last), c.units);
        EXPECT_EQ(end["tutorialStep"], 110);
        EXPECT_EQ(end["level"], -1);
        if (c.won) {
            EXPECT_EQ(end["levelEndState"], 2) << "the level-end dialog of a won level";
        }
        EXPECT_GE(end["lives"], c.fewestLives);
        EXPECT_LE(end["lives"], c.mostLives);
    }
}

} // namespace
