#include "draw/enemy_sprites.h"

#include "draw/enemy_draw_order.h"
#include "draw/idioms.h"
#include "platform/texture_slots.h"
#include "world/level_tables.h"

#include <algorithm>

namespace {

constexpr int32_t kCell = 102;
constexpr float kScreenMargin = 66.0f;
constexpr Color kSlowTint = 0xFF951B81u;
constexpr int32_t kWalking = 1;
constexpr int32_t kFullBar = 100;
constexpr int32_t kLastDividingTier = 27;

// Sheet of each enemy type 1..18 in g_texEnemySheets.
constexpr int kSheetOfType[kEnemyTypes] = {0, 1, 3, 4, 5, 6, 7, 8, 1, 1, 2, 9, 3, 10, 11, 12, 13, 14};

struct SpriteSize {
    float scale;
    float offset;  // moves the sprite up and left
};

SpriteSize enemySize(int32_t type, bool walking)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 8:
    case 9:
    case 12: return {0.6f, 0.0f};
    case 10: return walking ? SpriteSize{0.9f, 16.0f} : SpriteSize{0.8f, 11.0f};
    case 11:
    case 13: return {1.0f, 21.0f};
    case 17: return {1.1f, 26.0f};
    default: return {0.9f, 16.0f};
    }
}

bool flysOverKestranes(int32_t type)
{
    return type == 4 || type == 14 || type == 15 || type == 17;
}

// Top edge of the sheet row of a dying or changing state; states without a row of their own use the changing row.
int32_t rowOfState(int32_t state, int32_t type)
{
    if (state == 2) return 408;
    if (state == 9 && (type == 8 || type == 15)) return 612;
    return 510;
}

// Source width of the bar's front beyond its 4-pixel cap: the share of hit points left, 0..100.
int32_t healthBarWidth(int32_t hitPoints, int32_t tier)
{
    const int32_t width = tier >= 0 && tier <= kLastDividingTier ? hitPoints / (tier + 1) : hitPoints;
    return std::clamp(width, 0, kFullBar);
}

Rect sheetCell(int32_t column, int32_t top)
{
    return {kCell * column, top, kCell * column + kCell, top + kCell};
}

void drawEnemyBody(int k, int32_t row, bool walking, Color colour)
{
    const EnemyDrawList& list = g_enemyDrawList;
    const int32_t type = list.type[k];
    const SpriteSize size = enemySize(type, walking);
    const Vec2 at{static_cast<float>(list.x[k]) + kScreenMargin - size.offset,
                  static_cast<float>(list.y[k]) + kScreenMargin - size.offset};
    drawPictureScaled(g_texEnemySheets[kSheetOfType[type - 1]], sheetCell(list.frame[k], row), at,
                      {size.scale, size.scale}, colour);
}

void drawWalkingExtras(int k)
{
    const EnemyDrawList& list = g_enemyDrawList;
    const Vec2 at{static_cast<float>(list.x[k]) + kScreenMargin, static_cast<float>(list.y[k]) + kScreenMargin};
    if (list.damageTicks[k] > 0) drawPictureScaled(g_texLightning, sheetCell(list.frame[k], 665), at, {0.6f, 0.6f});
    const Color barColour = (static_cast<Color>(list.hitFlash[k]) & 0xFFu) << 24 | 0x00FFFFFFu;
    const int32_t width = healthBarWidth(list.hitPoints[k], list.hitPointMultiplier[k]);
    drawPictureScaled(g_texMouse, {896, 137, 1000, 152}, at, {0.4f, 0.4f}, barColour);
    drawPictureScaled(g_texMouse, {896, 157, 900 + width, 172}, at, {0.4f, 0.4f}, barColour);
}

void drawEnemy(int k)
{
    const EnemyDrawList& list = g_enemyDrawList;
    const int32_t type = list.type[k];
    if (list.state[k] < kWalking || type < 1 || type > kEnemyTypes) return;
    if (list.state[k] == kWalking) {
        drawEnemyBody(k, list.sheetRow[k], true, list.slowTimer[k] != 0 ? kSlowTint : kColourWhite);
        drawWalkingExtras(k);
    } else {
        drawEnemyBody(k, rowOfState(list.state[k], type), false, kColourWhite);
    }
}

void drawEnemyPass(bool flyers)
{
    for (int k = 0; k < kWorkingSlots; ++k)
        if (flysOverKestranes(g_enemyDrawList.type[k]) == flyers) drawEnemy(k);
}

}  // namespace

void drawEnemiesUnderKestranes()
{
    drawEnemyPass(false);
}

void drawEnemiesOverKestranes()
{
    drawEnemyPass(true);
}
