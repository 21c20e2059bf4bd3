// End-to-end runs of the main menu through the headless script runner: TROPHIES and BACK with
// their music, QUIT, PLAY, and the resume dialog over a level saved by the pause menu.
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Button centres a player clicks.
constexpr const char* kClickTrophies = "click 408 589\n";
constexpr const char* kClickBack = "click 979 700\n";
constexpr const char* kClickQuit = "click 975 46\n";
constexpr const char* kClickPlay = "click 785 315\n";
constexpr const char* kClickResume = "click 431 388\n";
constexpr const char* kClickNewGame = "click 580 388\n";
constexpr const char* kClickStart = "click 537 665\n";
// The level's menu button, and the pause menu's "save and quit" row.
constexpr const char* kClickMenuButton = "click 50 720\n";
constexpr const char* kClickSaveAndQuit = "click 500 440\n";

int number(const std::string& state, const std::string& key)
{
    const std::string tag = "\"" + key + "\":";
    const size_t at = state.find(tag);
    return at == std::string::npos ? -9999 : std::atoi(state.c_str() + at + tag.size());
}

std::string text(const std::string& state, const std::string& key)
{
    const std::string tag = "\"" + key + "\":\"";
    const size_t at = state.find(tag);
    if (at == std::string::npos) return "<missing>";
    const size_t from = at + tag.size();
    return state.substr(from, state.find('"', from) - from);
}

// The state line without the fields that name the moment rather than the level: whether the
// level runs or stands under the pause menu, which of the level tracks was drawn, how many
// tracks were loaded and which menu element the last menu frame lit.
std::string levelPart(std::string state)
{
    for (const char* key : {"\"phase\":", "\"pauseMenuOpen\":", "\"music\":", "\"musicLoads\":", "\"hoverId\":"}) {
        const size_t at = state.find(key);
        if (at == std::string::npos) return "<" + std::string(key) + " missing>";
        state.erase(at, state.find(',', at) + 1 - at);
    }
    return state;
}

bool levelTrack(const std::string& music)
{
    return music == "ingame0.mp3" || music == "ingame1.mp3" || music == "ingame2.mp3";
}

// A named current profile past the tutorial that has reached `level`.
struct Player {
    explicit Player(int level) { folder.set("LVPR1", level); }
    PlayerFolder folder;
};

RunResult runMenuScript(const Player& player, const std::string& script)
{
    return runScript(script, player.folder.path(), KESTRANES_TEST_DATA, 7, "--record-audio");
}

