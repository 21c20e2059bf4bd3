/*
 * Draws a zero-terminated 8-bit string as a row of sprites cut from atlas textures. The style
 * number picks a row of kStyles; cellOf then maps each character to a cell number, cellRect maps
 * that to a source rectangle, and drawBitmapText draws it at the pen and moves the pen on. Pen
 * positions stay 64-bit integers until each draw turns them into floats.
 */
#include "platform/strip_text.h"

#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"

#include <cstring>

int32_t g_numberStyle = 0;

namespace {

constexpr int kNoCell = -1;
constexpr int kFirstSecondRowCell = 230;
constexpr int32_t kLineStep = 15;
constexpr int32_t kFixedBlankAdvance = 12;

struct StripStyle {
    Texture* const* slot; // null: the style has no strip and draws nothing
    int32_t cellWidth;
    int32_t top;
    int32_t bottom;
    int32_t step;   // 0: the caller's advance
    bool scaled;    // cells scaled by (sx, sy); blanks move by the caller's advance
    // With 26 the digits follow the letters, so '7' is cell 33; with 0 they start the strip.
    int digitBase;  // the cell of '0'
    bool secondRow; // cells from 230 up come from the row 59..118 at their own columns
};

constexpr StripStyle kStyles[15] = {
    {&g_texFont, 12, 0, 14, 12, false, 26, false},     {&g_texFont, 12, 0, 14, 12, false, 26, false},
    {&g_texFont, 12, 0, 14, 12, false, 26, false},     {&g_texHud01, 17, 225, 245, 10, false, 0, false},
    {&g_texHud01, 17, 200, 218, 17, false, 26, false}, {nullptr, 17, 0, 0, 17, false, 26, false},
    {nullptr, 17, 0, 0, 17, false, 26, false},         {&g_texLB, 17, 748, 768, 17, false, 0, false},
    {nullptr, 17, 0, 0, 17, false, 26, false},         {nullptr, 17, 0, 0, 17, false, 26, false},
    {&g_texMG, 39, 0, 59, 39, false, 26, false},       {&g_texMG, 39, 0, 59, 0, true, 230, true},
    {&g_texMG, 39, 60, 119, 0, true, 0, false},        {&g_texMG, 17, 118, 144, 0, true, 0, false},
    {&g_texMouse, 39, 0, 59, 0, true, 230, true},
};

// Style 1 draws this piece under each character; it is column 38 of the 12-wide cells (38 * 12 =
// 456).
constexpr Rect kUnderLayer{456, 0, 468, 14};
constexpr int32_t kSecondRowTop = 59;
constexpr int32_t kSecondRowBottom = 118;

// The parameter is unsigned because the umlaut codes lie above 127 and would be negative in a
// signed char.
int cellOf(unsigned char c, const StripStyle& style)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= '0' && c <= '9') return style.digitBase + (c - '0');
    switch (c) {
    case '_': return 36;
    case ',': return 242;
    case 196: return 243; // Ä
    case 214: return 244; // Ö
    case 220: return 245; // Ü
    case '/': return 246;
    case '-': return 247;
    case '!': return 248;
    case '.': return 249;
    case ':': return 250;
    default: return kNoCell;
    }
}

// The column in the second row of styles 11 and 14 for a cell from 230 up.
int32_t secondRowColumn(int cell)
{
    // Digits with base 230 land here: '7' is cell 237, column 7, so its left edge is 7 * 39 = 273.
    if (cell < 240) return cell - kFirstSecondRowCell;
    switch (cell) {
    case 242: return 20;
    case 243: return 10;
    case 244: return 11;
    case 245: return 12;
    case 246: return 19;
    case 247: return 18;
    case 248: return 14;
    case 249: return 13;
    default: return 16; // 250, ':'
    }
}

Rect cellRect(int cell, const StripStyle& style)
{
    if (style.secondRow && cell >= kFirstSecondRowCell) {
        const int32_t left = secondRowColumn(cell) * style.cellWidth;
        return {left, kSecondRowTop, left + style.cellWidth, kSecondRowBottom};
    }
    const int32_t left = cell * style.cellWidth;
    return {left, style.top, left + style.cellWidth, style.bottom};
}

int64_t floorDiv2(int64_t v)
{
    // Rounds towards minus infinity, where plain division rounds towards zero: -5 gives -3, not
    // -2.
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

} // namespace

void drawBitmapText(int32_t x, int32_t y, const char* text, bool centreOnScreen, int32_t style, double sx, double sy,
                    int32_t advance, const ColorF& colour, bool centreOnX)
{
    if (!text || !*text || style < 0 || style > 14) return;
    const StripStyle& s = kStyles[style];
    if (!s.slot) return;

    const int64_t length = static_cast<int64_t>(std::strlen(text));
    int64_t lineStart = x;
    // Centring on the screen replaces x, while centring on x shifts whatever start is set by then.
    // Five characters at advance 17 count as 85 wide, so x = 100 starts at 100 - 42 = 58.
    if (centreOnScreen) lineStart = floorDiv2(kScreenWidth - length * advance);
    if (centreOnX) lineStart -= floorDiv2(length * advance);

    const Color base = style < 3 ? 0x90FFFFFFu : 0xFFFFFFFFu;
    const Color drawColour = ColorF::fromArgb(base).modulate(colour).toArgb();
    const int64_t step = s.step != 0 ? s.step : advance;
    const int64_t blankAdvance = s.scaled ? advance : kFixedBlankAdvance;
    const Vec2 scaling{static_cast<float>(sx), static_cast<float>(sy)};

    int64_t penX = lineStart;
    int64_t penY = y;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // A line break has no cell, so it later leaves the loop body at the kNoCell test with the
        // pen still at the line start.
        if (c == '\n') {
            penX = lineStart;
            penY += kLineStep;
        }
        const Vec2 pen{static_cast<float>(penX), static_cast<float>(penY)};
        if (style == 1) drawSprite(g_texFont, kUnderLayer, nullptr, nullptr, 0.0f, pen, drawColour);
        if (c == ' ') {
            penX += blankAdvance;
            continue;
        }
        const int cell = cellOf(c, s);
        // A character without a cell is skipped and the pen stays where it is.
        if (cell == kNoCell) continue;
        drawSprite(*s.slot, cellRect(cell, s), s.scaled ? &scaling : nullptr, nullptr, 0.0f, pen, drawColour);
        penX += step;
    }
}
