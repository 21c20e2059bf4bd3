// A new player's first run through the script runner, from an empty settings folder: the name
// dialog, PLAY, the opening story, the tutorial level followed bubble by bubble to its end, and
// the level-end dialog's next-level button into the first campaign level and its hints. Later
// runs on the same folder resume the lessons at the step saved.
#include "tests/harness/temp_folder.h"
#include "tests/script_runner_fixture.h"
#include "tests/tutorial_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tutorial_script;

// The checkpoints of kNameTheProfile and kIntoTheTutorial before START.
std::vector<Expected> namedAndBriefed()
{
    return {
        {"the name dialog", 0, 0, 0, 0, kAnyPhase, 0, 0},
        {"named", 0, 0, 0, 0, kAnyPhase, 0, 0},
        {"PLAY: the opening story", 90, 1, 0, 0, kAnyPhase, 0, 0},
        {"the story's second page", 90, 1, 0, 0, kAnyPhase, 0, 0},
        {"the story's third page", 90, 1, 0, 0, kAnyPhase, 0, 0},
        {"the story closed: briefing box 90", 90, 1, 0, 0, kAnyPhase, 0, 0},
        {"the map, box 91", 91, 1, 0, 0, kAnyPhase, 91, 0},
        {"box 92", 92, 1, 0, 0, kAnyPhase, 92, 0},
    };
}

// What the screen shows at some of the checkpoints, beside the tutorial's own state.
struct Shown {
    size_t checkpoint;
    const char* key;
    int value;
};

void expectShown(const std::vector<Checkpoint>& got, const std::vector<Shown>& want)
{
    for (const Shown& s : want) {
        ASSERT_LT(s.checkpoint, got.size());
        EXPECT_EQ(got[s.checkpoint][s.key], s.value) << "checkpoint " << s.checkpoint << ", " << s.key;
    }
}

const std::vector<Shown> kNamedAndBriefedScreens = {
    {0, "nameDialogState", 2}, {0, "inGame", 0},       {1, "nameDialogState", 0}, {1, "currentProfile", 1},
    {1, "inGame", 0},          {2, "inGame", 1},       {2, "level", -1},          {2, "storyMode", 2},
    {2, "storyPanel", 0},      {2, "briefingOpen", 1}, {3, "storyPanel", 1},      {4, "storyPanel", 2},
    {4, "storyMode", 2},       {5, "storyMode", 0},    {5, "briefingOpen", 1},    {6, "levelMapOpen", 1},
    {7, "levelMapOpen", 0},    {7, "briefingOpen", 1},
};

// The tutorial level won, before the next-level button: the dialog over the level.
const Expected kTutorialLevelWon = {"the tutorial level won", 110, 0, 5, 0, kAnyPhase, 110, 5};

TEST(EndToEndFirstRun, ANewPlayerIsLedFromTheNameDialogThroughTheTutorialIntoTheFirstLevelsHints)
{
    TempFolder appData, shots;
    const RunResult run = runScript(kNameTheProfile + kIntoTheTutorial + firstLessons() + tutorialLevelHints() +
                                        kHoldTheRoad + kNextLevelButton + firstLevelHints(shots.path()) + "quit\n",
                                    appData.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Checkpoint> got = checkpoints(run.out);
    expectCheckpoints(
        got, joined(joined(namedAndBriefed(), tutorialLevelSteps()), joined({kTutorialLevelWon}, firstLevelSteps())));
    const size_t won = namedAndBriefed().size() + tutorialLevelSteps().size();
    expectShown(got, kNamedAndBriefedScreens);
    // The second tutorial value, read back as 0 above, is in the file: the new profile wrote it.
    EXPECT_NE(readFile(appData.path() + "/Tesk Kestranes ENG/pack_v2.ini").find("MTuTZ1="), std::string::npos);
    expectShown(got, {{won, "level", -1},
                      {won, "levelEndState", 2},
                      {won, "gameOverBox", 0},
                      {won + 1, "level", 0},
                      {won + 1, "levelEndState", 0},
                      {won + 1, "briefingOpen", 1}});
}

// The program quit and started again on the same settings folder: the saved step comes back at
// start-up, PLAY takes the player to the level of the lessons without the name dialog or the
// story, and the level's lessons begin again from their first step.
TEST(EndToEndFirstRun, ARestartMidTutorialResumesTheLessonsAtTheSavedStep)
{
    TempFolder appData, shots;
    const RunResult first = runScript(kNameTheProfile + kIntoTheTutorial + firstLessons() + "quit\n", appData.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(checkpoints(first.out).back().savedStep, 104);

    const std::string restart = "wait 500\n" + kCheckpoint + kPlayButton;
    const RunResult second = runScript(restart + kCheckpoint + kStartButton + firstLessons() + tutorialLevelHints() +
                                           kHoldTheRoad + "quit\n",
                                       appData.path());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<Checkpoint> resumed = checkpoints(second.out);
    // START saves nothing over the step the lessons had reached.
    std::vector<Expected> lessons = tutorialLevelSteps();
    lessons.front() = {"START leaves the saved step", 100, 1, 0, 0, kHalted, 104, 2};
    expectCheckpoints(resumed, joined({{"started again", 104, 0, 2, 0, kAnyPhase, 104, 2},
                                       {"PLAY: the tutorial's briefing", 100, 1, 0, 0, kAnyPhase, 104, 2}},
                                      joined(lessons, {kTutorialLevelWon})));
    const size_t won = 2 + tutorialLevelSteps().size();
    expectShown(resumed, {{0, "nameDialogState", 0},
                          {0, "inGame", 0},
                          {1, "level", -1},
                          {1, "storyMode", 0},
                          {1, "briefingOpen", 1},
                          {won, "levelEndState", 2}});

    // Quit at the level-end dialog: the next start goes on with the first campaign level's hints,
    // from its briefing.
    const RunResult third = runScript(restart + firstLevelHints(shots.path()) + "quit\n", appData.path());
    ASSERT_EQ(third.exitCode, 0) << third.err;
    const std::vector<Checkpoint> onward = checkpoints(third.out);
    expectCheckpoints(onward, joined({{"started again", 110, 0, 5, 0, kAnyPhase, 110, 5}}, firstLevelSteps()));
    expectShown(onward, {{1, "level", 0}, {1, "storyMode", 0}, {1, "briefingOpen", 1}});
}

} // namespace
