#include "draw/enemy_draw_order.h"

#include "platform/utilities.h"
#include "world/level_tables.h"

void enemyDrawOrderUpdate()
{
    EnemyDrawList& list = g_enemyDrawList;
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
