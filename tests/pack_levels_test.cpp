#include "tests/pack_campaign.h"
#include "tools/pack/level_source.h"
#include "tools/pack/level_validator.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_layout.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using levels::LevelFile;

// A small playable level: a straight road from A to D with a lane of special ground beside it.
const char* kSmallLevel = R"(rounds 5
start-round 1
lives 15
gold 50
grid
..............
..............
..............
A++++++++++++D
~~~~~~~~~~~~~~
..............
..............
..............
..............
wave 1
  A: 3 x 1
wave 2
  A: 3 x 2
wave 3
  A: 3 x 3
wave 4
  A: 3 x 6
wave 5
  A: 3 x 5
)";

LevelFile parsed(const std::string& text)
{
    LevelFile level;
    std::string error;
    EXPECT_TRUE(levels::parseLevel(text, level, error)) << error;
    return level;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(PackLevels, EveryLevelPassesTheValidator)
{
    ASSERT_EQ(packCampaign().size(), 21u);
    for (int n = 0; n < 21; ++n) {
        const auto problems = levels::validateLevel(packCampaign()[n], levels::levelIndexOfNumber(n));
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        EXPECT_TRUE(problems.empty()) << "level file " << n << ":\n" << all;
    }
}

TEST(PackLevels, EveryLevelLoadsWithTheGameLoader)
{
    mainResetGlobals();
    for (int n = 0; n < 21; ++n) {
        const auto bytes = packCampaign()[n].encode();
        EXPECT_TRUE(gameLoadLevelData(bytes.data(), bytes.size())) << "level file " << n;
    }
    // The first campaign level's entry A stands where its grid puts it.
    const auto first = packCampaign()[1].encode();
    ASSERT_TRUE(gameLoadLevelData(first.data(), first.size()));
    EXPECT_EQ(g_spawnCells[0].x, 0);
    EXPECT_EQ(g_spawnCells[0].y, 4);
}

TEST(PackLevels, CompiledFileHasTheGameLayoutAndDecodesBack)
{
    const LevelFile& first = packCampaign()[1];
    const auto bytes = first.encode();
    ASSERT_EQ(bytes.size(), 2905u);
    LevelFile back;
    ASSERT_TRUE(LevelFile::decode(bytes, back));
    EXPECT_EQ(back.encode(), bytes);
    // Rows of 83 bytes: grid row 4 starts with the entry marker 'k' at (0, 4) of the first campaign level.
    EXPECT_EQ(bytes[4 * 83 + 0], 'k');
    EXPECT_FALSE(LevelFile::decode(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), back));
}

TEST(PackLevels, ParserStoresStartValuesAndGroups)
{
    const LevelFile level =
        parsed(replaced(kSmallLevel, "  A: 3 x 2", "  A: 4 x 2 gap 3 hp 5 speed 6 star / 2 x 12 speed 3"));
    using namespace levels;
    EXPECT_EQ(level.at(levelRow::startValues, startColumn::roundsByFive), 1);
    EXPECT_EQ(level.at(levelRow::startValues, startColumn::livesByFive), 3);
    EXPECT_EQ(level.at(levelRow::startValues, startColumn::goldTens), 5);
    EXPECT_EQ(level.at(levelRow::enemyType, 2), 2);
    EXPECT_EQ(level.at(levelRow::enemyCount, 2), 4);
    EXPECT_EQ(level.at(levelRow::spawnGap, 2), 3);
    EXPECT_EQ(level.at(levelRow::hpScale, 2), 5);
    EXPECT_EQ(level.at(levelRow::speed, 2), 6);
    EXPECT_EQ(level.at(levelRow::starFlag, 2), 1);
    EXPECT_EQ(level.at(levelRow::enemyType, 2 + kSecondGroupOffset), 12);
    EXPECT_EQ(level.at(levelRow::speed, 2 + kSecondGroupOffset), 3);
    EXPECT_EQ(level.cell(0, 3), kMarkerA);
    EXPECT_EQ(levelGrid(level)[gridIndex(0, 3)], kCellEndpoint);
    EXPECT_TRUE(validateLevel(level, 5).empty());
}