TEST(EndToEndMainMenu, TrophiesOpensItsScreenWithItsMusicAndBackReturnsToTheMenuMusic)
{
    Player player(0);
    const RunResult run = runMenuScript(player, std::string("wait 300\nstate\n") + kClickTrophies + "state\n" +
                                                    kClickBack + "state\nsettings MusicVolume\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    EXPECT_EQ(number(states[0], "menuScreen"), 0);
    EXPECT_EQ(text(states[0], "music"), "Intro.mp3");
    EXPECT_EQ(number(states[1], "menuScreen"), 5);
    EXPECT_EQ(text(states[1], "music"), "trophy.mp3");
    EXPECT_EQ(number(states[2], "menuScreen"), 0);
    EXPECT_EQ(number(states[2], "inGame"), 0);
    EXPECT_EQ(text(states[2], "music"), "Intro.mp3");
    EXPECT_NE(run.out.find("}\n100\n"), std::string::npos) << "BACK wrote the volume: " << run.out;
}

TEST(EndToEndMainMenu, QuitEndsTheProgramWithExitCodeZero)
{
    Player player(0);
    // Nothing after the click runs: the game has ended.
    const RunResult run =
        runMenuScript(player, std::string("wait 300\nstate\n") + kClickQuit + "wait 1000\nstate\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(stateLines(run.out).size(), 1u) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(EndToEndMainMenu, PlayStartsTheFirstLevelWithALevelTrack)
{
    Player player(0);
    const RunResult run = runMenuScript(player, std::string("wait 300\n") + kClickPlay + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out << run.err;
    EXPECT_EQ(number(states[0], "inGame"), 1);
    EXPECT_EQ(number(states[0], "level"), 0);
    EXPECT_EQ(number(states[0], "briefingOpen"), 1);
    EXPECT_EQ(number(states[0], "resumeDialogOpen"), 0);
    EXPECT_TRUE(levelTrack(text(states[0], "music"))) << states[0];
}

// Level 3 played for a while with two units, then paused (state), saved and left (state),
// and PLAY pressed again (state).
std::string playSaveAndPlayAgain()
{
    return std::string("wait 300\n") + kClickPlay + "state\n" + kClickStart + "wait 500\nplace 1 2 2\nplace 1 4 4\n" +
           "wait 7000\n" + kClickMenuButton + "state\n" + kClickSaveAndQuit + "state\nsettings OLD\n" + kClickPlay +
           "state\n";
}

// The states of playSaveAndPlayAgain and the one after `choice` in the dialog; none when the
// run went otherwise.
std::vector<std::string> statesAroundTheDialog(const char* choice)
{
    Player player(3);
    const RunResult run = runMenuScript(player, playSaveAndPlayAgain() + choice + "state\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("}\n1\n{"), std::string::npos) << "the level was saved: " << run.out;
    const std::vector<std::string> states = stateLines(run.out);
    if (states.size() == 5u) return states;
    ADD_FAILURE() << run.out << run.err;
    return {};
}

TEST(EndToEndMainMenu, WithASavedLevelPlayOpensTheDialogAndResumeContinuesTheLevelAsSaved)
{
    const std::vector<std::string> states = statesAroundTheDialog(kClickResume);
    ASSERT_FALSE(states.empty());
    const std::string &paused = states[1], &left = states[2], &asked = states[3], &resumed = states[4];
    ASSERT_EQ(number(paused, "pauseMenuOpen"), 1);
    EXPECT_NE(paused.find("\"units\":[{"), std::string::npos) << "units were placed: " << paused;
    EXPECT_NE(paused.find("\"enemies\":[{"), std::string::npos) << "enemies walk: " << paused;
    EXPECT_EQ(number(left, "inGame"), 0);

    EXPECT_EQ(number(asked, "inGame"), 0) << "the first PLAY only opens the dialog";
    EXPECT_EQ(number(asked, "resumeDialogOpen"), 1);
    EXPECT_EQ(text(asked, "music"), "Intro.mp3");

    EXPECT_EQ(number(resumed, "inGame"), 1);
    EXPECT_EQ(number(resumed, "phase"), 0);
    EXPECT_TRUE(levelTrack(text(resumed, "music"))) << resumed;
    // The frames since the resume run no walk step, so every unit and enemy stands as saved.
    EXPECT_EQ(levelPart(resumed), levelPart(paused));
}

TEST(EndToEndMainMenu, NewGameStartsTheLevelOverAsTheFirstPlayDid)
{
    const std::vector<std::string> states = statesAroundTheDialog(kClickNewGame);
    ASSERT_FALSE(states.empty());
    const std::string &first = states[0], &fresh = states[4];
    EXPECT_EQ(number(first, "level"), 3);
    EXPECT_EQ(number(fresh, "inGame"), 1);
    EXPECT_EQ(number(fresh, "resumeDialogOpen"), 0);
    EXPECT_TRUE(levelTrack(text(fresh, "music"))) << fresh;
    EXPECT_EQ(levelPart(fresh), levelPart(first));
}

// A new game left from its briefing by the menu button leaves the briefing flag set; a resume
// after it must still show the saved level running, not a briefing whose START would send the
// next round over the saved enemies.
TEST(EndToEndMainMenu, ResumeAfterANewGameLeftFromItsBriefingShowsTheSavedLevel)
{
    Player player(3);
    const RunResult run = runMenuScript(player, playSaveAndPlayAgain() + kClickNewGame + "state\n" + kClickMenuButton +
                                                    "state\n" + kClickPlay + kClickResume + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 7u) << run.out << run.err;
    const std::string &paused = states[1], &briefed = states[4], &leftAgain = states[5], &resumed = states[6];
    ASSERT_EQ(number(briefed, "briefingOpen"), 1);
    ASSERT_EQ(number(leftAgain, "inGame"), 0);

    EXPECT_EQ(number(resumed, "inGame"), 1);
    EXPECT_EQ(number(resumed, "briefingOpen"), 0);
    EXPECT_EQ(number(resumed, "phase"), 0);
    for (const char* key : {"level", "gold", "lives", "round", "points"})
        EXPECT_EQ(number(resumed, key), number(paused, key)) << key;
    const auto units = [](const std::string& state) {
        const size_t at = state.find("\"units\":");
        return state.substr(at, state.find(']', at) - at);
    };
    EXPECT_EQ(units(resumed), units(paused));
    // The saved enemies walk on (a walk step may have run since), none wiped by a new round.
    EXPECT_EQ(stateListCount(resumed, "enemies"), stateListCount(paused, "enemies"));
    EXPECT_GT(stateListCount(paused, "enemies"), 0);
}

} // namespace
