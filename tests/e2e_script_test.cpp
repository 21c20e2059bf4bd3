// End-to-end runs of the whole game through the headless script runner.
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The number of a top-level key of a state line; -9999 when it is missing.
int field(const std::string& state, const std::string& key)
{
    const std::string tag = "\"" + key + "\":";
    const size_t at = state.find(tag);
    return at == std::string::npos ? -9999 : std::atoi(state.c_str() + at + tag.size());
}

int countOf(const std::string& state, const std::string& list)
{
    const size_t start = state.find("\"" + list + "\":[");
    if (start == std::string::npos) return -1;
    const size_t end = state.find(']', start);
    const std::string items = state.substr(start, end - start);
    int count = 0;
    for (size_t at = items.find("{\"slot\""); at != std::string::npos; at = items.find("{\"slot\"", at + 1)) ++count;
    return count;
}

TEST(EndToEnd, AFirstRunStartsInTheMainMenuCreatesProfileOneAndQuits)
{
    TempFolder appData;
    const RunResult run = runScript("wait 500\nstate\nsettings APR\nsettings TuTZ1\nquit\n", appData.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    EXPECT_EQ(field(states[0], "inGame"), 0);
    EXPECT_EQ(field(states[0], "menuScreen"), 0);
    EXPECT_TRUE(std::filesystem::exists(appData.path() + "/Tesk Kestranes ENG/pack_v2.ini"));
    EXPECT_NE(run.out.find("}\n1\n0\n"), std::string::npos) << run.out;
}

TEST(EndToEnd, AMissingArchiveEndsStartUpWithTheLevelMessage)
{
    TempFolder appData;
    TempFolder emptyWorkDir;
    const RunResult run = runScript("state\n", appData.path(), emptyWorkDir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("gameLoadLevel fehlgeschlagen!"), std::string::npos) << run.err;
    EXPECT_TRUE(stateLines(run.out).empty());
}

TEST(EndToEnd, ALevelIsPlayedWithPlacedUnitsWavesAndRewards)
{
    PlayerFolder player;
    const std::string script = "wait 200\n"
                               "level 0\n"
                               "state\n"
                               "place 1 2 2\n"
                               "place 1 2 4\n"
                               "place 3 5 5\n"
                               "state\n"
                               "wait 120000\n"
                               "state\n"
                               "quit\n";
    const RunResult run = runScript(script, player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const std::string &started = states[0], &placed = states[1], &played = states[2];
    EXPECT_EQ(field(started, "inGame"), 1);
    EXPECT_EQ(field(started, "phase"), 0);
    EXPECT_EQ(field(started, "level"), 0);
    EXPECT_GT(countOf(placed, "units"), 0);
    EXPECT_LT(field(placed, "gold"), field(started, "gold"));
    EXPECT_GT(field(played, "gold"), field(placed, "gold"));
    EXPECT_GT(field(played, "points"), field(placed, "points"));
    EXPECT_GT(field(played, "round"), field(placed, "round"));
}

TEST(EndToEnd, TheSameSeedPlaysTheSameGame)
{
    PlayerFolder first, second;
    const std::string script = "level 0\nplace 1 2 2\nwait 20000\nstate\nquit\n";
    const RunResult a = runScript(script, first.path());
    const RunResult b = runScript(script, second.path());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(stateLines(a.out), stateLines(b.out));
}

} // namespace
