// The first campaign level of the content pack, played by the simulation
// alone: waves walk its road, the units placed beside it kill them for gold
// and points, and the rounds go by.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/placement.h"
#include "tests/simulation_fixture.h"
#include "tools/pack/level_source.h"
#include "world/level_file.h"

namespace {

class MeadowRoad : public SimulationTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the globals and picks level 5, so the level has to be loaded and
        // numbered after it.
        SimulationTest::SetUp();
        std::ifstream in(KESTRANES_SOURCE_DIR "/content/levels/lv1.txt");
        std::stringstream text;
        text << in.rdbuf();
        levels::LevelFile level;
        std::string error;
        ASSERT_TRUE(levels::parseLevel(text.str(), level, error)) << error;
        const std::vector<uint8_t> bytes = level.encode();
        g_currentLevel = 0;
        ASSERT_TRUE(gameLoadLevelData(bytes.data(), bytes.size()));
        // The driver lowers the countdown in its one-second step and holds back spawning until it
        // reaches 0, so the first wave waits for six counts.
        g_nextRoundCountdown = 6;
        m_startLives = g_lives;
        m_startRound = g_round;
    }

    // Uses the same request step as the driver's frame. A type still in g_carryType afterwards
    // means the unit was not placed, so type must not be 0.
    static bool place(int type, int column, int row)
    {
        g_carryType = type;
        g_cursorCellX = column;
        g_cursorCellY = row;
        g_placeRequest = 1;
        gamePlacementRequestStep();
        return g_carryType == 0;
    }

    int m_startLives = 0;
    int m_startRound = 0;
};

TEST_F(MeadowRoad, UnitsBesideTheRoadHoldTheFirstWaves)
{
    ASSERT_TRUE(place(1, 2, 2));
    ASSERT_TRUE(place(2, 5, 4));
    ASSERT_TRUE(place(3, 3, 4));
    ASSERT_TRUE(place(1, 5, 6));
    ASSERT_TRUE(place(4, 11, 4));
    ASSERT_TRUE(place(1, 9, 6));
    ASSERT_TRUE(place(2, 11, 2));
    SimulationDriver driver(m_clock);
    // Read after the units are placed, so the later comparison measures what the run itself earns.
    const int moneyBefore = g_money;
    driver.run(150000);
    EXPECT_GE(g_round, m_startRound + 3);
    EXPECT_GT(g_enemiesKilled, 15);
    EXPECT_GT(g_money, moneyBefore);
    EXPECT_GT(g_points, 0);
    EXPECT_EQ(g_lives, m_startLives);
}

TEST_F(MeadowRoad, WithoutUnitsTheEnemiesWalkToTheExitAndCostLives)
{
    // With no units the run is 7500 frames of 16 ms, and lives can change only through enemies
    // leaving.
    SimulationDriver driver(m_clock);
    driver.run(120000);
    EXPECT_GE(g_round, m_startRound + 1);
    EXPECT_LT(g_lives, m_startLives);
    EXPECT_EQ(g_enemiesKilled, 0);
    EXPECT_EQ(g_points, 0);
}

} // namespace
