// End-to-end runs of the profile-name dialog and the profiles screen through the headless
// script runner, from a first run with an empty settings folder.
#include "tests/harness/temp_folder.h"
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The raw text of a top-level value of a state line: a number, "[a,b,c]" or a quoted text.
std::string value(const std::string& state, const std::string& key)
{
    // The quotes and the colon belong to the tag, so a key that is merely the end or the beginning
    // of a longer one does not match. The first match in the line wins.
    const std::string tag = "\"" + key + "\":";
    const size_t at = state.find(tag);
    if (at == std::string::npos) return "missing";
    const size_t start = at + tag.size();
    // Both quotes are left out: "nameInput":"ANNYZ" gives ANNYZ, and an empty text gives an empty
    // string, which differs from "missing".
    if (state[start] == '"') return state.substr(start + 1, state.find('"', start + 1) - start - 1);
    // A list keeps its brackets, so "profileUsed":[1,0,0],... gives [1,0,0]. A number runs up to
    // the next comma or, as the last value, the closing brace.
    const size_t end = state[start] == '[' ? state.find(']', start) + 1 : state.find_first_of(",}", start);
    return state.substr(start, end - start);
}

// What the run printed besides its state lines: the answers of `settings`, in order.
std::vector<std::string> answers(const std::string& out)
{
    // With position 0, rfind can match at the start of the line alone, so it serves as a test for
    // the prefix of a state line.
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"inGame\"", 0) != 0) lines.push_back(line);
    return lines;
}

// States and answers are kept in print order within their own list, but how they were interleaved
// is lost; a test that needs it must look at the raw output.
struct PrintedRun {
    std::vector<std::string> states, answers;
};

