// End-to-end runs of the whole game through the headless script runner.
#include "platform/gob.h"
#include "platform/ini.h"
#include "tests/harness/temp_folder.h"
#include "tests/script_runner_fixture.h"
#include "tests/world_level_fixture.h"
#include "tools/pack/gob_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// ---- The level screen played by mouse, on a small level ----

// The content pack's entries, read from its archive's directory.
std::vector<PackFile> packEntries()
{
    const std::string bytes = readFile(KESTRANES_TEST_DATA "/Kestrane.gob");
    const auto u32 = [&bytes](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return v;
    };
    std::vector<PackFile> files;
    const uint32_t count = u32(4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = kGobHeaderSize + i * kGobEntrySize;
        const char* name = bytes.data() + record + 8;
        const auto first = bytes.begin() + u32(record);
        files.push_back({std::string(name, strnlen(name, kGobNameSize)), {first, first + u32(record + 4)}});
    }
    return files;
}

// A game folder holding the content pack with its first level replaced by a small one:
// entry A at (0, 4), exit D at (13, 4); the way runs over -6 ground along row 4 with a path
// beside it along row 5, so a unit on row 4 leaves the way open. One wave of five slow type-1
// enemies.
class SmallLevelFolder {
public:
    explicit SmallLevelFolder(int gold)
    {
        LevelFixture level;
        for (int c = 1; c < 13; ++c) {
            level.set(levelRow::grid + 4, c, kCellSpecialAll);
            level.set(levelRow::grid + 5, c, kCellPath);
        }
        level.set(levelRow::startValues, startColumn::goldTens, gold / 10);
        level.set(levelRow::startValues, startColumn::goldUnits, gold % 10);
        level.wave(1, 1, 1, 5, 2);
        std::vector<PackFile> files = packEntries();
        for (PackFile& file : files)
            if (file.name == "level\\lv1u.dat") file.data = level.bytes();
        EXPECT_TRUE(gobWriteFile(folder / "Kestrane.gob", files));
        for (const char* name : {"Intro.wmv", "branding", "musik"})
            std::filesystem::create_symlink(std::filesystem::path(KESTRANES_TEST_DATA) / name, folder / name);
    }
    const std::string& path() const { return folder.path(); }

private:
    TempFolder folder;
};

// The playfield cells of the enemies in play in a state line.
std::vector<std::pair<int, int>> enemyCells(const std::string& state)
{
    std::vector<std::pair<int, int>> cells;
    const size_t start = state.find("\"enemies\":[");
    const size_t end = state.find(']', start);
    for (size_t at = state.find("\"x\":", start); at < end; at = state.find("\"x\":", at + 1)) {
        const int x = std::atoi(state.c_str() + at + 4);
        const int y = std::atoi(state.c_str() + state.find("\"y\":", at) + 4);
        cells.emplace_back(x / 66, y / 66);
    }
    return cells;
}

// The unit fields of slot `slot` in a state line; -9999 when there is no such unit.
int unitField(const std::string& state, int slot, const std::string& key)
{
    const size_t at = state.find("{\"slot\":" + std::to_string(slot) + ",\"type\"", state.find("\"units\":["));
    if (at == std::string::npos || at > state.find("\"enemies\":[")) return -9999;
    return field(state.substr(at, state.find('}', at) - at), key);
}

RunResult runOnSmallLevel(const std::string& script, int gold = 105)
{
    PlayerFolder player;
    SmallLevelFolder game(gold);
    return runScript(script, player.path(), game.path());
}

