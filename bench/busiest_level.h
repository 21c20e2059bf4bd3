// The busiest level state for the benchmarks: three ways across the grid, 60 enemies walking,
// 60 Kestranes on the free cells beside them, every one of them firing.
#pragma once
#include "game/placement.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

namespace busiest {

constexpr int kRows[kEntryPoints] = {1, 4, 7};

// Three ways along rows 1, 4 and 7 from column 0 to the exits in column 13, on a grid that
// is otherwise free ground.
inline void layGrid()
{
    std::fill(std::begin(g_levelGrid), std::end(g_levelGrid), kCellFree);
    g_lives = 1000000;
    g_entryCount = 3;
    for (int p = 0; p < kEntryPoints; ++p) {
        for (int c = 0; c < kGridColumns; ++c) g_levelGrid[gridIndex(c, kRows[p])] = kCellPath;
        g_levelGrid[gridIndex(0, kRows[p])] = kCellEndpoint;
        g_spawnCells[p] = GridCell{0, kRows[p]};
    }
    for (int r = 1; r <= 7; ++r) g_levelGrid[gridIndex(13, r)] = kCellPath;
    g_exitCells[0] = GridCell{13, 4};
    g_exitCells[1] = GridCell{13, 7};
    g_levelGrid[gridIndex(13, 4)] = kCellEndpoint;
    g_levelGrid[gridIndex(13, 7)] = kCellEndpoint;
}

// Every enemy slot walking again from its start cell, full of hit points.
inline void refillEnemies()
{
    for (int i = 0; i < kWorkingSlots; ++i) {
        if (g_enemyState[i] == kEnemyWalking) continue;
        g_enemyState[i] = kEnemyWalking;
        g_enemyType[i] = 1 + i % 3;
        g_enemyX[i] = kCellPixels * (i % 13);
        g_enemyY[i] = kCellPixels * kRows[i % 3];
        g_enemyHp[i] = 1000000;
        g_enemySpeed[i] = 6;
        g_enemyWalkDir[i] = 0;
        g_enemyStepLeft[i] = 0;
        g_enemyNeedsPath[i] = 1;
    }
}

// Units stood by the game's placement on the first 60 free cells, column by column, one of
// each type in turn, at upgrade level `level(slot)`, reloaded.
template <typename Level>
void placeUnits(Level level)
{
    int slot = 0;
    for (int c = 0; c < kGridColumns && slot < kWorkingSlots; ++c)
        for (int r = 0; r < kGridRows && slot < kWorkingSlots; ++r) {
            if (g_levelGrid[gridIndex(c, r)] != kCellFree) continue;
            gameStandKestrane(slot, 1 + slot % 7, c, r);
            g_kestraneLevel[slot] = level(slot);
            g_kestraneReload[slot] = 0;
            ++slot;
        }
}

// Reload counters run out at once, so every Kestrane fires again as soon as its shot lands.
inline void reloadEveryUnit()
{
    for (int i = 0; i < kWorkingSlots; ++i)
        if (g_kestraneReload[i] > 0) g_kestraneReload[i] = 0;
}

// Flights under way: unit shots and star flyers, and volley projectiles.
inline int flightsInAir()
{
    int n = 0;
    for (int s = 0; s <= 60; ++s) n += g_shotActive[s] == kShotFlying;
    for (int key = 0; key < kBombKeyLimit; ++key) n += g_bombActive[key] == kShotFlying;
    return n;
}

} // namespace busiest
