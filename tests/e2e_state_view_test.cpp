// What the runner's state shows of a started level for a scripted player: the grid as the level
// source lays it out, and the build types the level offers.
#include "tests/e2e/campaign/state_text.h"
#include "tests/pack_campaign.h"
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ViewCase {
    int level;
    std::vector<int> buildTypes; // from the "kestranes" line of the level's source
};

class EndToEndStateView : public testing::TestWithParam<ViewCase> {};

TEST_P(EndToEndStateView, TheStateShowsTheGridRowByRowAndTheOfferedBuildTypes)
{
    const ViewCase& c = GetParam();
    PlayerFolder player;
    const RunResult run = runScript("level " + std::to_string(c.level) + "\nstate\nquit\n", player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;

    const art::LevelGrid expected = levels::levelGrid(packCampaign()[static_cast<size_t>(c.level + 1)]);
    const std::vector<int> grid = intArray(states[0], "grid");
    ASSERT_EQ(grid.size(), static_cast<size_t>(kGridCells)) << states[0];
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            EXPECT_EQ(grid[static_cast<size_t>(row * kGridColumns + column)], expected[gridIndex(column, row)])
                << "column " << column << ", row " << row;
    EXPECT_EQ(intArray(states[0], "buildTypes"), c.buildTypes);
}

INSTANTIATE_TEST_SUITE_P(Levels, EndToEndStateView,
                         testing::Values(ViewCase{0, {1, 2, 3}}, ViewCase{5, {1, 2, 3, 4, 5, 6}},
                                         ViewCase{16, {1, 2, 3, 4, 5, 6, 7}}),
                         [](const testing::TestParamInfo<ViewCase>& param) {
                             return "Level" + std::to_string(param.param.level);
                         });

} // namespace