TEST(EndToEndLevelInput, AClickedTypeIsPlacedOnAClickedCellAndPaidFor)
{
    const RunResult run = runOnSmallLevel("level 0\nstate\nplace 1 3 2\nstate\nplace 2 6 4\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    EXPECT_EQ(field(states[0], "briefingOpen"), 0);
    EXPECT_EQ(field(states[0], "carryType"), 0);
    const int gold = field(states[0], "gold");
    EXPECT_EQ(unitField(states[1], 0, "type"), 1);
    EXPECT_EQ(unitField(states[1], 0, "x"), 3 * 66);
    EXPECT_EQ(unitField(states[1], 0, "y"), 2 * 66);
    EXPECT_EQ(field(states[1], "gold"), gold - 10);
    EXPECT_EQ(field(states[1], "carryType"), 0);
    // -6 ground on the way: the path beside it keeps the way open.
    EXPECT_EQ(unitField(states[2], 1, "type"), 2);
    EXPECT_EQ(field(states[2], "gold"), gold - 25);
}

TEST(EndToEndLevelInput, APathCellIsRefusedWithTheTypeKeptInHandAndARightClickRefundsIt)
{
    const RunResult run = runOnSmallLevel("level 0\nstate\nplace 3 3 5\nstate\nrightclick\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const int gold = field(states[0], "gold");
    EXPECT_EQ(countOf(states[1], "units"), 0);
    EXPECT_EQ(field(states[1], "carryType"), 3);
    EXPECT_EQ(field(states[1], "gold"), gold - 18);
    EXPECT_EQ(field(states[2], "carryType"), 0);
    EXPECT_EQ(field(states[2], "gold"), gold);
}

TEST(EndToEndLevelInput, ATypeTheGoldDoesNotCoverCannotBePicked)
{
    // No gold of the level's own: two units of type 3 leave less than type 1's 10.
    const RunResult run =
        runOnSmallLevel("level 0\nstate\nplace 3 1 1\nplace 3 2 1\nstate\nplace 1 3 2\nstate\nquit\n", 0);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const int left = field(states[0], "gold") - 36;
    ASSERT_EQ(countOf(states[1], "units"), 2);
    ASSERT_EQ(field(states[1], "gold"), left);
    ASSERT_TRUE(left >= 0 && left < 10) << left;
    EXPECT_EQ(field(states[2], "carryType"), 0);
    EXPECT_EQ(countOf(states[2], "units"), 2);
    EXPECT_EQ(field(states[2], "gold"), left);
}

TEST(EndToEndLevelInput, ChoosingAnotherTypeRefundsTheFirst)
{
    const auto button = [](int left, int right, int top, int bottom) {
        return "click " + std::to_string((left + right) / 2) + " " + std::to_string((top + bottom) / 2) + "\n";
    };
    const RunResult run = runOnSmallLevel("level 0\nstate\n" + button(228, 291, 691, 753) + "state\n" +
                                          button(426, 490, 684, 753) + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const int gold = field(states[0], "gold");
    EXPECT_EQ(field(states[1], "carryType"), 1);
    EXPECT_EQ(field(states[1], "gold"), gold - 10);
    EXPECT_EQ(field(states[2], "carryType"), 3);
    EXPECT_EQ(field(states[2], "gold"), gold - 18);
}

TEST(EndToEndLevelInput, ACellUnderAnEnemyIsRefused)
{
    // First watch when an enemy walks on the -6 cell (6, 4), then click there at that time.
    std::string watch = "level 0\n";
    for (int i = 0; i < 150; ++i) watch += "wait 192\nstate\n"; // 12 frames each
    const RunResult watched = runOnSmallLevel(watch + "quit\n");
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    const auto states = stateLines(watched.out);
    int arrival = -1;
    for (size_t i = 0; i < states.size() && arrival < 0; ++i)
        for (const auto& cell : enemyCells(states[i]))
            if (cell == std::make_pair(6, 4)) arrival = static_cast<int>(i);
    ASSERT_GE(arrival, 0) << "no enemy walked over (6, 4)";

    const std::string wait = "wait " + std::to_string(192 * (arrival + 1)) + "\n";
    const RunResult run = runOnSmallLevel("level 0\n" + wait + "place 1 6 4\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto placed = stateLines(run.out);
    ASSERT_EQ(placed.size(), 1u) << run.out << run.err;
    bool enemyThere = false;
    for (const auto& cell : enemyCells(placed[0])) enemyThere = enemyThere || cell == std::make_pair(6, 4);
    EXPECT_TRUE(enemyThere) << placed[0];
    EXPECT_EQ(countOf(placed[0], "units"), 0);
    EXPECT_EQ(field(placed[0], "carryType"), 1);
}

TEST(EndToEndLevelInput, TheUnitPanelOpensOnAUnitUpgradesItAndSellsIt)
{
    // A unit on (3, 2): its panel's anchor is (198, 132); upgrade at x 349..459, sell at x 129..239,
    // both at y 205..322.
    const RunResult run = runOnSmallLevel("level 0\nplace 1 3 2\nstate\n"
                                          "click 297 231\nstate\n"
                                          "click 400 250\nstate\n"
                                          "click 297 231\nclick 180 250\nstate\n"
                                          "place 1 3 2\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 5u) << run.out << run.err;
    const std::string &placed = states[0], &opened = states[1], &upgraded = states[2], &sold = states[3],
                      &again = states[4];
    const int gold = field(placed, "gold");
    EXPECT_EQ(field(placed, "infoPanelOpen"), 0);
    EXPECT_EQ(field(opened, "infoPanelOpen"), 1);
    EXPECT_EQ(field(opened, "selectedUnit"), 0);
    EXPECT_EQ(unitField(upgraded, 0, "level"), 1);
    EXPECT_EQ(field(upgraded, "gold"), gold - 15);
    EXPECT_EQ(field(upgraded, "infoPanelOpen"), 0);
    EXPECT_EQ(countOf(sold, "units"), 0);
    EXPECT_EQ(field(sold, "gold"), gold - 15 + 12);
    EXPECT_EQ(unitField(again, 0, "x"), 3 * 66) << "the sold unit's cell takes a new one";
}

} // namespace
