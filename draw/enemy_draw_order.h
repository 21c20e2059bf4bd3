// The drawing's own copy of the enemy table, sorted by y so that nearer enemies
// are drawn over farther ones.
#pragma once
#include <cstdint>

constexpr int kEnemyDrawListSize = 270;

// The enemies in drawing order: screen drawing copies the enemy table here each frame and
// sorts it by y. The sort moves all eleven arrays together.
struct EnemyDrawList {
    int32_t y[kEnemyDrawListSize]; // the sort key
    int32_t x[kEnemyDrawListSize];
    int32_t frame[kEnemyDrawListSize];
    int32_t state[kEnemyDrawListSize];
    int32_t sheetRow[kEnemyDrawListSize];
    int32_t type[kEnemyDrawListSize];
    int32_t hitPointMultiplier[kEnemyDrawListSize];
    int32_t hitPoints[kEnemyDrawListSize];
    int32_t hitFlash[kEnemyDrawListSize];
    int32_t damageTicks[kEnemyDrawListSize];
    int32_t slowTimer[kEnemyDrawListSize];
};
extern EnemyDrawList g_enemyDrawList;

// Sorts key[lo..hi] ascending by the game's quicksort (last entry as pivot), applying each
// exchange also to the ten companion arrays of g_enemyDrawList (x .. slowTimer). The
// exchange pattern fixes the order of equal keys. key holds kEnemyDrawListSize entries;
// a range outside 0..kEnemyDrawListSize - 1 is left untouched.
void gameSortByKey(int lo, int hi, int32_t* key);

// Copies enemy slots 0..68 into the draw list and sorts entries 0..59 by y.
void enemyDrawOrderUpdate();