// The game's grid gives every marker one endpoint code; the playfield keeps which are entries,
// so the painter can show where enemies come in apart from where they leave.
TEST(PackLevels, PlayfieldTellsEntriesFromExits)
{
    const std::pair<char, art::Gate> cases[] = {
        {'A', art::Gate::Entry}, {'B', art::Gate::Entry}, {'C', art::Gate::Entry},
        {'N', art::Gate::Entry}, {'O', art::Gate::Entry}, {'D', art::Gate::Exit},
        {'E', art::Gate::Exit},  {'=', art::Gate::None},  {'+', art::Gate::None},
    };
    for (const auto& [symbol, gate] : cases) {
        const art::Playfield field = levels::levelPlayfield(
            parsed(replaced(kSmallLevel, "A++++++++++++D", std::string("A+++++") + symbol + "++++++D")));
        EXPECT_EQ(field.gates[gridIndex(6, 3)], gate) << symbol;
        EXPECT_EQ(field.grid[gridIndex(6, 3)], symbol == '+' ? kCellPath : kCellEndpoint) << symbol;
        EXPECT_EQ(field.gates[gridIndex(0, 3)], art::Gate::Entry) << symbol;
        EXPECT_EQ(field.gates[gridIndex(13, 3)], art::Gate::Exit) << symbol;
        EXPECT_EQ(field.gates[gridIndex(6, 4)], art::Gate::None) << symbol;
    }
}

TEST(PackLevels, ParserRefusesMalformedText)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"gold 50", "gold fifty"},
        {"rounds 5", "rounds 7"},
        {"A++++++++++++D", "A+++++++++++D"},
        {"A++++++++++++D", "A+++++x++++++D"},
        {"  A: 3 x 1", "  A: 3 of 1"},
        {"  A: 3 x 1", "  A: 3 x 1 fast"},
        {"wave 1", "wave 40"},
    };
    for (const auto& [from, to] : cases) {
        LevelFile level;
        std::string error;
        EXPECT_FALSE(levels::parseLevel(replaced(kSmallLevel, from, to), level, error)) << to;
        EXPECT_FALSE(error.empty());
    }
}

TEST(PackLevels, ValidatorRefusesUnplayableLevels)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A++++++++++++D", "A+++++.++++++D"},             // no road to the exit
        {"  A: 3 x 3", "  A: 3 x 3 speed 4"},             // 4 does not divide 66
        {"  A: 3 x 3", "  B: 3 x 3"},                     // no entry point B on the grid
        {"grid\n..............", "grid\n......E......."}, // second exit on row 0
        {"  A: 3 x 5", "  A: 3 x 19"},                    // unknown enemy type
        {"  A: 3 x 5", "  A: 3 x 5 hp 27"},               // hit points beyond the scale
        {"  A: 3 x 5", "  A: -2 x 5"},                    // negative count
        {"rounds 5", "rounds 40"},                        // more waves than the rows hold
        {"  A: 3 x 3", "  A: 3 x 0"},                     // enemies without a type
        {"A++++++++++++D", "A++++++++++++."},             // no exit D
    };
    ASSERT_TRUE(levels::validateLevel(parsed(kSmallLevel), 5).empty());
    for (const auto& [from, to] : cases)
        EXPECT_FALSE(levels::validateLevel(parsed(replaced(kSmallLevel, from, to)), 5).empty()) << to;
}

