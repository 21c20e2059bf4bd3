// End-to-end runs of the whole game through the headless script runner.
#include "platform/gob.h"
#include "platform/ini.h"
#include "tests/harness/temp_folder.h"
#include "tests/pack_screenshot.h"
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
#include <sstream>
#include <string>
#include <vector>

namespace {

// The number of a top-level key of a state line; -9999 when it is missing.
int field(const std::string& state, const std::string& key)
{
    return stateField(state, key);
}

TEST(EndToEnd, AFirstRunStartsInTheMainMenuCreatesProfileOneAndQuits)
{
    TempFolder appData;
    // The two settings are asked after the state, so their answers follow the state line directly:
    // APR must be 1, since the first start creates profile one, and TuTZ1 must be 0.
    const RunResult run = runScript("wait 500\nstate\nsettings APR\nsettings TuTZ1\nquit\n", appData.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    EXPECT_EQ(field(states[0], "inGame"), 0);
    EXPECT_EQ(field(states[0], "menuScreen"), 0);
    EXPECT_TRUE(std::filesystem::exists(appData.path() + "/Tesk Kestranes ENG/pack_v2.ini"));
    // The pattern begins with the brace that ends the state line, which ties the 1 and the 0 to
    // the two settings questions and not to numbers somewhere else in the output.
    EXPECT_NE(run.out.find("}\n1\n0\n"), std::string::npos) << run.out;
}

TEST(EndToEnd, AMissingArchiveEndsStartUpWithTheLevelMessage)
{
    TempFolder appData;
    TempFolder emptyWorkDir;
    // The third argument gives the game's folder, here one without an archive. The exit code is 0
    // even so, which is why the test goes by the error text and by the state command never having
    // printed anything.
    const RunResult run = runScript("state\n", appData.path(), emptyWorkDir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("gameLoadLevel fehlgeschlagen!"), std::string::npos) << run.err;
    EXPECT_TRUE(stateLines(run.out).empty());
}

TEST(EndToEnd, ALevelIsPlayedWithPlacedUnitsWavesAndRewards)
{
    PlayerFolder player;
    // The arguments of place are type, column and row. The states are taken at the start, after
    // placing and after two minutes of play, so the gold can be seen to fall by the prices and
    // then rise by the rewards.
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
    EXPECT_GT(stateListCount(placed, "units"), 0);
    EXPECT_LT(field(placed, "gold"), field(started, "gold"));
    EXPECT_GT(field(played, "gold"), field(placed, "gold"));
    EXPECT_GT(field(played, "points"), field(placed, "points"));
    EXPECT_GT(field(played, "round"), field(placed, "round"));
}

TEST(EndToEnd, TheSameSeedPlaysTheSameGame)
{
    // Two folders are used so that nothing the first run writes can reach the second. The tests
    // that measure a position in one run and click on it in another depend on this repeatability.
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
    // The directory is read straight from the bytes: a count at offset 4, then records of fixed
    // size after the header. Each record holds the data's offset at 0, its size at 4 and its name
    // at 8.
    const std::string bytes = readFile(KESTRANES_TEST_DATA "/Kestrane.gob");
    // memcpy is used because an offset in the byte string need not be aligned for a 32-bit read.
    // The value is taken in the byte order of the machine.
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
        // strnlen stops at the field's size, since a name that fills the whole field has no
        // terminating zero. The data is copied into the PackFile, so the entry outlives the byte
        // string.
        files.push_back({std::string(name, strnlen(name, kGobNameSize)), {first, first + u32(record + 4)}});
    }
    return files;
}

// A game folder holding the content pack with its first level replaced by a small one:
// entry A at (0, 4), exit D at (13, 4); the way runs over -6 ground along row 4 with a path
// beside it along row 5, so a unit on row 4 leaves the way open. One wave of five type-1
// enemies, slow unless told. The second level is the same with kSecondLevelExtraGold more gold;
// the level of index `alsoLevel`, when given, is the same as the first.
constexpr int kSecondLevelExtraGold = 50;

// Builds the folder once, in the constructor, and hands out its path. It must live until the run
// that uses it has ended, and one object can serve several runs.
class SmallLevelFolder {
public:
    // The lives are given in fives: the default 3 starts a level with 15 lives and 1 with 5. The
    // default alsoLevel of -1 replaces no further level.
    explicit SmallLevelFolder(int gold, int livesByFive = 3, int enemySpeed = 2, int alsoLevel = -1)
    {
        std::vector<PackFile> files = packEntries();
        // File names count from 1 and indices from 0, so alsoLevel 9 gives level\lv10u.dat. For -1
        // the name would be lv0u.dat, but the test for alsoLevel >= 0 below keeps it from being
        // used.
        const std::string also = "level\\lv" + std::to_string(alsoLevel + 1) + "u.dat";
        for (PackFile& file : files) {
            if (file.name == "level\\lv1u.dat" || (alsoLevel >= 0 && file.name == also))
                file.data = smallLevel(gold, livesByFive, enemySpeed);
            // This test comes second and is not an else, so the second level has the extra gold
            // even if alsoLevel names it too.
            if (file.name == "level\\lv2u.dat")
                file.data = smallLevel(gold + kSecondLevelExtraGold, livesByFive, enemySpeed);
        }
        // A constructor cannot use ASSERT, which returns from the function, so a failed write is
        // reported by EXPECT and construction goes on.
        EXPECT_TRUE(gobWriteFile(folder / "Kestrane.gob", files));
        // Links and not copies: these entries are the same as in the test data, and just the
        // archive differs. This overload of create_symlink throws when a link cannot be made.
        for (const char* name : {"Intro.wmv", "branding", "musik"})
            std::filesystem::create_symlink(std::filesystem::path(KESTRANES_TEST_DATA) / name, folder / name);
    }
    const std::string& path() const { return folder.path(); }

private:
    static std::vector<uint8_t> smallLevel(int gold, int livesByFive, int enemySpeed)
    {
        LevelFixture level;
        // Columns 1 to 12 lie between the entry in column 0 and the exit in column 13, so both end
        // cells are left as the fixture made them.
        for (int c = 1; c < 13; ++c) {
            level.set(levelRow::grid + 4, c, kCellSpecialAll);
            level.set(levelRow::grid + 5, c, kCellPath);
        }
        // The level stores its gold in two values, tens and units: 105 becomes 10 and 5, and the
        // second level's 155 becomes 15 and 5.
        level.set(levelRow::startValues, startColumn::goldTens, gold / 10);
        level.set(levelRow::startValues, startColumn::goldUnits, gold % 10);
        level.set(levelRow::startValues, startColumn::livesByFive, livesByFive);
        // The last two arguments are the number of enemies and their speed. Tests that need lives
        // lost soon pass a speed of 20 in place of 2.
        level.wave(1, 1, 1, 5, enemySpeed);
        return level.bytes();
    }

    TempFolder folder;
};

// The playfield cells of the enemies in play in a state line.
std::vector<std::pair<int, int>> enemyCells(const std::string& state)
{
    // The search stops at the first bracket that closes after the list begins, so it relies on the
    // enemy objects holding no list of their own. Without an enemies list the result is empty.
    std::vector<std::pair<int, int>> cells;
    const size_t start = state.find("\"enemies\":[");
    const size_t end = state.find(']', start);
    for (size_t at = state.find("\"x\":", start); at < end; at = state.find("\"x\":", at + 1)) {
        const int x = std::atoi(state.c_str() + at + 4);
        const int y = std::atoi(state.c_str() + state.find("\"y\":", at) + 4);
        // A cell is 66 pixels wide and high, so x 400 lies in column 6 (396 to 461). The division
        // rounds toward zero, which puts an enemy up to 65 pixels left of the field in column 0 as
        // well.
        cells.emplace_back(x / 66, y / 66);
    }
    return cells;
}

// The unit fields of slot `slot` in a state line; -9999 when there is no such unit.
int unitField(const std::string& state, int slot, const std::string& key)
{
    // The comma after the slot number keeps slot 1 from matching slot 10. The search starts at the
    // units list, so earlier parts of the line cannot match.
    const size_t at = state.find("{\"slot\":" + std::to_string(slot) + ",\"type\"", state.find("\"units\":["));
    // Enemies carry slot numbers too and their list follows the units, so a match beyond its start
    // is not a unit.
    if (at == std::string::npos || at > state.find("\"enemies\":[")) return -9999;
    // The text is cut down to this one object before the key is looked up; otherwise a key missing
    // here would be found in a later unit.
    return field(state.substr(at, state.find('}', at) - at), key);
}

// Both folders are new for each call, so runs cannot affect each other through settings or saved
// levels. Tests that need a prepared player or a shared folder use runOn.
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
    // The starting gold is read and not taken as 105, because the difficulty can add to the
    // level's own gold. Prices are then checked as differences.
    const int gold = field(states[0], "gold");
    EXPECT_EQ(unitField(states[1], 0, "type"), 1);
    // Unit positions are in pixels within the playfield: column 3 gives 198 and row 2 gives 132.
    EXPECT_EQ(unitField(states[1], 0, "x"), 3 * 66);
    EXPECT_EQ(unitField(states[1], 0, "y"), 2 * 66);
    EXPECT_EQ(field(states[1], "gold"), gold - 10);
    EXPECT_EQ(field(states[1], "carryType"), 0);
    // -6 ground on the way: the path beside it keeps the way open.
    EXPECT_EQ(unitField(states[2], 1, "type"), 2);
    // Both prices are gone by now: 10 for type 1 and 15 for type 2.
    EXPECT_EQ(field(states[2], "gold"), gold - 25);
}