// The exit code is checked by EXPECT because ASSERT returns without a value, which a function with
// a result does not allow. Callers therefore assert the number of states before indexing them.
PrintedRun runFromFirstStart(const std::string& script)
{
    TempFolder appData;
    const RunResult run = runScript("wait 500\n" + script + "quit\n", appData.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return {stateLines(run.out), answers(run.out)};
}

// Enter pressed and let go.
const std::string kEnter = "key 28 down\nwait 32\nkey 28 up\nwait 32\n";

TEST(EndToEndProfiles, AFirstRunNamesProfileOneByTypingAndEnter)
{
    // The typed name changes step by step: anna is held as ANNA, Backspace leaves ANN, then keys
    // 44 and 21 add Y and Z. The codes name key positions, so the letters show that the German
    // layout is applied.
    const PrintedRun run = runFromFirstStart("state\n"
                                             "type anna\n"
                                             "key 14 down\nwait 32\nkey 14 up\nwait 32\n" // Backspace
                                             "key 44 down\nwait 32\nkey 44 up\nwait 32\n" // Y on a German keyboard
                                             "key 21 down\nwait 32\nkey 21 up\nwait 32\n" // Z on a German keyboard
                                             "state\n" +
                                             kEnter + "state\nsettings PrName1\nsettings PRO1\nsettings APR\n");
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(value(run.states[0], "nameDialogState"), "2");
    EXPECT_EQ(value(run.states[0], "menuScreen"), "0");
    EXPECT_EQ(value(run.states[0], "nameInput"), "");
    EXPECT_EQ(value(run.states[1], "nameInput"), "ANNYZ");
    EXPECT_EQ(value(run.states[1], "nameDialogState"), "2");
    EXPECT_EQ(value(run.states[2], "nameDialogState"), "0");
    EXPECT_EQ(value(run.states[2], "currentProfile"), "1");
    // The answers come in the order asked: the name, then PRO1 as 1 for a used slot, then APR as 1
    // for the current profile.
    EXPECT_EQ(run.answers, (std::vector<std::string>{"ANNYZ", "1", "1"}));
}

TEST(EndToEndProfiles, TheOkButtonCommitsTheTypedName)
{
    const PrintedRun run = runFromFirstStart("type ben\nclick 700 300\nwait 32\nstate\nsettings PrName1\n");
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(value(run.states[0], "nameDialogState"), "0");
    EXPECT_EQ(run.answers, (std::vector<std::string>{"BEN"}));
}

TEST(EndToEndProfiles, AnEmptyNameBecomesTheDefaultNameOfTheLanguage)
{
    // Enter without typing commits an empty name. This run has no settings file, so it takes the
    // English default.
    const PrintedRun english = runFromFirstStart(kEnter + "state\nsettings PrName1\n");
    ASSERT_EQ(english.states.size(), 1u);
    EXPECT_EQ(value(english.states[0], "nameDialogState"), "0");
    EXPECT_EQ(english.answers, (std::vector<std::string>{"Player 1"}));

    // German, a second profile created on the profiles screen and left unnamed.
    TempFolder appData;
    // Numbers stand in the file with 1000 added, so APR=1001 and PRO1=1001 mean 1, and L=1000
    // means 0, the German setting of this run. Profile 1 exists already, so no dialog covers the
    // menu at the start.
    appData.write("Tesk Kestranes ENG/pack_v2.ini", "[Brv]\r\nL=1000\r\nAPR=1001\r\nPRO1=1001\r\nPrName1=ANNA\r\n");
    // The first click opens the profiles screen and the second creates slot 2. The state is
    // printed before Enter, while the dialog is still open.
    const RunResult german = runScript("wait 500\nclick 150 500\nwait 32\nclick 715 335\nwait 32\nstate\n" + kEnter +
                                           "settings PrName2\nsettings PrName1\nquit\n",
                                       appData.path());
    ASSERT_EQ(german.exitCode, 0) << german.err;
    const auto states = stateLines(german.out);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(value(states[0], "nameDialogState"), "2");
    EXPECT_EQ(answers(german.out), (std::vector<std::string>{"Spieler 2", "ANNA"}));
}

// A stored profile slot of 0 reads as slot 1: no name dialog opens and slot 1 keeps its name.
TEST(EndToEndProfiles, AStoredSlotOfZeroKeepsTheFirstProfileAndItsName)
{
    TempFolder appData;
    appData.write("Tesk Kestranes ENG/pack_v2.ini", "[Brv]\r\nAPR=1000\r\nPRO1=1001\r\nPrName1=ANNA\r\n");
    // Typing a name and pressing Enter would rename slot 1 if a dialog were open, so an unchanged
    // ANNA proves more than the dialog state alone.
    const RunResult run =
        runScript("wait 500\nstate\ntype bob\n" + kEnter + "settings PrName1\nquit\n", appData.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(value(states[0], "nameDialogState"), "0");
    EXPECT_EQ(value(states[0], "currentProfile"), "1");
    EXPECT_EQ(answers(run.out), std::vector<std::string>{"ANNA"}) << "typing names no profile";
}

TEST(EndToEndProfiles, TheProfilesScreenCreatesSwitchesAndDeletesOnTheSecondPress)
{
    // The seven states are, in order: screen opened, slot 2 created, its name committed, slot 1
    // chosen, slot 2 chosen, delete pressed once, delete pressed again.
    const std::string script = "type anna\n" + kEnter +
                               "click 150 500\nwait 32\nstate\n" // PROFILES
                               "click 715 335\nwait 32\nstate\n" // slot 2's create button
                               "type ben\n" +
                               kEnter +
                               "state\nsettings PrName2\nsettings PRO2\nsettings APR\n"
                               "click 300 200\nwait 32\nstate\nsettings APR\n"  // slot 1's name
                               "click 300 335\nwait 32\nstate\n"                // slot 2's name
                               "click 880 335\nwait 32\nstate\nsettings PRO2\n" // delete, first press
                               "click 880 335\nwait 32\nstate\nsettings PRO2\nsettings APR\n";
    const PrintedRun run = runFromFirstStart(script);
    ASSERT_EQ(run.states.size(), 7u);
    const auto& s = run.states;
    EXPECT_EQ(value(s[0], "menuScreen"), "2");
    EXPECT_EQ(value(s[0], "profileUsed"), "[1,0,0]");
    EXPECT_EQ(value(s[1], "nameDialogState"), "2");
    // Creating makes slot 2 current at once, before its name is committed.
    EXPECT_EQ(value(s[1], "currentProfile"), "2");
    EXPECT_EQ(value(s[1], "nameInput"), "");
    EXPECT_EQ(value(s[2], "nameDialogState"), "0");
    EXPECT_EQ(value(s[2], "profileUsed"), "[1,1,0]");
    EXPECT_EQ(value(s[3], "currentProfile"), "1");
    EXPECT_EQ(value(s[4], "currentProfile"), "2");
    EXPECT_EQ(value(s[5], "profileUsed"), "[1,1,0]");
    // The first press just arms the button: slot 2 drops out of the idle list while profileUsed
    // still counts the profile.
    EXPECT_EQ(value(s[5], "profileDeleteIdle"), "[1,0,1]");
    EXPECT_EQ(value(s[6], "profileUsed"), "[1,0,0]");
    // The deleted profile was the current one, so the choice falls back to profile 1.
    EXPECT_EQ(value(s[6], "currentProfile"), "1");
    EXPECT_EQ(value(s[6], "menuScreen"), "2");
    // BEN, 1 and 2 follow the creation; 1 is APR after choosing slot 1. PRO2 is still 1 after the
    // first delete press and 0 after the second, when APR is 1 again.
    EXPECT_EQ(run.answers, (std::vector<std::string>{"BEN", "1", "2", "1", "1", "0", "1"}));
}

} // namespace