TEST(PackLevels, ValidatorFollowsEachMoverType)
{
    // Without the lane, griffins (4), bats (14) and the demon's bats have no way out; skeletons walk the road.
    const std::string noLane = replaced(kSmallLevel, "~~~~~~~~~~~~~~", "..............");
    for (const auto& [group, playable] : std::vector<std::pair<std::string, bool>>{{"3 x 4", false},
                                                                                   {"3 x 14", false},
                                                                                   {"3 x 18", false},
                                                                                   {"3 x 17", true},
                                                                                   {"3 x 15", true},
                                                                                   {"3 x low", false},
                                                                                   {"3 x high", false},
                                                                                   {"3 x 16", true}}) {
        const LevelFile level = parsed(replaced(noLane, "3 x 5", group));
        EXPECT_EQ(levels::validateLevel(level, 5).empty(), playable) << group;
    }
    // Stone can be built over, and a Kestrane on stone closes it to griffins.
    const std::string stoneLane = replaced(kSmallLevel, "~~~~~~~~~~~~~~", "::::::::::::::");
    EXPECT_FALSE(levels::validateLevel(parsed(replaced(stoneLane, "3 x 5", "3 x 4")), 5).empty());
    EXPECT_TRUE(levels::validateLevel(parsed(replaced(stoneLane, "3 x 5", "3 x 14")), 5).empty());
}

TEST(PackLevels, CampaignShowsEveryEnemyAndTheLaterFeatures)
{
    std::set<int> types;
    bool secondExit = false, threeEntries = false, flyerGround = false, stone = false;
    for (int n = 1; n < 21; ++n) {
        const LevelFile& level = packCampaign()[n];
        for (int t : levels::firstSpawnOrder(level, n - 1)) types.insert(t);
        for (int c = 0; c < kGridColumns; ++c)
            for (int r = 0; r < kGridRows; ++r) {
                const int v = level.cell(c, r);
                secondExit = secondExit || v == kMarkerE;
                threeEntries = threeEntries || v == kMarkerC || v == kMarkerBC;
                flyerGround = flyerGround || v == kCellSpecialSome;
                stone = stone || v == kCellSpecialAll;
            }
    }
    for (int t = 1; t <= 18; ++t) EXPECT_TRUE(types.count(t)) << "enemy type " << t;
    EXPECT_TRUE(secondExit);
    EXPECT_TRUE(threeEntries);
    EXPECT_TRUE(flyerGround);
    EXPECT_TRUE(stone);
}

TEST(PackLevels, DifficultyRisesOverTheCampaign)
{
    // Each chapter of five levels sends more hit points than the one before.
    long previous = 0;
    for (int chapter = 0; chapter < 4; ++chapter) {
        long total = 0;
        for (int n = 1 + 5 * chapter; n <= 5 + 5 * chapter; ++n)
            total += levels::totalHitPoints(packCampaign()[n], n - 1);
        EXPECT_GT(total, previous) << "chapter " << chapter;
        previous = total;
    }
}

TEST(PackLevels, TutorialLevelsSpawnTheTypesTheirLessonsExplain)
{
    const auto isSubsequence = [](const std::vector<int>& order, const std::vector<int>& wanted) {
        auto at = order.begin();
        for (int t : wanted) {
            at = std::find(at, order.end(), t);
            if (at == order.end()) return false;
        }
        return true;
    };
    EXPECT_TRUE(isSubsequence(levels::firstSpawnOrder(packCampaign()[0], -1), {8, 4, 2, 14}));
    EXPECT_TRUE(isSubsequence(levels::firstSpawnOrder(packCampaign()[1], 0), {3, 5, 12}));
    // The panel lesson comes after the third wave, before the grubs of hint 4 arrive.
    const LevelFile& tutorial = packCampaign()[0];
    for (int w = 1; w <= 3; ++w)
        for (int col : {w, w + kSecondGroupOffset}) EXPECT_NE(tutorial.at(levelRow::enemyType, col), 2) << "wave " << w;
    // The second campaign level points at the fourth build button.
    EXPECT_EQ(packCampaign()[2].at(levelRow::startValues, startColumn::firstUnitFlag), 1);
}
