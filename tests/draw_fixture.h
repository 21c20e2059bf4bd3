// Helpers for drawing tests: sprites expected in a recorded frame, a language table in the game's
// spreadsheet layout and a font whose glyph for a letter is cut at x = its code, so the drawn
// sources spell the text.
#pragma once
#include "platform/bitmap_font.h"
#include "platform/language_texts.h"
#include "platform/sys/renderer_recording.h"
#include "platform/textures.h"
#include "tests/graphics_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct Sprite {
    const Texture* texture;
    Rect source;
    Vec2 at;
    Color colour = 0xFFFFFFFFu;
    Vec2 scale{1.0f, 1.0f};
};

inline bool drawnAs(const DrawCall& call, const Sprite& sprite)
{
    const Affine2D& t = call.transform;
    return sprite.texture && call.texture == sprite.texture->render.get() && call.source == sprite.source &&
           call.colour == sprite.colour && t.dx == sprite.at.x && t.dy == sprite.at.y && t.m11 == sprite.scale.x &&
           t.m22 == sprite.scale.y && t.m12 == 0.0f && t.m21 == 0.0f;
}

inline std::string described(const DrawCall& call)
{
    const Rect& s = call.source;
    return "source (" + std::to_string(s.left) + ", " + std::to_string(s.top) + ")-(" + std::to_string(s.right) + ", " +
           std::to_string(s.bottom) + ") at (" + std::to_string(call.transform.dx) + ", " +
           std::to_string(call.transform.dy) + ") colour " + std::to_string(call.colour);
}

inline void expectSprites(const std::vector<DrawCall>& draws, size_t from, const std::vector<Sprite>& sprites)
{
    ASSERT_GE(draws.size(), from + sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_TRUE(drawnAs(draws[from + i], sprites[i])) << "draw " << from + i << ": " << described(draws[from + i]);
    }
}

// Where `sprite` is first drawn in `draws`, or -1.
inline int spriteIndex(const std::vector<DrawCall>& draws, const Sprite& sprite)
{
    for (size_t i = 0; i < draws.size(); ++i)
        if (drawnAs(draws[i], sprite)) return static_cast<int>(i);
    return -1;
}

inline int spriteCount(const std::vector<DrawCall>& draws, const Sprite& sprite)
{
    int n = 0;
    for (const DrawCall& call : draws) n += drawnAs(call, sprite);
    return n;
}

struct TextRow {
    std::string key, german, english;
};

inline std::string difString(const std::string& text)
{
    return "1,0\n\"" + text + "\"\n";
}

// A title row, then key, German, English per row.
inline std::string difOf(const std::vector<TextRow>& rows)
{
    std::string text = "TABLE\n0,1\n\"EXCEL\"\nVECTORS\n0,3\n\"\"\nTUPLES\n0," + std::to_string(rows.size() + 1) +
                       "\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n" + difString("TEXT_TITLE") + difString("Deutsch") +
                       difString("English");
    for (const TextRow& row : rows) {
        text += "-1,0\nBOT\n" + difString(row.key) + difString(row.german) + difString(row.english);
    }
    return text + "-1,0\nEOD\n";
}

inline void fillLetterFont(CBitmapFont& font, Texture* page)
{
    font.size = 20;
    font.lineHeight = 24;
    font.loaded = true;
    font.pages.push_back(page);
    for (int c = ' '; c <= 'z'; ++c) font.glyphs[static_cast<uint32_t>(c)] = FontGlyph{c, c, 0, 8, 8, 0, 0, 10, 0};
}

// A letter font whose page is the archive's picture `page`; the font owns the page.
inline bool loadLetterFont(CBitmapFont& font, const char* page)
{
    Texture* texture = nullptr;
    if (!gobCreateTextureEx(page, 0, &texture, true)) return false;
    fillLetterFont(font, texture);
    return true;
}

// The archive's spreadsheet in English, and each font a letter font cut from "letters.png".
inline bool useEnglishAndLetterFonts(std::initializer_list<CBitmapFont*> fonts)
{
    if (!CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif")) return false;
    CLanguageTexts::instance()->setLanguage(1);
    for (CBitmapFont* font : fonts)
        if (!loadLetterFont(*font, "letters.png")) return false;
    return true;
}

inline std::string spelled(const std::vector<DrawCall>& draws)
{
    std::string text;
    for (const DrawCall& call : draws) text += static_cast<char>(call.source.left);
    return text;
}

// The draws of one text drawn straight through the font, for comparison.
inline std::vector<DrawCall> textDrawnAlone(RecordingRenderer& recorder, const CBitmapFont& font,
                                            const std::string& text, const Rect& box, Color colour, int32_t format,
                                            int32_t size, bool wrap)
{
    recorder.beginFrame();
    font.drawText(text, box, colour, format, size, wrap, true, nullptr, true);
    return recorder.current().draws;
}

// Whether `draws` holds `text` as one run of calls.
inline bool containsRun(const std::vector<DrawCall>& draws, const std::vector<DrawCall>& text)
{
    if (text.empty() || text.size() > draws.size()) return false;
    for (size_t at = 0; at + text.size() <= draws.size(); ++at) {
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i) {
            const DrawCall& a = draws[at + i];
            const DrawCall& b = text[i];
            same = a.texture == b.texture && a.source == b.source && a.colour == b.colour && a.transform == b.transform;
        }
        if (same) return true;
    }
    return false;
}
