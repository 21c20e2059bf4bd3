// The help screen end to end: the main menu's HELP button, the tabs, the page arrows and the
// encyclopedia icons, clicked through the headless script runner.
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each `field:value` pair (JSON text, as the runner prints it) stands in `state`.
::testing::AssertionResult shows(const std::string& state, const std::vector<std::string>& pairs)
{
    // Each pair is cut at its first colon and the name alone gets quotes, so helpPage:0 is
    // searched as "helpPage":0. A text value must bring its own quotes, as the music pairs do. A
    // pair without a colon makes substr throw std::out_of_range.
    for (const std::string& pair : pairs) {
        const std::string tag = "\"" + pair.substr(0, pair.find(':')) + "\"" + pair.substr(pair.find(':'));
        const size_t at = state.find(tag);
        // The character after the match must end the value, otherwise lexiconSelection:1 would
        // also pass on a state holding 13. A missing field yields '\0', which fails the same
        // check.
        const char next = at == std::string::npos ? '\0' : state[at + tag.size()];
        if (next != ',' && next != '}') return ::testing::AssertionFailure() << "no " << tag << " in " << state;
    }
    return ::testing::AssertionSuccess();
}

// Screen points inside each control.
const std::string kHelpButton = "click 670 575\n";
const std::string kNextPage = "click 630 698\n";
const std::string kPreviousPage = "click 430 698\n";
const std::string kGridPageArrow = "click 278 678\n";
// Takes n from 0 to 3, the value helpSubPage then shows; the array is indexed unchecked.
std::string tab(int n)
{
    const int x[] = {602, 728, 853, 950};
    return "click " + std::to_string(x[n]) + " 120\n";
}
// Row and column each run from 0 to 2. The row picks y and the column x, so icon(2, 0) clicks 137
// 527.
std::string icon(int row, int column)
{
    const int x[] = {137, 271, 407};
    const int y[] = {245, 385, 527};
    return "click " + std::to_string(x[column]) + " " + std::to_string(y[row]) + "\n";
}

TEST(EndToEndHelp, HelpOpensTheIllustratedPagesWithTheHelpTrack)
{
    // On an empty settings folder the name dialog would stand over the menu at start-up.
    PlayerFolder player;
    const RunResult run = runScript("wait 500\nstate\n" + kHelpButton + "state\nquit\n", player.path(),
                                    KESTRANES_TEST_DATA, 7, "--record-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out << run.err;
    EXPECT_TRUE(shows(states[0], {"menuScreen:0", "music:\"Intro.mp3\""}));
    EXPECT_TRUE(shows(states[1], {"menuScreen:3", "helpSubPage:0", "helpPage:0", "lexiconGridPage:0",
                                  "lexiconSelection:-1", "music:\"hilfe.mp3\""}));
}

// The arrows stop at both ends instead of wrapping: a previous click on page 0 stays at 0, and the
// third next click stays at 2.
TEST(EndToEndHelp, ThePageArrowsStepThroughTheThreePages)
{
    PlayerFolder player;
    const std::string script = "wait 500\n" + kHelpButton + kPreviousPage + "state\n" + kNextPage + "state\n" +
                               kNextPage + "state\n" + kNextPage + "state\n" + kPreviousPage + "state\n" +
                               kPreviousPage + "state\nquit\n";
    const RunResult run = runScript(script, player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    // Must hold before the loop, which uses the state's index to read the six entries of pages.
    ASSERT_EQ(states.size(), 6u) << run.out << run.err;
    const char* pages[] = {"helpPage:0", "helpPage:1", "helpPage:2", "helpPage:2", "helpPage:1", "helpPage:0"};
    for (size_t i = 0; i < states.size(); ++i) EXPECT_TRUE(shows(states[i], {"menuScreen:3", pages[i]})) << i;
}

TEST(EndToEndHelp, TabsGridPagesAndIconsSelectWhatTheyName)
{
    PlayerFolder player;
    // Tab 3 gets an icon click before its state is taken, so the -1 expected there shows that its
    // icons select nothing either.
    const std::string script = "wait 500\n" + kHelpButton + icon(0, 0) + "state\n" + // no icons on the pages
                               kGridPageArrow + "state\n" + kGridPageArrow + tab(1) + "state\n" + icon(0, 0) +
                               "state\n" + icon(2, 2) + "state\n" + kGridPageArrow + "state\n" + icon(1, 1) +
                               "state\n" + tab(2) + "state\n" + icon(2, 0) + "state\n" + tab(3) + icon(0, 2) +
                               "state\n" + tab(0) + "state\nquit\n";
    const RunResult run = runScript(script, player.path(), KESTRANES_TEST_DATA, 7, "--record-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 11u) << run.out << run.err;
    // One row for each state command, in script order. A selection is 9 * grid page + 3 * row +
    // column: icon(1, 1) on grid page 1 gives 9 + 3 + 1 = 13. Turning the grid page or changing
    // the tab clears the selection, while the grid page outlasts a change of tab.
    const std::vector<std::vector<std::string>> expected = {
        {"helpSubPage:0", "lexiconGridPage:0", "lexiconSelection:-1"},
        {"helpSubPage:0", "lexiconGridPage:1", "lexiconSelection:-1"},
        {"helpSubPage:1", "lexiconGridPage:0", "lexiconSelection:-1"},
        {"helpSubPage:1", "lexiconGridPage:0", "lexiconSelection:0"},
        {"helpSubPage:1", "lexiconGridPage:0", "lexiconSelection:8"},
        {"helpSubPage:1", "lexiconGridPage:1", "lexiconSelection:-1"},
        {"helpSubPage:1", "lexiconGridPage:1", "lexiconSelection:13"},
        {"helpSubPage:2", "lexiconGridPage:1", "lexiconSelection:-1"},
        {"helpSubPage:2", "lexiconGridPage:1", "lexiconSelection:15"},
        {"helpSubPage:3", "lexiconGridPage:1", "lexiconSelection:-1"},
        {"helpSubPage:0", "lexiconGridPage:1", "lexiconSelection:-1"},
    };
    for (size_t i = 0; i < states.size(); ++i) {
        EXPECT_TRUE(shows(states[i], expected[i])) << i;
        // Holds after every step, since no click here may leave the help screen or change its
        // track.
        EXPECT_TRUE(shows(states[i], {"menuScreen:3", "music:\"hilfe.mp3\""})) << i;
    }
}

} // namespace
