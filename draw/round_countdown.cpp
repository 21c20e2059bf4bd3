#include "draw/round_countdown.h"

#include "draw/idioms.h"
#include "platform/language_texts.h"
#include "platform/text_format.h"
#include "platform/texture_slots.h"
#include "world/level_tables.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

namespace {

constexpr size_t kCountdownBufferSize = 1024;
constexpr Rect kArrow{918, 259, 987, 309};
constexpr Vec2 kArrowCentre{34, 25};
constexpr int32_t kLastColumn = kGridColumns - 1;
constexpr int32_t kLastRow = kGridRows - 1;

void drawCountdownText()
{
    const std::string text = textFormatNumber(CLanguageTexts::instance()->getText("TEXT_NEXT_ROUND_IN"),
                                              g_nextRoundCountdown, kCountdownBufferSize);
    drawShadowedPlainText(g_pFontBold60, text, {512, 384, 512, 384}, kColourWhite, kTextMiddleCentre, 31, false);
}

// Arrows fade out as the counter rises; the flying types 4 and 14 get cyan ones.
Color arrowColour(int32_t type)
{
    const auto alpha = static_cast<uint32_t>(255 - g_spawnArrowFade);
    const uint32_t red = type == kEnemyGhost || type == kEnemyBat ? 0u : 0xFFu;
    return alpha << 24 | red << 16 | 0xFFFFu;
}

void drawArrow(float x, float y, float angle, Color colour)
{
    drawSprite(g_texLB, kArrow, nullptr, &kArrowCentre, angle, {x, y}, colour);
}

// An arrow on the playfield side of the entry cell for each edge it lies on; a corner cell gets two.
void drawArrows(const GridCell& cell, Color colour)
{
    const auto x = static_cast<float>(kCellPixels * cell.x);
    const auto y = static_cast<float>(kCellPixels * cell.y);
    if (cell.x == 0) drawArrow(x + 150, y + 50, 15.7f, colour);
    if (cell.x == kLastColumn) drawArrow(x - 30, y + 50, 31.3f, colour);
    if (cell.y == 0 && cell.x != 0) drawArrow(x + 60, y + 130, 7.8f, colour);
    if (cell.y == kLastRow && cell.x != 0) drawArrow(x + 60, y, 23.5f, colour);
}

struct Warning {
    int32_t type;
    const char* key;
};
constexpr Warning kWarnings[] = {
    {kEnemyGhost, "TEXT_LEVEL_WARNING1"},  {kEnemyTurtle, "TEXT_LEVEL_WARNING2"}, {kEnemyImp, "TEXT_LEVEL_WARNING3"},
    {kEnemyGolem, "TEXT_LEVEL_WARNING4"},  {kEnemyThief, "TEXT_LEVEL_WARNING5"},  {kEnemyBat, "TEXT_LEVEL_WARNING6"},
    {kEnemySpider, "TEXT_LEVEL_WARNING7"},
};

const Warning* warningOf(int32_t type)
{
    for (const Warning& warning : kWarnings)
        if (warning.type == type) return &warning;
    return nullptr;
}

// The panel, its text and the first walking cell of the enemy's sheet.
void drawWarning(const Warning& warning)
{
    drawPicture(g_texLB, {0, 405, 380, 580}, {350, 50});
    drawKeyedText(g_pFontBold60, warning.key, {465, 102, 695, 162}, kColourWhite, kTextMiddleLeft, 17, true);
    drawPicture(g_texEnemySheets[enemyTraits(warning.type).sheet], {0, 0, kSheetCell, kSheetCell}, {370, 90});
}

// The entry point's first group of the coming wave; 0 without a wave or with the index out of the rows.
int32_t comingType(int entry)
{
    if (g_waveIndex < 0 || g_waveIndex >= kWaveColumns) return kEnemyNone;
    return g_waveEnemyType[entry][g_waveIndex];
}

} // namespace

void drawRoundCountdown()
{
    if (g_nextRoundCountdown <= 0) return;
    drawCountdownText();
    bool warned = false;
    for (int entry = 0; entry < kEntryPoints; ++entry) {
        const int32_t type = comingType(entry);
        if (type == kEnemyNone) continue;
        drawArrows(g_spawnCells[entry], arrowColour(type));
        const Warning* warning = warningOf(type);
        if (warning && !warned) {
            drawWarning(*warning);
            warned = true;
        }
    }
}
