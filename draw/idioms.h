// The drawing idioms every screen uses: sprites, texel boxes, framed boxes,
// keyed and plain texts with or without a shadow, and digit texts.
#pragma once
#include "platform/bitmap_font.h"
#include "platform/textures.h"
#include "platform/types.h"

#include <cstdint>
#include <string_view>

// Common text colours.
constexpr Color kColourWhite = 0xFFFFFFFFu;
constexpr Color kColourBlack = 0xFF000000u;
constexpr Color kColourBrown = 0xFF421C06u;

// A sprite at `position`, unscaled and unturned unless given.
void drawPicture(const Texture* texture, const Rect& source, Vec2 position, Color colour = kColourWhite);
void drawPictureScaled(const Texture* texture, const Rect& source, Vec2 position, Vec2 scaling,
                       Color colour = kColourWhite);

// Fills the rectangle (x, y) of size (width, height) with `colour` through the white texel.
void drawTexelBox(float x, float y, float width, float height, Color colour);
// A texel box 1 px larger in the frame colour, then the box in the fill colour.
void drawFramedBox(float x, float y, float width, float height);

// A text (already in the current language) laid out in `box`; draws nothing without a font.
void drawPlainText(const CBitmapFont* font, std::string_view text, const Rect& box, Color colour, int32_t format,
                   int32_t size, bool wrap);
// The text of a "TEXT_" key in the current language.
void drawKeyedText(const CBitmapFont* font, const char* key, const Rect& box, Color colour, int32_t format,
                   int32_t size, bool wrap);
// A black copy 2 px right and down first, then the text itself.
void drawShadowedPlainText(const CBitmapFont* font, std::string_view text, const Rect& box, Color colour,
                           int32_t format, int32_t size, bool wrap, Color shadow = kColourBlack);
void drawShadowedKeyedText(const CBitmapFont* font, const char* key, const Rect& box, Color colour, int32_t format,
                           int32_t size, bool wrap, Color shadow = kColourBlack);

// A white, left-aligned string of strip cells; sx, sy and advance count for styles 11 to 14.
void drawDigitText(int32_t x, int32_t y, const char* text, int32_t style, double sx = 1.0, double sy = 1.0,
                   int32_t advance = 0);
