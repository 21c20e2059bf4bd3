// The layout of the Kestrane and enemy sprite sheets: the drawing cuts its cells from it and the
// content pack paints the sheets to it.
#pragma once
#include <cstdint>

#include "world/unit_types.h"

constexpr int32_t kSheetCell = 102; // width and height of a sheet cell in pixels

// Enemy sheets: one row per pose, one column per animation frame.
constexpr int kEnemyFrames = 10;
enum EnemySheetRow : int32_t {
    kRowWalkDown = 0,
    kRowWalkUp = 1,
    kRowWalkRight = 2,
    kRowWalkLeft = 3,
    kRowDying = 4,
    kRowChanging = 5, // the waiting stages after a first kill
    kRowRising = 6,   // the types that rise again, while they rise
    kEnemySheetRows = 7,
};

// Top edge in pixels of a sheet row; g_enemySheetRow holds the walking rows' edges.
constexpr int32_t sheetRowTop(int row)
{
    return kSheetCell * row;
}

// Kestrane sheets: the aiming types 1..4 turn to 8 x 4 cells; the others play their frames six
// to a row, the axe three rows of them and the volley and mortar two.
constexpr int kAimColumns = 8;
constexpr int kAimRows = 4;
constexpr int kFramesPerRow = 6;
constexpr bool kestraneAims(int32_t type)
{
    return type >= kKestraneCrossbow && type <= kKestraneLightning;
}
constexpr int kestraneFrameRows(int32_t type)
{
    return type == kKestraneAxe ? 3 : 2;
}
// The axe strikes in frames 0..12 and idles through 13..17.
constexpr int32_t kAxeFirstIdleFrame = 13;
constexpr int32_t kAxeLastFrame = 17;