TEST(EndToEndLevelInput, APathCellIsRefusedWithTheTypeKeptInHandAndARightClickRefundsIt)
{
    // Row 5 is the path beside the way, where nothing can be built. The price is taken when the
    // type is picked, so a refused cell leaves 18 gold spent until the right click gives it back.
    const RunResult run = runOnSmallLevel("level 0\nstate\nplace 3 3 5\nstate\nrightclick\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const int gold = field(states[0], "gold");
    EXPECT_EQ(stateListCount(states[1], "units"), 0);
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
    // Two units of type 3 at 18 each cost 36.
    const int left = field(states[0], "gold") - 36;
    ASSERT_EQ(stateListCount(states[1], "units"), 2);
    ASSERT_EQ(field(states[1], "gold"), left);
    // Guards the premise: with 10 gold or more left, type 1 could be bought, and the last three
    // checks would not be about missing gold.
    ASSERT_TRUE(left >= 0 && left < 10) << left;
    EXPECT_EQ(field(states[2], "carryType"), 0);
    EXPECT_EQ(stateListCount(states[2], "units"), 2);
    EXPECT_EQ(field(states[2], "gold"), left);
}

TEST(EndToEndLevelInput, ChoosingAnotherTypeRefundsTheFirst)
{
    // Takes the button's edges and clicks its centre; 228 to 291 and 691 to 753 give 259 and 722.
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
    // Just 18 is missing, not 28: the 10 paid for type 1 came back when type 3 was picked.
    EXPECT_EQ(field(states[2], "gold"), gold - 18);
}

TEST(EndToEndLevelInput, ACellUnderAnEnemyIsRefused)
{
    // First watch when an enemy walks on the -6 cell (6, 4), then click there at that time.
    std::string watch = "level 0\n";
    // The samples cover 150 times 192 ms, which is 28.8 s of play.
    for (int i = 0; i < 150; ++i) watch += "wait 192\nstate\n"; // 12 frames each
    const RunResult watched = runOnSmallLevel(watch + "quit\n");
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    const auto states = stateLines(watched.out);
    // Keeps the index of the first sample with an enemy on the cell; the loop condition ends the
    // search there. -1 means that none was found.
    int arrival = -1;
    for (size_t i = 0; i < states.size() && arrival < 0; ++i)
        for (const auto& cell : enemyCells(states[i]))
            if (cell == std::make_pair(6, 4)) arrival = static_cast<int>(i);
    ASSERT_GE(arrival, 0) << "no enemy walked over (6, 4)";

    // Sample 0 is printed after one wait, so sample i stands for i + 1 waits: an arrival of 40
    // means 41 * 192 = 7872 ms. The same seed brings the enemy to the same cell in the second run.
    const std::string wait = "wait " + std::to_string(192 * (arrival + 1)) + "\n";
    const RunResult run = runOnSmallLevel("level 0\n" + wait + "place 1 6 4\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto placed = stateLines(run.out);
    ASSERT_EQ(placed.size(), 1u) << run.out << run.err;
    // The refusal proves something just when an enemy is really on the cell after the click, so
    // its presence is checked in the same state as the missing unit.
    bool enemyThere = false;
    for (const auto& cell : enemyCells(placed[0])) enemyThere = enemyThere || cell == std::make_pair(6, 4);
    EXPECT_TRUE(enemyThere) << placed[0];
    EXPECT_EQ(stateListCount(placed[0], "units"), 0);
    // The type was picked and stays in hand, as after a click on any other refused cell.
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
    EXPECT_EQ(stateListCount(sold, "units"), 0);
    // The unit cost 10 and its upgrade 15; the sale gives back 12 of those 25.
    EXPECT_EQ(field(sold, "gold"), gold - 15 + 12);
    EXPECT_EQ(unitField(again, 0, "x"), 3 * 66) << "the sold unit's cell takes a new one";
}


// ---- The level controls, the abilities and the preparation, by clicks ----

// A click at the centre of an inclusive screen rectangle.
std::string clickOn(int left, int right, int top, int bottom)
{
    // Odd sums round down, which stays inside the rectangle: 25 to 78 gives 51, and 695 to 748
    // gives 721.
    return "click " + std::to_string((left + right) / 2) + " " + std::to_string((top + bottom) / 2) + "\n";
}

const std::string kMenuButton = clickOn(25, 78, 695, 748);
// The four rows of the pause menu share their border lines, such as y 264 between continue and
// options. Clicking the centres keeps off those lines.
const std::string kContinueButton = clickOn(331, 692, 194, 264);
const std::string kOptionsButton = clickOn(331, 692, 264, 334);
const std::string kRestartButton = clickOn(331, 692, 334, 404);
const std::string kSaveAndQuitButton = clickOn(331, 692, 404, 474);
const std::string kSpeedButton = clickOn(943, 990, 698, 748);
const std::string kPauseButton = clickOn(96, 157, 692, 753);
const std::string kBuildButton1 = clickOn(228, 291, 691, 753);
// Indexed 0 for freeze, 1 for smite and 2 for damage over time; the buttons stand 64 pixels apart,
// one below the other.
const std::array<std::string, 3> kAbilityButton = {clickOn(5, 55, 67, 117), clickOn(5, 55, 131, 181),
                                                   clickOn(5, 55, 195, 245)};
const std::string kLevelMapButton = clickOn(85, 156, 620, 695);
const std::string kCasualButton = clickOn(202, 297, 516, 592);
const std::string kNormalButton = clickOn(426, 503, 516, 592);
const std::string kStartButton = clickOn(500, 575, 630, 700);

// The level button of row r and column k (both from 1) on the level map.
std::string levelMapButton(int row, int column)
{
    // The levels run along the rows, five to a row, so the button stands for level (row - 1) * 5 +
    // column - 1: row 4, column 2 is level 16. Row must be 1 to 4 and column 1 to 5, as nothing
    // checks them.
    constexpr std::array<std::array<int, 2>, 5> columns = {
        {{112, 192}, {222, 301}, {332, 411}, {442, 521}, {552, 631}}};
    constexpr std::array<std::array<int, 2>, 4> rows = {{{215, 300}, {315, 400}, {415, 500}, {515, 600}}};
    const auto& x = columns[column - 1];
    const auto& y = rows[row - 1];
    return clickOn(x[0], x[1], y[0], y[1]);
}

// A field of the enemy in slot `slot` in a state line; -9999 when the slot is free.
int enemyField(const std::string& state, int slot, const std::string& key)
{
    // Units have slots as well and come earlier in the line, so the search begins at the enemies
    // list. A slot that has no enemy is simply not listed.
    const size_t list = state.find("\"enemies\":[");
    const size_t at = state.find("{\"slot\":" + std::to_string(slot) + ",", list);
    if (list == std::string::npos || at == std::string::npos) return -9999;
    return field(state.substr(at, state.find('}', at) - at), key);
}

// The first wave's first enemy walks from about 5.5 s after START.
constexpr const char* kWaitForTheFirstEnemy = "wait 7000\n";

// The folders belong to the caller, so a test can run twice on the same settings or look at the
// files the run left behind.
RunResult runOn(const SmallLevelFolder& game, const PlayerFolder& player, const std::string& script)
{
    return runScript(script, player.path(), game.path());
}

TEST(EndToEndLevelControls, ThePauseButtonHaltsTheEnemiesAndResumesThem)
{
    // The first two states are 2 s apart with the level halted; the third follows the second click
    // on the same button and one more second.
    const RunResult run = runOnSmallLevel(std::string("level 0\n") + kWaitForTheFirstEnemy + kPauseButton +
                                          "state\nwait 2000\nstate\n" + kPauseButton + "wait 1000\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const std::string &paused = states[0], &later = states[1], &resumed = states[2];
    // Without an enemy in play the equal cells below would hold for two empty lists and prove
    // nothing.
    ASSERT_GT(stateListCount(paused, "enemies"), 0) << paused;
    EXPECT_EQ(field(paused, "phase"), 1);
    EXPECT_EQ(enemyCells(later), enemyCells(paused));
    // Cells are 66 pixels wide and would hide a short walk, so the exact position is compared too.
    EXPECT_EQ(enemyField(later, 0, "x"), enemyField(paused, 0, "x"));
    EXPECT_EQ(field(resumed, "phase"), 0);
    EXPECT_GT(enemyField(resumed, 0, "x"), enemyField(later, 0, "x"));
}

TEST(EndToEndLevelControls, TheSpeedButtonMovesTheEnemiesThreeTimesAsFarAndBack)
{
    // The same enemy is measured over two equal waits of 3 s, one at each speed. The state right
    // after the speed click gives the second stretch its own starting point.
    const RunResult run =
        runOnSmallLevel(std::string("level 0\n") + kWaitForTheFirstEnemy + "state\nwait 3000\nstate\n" + kSpeedButton +
                        "state\nwait 3000\nstate\n" + kSpeedButton + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 5u) << run.out << run.err;
    EXPECT_EQ(field(states[0], "gameSpeed"), 1);
    EXPECT_EQ(field(states[2], "gameSpeed"), 3);
    EXPECT_EQ(field(states[4], "gameSpeed"), 1);
    const int normal = enemyField(states[1], 0, "x") - enemyField(states[0], 0, "x");
    const int fast = enemyField(states[3], 0, "x") - enemyField(states[2], 0, "x");
    // With both distances 0 the two bounds below would hold, so the enemy must have moved.
    ASSERT_GT(normal, 0) << states[0] << "\n" << states[1];
    // Whole-number form of a factor between 2.7 and 3.3: for a normal distance of 100, the fast
    // one must lie between 270 and 330. The margin absorbs the rounding of positions and frames.
    EXPECT_GE(fast * 10, normal * 27) << normal << " then " << fast;
    EXPECT_LE(fast * 10, normal * 33) << normal << " then " << fast;
}

TEST(EndToEndLevelControls, ThePauseMenuHaltsTheLevelDropsTheCarriedTypeAndContinues)
{
    // The first state comes before the build button is clicked, so its gold is the amount before
    // type 1 is paid for. The menu button is then clicked with the type still in hand.
    const RunResult run = runOnSmallLevel(std::string("level 0\n") + kWaitForTheFirstEnemy + "state\n" + kBuildButton1 +
                                          kMenuButton + "state\nwait 1000\nstate\n" + kContinueButton +
                                          "state\nwait 1000\nstate\n"
                                          // Opened while halted by the pause button: continue keeps it halted.
                                          + kPauseButton + kMenuButton + kContinueButton + "state\n" +
                                          // Options close the menu and keep the level halted.
                                          kMenuButton + kOptionsButton + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 7u) << run.out << run.err;
    const std::string &before = states[0], &opened = states[1], &held = states[2], &continued = states[3],
                      &running = states[4], &pausedFirst = states[5], &options = states[6];
    EXPECT_EQ(field(opened, "pauseMenuOpen"), 1);
    EXPECT_EQ(field(opened, "phase"), 1);
    EXPECT_EQ(field(opened, "carryType"), 0);
    // This differs from a right click, which returns the price.
    EXPECT_EQ(field(opened, "gold"), field(before, "gold") - 10) << "the carried type's price is lost";
    EXPECT_EQ(enemyField(held, 0, "x"), enemyField(opened, 0, "x"));
    EXPECT_EQ(field(continued, "pauseMenuOpen"), 0);
    EXPECT_EQ(field(continued, "phase"), 0);
    EXPECT_GT(enemyField(running, 0, "x"), enemyField(continued, 0, "x"));
    EXPECT_EQ(field(pausedFirst, "pauseMenuOpen"), 0);
    // Continue returns to the state in which the menu was opened: the level had been halted by the
    // pause button, so it stays halted.
    EXPECT_EQ(field(pausedFirst, "phase"), 1);
    EXPECT_EQ(field(options, "pauseMenuOpen"), 0);
    EXPECT_EQ(field(options, "optionsOpen"), 1);
    EXPECT_EQ(field(options, "phase"), 1);
}

TEST(EndToEndLevelControls, RestartStartsTheLevelAfreshWithoutItsBriefing)
{
    // Fast enemies and no defence: lives are lost before the restart.
    PlayerFolder player;
    // Speed 20 is ten times the default, so enemies reach the exit within the 20 s of play, which
    // also run at triple speed.
    SmallLevelFolder game(105, 3, 20);
    const RunResult run = runOn(game, player,
                                "level 0\nstate\nplace 1 3 2\n" + kSpeedButton + "wait 20000\nstate\n" + kMenuButton +
                                    kRestartButton + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const std::string &start = states[0], &played = states[1], &restarted = states[2];
    // These three checks make sure that lives, gold and speed had really changed; otherwise the
    // equalities after the restart would hold for a button that did nothing.
    ASSERT_LT(field(played, "lives"), field(start, "lives")) << played;
    ASSERT_NE(field(played, "gold"), field(start, "gold"));
    ASSERT_EQ(field(played, "gameSpeed"), 3);
    EXPECT_EQ(field(restarted, "inGame"), 1);
    EXPECT_EQ(field(restarted, "level"), 0);
    EXPECT_EQ(field(restarted, "pauseMenuOpen"), 0);
    EXPECT_EQ(field(restarted, "briefingOpen"), 0);
    EXPECT_EQ(field(restarted, "phase"), 0);
    EXPECT_EQ(field(restarted, "gold"), field(start, "gold"));
    // Lives, gold and round are compared with the first state, so the test does not depend on what
    // the difficulty adds.
    EXPECT_EQ(field(restarted, "lives"), field(start, "lives"));
    EXPECT_EQ(field(restarted, "round"), field(start, "round"));
    EXPECT_EQ(field(restarted, "points"), 0);
    EXPECT_EQ(field(restarted, "gameSpeed"), 1);
    EXPECT_EQ(stateListCount(restarted, "units"), 0);
}

TEST(EndToEndLevelControls, SaveAndQuitWritesTheSnapshotAndMarksItInTheSettings)
{
    PlayerFolder player;
    SmallLevelFolder game(105);
    // The file lies in the player's own settings folder. It must be absent beforehand, or its
    // existence afterwards would not show that this run wrote it.
    const std::string snapshot = player.userFolder() + "/tab_gsfrw_v2.dat";
    ASSERT_FALSE(std::filesystem::exists(snapshot));
    // OLD is asked before and after saving, so the output shows the mark changing from 0 to 1.
    // SLVPR1 then names the saved level.
    const RunResult run = runOn(game, player,
                                std::string("level 0\nplace 1 3 2\n") + kWaitForTheFirstEnemy + "settings OLD\n" +
                                    kMenuButton + kSaveAndQuitButton + "state\nsettings OLD\nsettings SLVPR1\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out << run.err;
    EXPECT_EQ(field(states[0], "inGame"), 0);
    EXPECT_EQ(field(states[0], "menuScreen"), 0);
    EXPECT_EQ(field(states[0], "pauseMenuOpen"), 0);
    // The first OLD answer is printed directly before the one state line, so a 0 followed by a
    // line that opens with a brace is that answer.
    EXPECT_NE(run.out.find("0\n{"), std::string::npos) << "no saved level before: " << run.out;
    EXPECT_NE(run.out.find("}\n1\n0\n"), std::string::npos) << "OLD 1, SLVPR1 level 0: " << run.out;
    ASSERT_TRUE(std::filesystem::exists(snapshot));
    // The size is checked exactly, so a change to what the snapshot holds, or to how it is laid
    // out, fails here.
    EXPECT_EQ(std::filesystem::file_size(snapshot), 14281u);
}

TEST(EndToEndLevelControls, SaveAndQuitInTheTutorialWritesNoSnapshot)
{
    PlayerFolder player;
    // Level -1 is the tutorial. No game folder is passed, so this run does not use the small
    // level.
    const RunResult run =
        runScript("level -1\nwait 500\n" + kMenuButton + "state\n" + kSaveAndQuitButton + "state\nsettings OLD\nquit\n",
                  player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out << run.err;
    ASSERT_EQ(field(states[0], "level"), -1);
    // The same click saves in an ordinary level, so the menu must be proved open first; otherwise
    // a missed click would look like a tutorial that does not save.
    ASSERT_EQ(field(states[0], "pauseMenuOpen"), 1) << states[0];
    EXPECT_EQ(field(states[1], "inGame"), 0);
    // The last brace at a line's end closes the second state, so what follows it is the answer for
    // OLD alone.
    EXPECT_EQ(run.out.substr(run.out.rfind("}\n")), "}\n0\n") << "no saved level: " << run.out;
    EXPECT_FALSE(std::filesystem::exists(player.userFolder() + "/tab_gsfrw_v2.dat"));
}

TEST(EndToEndLevelControls, TheLastLifeLostShowsTheGameOverBoxWhoseButtonLeavesForTheMainMenu)
{
    // Five lives, fast enemies, no defence. The click lands on the box button's bottom row, which the main
    // menu's HELP button shares: the click must not go on to open it.
    PlayerFolder player;
    SmallLevelFolder game(105, 1, 20);
    // The first state is taken when the lives are gone, the second after clicks on pause and speed
    // under the box, and the third after the click on the box's own button.
    const RunResult run = runOn(game, player,
                                "level 0\nwait 40000\nstate\n" + kPauseButton + kSpeedButton +
                                    "wait 1000\nstate\nclick 728 470\nwait 500\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const std::string &over = states[0], &clicked = states[1], &left = states[2];
    // The box is expected because the lives ran out, so that cause is asserted before its effects
    // are checked.
    ASSERT_EQ(field(over, "lives"), 0) << over;
    EXPECT_EQ(field(over, "gameOverBox"), 1);
    EXPECT_EQ(field(over, "phase"), 1);
    // The pause and speed buttons do not act under the box.
    EXPECT_EQ(field(clicked, "phase"), 1);
    EXPECT_EQ(field(clicked, "gameSpeed"), 1);
    EXPECT_EQ(field(clicked, "inGame"), 1);
    EXPECT_EQ(field(left, "inGame"), 0);
    // Screen 0 is the main menu itself; had the click gone on to HELP, another screen would be
    // open.
    EXPECT_EQ(field(left, "menuScreen"), 0);
}

// A player who bought the three abilities, on a level with gold for all of them.
class AbilityPlayer : public PlayerFolder {
public:
    // The purchases are put into the settings before any run starts, so the shop does not have to
    // be played. shop1_10 and shop1_11 are the levels of shop items 10 and 11.
    AbilityPlayer()
    {
        set("shop1_10", 1);
        set("shop1_11", 1);
        set("shop1_15", 901);
    }
};

TEST(EndToEndAbilities, EachAbilityActsOnceAndThenWaitsForItsCooldown)
{
    AbilityPlayer player;
    // The abilities cost 222, 88 and 66 gold, 376 together, and the type held meanwhile takes
    // another 10. With 400 gold no refusal below can come from a lack of money.
    SmallLevelFolder game(400);
    // Smite: the ability, then a click on the first enemy's smite box (+60..+180 from its position).
    std::string script = std::string("level 0\n") + kWaitForTheFirstEnemy + "state\n" + kAbilityButton[1] + "state\n";
    // A first run finds out where the enemy stands once the smite is ready. The real run repeats
    // the same commands up to that point, and with the same seed the enemy is in the same place.
    const RunResult probe = runOn(game, player, script + "quit\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    const auto probed = stateLines(probe.out);
    ASSERT_EQ(probed.size(), 2u) << probe.out << probe.err;
    const int x = enemyField(probed[1], 0, "x"), y = enemyField(probed[1], 0, "y");
    ASSERT_GE(x, 0) << probed[1];
    const auto clickAt = [](int atX, int atY) {
        return "click " + std::to_string(atX) + " " + std::to_string(atY) + "\nstate\n";
    };
    // The first click, 40 pixels in, falls short of the box and leaves the smite ready. The second
    // aims at the middle, 120, which leaves 60 pixels on each side for the steps the enemy takes
    // between the two clicks.
    script += clickAt(x + 40, y + 40) + clickAt(x + 120, y + 120);
    // The smite's cooldown; then, on the next enemy, damage over time with a type in hand, which is given back.
    script += kAbilityButton[1] + "state\nwait 6000\n" + kBuildButton1 + kAbilityButton[2] +
              "state\nwait 2000\nstate\n" + kAbilityButton[2] + "state\n";
    // Freeze, and its cooldown.
    script += kAbilityButton[0] + "state\nwait 2000\nstate\n" + kAbilityButton[0] + "state\nwait 3000\nstate\nquit\n";
    const RunResult run = runOn(game, player, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    // The names below depend on the order of the state commands: two from the shared beginning,
    // two from the clicks at the enemy, four up to the second damage-over-time click and four for
    // the freeze.
    ASSERT_EQ(states.size(), 12u) << run.out << run.err;
    const std::string &start = states[0], &smiteOn = states[1], &missed = states[2], &smitten = states[3],
                      &smiteAgain = states[4], &dotOn = states[5], &dotLater = states[6], &dotAgain = states[7],
                      &frozen = states[8], &frozenLater = states[9], &freezeAgain = states[10], &thawed = states[11];
    const int gold = field(start, "gold");
    // The smite is paid for when its button is clicked, before a target is chosen, and a missed
    // click costs nothing more.
    EXPECT_EQ(field(smiteOn, "gold"), gold - 222);
    // State 1 is an enemy that walks; any other value means that it no longer does.
    EXPECT_EQ(enemyField(missed, 0, "state"), 1) << "a click short of the smite box misses: " << missed;
    EXPECT_NE(enemyField(smitten, 0, "state"), 1) << "the smite kills the clicked enemy: " << smitten;
    const int afterSmite = field(smitten, "gold");
    // A lower bound is enough, because a killed enemy may add a reward.
    EXPECT_GE(afterSmite, gold - 222);
    EXPECT_EQ(field(smiteAgain, "gold"), afterSmite) << "the smite waits for its cooldown";

    // Damage over time: the type in hand (10 gold) comes back, the enemies lose hit points.
    EXPECT_EQ(field(dotOn, "carryType"), 0);
    // The 10 for the held type are returned in the same click, so just the ability's 88 remain as
    // the difference.
    EXPECT_EQ(field(dotOn, "gold"), afterSmite - 88);
    const int walker = 0; // the next enemy takes the smitten one's slot
    // Hit points can be compared just while the same enemy is alive in the slot at the first
    // reading.
    ASSERT_EQ(enemyField(dotOn, walker, "state"), 1) << dotOn;
    EXPECT_LT(enemyField(dotLater, walker, "hp"), enemyField(dotOn, walker, "hp"));
    EXPECT_EQ(field(dotAgain, "gold"), field(dotLater, "gold")) << "damage over time waits for its cooldown";

    // Freeze: the walking enemies stand still for 3.6 s, then walk on.
    EXPECT_EQ(field(frozen, "gold"), field(dotAgain, "gold") - 66);
    ASSERT_EQ(enemyField(frozenLater, walker, "state"), 1) << frozenLater;
    // This reading is 2 s after the freeze, within its 3.6 s. The last state comes another 3 s
    // later, past its end, where the enemy must have moved on.
    EXPECT_EQ(enemyField(frozenLater, walker, "x"), enemyField(frozen, walker, "x"));
    EXPECT_EQ(field(freezeAgain, "gold"), field(frozenLater, "gold")) << "the freeze waits for its cooldown";
    EXPECT_GT(enemyField(thawed, walker, "x"), enemyField(freezeAgain, walker, "x"));
}

TEST(EndToEndAbilities, AnAbilityNotBoughtDoesNothing)
{
    // The level has 400 gold, enough for all three abilities together, so the unchanged amount
    // shows that they are refused for not having been bought.
    const RunResult run =
        runOnSmallLevel(std::string("level 0\n") + kWaitForTheFirstEnemy + "state\n" + kAbilityButton[0] +
                            kAbilityButton[1] + kAbilityButton[2] + "state\nwait 1000\nstate\nquit\n",
                        400);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    EXPECT_EQ(field(states[1], "gold"), field(states[0], "gold"));
    EXPECT_GT(enemyField(states[2], 0, "x"), enemyField(states[1], 0, "x")) << "no freeze";
}

// ---- The shop, by clicks ----

const std::string kShopButton = clickOn(825, 985, 375, 619);
// Buying takes two clicks: an item is chosen in the grid, then this button buys a level of the
// chosen one. The choice stays, so another click here tries for the next level.
const std::string kBuyButton = clickOn(656, 852, 492, 557);

// A click on item i of the shop's grid of three columns and four rows.
std::string shopItem(int item)
{
    // The items run along the rows: item 10 is column 10 % 3 = 1 and row 10 / 3 = 3, which gives a
    // click at 281 655. The item must be 0 to 11, as nothing checks it.
    constexpr std::array<std::array<int, 2>, 3> columns = {{{77, 186}, {227, 336}, {377, 486}}};
    constexpr std::array<std::array<int, 2>, 4> rows = {{{35, 145}, {220, 330}, {410, 520}, {600, 710}}};
    const auto& x = columns[static_cast<size_t>(item % 3)];
    const auto& y = rows[static_cast<size_t>(item / 3)];
    return clickOn(x[0], x[1], y[0], y[1]);
}

std::string shopBuy(int item)
{
    return shopItem(item) + kBuyButton;
}

// The numbers of a top-level list of a state line.
std::vector<int> listOf(const std::string& state, const std::string& key)
{
    // A missing key gives an empty vector, as does an empty list, where the position after the
    // opening bracket is already the closing one.
    std::vector<int> values;
    const size_t start = state.find("\"" + key + "\":[");
    if (start == std::string::npos) return values;
    const size_t end = state.find(']', start);
    for (size_t at = state.find('[', start) + 1; at < end; at = state.find(',', at) + 1) {
        values.push_back(std::atoi(state.c_str() + at));
        // Needed to stop at the last number: the next comma lies beyond the list or does not
        // exist. Without the break the step would jump out of the list or, from npos + 1, start
        // again at the beginning of the line.
        if (state.find(',', at) > end) break;
    }
    return values;
}

// What the run printed outside its state lines (the settings it read), in order.
std::vector<std::string> printedValues(const std::string& out)
{
    std::vector<std::string> values;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{", 0) != 0) values.push_back(line);
    return values;
}

TEST(EndToEndShop, ShopOpensTheShopWhereEachKindOfItemIsBoughtByClicksAndWrittenAtOnce)
{
    PlayerFolder player;
    player.set("StarKomplett1", 2663);
    // Items 0, 10, 11, 1, 4 and 2 are bought in this order. The extra clicks on the buy button
    // after item 10 and after item 2 are meant to be refused.
    const std::string script = "wait 500\nstate\n" + kShopButton + "state\n" + shopItem(0) + "state\n" + kBuyButton +
                               "state\nsettings StarKomplett1\nsettings shop1_0\nsettings shop1_13\n" + shopBuy(10) +
                               "state\n" + kBuyButton + "state\n" + shopBuy(11) + shopBuy(1) + shopBuy(4) + "state\n" +
                               shopBuy(2) + "state\nsettings shop1_2\nsettings shop1_9\nsettings shop1_13\n" +
                               kBuyButton + "state\nsettings StarKomplett1\nsettings shop1_2\nquit\n";
    const RunResult run = runScript(script, player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 9u) << run.out << run.err;
    const std::string &menu = states[0], &shop = states[1], &chosen = states[2], &bought = states[3],
                      &spell = states[4], &again = states[5], &more = states[6], &forge = states[7],
                      &tooDear = states[8];
    EXPECT_EQ(field(menu, "menuScreen"), 0);
    EXPECT_EQ(field(menu, "stars"), 2663);
    EXPECT_EQ(field(shop, "menuScreen"), 4);
    EXPECT_EQ(field(shop, "inGame"), 0);
    EXPECT_EQ(field(chosen, "stars"), 2663) << "choosing an item costs nothing";
    EXPECT_EQ(listOf(bought, "shopLevels"), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Item 0 costs 25: 2663 - 25 = 2638.
    EXPECT_EQ(field(bought, "stars"), 2638);
    EXPECT_EQ(field(spell, "stars"), 2638 - 999);
    EXPECT_EQ(listOf(spell, "shopLevels")[10], 1);
    EXPECT_EQ(field(again, "stars"), 2638 - 999) << "a complete item is not sold again";
    EXPECT_EQ(listOf(again, "shopLevels")[10], 1);
    // After the second 999, items 1 and 4 cost 90 and 75, which leaves 475 stars.
    EXPECT_EQ(field(more, "stars"), 2638 - 999 - 999 - 90 - 75);
    EXPECT_EQ(listOf(more, "shopLevels"), (std::vector<int>{1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1}));
    // The forge costs 375 of the 475.
    EXPECT_EQ(field(forge, "stars"), 100);
    EXPECT_EQ(listOf(forge, "shopLevels"), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}))
        << "the master forge lifts every unit type's gate";
    EXPECT_EQ(field(tooDear, "stars"), 100) << "its second level costs 750";
    EXPECT_EQ(listOf(tooDear, "shopLevels")[2], 1);
    // shop1_13 goes from 1 after the first purchase to 6 after the sixth, so the refused clicks
    // did not count. Items the forge lifts, such as shop1_9, are written too.
    EXPECT_EQ(printedValues(run.out), (std::vector<std::string>{"2638", "1", "1", "1", "1", "6", "100", "1"}));
}

// The same clicks in the shop by a player with `stars`, then level 0: a crossbow placed and
// upgraded twice in its panel, and the freeze ability clicked.
RunResult shopThenLevel(int stars)
{
    // The clicks do not depend on the stars: too few of them mean refused purchases and the same
    // script afterwards. That makes the five states of two calls comparable one by one.
    PlayerFolder player;
    player.set("StarKomplett1", stars);
    SmallLevelFolder game(300);
    // Item 0 is bought twice, then items 3 and 10 once each. After the first upgrade the panel has
    // closed, so it is opened again for the second.
    const std::string script = "wait 500\n" + kShopButton + shopBuy(0) + kBuyButton + shopBuy(3) + shopBuy(10) +
                               "state\nlevel 0\nstate\nplace 1 3 2\nstate\n"
                               "click 297 231\nclick 400 250\nclick 297 231\nclick 400 250\nstate\n" +
                               kAbilityButton[0] + "state\nquit\n";
    return runOn(game, player, script);
}

TEST(EndToEndShop, WhatWasBoughtActsInTheNextLevel)
{
    const RunResult none = shopThenLevel(0);
    // Exactly the sum of the four purchases: 25 and 50 for the two levels of item 0, 75 for item 3
    // and 999 for item 10. Zero stars left shows that each was paid in full.
    const RunResult bought = shopThenLevel(25 + 50 + 75 + 999);
    ASSERT_EQ(none.exitCode, 0) << none.err;
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    const auto without = stateLines(none.out);
    const auto with = stateLines(bought.out);
    ASSERT_EQ(without.size(), 5u) << none.out << none.err;
    ASSERT_EQ(with.size(), 5u) << bought.out << bought.err;
    EXPECT_EQ(listOf(without[0], "shopLevels"), std::vector<int>(12, 0)) << "nothing is sold without stars";
    EXPECT_EQ(listOf(with[0], "shopLevels"), (std::vector<int>{2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(field(with[0], "stars"), 0);

    // Start gold: 15 more for each level of the gold blessing.
    const int gold = field(without[1], "gold");
    // Two levels of 15 gold each make 30.
    EXPECT_EQ(field(with[1], "gold"), gold + 30);
    // The crossbow's gate: without it the second upgrade is refused.
    EXPECT_EQ(unitField(without[3], 0, "level"), 1);
    EXPECT_EQ(field(without[3], "gold"), gold - 10 - 15);
    EXPECT_EQ(unitField(with[3], 0, "level"), 2);
    // Placing costs 10, the first upgrade 15 and the second 30; the 30 from the blessing come on
    // top of the other run's starting gold.
    EXPECT_EQ(field(with[3], "gold"), gold + 30 - 10 - 15 - 30);
    // The freeze: bought, its button acts for its 66 gold.
    EXPECT_EQ(field(without[4], "gold"), field(without[3], "gold"));
    EXPECT_EQ(field(with[4], "gold"), field(with[3], "gold") - 66);
}

TEST(EndToEndPreparation, TheBriefingSwitchesTheDifficultyPicksALevelOnTheMapAndStarts)
{
    PlayerFolder player;
    player.set("Star1_1", 2); // level 0 has a result: level 1 can be chosen; level 4 cannot
    SmallLevelFolder game(105);
    // The clicks go through both difficulty buttons, open the map, try two places that must do
    // nothing, then choose level 1 and start it.
    const RunResult run =
        runOn(game, player,
              "level 0 briefing\nstate\n" + kNormalButton + "state\n" + kCasualButton + "state\n" + kLevelMapButton +
                  "state\n"
                  // With the map open the normal button is the locked level 18's button.
                  + kNormalButton + levelMapButton(1, 5) + "state\n" + levelMapButton(1, 2) + "state\n" + kStartButton +
                  "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 7u) << run.out << run.err;
    const std::string &briefing = states[0], &normal = states[1], &casual = states[2], &map = states[3],
                      &locked = states[4], &chosen = states[5], &started = states[6];
    EXPECT_EQ(field(briefing, "briefingOpen"), 1);
    EXPECT_EQ(field(briefing, "levelMapOpen"), 0);
    EXPECT_EQ(field(normal, "gold"), 105);
    // Casual play adds 40 gold to this level's own 105.
    EXPECT_EQ(field(casual, "gold"), 105 + 40);
    EXPECT_EQ(field(map, "levelMapOpen"), 1);
    EXPECT_EQ(field(locked, "levelMapOpen"), 1);
    EXPECT_EQ(field(locked, "level"), 0);
    // The gold still includes the casual 40, so the click at the normal button's place went to the
    // map and did not switch the difficulty.
    EXPECT_EQ(field(locked, "gold"), 105 + 40);
    EXPECT_EQ(field(chosen, "level"), 1);
    EXPECT_EQ(field(chosen, "levelMapOpen"), 0);
    EXPECT_EQ(field(chosen, "briefingOpen"), 1);
    // 105 + 50 + 40 = 195: the second level's own gold, with the casual mode chosen before the map
    // was opened still in force.
    EXPECT_EQ(field(chosen, "gold"), 105 + kSecondLevelExtraGold + 40);
    EXPECT_EQ(field(started, "briefingOpen"), 0);
    EXPECT_EQ(field(started, "phase"), 0);
    EXPECT_EQ(field(started, "level"), 1);
}

TEST(EndToEndPreparation, ALevelButtonActsWhenItsLevelOrTheOneBeforeHasAResult)
{
    // The result keys count one higher than the levels: Star1_1 belongs to level 0 and Star3_1 to
    // level 2. A case that expects level 5 is one where the button must do nothing.
    struct Case {
        const char* result; // the one level result of the profile
        int row, column;    // the button clicked
        int level;          // the level of the briefing afterwards
    };
    // The briefing opens on level 5; a button that cannot be chosen leaves it there with the map open.
    const Case cases[] = {
        {"", 1, 1, 5},        // no tutorial result: not even the first level
        {"Star0_1", 1, 1, 0}, // the tutorial's result opens the first level
        {"Star3_1", 1, 3, 2}, // a level's own result, none before it
        {"Star3_1", 1, 4, 3}, // the level before has one
        {"Star3_1", 1, 5, 5}, // two levels on: not choosable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " button " + std::to_string(c.column));
        PlayerFolder player;
        // An empty name means no result at all, so nothing is written for that case.
        if (*c.result) player.set(c.result, 1);
        SmallLevelFolder game(105);
        const RunResult run = runOn(
            game, player, "level 5 briefing\n" + kLevelMapButton + levelMapButton(c.row, c.column) + "state\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto states = stateLines(run.out);
        ASSERT_EQ(states.size(), 1u) << run.out << run.err;
        EXPECT_EQ(field(states[0], "level"), c.level);
        // Choosing a level closes the map; a refused click leaves it open. Level 5 can stand for a
        // refusal because none of the five buttons clicked leads to it.
        EXPECT_EQ(field(states[0], "levelMapOpen"), c.level == 5 ? 1 : 0);
        EXPECT_EQ(field(states[0], "briefingOpen"), 1);
    }
}

TEST(EndToEndPreparation, ALevelButtonOverTheCasualButtonDoesNotSwitchTheDifficulty)
{
    // Level 16's button (row 4, column 2) lies over the casual button; the chosen level starts in normal mode.
    PlayerFolder player;
    // Star17_1 is level 16's own result, which is enough to make its button choosable.
    player.set("Star17_1", 1);
    SmallLevelFolder game(105);
    // Normal is picked first, since the program starts casual and a wrong switch to casual would
    // not show otherwise. The point 260 554 lies within both buttons: casual spans x 202 to 297,
    // level 16's spans 222 to 301.
    const RunResult run = runOn(game, player,
                                "level 0 briefing\n" + kNormalButton + kLevelMapButton + "click 260 554\nstate\n" +
                                    kNormalButton + "state\n" + kCasualButton + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    ASSERT_EQ(field(states[0], "level"), 16) << states[0];
    EXPECT_EQ(field(states[0], "levelMapOpen"), 0);
    // Clicking normal again changes nothing, which shows that the mode was normal already. The
    // casual click after it proves that the difference would be visible in the gold.
    EXPECT_EQ(field(states[1], "gold"), field(states[0], "gold")) << "still normal";
    EXPECT_EQ(field(states[2], "gold"), field(states[0], "gold") + 60) << "casual from level 5 on";
}

// Casual play shortens the first two levels to 15 and 20 rounds. The program starts in casual
// mode, so their briefings open casual: normal picked there gives the level's own rounds, and a
// level saved after it resumes with the same rounds, not finished before its last waves.
TEST(EndToEndPreparation, OnTheFirstTwoLevelsTheDifficultyButtonsGiveTheirRoundsAndAResumeKeepsThem)
{
    struct Case {
        int level, casualRounds;
    };
    // Each level gets its own player, because the save of the first case would otherwise be there
    // when the second begins.
    for (const Case c : {Case{0, 15}, Case{1, 20}}) {
        SCOPED_TRACE(c.level);
        PlayerFolder player;
        // Normal is chosen last before the start, so the saved level has the longer round count.
        // If the resume fell back to the casual count, the comparison below would show it.
        const std::string play = "wait 300\nlevel " + std::to_string(c.level) + " briefing\nstate\n" + kNormalButton +
                                 "state\n" + kCasualButton + "state\n" + kNormalButton + kStartButton + "wait 3000\n" +
                                 kMenuButton + kSaveAndQuitButton + "wait 300\nquit\n";
        const RunResult first = runScript(play, player.path());
        ASSERT_EQ(first.exitCode, 0) << first.err;
        // A second start of the program on the same player folder, so all it knows of the level
        // comes from the files the first run wrote. Its two clicks lead from the main menu into
        // the saved level.
        const RunResult resume =
            runScript("wait 300\nclick 785 315\nwait 200\nclick 431 388\nwait 200\nstate\nquit\n", player.path());
        ASSERT_EQ(resume.exitCode, 0) << resume.err;
        // The outputs are joined so that the first three states come from the play and the fourth
        // from the resumed level.
        const auto states = stateLines(first.out + resume.out);
        ASSERT_EQ(states.size(), 4u) << first.out << first.err << resume.out << resume.err;
        const std::string &opened = states[0], &normal = states[1], &casual = states[2], &resumed = states[3];
        EXPECT_EQ(field(opened, "roundCount"), c.casualRounds);
        // The level's own number of rounds is not fixed here, just that it is greater than the
        // casual one.
        EXPECT_GT(field(normal, "roundCount"), c.casualRounds);
        EXPECT_EQ(field(normal, "briefingOpen"), 1);
        EXPECT_EQ(field(normal, "level"), c.level);
        EXPECT_EQ(field(casual, "roundCount"), c.casualRounds);
        EXPECT_EQ(field(resumed, "inGame"), 1);
        EXPECT_EQ(field(resumed, "level"), c.level);
        EXPECT_EQ(field(resumed, "roundCount"), field(normal, "roundCount"));
        EXPECT_EQ(field(resumed, "levelEndState"), 0);
    }
}

TEST(EndToEndPreparation, TheMenuButtonInTheBriefingLeavesTheLevel)
{
    // The same button opens the pause menu in a running level; during the briefing it goes
    // straight to the main menu, so no pause menu may be left open.
    const RunResult run = runOnSmallLevel("level 0 briefing\n" + kMenuButton + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out << run.err;
    EXPECT_EQ(field(states[0], "inGame"), 0);
    EXPECT_EQ(field(states[0], "menuScreen"), 0);
    EXPECT_EQ(field(states[0], "pauseMenuOpen"), 0);
}

// ---- The level end, by clicks ----

const std::string kReplayButton = clickOn(366, 436, 500, 575);
const std::string kNextLevelButton = clickOn(600, 670, 500, 575);
// A move without a click, so that the test can press, hold and release the button itself.
const std::string kLevelEndMenuPoint = "move 518 537\n";
// The speed button starts at y 698 and the two overlap in the lowest rows; the centre, y 690,
// belongs to the story's button alone.
const std::string kStoryPageButton = clickOn(950, 1003, 680, 700); // above the speed button beneath it
const std::string kOnTheStory = "click 512 300\n";                 // away from every button

// A defence of the content pack's first campaign level, built by clicks as the gold comes in, that
// loses no life; fast, the level ends in its 16th round, some eight minutes of play.
std::string defendTheFirstLevel()
{
    // Eight units stand before the speed is raised. Later ones have to wait, since a type that the
    // gold does not cover cannot be picked and its place command would build nothing.
    std::string script = "level 0\n";
    for (const char* unit : {"1 11 4", "1 2 2", "1 5 4", "1 11 2", "1 5 6", "3 2 3", "3 3 2", "3 11 3"})
        script += std::string("place ") + unit + "\n";
    script += kSpeedButton;
    // One group every 30 s, each affordable by then. The order matters, because a group moved
    // forward may be left out for lack of gold and the level may then lose lives.
    const std::vector<std::vector<const char*>> later = {{"3 9 2", "3 11 6"},          {"3 7 2", "3 9 4"},
                                                         {"3 5 2", "3 6 6", "3 12 6"}, {"3 8 6", "3 6 2", "3 8 2"},
                                                         {"3 10 6", "3 9 6", "3 7 6"}, {"2 3 3", "2 6 4", "2 3 5"}};
    for (const auto& round : later) {
        script += "wait 30000\n";
        for (const char* unit : round) script += std::string("place ") + unit + "\n";
    }
    // Six waits of 30 s and this one of 330 s make 510 s. The wait runs past the level's end, so
    // the script continues with the end panel on the screen.
    return script + "wait 330000\n";
}

// The lines the script printed that are not states: its `settings` answers, in order.
std::vector<int> settingsAnswers(const std::string& out)
{
    // Text that is not a number reads as 0, so this suits numeric settings; printedValues keeps
    // the text as it is.
    std::vector<int> values;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '{') values.push_back(std::atoi(line.c_str()));
    return values;
}

TEST(EndToEndLevelEnd, WinningTheFirstLevelShowsThePanelWritesTheProgressAndGoesOnToTheNextLevel)
{
    PlayerFolder player;
    player.set("shop1_14", 4); // one more level won with every life earns a trophy grade
    TempFolder shots;
    const std::string shot = shots / "end.png";
    // The state and the picture are taken with the panel open, and the settings are read before
    // the next-level button is clicked, so they show what winning itself wrote.
    const RunResult run = runScript(defendTheFirstLevel() + "state\nscreenshot " + shot +
                                        "\nsettings LVPR1\nsettings Star1_1\nsettings StarKomplett1\n"
                                        "settings HiSc1\nsettings shop1_14\nsettings NTRP1_5\n" +
                                        kNextLevelButton + "state\nquit\n",
                                    player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out << run.err;
    const std::string &won = states[0], &next = states[1];
    ASSERT_EQ(field(won, "phase"), 2) << won;
    EXPECT_EQ(field(won, "levelEndState"), 2);
    // The level ends when the round counter passes the count, so the final round is one higher.
    EXPECT_GT(field(won, "round"), field(won, "roundCount"));
    // 15 is the full number of lives, which earns the three stars checked next.
    EXPECT_EQ(field(won, "lives"), 15);
    EXPECT_EQ(field(won, "levelStars"), 3);
    EXPECT_EQ(field(won, "storyMode"), 0);
    EXPECT_EQ(field(won, "rocketsInFlight"), 0) << "no chapter ends here";
    const std::vector<int> keys = settingsAnswers(run.out);
    // The answers are used by position from here on, in the order in which the script asks for
    // them.
    ASSERT_EQ(keys.size(), 6u) << run.out;
    EXPECT_EQ(keys[0], 1) << "LVPR1: the level after the one won, though level 5 had been reached";
    EXPECT_EQ(keys[1], 3) << "Star1_1";
    // The total rises by the level's three stars and by those collected during play.
    EXPECT_EQ(keys[2], 3 + field(won, "starsCollected")) << "StarKomplett1";
    EXPECT_GT(keys[3], 300 + field(won, "points") / 10) << "HiSc1";
    EXPECT_EQ(keys[4], 5) << "shop1_14";
    EXPECT_EQ(keys[5], 1) << "NTRP1_5";

    // The panel of the content pack, where its buttons and captions leave it bare.
    const std::string bytes = readFile(shot);
    // The picture is compared inside the test program, which has to decode the PNG and open the
    // content pack itself.
    ArgbImage screen;
    ASSERT_TRUE(sysDecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), screen));
    g_gobArchive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
    ASSERT_NE(g_gobArchive, nullptr);
    expectPictureShown(screen, "levcompl.png", {0, 0, 386, 430}, 322, 167, {322, 167, 355, 597});
    expectPictureShown(screen, "IG.png", {103, 245, 137, 276}, 647, 247);
    gobClose(g_gobArchive);
    // The archive pointer is global and shared with the other tests of this program, so it must
    // not keep pointing at the closed archive.
    g_gobArchive = nullptr;

    EXPECT_EQ(field(next, "level"), 1);
    EXPECT_EQ(field(next, "inGame"), 1);
    EXPECT_EQ(field(next, "phase"), 0);
    // Going on to the next level opens its briefing, whereas a replay starts at once without one.
    EXPECT_EQ(field(next, "briefingOpen"), 1);
    EXPECT_EQ(field(next, "levelEndState"), 0);
}

TEST(EndToEndLevelEnd, TheReplayButtonStartsTheLevelAgainAtOnce)
{
    PlayerFolder player;
    // The replay click follows the won level directly. Units, round and lives must all be back at
    // their starting values, since the built defence stood in the same level a moment before.
    const RunResult run = runScript(defendTheFirstLevel() + kReplayButton + "state\nquit\n", player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out << run.err;
    const std::string& replayed = states[0];
    EXPECT_EQ(field(replayed, "level"), 0);
    EXPECT_EQ(field(replayed, "phase"), 0);
    EXPECT_EQ(field(replayed, "briefingOpen"), 0);
    EXPECT_EQ(field(replayed, "levelEndState"), 0);
    EXPECT_EQ(field(replayed, "round"), 1);
    EXPECT_EQ(field(replayed, "lives"), 15);
    EXPECT_EQ(stateListCount(replayed, "units"), 0);
}

TEST(EndToEndLevelEnd, TheMenuButtonReturnsToTheMainMenuAndHoldsTheLatchWhileTheButtonIsDown)
{
    PlayerFolder player;
    // The button is pressed by hand and kept down for 600 ms over two states, which a plain click
    // could not show, then released before the third.
    const RunResult run = runScript(defendTheFirstLevel() + kLevelEndMenuPoint +
                                        "press left\nwait 100\nstate\nwait 500\nstate\nrelease left\nwait 100\n"
                                        "state\nquit\n",
                                    player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out << run.err;
    const std::string &pressed = states[0], &held = states[1], &released = states[2];
    EXPECT_EQ(field(pressed, "inGame"), 0);
    EXPECT_EQ(field(pressed, "menuScreen"), 0);
    // The latch stays set for as long as the button is down and makes the menu ignore it. Without
    // it the press that left the level would also act on the menu button under the cursor.
    EXPECT_NE(field(pressed, "clickLatch"), 0);
    EXPECT_EQ(field(pressed, "phase"), 2) << "the phase keeps its value in the menus";
    EXPECT_EQ(stateListCount(pressed, "units"), 0);
    // Held on the main menu's TROPHIES button, the click does not reach it.
    EXPECT_EQ(field(held, "menuScreen"), 0);
    EXPECT_NE(field(held, "clickLatch"), 0);
    EXPECT_EQ(field(released, "menuScreen"), 0);
    EXPECT_EQ(field(released, "clickLatch"), 0);
}

// A finished level is left by its dialog: the level's menu button opens no pause menu, whose
// save and quit would store a level already credited, to be ended and credited again by each
// resume.
TEST(EndToEndLevelEnd, AFinishedLevelOpensNoPauseMenuAndIsNotCreditedTwice)
{
    PlayerFolder player;
    // The score is read before and after the clicks. Save and quit is clicked where it would be if
    // the pause menu had opened, so a menu opened by mistake would take effect and show up in OLD.
    const RunResult run = runScript(defendTheFirstLevel() + "settings HiSc1\n" + kMenuButton + "state\n" +
                                        kSaveAndQuitButton + "state\nsettings OLD\nsettings HiSc1\nquit\n",
                                    player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out << run.err;
    EXPECT_EQ(field(states[0], "pauseMenuOpen"), 0);
    EXPECT_EQ(field(states[0], "levelEndState"), 2) << "the dialog stays";
    EXPECT_EQ(field(states[1], "inGame"), 1) << "no save and quit under the dialog";
    const std::vector<int> answers = settingsAnswers(run.out);
    ASSERT_EQ(answers.size(), 3u) << run.out;
    // Without a score in the first place, the equality in the last check would hold for two zeros.
    EXPECT_GT(answers[0], 0) << "the level was won and scored";
    EXPECT_EQ(answers[1], 0) << "nothing saved";
    EXPECT_EQ(answers[2], answers[0]);
}

TEST(EndToEndLevelEnd, ALostLevelShowsTheGameOverBoxAndLeavesTheProgressAsItWas)
{
    PlayerFolder player;
    // A result of -1 and a score of 777 are values the test can recognise again; any write at the
    // end of the lost level would replace them.
    player.set("Star1_1", -1);
    player.set("HiSc1", 777);
    // The content pack's first level is played at triple speed with nothing built, so the lives
    // run out within the 150 s.
    const RunResult run = runScript("level 0\n" + kSpeedButton +
                                        "wait 150000\nstate\nclick 728 453\nwait 500\nstate\nsettings LVPR1\n"
                                        "settings Star1_1\nsettings HiSc1\nquit\n",
                                    player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out << run.err;
    const std::string &lost = states[0], &left = states[1];
    ASSERT_EQ(field(lost, "lives"), 0) << lost;
    EXPECT_EQ(field(lost, "gameOverBox"), 1);
    EXPECT_EQ(field(lost, "phase"), 1);
    // A lost level halts in phase 1 and has no end state, unlike a won one, which has phase 2 and
    // end state 2.
    EXPECT_EQ(field(lost, "levelEndState"), 0);
    EXPECT_EQ(field(left, "inGame"), 0);
    // LVPR1 is still the 5 that the player folder starts with, and the other two are the values
    // set above.
    EXPECT_EQ(settingsAnswers(run.out), (std::vector<int>{5, -1, 777}));
}

TEST(EndToEndLevelEnd, TheOpeningStoryOfANewProfilePagesClosesByItsButtonAndTheLevelRuns)
{
    PlayerFolder player;
    // GSt1 at 0 marks the opening story as not yet shown; closing the story writes 1, which the
    // last settings check reads back.
    player.set("GSt1", 0);
    // Two clicks on the story turn two panels, and the next one is on its button. The final wait
    // of 10 s gives the first enemies time to appear.
    const RunResult run =
        runScript("level 0 briefing\nwait 200\nstate\n" + kOnTheStory + "state\n" + kOnTheStory + "state\n" +
                      kStoryPageButton + "state\nsettings GSt1\n" + kStartButton + "wait 10000\nstate\nquit\n",
                  player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 5u) << run.out << run.err;
    const std::string &shown = states[0], &turned = states[1], &turnedAgain = states[2], &closed = states[3],
                      &running = states[4];
    EXPECT_EQ(field(shown, "storyMode"), 2);
    // Phase 2 holds the level while the story is open, although no level has ended; after closing,
    // phase 0 is back with the briefing still waiting.
    EXPECT_EQ(field(shown, "phase"), 2);
    EXPECT_EQ(field(shown, "storyChapter"), 0);
    EXPECT_EQ(field(shown, "storyPanel"), 0);
    EXPECT_EQ(field(turned, "storyPanel"), 1);
    EXPECT_EQ(field(turnedAgain, "storyPanel"), 2);
    EXPECT_EQ(field(turnedAgain, "storyMode"), 2);
    EXPECT_EQ(field(closed, "storyMode"), 0);
    EXPECT_EQ(field(closed, "phase"), 0);
    EXPECT_EQ(field(closed, "briefingOpen"), 1);
    // Fireworks belong to a story that follows a won level, so the opening story launches none.
    EXPECT_EQ(field(closed, "rocketsInFlight"), 0);
    EXPECT_EQ(settingsAnswers(run.out), std::vector<int>{1});
    EXPECT_EQ(field(running, "briefingOpen"), 0);
    EXPECT_EQ(field(running, "phase"), 0);
    EXPECT_GT(stateListCount(running, "enemies"), 0);
}

TEST(EndToEndLevelEnd, TheTenthLevelEndsWithTheChapterStoryAndItsButtonLaunchesTheFireworks)
{
    PlayerFolder player;
    // Index 9 puts the small level in place of the tenth as well, so that a chapter's last level
    // can be finished in under a minute.
    SmallLevelFolder game(105, 3, 2, 9);
    // Nothing is built: the 15 lives outlast the small wave, so the level is won. The first state,
    // after 46 s, falls between the end at about 42 s and the panel's own turn 10 s later.
    const RunResult run = runOn(game, player,
                                // The level ends after some 42 s, and the story's first panel shows for 10 s.
                                "level 9\n" + kSpeedButton + "wait 46000\nstate\nsettings WF1\n" + kOnTheStory +
                                    "state\n" + kStoryPageButton + "state\nwait 8000\nstate\nwait 30000\nstate\n" +
                                    kNextLevelButton + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = stateLines(run.out);
    ASSERT_EQ(states.size(), 6u) << run.out << run.err;
    const std::string &ended = states[0], &turned = states[1], &closed = states[2], &bursting = states[3],
                      &over = states[4], &next = states[5];
    ASSERT_EQ(field(ended, "levelEndState"), 2) << ended;
    // Checks that the state fell into that window. Had the story turned by itself already, the
    // click would lead to panel 2 and the later checks would mislead.
    ASSERT_EQ(field(ended, "storyPanel"), 0);
    EXPECT_EQ(field(ended, "phase"), 2);
    EXPECT_EQ(field(ended, "storyMode"), 2);
    EXPECT_EQ(field(ended, "storyChapter"), 1);
    EXPECT_EQ(settingsAnswers(run.out), std::vector<int>{1}) << "WF1";
    EXPECT_EQ(field(turned, "storyPanel"), 1);
    EXPECT_EQ(field(turned, "level"), 9) << "the dialog's buttons do nothing under the story";
    EXPECT_EQ(field(closed, "storyMode"), 0);
    // Closing this story returns to the end dialog, so the phase stays 2, where the opening story
    // goes back to 0.
    EXPECT_EQ(field(closed, "phase"), 2);
    EXPECT_EQ(field(closed, "rocketsInFlight"), 40);
    // Two salvos are still to come when the first 40 rockets are in the air; the count falls as
    // they are launched.
    EXPECT_EQ(field(closed, "fireworksSalvos"), 2);
    EXPECT_GT(field(bursting, "rocketsInFlight"), 0);
    EXPECT_LT(field(bursting, "fireworksSalvos"), 2) << "a second salvo follows the first";
    // By now 38 s have passed since the story was closed, and both the rockets and the waiting
    // salvos are used up.
    EXPECT_EQ(field(over, "rocketsInFlight"), 0);
    EXPECT_EQ(field(over, "fireworksSalvos"), 0);
    // The dialog's button works again once the story is gone, and it leads to level 10 and its
    // briefing.
    EXPECT_EQ(field(next, "level"), 10);
    EXPECT_EQ(field(next, "phase"), 0);
    EXPECT_EQ(field(next, "briefingOpen"), 1);
}

} // namespace
