/*
 * Rebuilds the draw list from the enemy table and sorts it by y with a quicksort that carries ten
 * companion arrays along. enemyDrawOrderUpdate has to run before the list is drawn; afterwards an
 * index in the list no longer names an enemy slot.
 */
#include "draw/enemy_draw_order.h"

#include "world/level_tables.h"

#include <initializer_list>

EnemyDrawList g_enemyDrawList;

namespace {

void swapInt(int32_t& a, int32_t& b)
{
    const int32_t t = a;
    a = b;
    b = t;
}

bool lessOrEqual(int32_t a, int32_t b)
{
    return a <= b;
}

void exchangeDrawEntries(int32_t* key, int i, int j)
{
    EnemyDrawList& l = g_enemyDrawList;
    swapInt(key[i], key[j]);
    for (int32_t* companion : {l.x, l.frame, l.state, l.sheetRow, l.type, l.hitPointMultiplier, l.hitPoints, l.hitFlash,
                               l.damageTicks, l.slowTimer}) {
        swapInt(companion[i], companion[j]);
    }
}

// Quicksort with key[hi] as pivot: i climbs to an entry above it, j descends to one not above it,
// and the two are exchanged until they meet. Keys 5, 2, 9, 4 become 2, 5, 9, 4, then the pivot
// goes to index 1: 2, 4, 9, 5.
void sortRange(int lo, int hi, int32_t* key)
{
    if (hi <= lo) return;
    int i = lo - 1;
    int j = hi - 1;
    do {
        ++i;
        if (lessOrEqual(key[i], key[hi])) continue;
        for (; j > i; --j) {
            if (lessOrEqual(key[j], key[hi])) {
                exchangeDrawEntries(key, i, j);
                break;
            }
        }
    } while (i != j);
    if (!lessOrEqual(key[i], key[hi])) exchangeDrawEntries(key, i, hi);
    sortRange(lo, i, key);
    sortRange(i + 1, hi, key);
}

} // namespace

void gameSortByKey(int lo, int hi, int32_t* key)
{
    if (!key || lo < 0 || hi >= kEnemyDrawListSize) return;
    sortRange(lo, hi, key);
}

void enemyDrawOrderUpdate()
{
    EnemyDrawList& list = g_enemyDrawList;
    // All eleven arrays are copied afresh, since the last sort left them permuted.
    for (int slot = 0; slot < kScanSlots; ++slot) {
        list.y[slot] = g_enemyY[slot];
        list.x[slot] = g_enemyX[slot];
        list.frame[slot] = g_enemyFrame[slot];
        list.state[slot] = g_enemyState[slot];
        list.sheetRow[slot] = g_enemySheetRow[slot];
        list.type[slot] = g_enemyType[slot];
        list.hitPointMultiplier[slot] = g_enemyHpScale[slot];
        list.hitPoints[slot] = g_enemyHp[slot];
        list.hitFlash[slot] = g_enemyFlash[slot];
        list.damageTicks[slot] = g_enemyDotTicks[slot];
        list.slowTimer[slot] = g_enemySlowTimer[slot];
    }
    gameSortByKey(0, kWorkingSlots - 1, list.y);
}
