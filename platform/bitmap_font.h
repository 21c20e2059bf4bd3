// Bitmap fonts: glyph rectangles on page pictures with offsets, advances and kerning,
// read from the text form of a .fnt description in the archive, and text laid out and
// drawn with them.
#pragma once
#include "platform/textures.h"
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FontGlyph {
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
    int32_t page = 0;
};

// One piece of text for word wrap.
struct TextToken {
    enum Type : int32_t { Fresh = 0, Word = 1, Space = 2, Newline = 3 };
    int32_t type = Fresh;
    std::string text;
};

// Alignment of drawText: vertical top / middle / bottom by rows, horizontal left / centre /
// right by columns; any other value acts as 8.
enum TextFormat : int32_t {
    kTextTopLeft = 0,
    kTextTopCentre = 1,
    kTextTopRight = 2,
    kTextMiddleLeft = 3,
    kTextMiddleCentre = 4,
    kTextMiddleRight = 5,
    kTextBottomLeft = 6,
    kTextBottomCentre = 7,
    kTextBottomRight = 8,
};

class CBitmapFont {
public:
    // Reads the font from the archive entry `path`; `loaded` tells whether that worked.
    explicit CBitmapFont(const std::string& path);
    ~CBitmapFont();
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    bool loadFnt(const std::string& path);

    // Lays `text` out in `box` and draws it (when `draw`) in `colour`. `size` is the wanted
    // pixel size (negative: the font's own); `wrap` breaks lines to the box's width and at
    // '\n'; `trim` drops blanks at line starts; `bounds` (when given) gets the occupied rectangle.
    void drawText(std::string_view text, const Rect& box, Color colour, int32_t format, int32_t size, bool wrap,
                  bool draw, Rect* bounds, bool trim) const;

    // How far the pen moves for *c after *prev (prev null: nothing before it).
    double charAdvance(const char* c, double scale, const char* prev) const;
    // The width of `s` as one line, kerning included.
    double textWidth(std::string_view s, double scale) const;
    void tokenize(std::string_view text, std::vector<TextToken>& tokens, bool trim) const;
    void wrapTokens(const std::vector<TextToken>& tokens, double scale, int32_t maxWidth,
                    std::vector<std::string>& lines, bool trim) const;

    std::unordered_map<uint32_t, FontGlyph> glyphs;
    std::vector<Texture*> pages; // by page id; owned
    double letterSpacing = 0.0;
    double lineSpacing = 0.0;
    int32_t size = 0;
    int32_t lineHeight = 0;
    bool loaded = false;
    std::string directory; // the path up to and including its last backslash
    bool unicode = false;
    std::unordered_map<uint32_t, std::unordered_map<uint32_t, int8_t>> kerning; // [first][second]

private:
    const FontGlyph* glyphFor(unsigned char c) const;
    // The kerning of the pair (*prev, *c) in pixels at `size`; 0 without prev or pair.
    double kerningAmount(const char* prev, const char* c) const;
};

extern CBitmapFont* g_pFontBold60;
extern CBitmapFont* g_pFont24;
extern CBitmapFont* g_pFontBold35;
extern CBitmapFont* g_pFontMono;
extern CBitmapFont* g_pFontMonoBold;
