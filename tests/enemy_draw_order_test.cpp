#include "draw/enemy_draw_order.h"
#include "platform/utilities.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Fills entries 0..n-1 of the draw list with the keys and tags every companion array with
// the entry's original index, so the sort's moves can be traced.
void fillDrawList(const std::vector<int32_t>& keys)
{
    g_enemyDrawList = {};
    EnemyDrawList& l = g_enemyDrawList;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int32_t tag = static_cast<int32_t>(i);
        l.y[i] = keys[i];
        for (int32_t* companion : {l.x, l.frame, l.state, l.sheetRow, l.type, l.hitPointMultiplier, l.hitPoints,
                                   l.hitFlash, l.damageTicks, l.slowTimer}) {
            companion[i] = tag * 10 + static_cast<int32_t>(companion == l.x);
        }
    }
}

// The original indices of the entries 0..n-1, read back from every companion array; fails
// the test when the companions of one entry disagree.
std::vector<int32_t> originalOrder(size_t n)
{
    const EnemyDrawList& l = g_enemyDrawList;
    std::vector<int32_t> order;
    for (size_t i = 0; i < n; ++i) {
        const int32_t tag = (l.x[i] - 1) / 10;
        for (const int32_t* companion : {l.frame, l.state, l.sheetRow, l.type, l.hitPointMultiplier, l.hitPoints,
                                         l.hitFlash, l.damageTicks, l.slowTimer}) {
            EXPECT_EQ(companion[i], tag * 10) << "entry " << i;
        }
        order.push_back(tag);
    }
    return order;
}

} // namespace

TEST(DrawOrderSort, ExchangesMoveAllElevenArrays)
{
    fillDrawList({5, 3});
    gameSortByKey(0, 1, g_enemyDrawList.y);
    EXPECT_EQ(g_enemyDrawList.y[0], 3);
    EXPECT_EQ(g_enemyDrawList.y[1], 5);
    EXPECT_EQ(originalOrder(2), (std::vector<int32_t>{1, 0}));

    fillDrawList({3, 5});
    gameSortByKey(0, 1, g_enemyDrawList.y);
    EXPECT_EQ(originalOrder(2), (std::vector<int32_t>{0, 1}));
}

TEST(DrawOrderSort, EqualKeysFollowTheExchangePattern)
{
    struct Case {
        std::vector<int32_t> keys;
        std::vector<int32_t> order;
    };
    for (const Case& c : {Case{{7, 7, 7, 7, 7}, {0, 1, 2, 3, 4}},                    // all equal: nothing moves
                          Case{{2, 1, 2}, {1, 0, 2}}, Case{{2, 2, 1}, {2, 1, 0}}}) { // the two 2s change places
        fillDrawList(c.keys);
        gameSortByKey(0, static_cast<int>(c.keys.size()) - 1, g_enemyDrawList.y);
        EXPECT_EQ(originalOrder(c.keys.size()), c.order);
    }
}

TEST(DrawOrderSort, EmptyAndOutOfRangeRangesAreLeftAlone)
{
    for (auto [lo, hi] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{-1, 2}, std::pair{0, kEnemyDrawListSize}}) {
        fillDrawList({9, 8, 7});
        gameSortByKey(lo, hi, g_enemyDrawList.y);
        EXPECT_EQ(originalOrder(3), (std::vector<int32_t>{0, 1, 2})) << lo << ".." << hi;
    }
}

TEST(DrawOrderSort, SixtyEnemiesEndInAscendingYWithTheirValues)
{
    randomSeed(99);
    std::vector<int32_t> keys(60);
    for (int32_t& k : keys) k = randomInt(-50, 600);
    fillDrawList(keys);
    g_enemyDrawList.y[60] = -1000; // outside the range: stays
    gameSortByKey(0, 59, g_enemyDrawList.y);
    const std::vector<int32_t> order = originalOrder(60);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(g_enemyDrawList.y[i], keys[order[i]]) << i;
        if (i > 0) {
            EXPECT_LE(g_enemyDrawList.y[i - 1], g_enemyDrawList.y[i]) << i;
        }
    }
    EXPECT_EQ(std::set<int32_t>(order.begin(), order.end()).size(), 60u);
    EXPECT_EQ(g_enemyDrawList.y[60], -1000);
}
