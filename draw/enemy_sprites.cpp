/*
 * Draws the enemies from g_enemyDrawList in two passes, one for walkers and one for flyers, so
 * that the Kestranes can be drawn between them. The list must have been refreshed and sorted
 * earlier in the frame; each pass goes through it from low y to high. drawEnemy picks the sheet
 * row by state, and only walking enemies get the slow tint, the lightning overlay and the health
 * bar.
 */
#include "draw/enemy_sprites.h"

#include "draw/enemy_draw_order.h"
#include "draw/idioms.h"
#include "platform/texture_slots.h"
#include "world/level_tables.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

#include <algorithm>

namespace {

// Enemy positions are shifted by one cell, right and down, to reach the screen.
constexpr float kScreenMargin = kCellPixels;
constexpr Color kSlowTint = 0xFF951B81u;
constexpr int32_t kFullBar = 100;
constexpr int32_t kLastDividingTier = 27;

// Top edge of the sheet row of a dying or changing state; states without a row of their own use the changing row.
int32_t rowOfState(int32_t state, int32_t type)
{
    if (state == kEnemyDying) return sheetRowTop(kRowDying);
    if (state == kEnemySecondStage && enemyTraits(type).rises) return sheetRowTop(kRowRising);
    return sheetRowTop(kRowChanging);
}

// Source width of the bar's front beyond its 4-pixel cap: the share of hit points left, 0..100.
int32_t healthBarWidth(int32_t hitPoints, int32_t tier)
{
    // The tier scales the bar: 260 hit points at tier 3 give 260 / 4 = 65. Other tiers use the hit
    // points as they are, which also keeps -1 from dividing by zero.
    const int32_t width = tier >= 0 && tier <= kLastDividingTier ? hitPoints / (tier + 1) : hitPoints;
    return std::clamp(width, 0, kFullBar);
}

Rect sheetCell(int32_t column, int32_t top)
{
    return {kSheetCell * column, top, kSheetCell * column + kSheetCell, top + kSheetCell};
}

void drawEnemyBody(int k, int32_t row, bool walking, Color colour)
{
    const EnemyDrawList& list = g_enemyDrawList;
    const EnemyTraits& traits = enemyTraits(list.type[k]);
    const SpriteSize size = walking ? traits.walkingSize : traits.changingSize;
    const Vec2 at{static_cast<float>(list.x[k]) + kScreenMargin - size.offset,
                  static_cast<float>(list.y[k]) + kScreenMargin - size.offset};
    drawPictureScaled(g_texEnemySheets[traits.sheet], sheetCell(list.frame[k], row), at, {size.scale, size.scale},
                      colour);
}

void drawWalkingExtras(int k)
{
    const EnemyDrawList& list = g_enemyDrawList;
    const Vec2 at{static_cast<float>(list.x[k]) + kScreenMargin, static_cast<float>(list.y[k]) + kScreenMargin};
    if (list.damageTicks[k] > 0) drawPictureScaled(g_texLightning, sheetCell(list.frame[k], 665), at, {0.6f, 0.6f});
    // The low byte of the flash value becomes the bar's alpha: 255 shows it fully, 0 hides it.
    const Color barColour = (static_cast<Color>(list.hitFlash[k]) & 0xFFu) << 24 | 0x00FFFFFFu;
    const int32_t width = healthBarWidth(list.hitPoints[k], list.hitPointMultiplier[k]);
    drawPictureScaled(g_texMouse, {896, 137, 1000, 152}, at, {0.4f, 0.4f}, barColour);
    // With width 65 the front ends at 965; at 100 it reaches 1000, the right edge of the back.
    drawPictureScaled(g_texMouse, {896, 157, 900 + width, 172}, at, {0.4f, 0.4f}, barColour);
}

void drawEnemy(int k)
{
    const EnemyDrawList& list = g_enemyDrawList;
    const int32_t type = list.type[k];
    if (list.state[k] < kEnemyWalking || type < kEnemyBeetle || type > kEnemyTypes) return;
    if (list.state[k] == kEnemyWalking) {
        drawEnemyBody(k, list.sheetRow[k], true, list.slowTimer[k] != 0 ? kSlowTint : kColourWhite);
        drawWalkingExtras(k);
    } else {
        drawEnemyBody(k, rowOfState(list.state[k], type), false, kColourWhite);
    }
}

void drawEnemyPass(bool flyers)
{
    // Traits are looked up before drawEnemy turns away slots by state or type, so enemyTraits must
    // accept those slots' types too.
    for (int k = 0; k < kWorkingSlots; ++k)
        if (enemyTraits(g_enemyDrawList.type[k]).flies == flyers) drawEnemy(k);
}

} // namespace

void drawEnemiesUnderKestranes()
{
    drawEnemyPass(false);
}

void drawEnemiesOverKestranes()
{
    drawEnemyPass(true);
}
