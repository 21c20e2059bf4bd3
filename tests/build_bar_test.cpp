/*
 * Checks build bar prices, which types can be bought and how money moves when a type is picked,
 * starting each test from reset globals with 100 money and no unlocks.
 */
#include "game/build_bar.h"

#include "game/placement.h"
#include "world/game_state.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

namespace {

class BuildBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        for (int32_t& state : g_buildButtonState) state = 0;
        for (int32_t& flag : g_weaponUnlocked) flag = 0;
        g_money = 100;
    }
};

TEST_F(BuildBar, PricesAndAvailability)
{
    const int prices[] = {0, 10, 15, 18, 25, 30, 40, 80, 0};
    for (int type = 0; type <= 8; ++type) EXPECT_EQ(buildBarPrice(type), prices[type]) << type;
    EXPECT_TRUE(buildBarAvailable(1));
    EXPECT_TRUE(buildBarAvailable(3));
    EXPECT_FALSE(buildBarAvailable(4));
    // Unlock flag 3 is the one for type 7.
    g_weaponUnlocked[3] = 1;
    EXPECT_TRUE(buildBarAvailable(7));
    EXPECT_FALSE(buildBarAvailable(0));
    EXPECT_FALSE(buildBarAvailable(8));
}

TEST_F(BuildBar, PickingPaysAndChoosingAnotherTypeRefundsTheFirst)
{
    g_smiteSeconds = 7;
    buildBarPick(2);
    EXPECT_EQ(g_money, 85);
    EXPECT_EQ(g_carryType, 2);
    EXPECT_EQ(g_buildButtonState[1], 2);
    EXPECT_EQ(g_clickLatch, 55);
    EXPECT_EQ(g_smiteSeconds, 0);
    // Giving back 15 and paying 18 takes 85 to 82; button states are indexed by type minus one, so
    // type 3 uses index 2.
    buildBarPick(3);
    EXPECT_EQ(g_money, 100 - 18);
    EXPECT_EQ(g_carryType, 3);
    EXPECT_EQ(g_buildButtonState[1], 0);
    EXPECT_EQ(g_buildButtonState[2], 2);
}

} // namespace
