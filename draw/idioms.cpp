/*
 * Thin wrappers that fill in the fixed arguments of the sprite, font and strip-text calls. The
 * fuller helpers build on the plainer ones: a framed box is two texel boxes, and shadowed or keyed
 * texts end in drawPlainText. No state is kept here, so the order of calls decides what lies on
 * top.
 */
#include "draw/idioms.h"

#include "platform/language_texts.h"
#include "platform/strip_text.h"
#include "platform/texture_slots.h"

namespace {

// A cut of one pixel by one, so a scaling factor equals the size in pixels.
constexpr Rect kWhiteTexel{412, 606, 413, 607};
constexpr Color kFrameColour = 0xEFFAA000u;
constexpr Color kFrameFill = 0xE0000000u;

// Moves the four edges by the same amount, so the shadow is laid out in a box of the same size and
// wraps like its text.
Rect shifted(const Rect& box, int32_t by)
{
    return {box.left + by, box.top + by, box.right + by, box.bottom + by};
}

} // namespace

void drawPicture(const Texture* texture, const Rect& source, Vec2 position, Color colour)
{
    drawSprite(texture, source, nullptr, nullptr, 0.0f, position, colour);
}

void drawPictureScaled(const Texture* texture, const Rect& source, Vec2 position, Vec2 scaling, Color colour)
{
    drawSprite(texture, source, &scaling, nullptr, 0.0f, position, colour);
}

void drawTexelBox(float x, float y, float width, float height, Color colour)
{
    drawPictureScaled(g_texMouse, kWhiteTexel, {x, y}, {width, height}, colour);
}

void drawFramedBox(float x, float y, float width, float height)
{
    // A box at (10, 20) of 150 by 65 gets a frame at (9, 19) of 152 by 67. The frame is a filled
    // box, so it must be drawn before the fill.
    drawTexelBox(x - 1, y - 1, width + 2, height + 2, kFrameColour);
    drawTexelBox(x, y, width, height, kFrameFill);
}

void drawPlainText(const CBitmapFont* font, std::string_view text, const Rect& box, Color colour, int32_t format,
                   int32_t size, bool wrap)
{
    // The keyed and shadowed texts pass through here too, so this one test covers them.
    if (!font || text.empty()) return;
    font->drawText(text, box, colour, format, size, wrap, true, nullptr, true);
}

void drawKeyedText(const CBitmapFont* font, const char* key, const Rect& box, Color colour, int32_t format,
                   int32_t size, bool wrap)
{
    drawPlainText(font, CLanguageTexts::instance()->getText(key), box, colour, format, size, wrap);
}

void drawShadowedPlainText(const CBitmapFont* font, std::string_view text, const Rect& box, Color colour,
                           int32_t format, int32_t size, bool wrap, Color shadow)
{
    // The shadow goes first so that the text lies over it.
    drawPlainText(font, text, shifted(box, 2), shadow, format, size, wrap);
    drawPlainText(font, text, box, colour, format, size, wrap);
}

void drawShadowedKeyedText(const CBitmapFont* font, const char* key, const Rect& box, Color colour, int32_t format,
                           int32_t size, bool wrap, Color shadow)
{
    drawShadowedPlainText(font, CLanguageTexts::instance()->getText(key), box, colour, format, size, wrap, shadow);
}

void drawDigitText(int32_t x, int32_t y, const char* text, int32_t style, double sx, double sy, int32_t advance)
{
    drawBitmapText(x, y, text, false, style, sx, sy, advance, ColorF(1.0f, 1.0f, 1.0f, 1.0f), false);
}
