/*
 * Checks CBitmapFont's layout against numbers worked out by hand, from splitting a text into
 * tokens through wrapping and measuring to the placed glyphs. The fixture fills the font's fields
 * directly, so the expected positions follow from a few round advances and offsets. wrapped() runs
 * tokenize and wrapTokens alone, while draw() goes through drawText and drawn() reads positions
 * back from the recorded draw calls. Those calls pile up within a frame, so a test that draws
 * twice either indexes past the earlier glyphs or calls recorder.beginFrame() in between.
 */
#include "platform/bitmap_font.h"

#include "tests/graphics_fixture.h"

namespace {

// A font made in the test: size 20, lines 24 high, two pages. Letters advance 10 and sit
// one pixel right of the pen and two below the line top; ' ' and '!' advance 5, '-' 6.
class TextLayout : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        font.size = 20;
        font.lineHeight = 24;
        font.loaded = true;
        font.pages.assign(2, nullptr);
        // The loop variable is a reference to the pointer, so each load fills its own entry in
        // font.pages.
        for (Texture*& page : font.pages) ASSERT_TRUE(gobCreateTextureEx(pagePath().c_str(), 0, &page, false));
        for (int c = 'a'; c <= 'z'; ++c) addGlyph(c, 10, 0);
        for (int c = 'A'; c <= 'Z'; ++c) addGlyph(c, 10, 0);
        addGlyph(0xFC, 10, 0); // ü
        addGlyph(' ', 5, 0);
        addGlyph('!', 5, 0);
        addGlyph('-', 6, 0);
        // Replaces the P from the loop above, since glyphs are keyed by character code.
        addGlyph('P', 10, 1); // on the second page
    }

    // The counter gives each page its own file, page0.png and then page1.png.
    std::string pagePath()
    {
        return folder.write("page" + std::to_string(pageCount++) + ".png", pngFilled(256, 8, 0xFFFFFFFF));
    }

    void addGlyph(int c, int advance, int page)
    {
        // The character code doubles as the left edge of the cell, so a recorded source rectangle
        // tells which glyph was drawn: 'a' is cut from x 97 to 105. Neighbouring cells overlap,
        // which does not matter on a plain white page.
        font.glyphs[static_cast<uint32_t>(c)] = FontGlyph{c, c, 0, 8, 8, 1, 2, advance, page};
    }

    std::vector<std::string> wrapped(const std::string& text, int width, bool trim = true)
    {
        std::vector<TextToken> tokens;
        font.tokenize(text, tokens, trim);
        std::vector<std::string> lines;
        font.wrapTokens(tokens, 1.0, width, lines, trim);
        return lines;
    }

    // Where each drawn glyph landed, and its scale.
    struct Drawn {
        Rect source;
        float x, y, scale;
    };
    std::vector<Drawn> drawn() const
    {
        std::vector<Drawn> out;
        // The translation is the pen position plus the glyph's scaled offset, so at scale 1 the
        // tests expect 1 more than the pen in x and 2 more than the line top in y.
        for (const DrawCall& d : draws()) out.push_back({d.source, d.transform.dx, d.transform.dy, d.transform.m11});
        return out;
    }

    void draw(const std::string& text, const Rect& box, int format, int size = -1, bool wrap = true,
              Rect* bounds = nullptr)
    {
        // The true before bounds asks for drawing as well as layout; the last one trims leading
        // blanks.
        font.drawText(text, box, 0xFFFFFFFF, format, size, wrap, true, bounds, true);
    }

    TempFolder folder;
    int pageCount = 0;
    CBitmapFont font{"not in any archive"};
};

std::vector<std::pair<int, std::string>> kinds(const std::vector<TextToken>& tokens)
{
    std::vector<std::pair<int, std::string>> out;
    for (const TextToken& t : tokens) out.emplace_back(t.type, t.text);
    return out;
}

} // namespace

TEST_F(TextLayout, TokensSplitAtBlanksLineBreaksAndAfterHyphens)
{
    using K = std::vector<std::pair<int, std::string>>;
    struct Case {
        std::string text;
        bool trim;
        K tokens;
    };
    // Type 1 is a word, 2 a single blank, 3 a line break. The blank before '!' does not split, so
    // the mark cannot wrap away from its word. Trimming drops blanks at the start of the text and
    // after a break but keeps those between words. The literals with \xFC are cut in two because a
    // following 'd' would be read as another hex digit.
    const Case cases[] = {
        {"Hallo Welt", true, {{1, "Hallo"}, {2, " "}, {1, "Welt"}}},
        {"Start !", true, {{1, "Start !"}}},
        {"Nord-S\xFC"
         "d",
         true,
         {{1, "Nord-"},
          {1, "S\xFC"
              "d"}}},
        {"  a", true, {{1, "a"}}},
        {"  a", false, {{2, " "}, {2, " "}, {1, "a"}}},
        {"a\n  b", true, {{1, "a"}, {3, "\n"}, {1, "b"}}},
        {"a  b", true, {{1, "a"}, {2, " "}, {2, " "}, {1, "b"}}},
        {"a\r\tb", true, {{1, "a\r\tb"}}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        // The left-over token shows that tokenize empties the vector before filling it.
        std::vector<TextToken> tokens{{1, "left over"}};
        font.tokenize(c.text, tokens, c.trim);
        EXPECT_EQ(kinds(tokens), c.tokens) << '"' << c.text << '"';
    }
}

TEST_F(TextLayout, WrapKeepsLinesWithinTheWidthWherePossible)
{
    using L = std::vector<std::string>;
    struct Case {
        std::string text;
        int width;
        L lines;
    };
    // A line may fill the width exactly, as 95 in 95 does. "Nord-" is 46 wide and the next word
    // 30, so 60 parts them after the hyphen. A single token that is too wide stays whole, with no
    // empty line before it: "Start !" takes 60 in a width of 55. A line break is kept at the front
    // of the line it opens.
    const Case cases[] = {
        // "Hallo " is 55 wide, the whole text 95.
        {"Hallo Welt", 60, {"Hallo ", "Welt"}},
        {"Hallo Welt", 95, {"Hallo Welt"}},
        {"Unbreakable", 30, {"Unbreakable"}},
        {"Nord-S\xFC"
         "d",
         60,
         {"Nord-", "S\xFC"
                   "d"}},
        {"Start !", 55, {"Start !"}},
        {"a\n  b", 100, {"a", "\nb"}},
        {"a\n\nb", 100, {"a", "\n", "\nb"}},
        {"a\n", 100, {"a", "\n"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << '"' << c.text << '"';
}

TEST_F(TextLayout, WidthAddsAdvancesWithKerningAndLetterSpacing)
{
    EXPECT_DOUBLE_EQ(font.textWidth("ab", 1.0), 20.0);
    EXPECT_DOUBLE_EQ(font.textWidth("a%b", 1.0), 20.0); // no glyph: no advance
    EXPECT_DOUBLE_EQ(font.textWidth("a\nb", 1.0), 20.0);
    // The table is indexed by the left character, then the right one. At scale 2 the pair measures
    // (10 + 10 − 2) × 2 = 36, and an x in between switches the kerning off.
    font.kerning['A']['V'] = -2;
    EXPECT_DOUBLE_EQ(font.textWidth("AV", 2.0), 36.0);
    EXPECT_DOUBLE_EQ(font.textWidth("AxV", 1.0), 30.0);
    const char a = 'A';
    const char v = 'V';
    // The last argument is the preceding character; null means there is none and so no kerning.
    EXPECT_DOUBLE_EQ(font.charAdvance(&v, 1.0, &a), 8.0);
    EXPECT_DOUBLE_EQ(font.charAdvance(&v, 1.0, nullptr), 10.0);
    font.letterSpacing = 0.5;
    EXPECT_DOUBLE_EQ(font.charAdvance(&v, 1.0, nullptr), 20.0);
}

TEST_F(TextLayout, KerningMovesTheNextGlyphOnlyAfterItsPair)
{
    font.kerning['A']['V'] = -2;
    draw("AV", {0, 0, 500, 100}, 0, 40);
    draw("AxV", {0, 100, 500, 200}, 0, 40);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 5u);
    // At size 40 (scale 2) the pair moves V 4 pixels closer: 20 − 4; the line is as wide
    // as the kerned width.
    EXPECT_FLOAT_EQ(d[1].x - d[0].x, 16.0f);
    EXPECT_FLOAT_EQ(d[4].x - d[2].x, 40.0f);
    recorder.beginFrame();
    // The line is 20 + 16 + 20 = 56 wide and starts at 44, which puts the last A at 80 plus its
    // offset of 2. Measured without kerning, it would start at 40 and end short of the right edge.
    draw("AVA", {0, 0, 100, 100}, kTextTopRight, 40);
    EXPECT_FLOAT_EQ(drawn()[2].x, 100.0f - 20.0f + 2.0f);
}

TEST_F(TextLayout, MiddleCentreFormatCentresTheBlockInTheBox)
{
    // A line height of 20 and an advance of 50 give round halves: 150 − 10 for the line top and
    // 200 − 25 for the pen.
    font.lineHeight = 20;
    font.glyphs['W'].xadvance = 50;
    draw("W", {100, 100, 300, 200}, kTextMiddleCentre);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 1u);
    // Line top 140, pen 175; the glyph sits at its offsets from there.
    EXPECT_FLOAT_EQ(d[0].x, 176.0f);
    EXPECT_FLOAT_EQ(d[0].y, 142.0f);
}

TEST_F(TextLayout, EveryFormatPlacesTheLineInItsCorner)
{
    struct Case {
        int format;
        float x, y;
    };
    // Box (100, 100)–(300, 200); one line "ab" 20 wide and 24 high; offsets (1, 2).
    const Case cases[] = {{0, 101, 102}, {1, 191, 102}, {2, 281, 102}, {3, 101, 140}, {4, 191, 140}, {5, 281, 140},
                          {6, 101, 178}, {7, 191, 178}, {8, 281, 178}, {9, 281, 178}, {-1, 281, 178}};
    for (const Case& c : cases) {
        recorder.beginFrame();
        draw("ab", {100, 100, 300, 200}, c.format);
        const auto d = drawn();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_FLOAT_EQ(d[0].x, c.x) << "format " << c.format;
        EXPECT_FLOAT_EQ(d[0].y, c.y) << "format " << c.format;
    }
}

TEST_F(TextLayout, TrailingBlankCountsForCentringAndRightAlignment)
{
    draw("Hallo Welt", {0, 0, 60, 100}, kTextTopRight);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 10u);
    // "Hallo " is 55 wide with its blank: right-aligned it starts at 5; "Welt" (40) at 20.
    EXPECT_FLOAT_EQ(d[0].x, 6.0f);
    // Index 6 is the W, because the blank is drawn too and takes index 5.
    EXPECT_FLOAT_EQ(d[6].x, 21.0f);
    EXPECT_FLOAT_EQ(d[6].y, 26.0f);
}

TEST_F(TextLayout, WordWiderThanTheBoxRunsPastItsEdge)
{
    Rect bounds;
    draw("Unbreakable", {100, 0, 130, 50}, kTextTopLeft, -1, true, &bounds);
    // The bounds follow the text, 11 letters of 10, and are not cut to the box. Right alignment
    // keeps the right edge at 130 and lets the word run out on the left.
    EXPECT_EQ(bounds, (Rect{100, 0, 210, 24}));
    recorder.beginFrame();
    draw("Unbreakable", {100, 0, 130, 50}, kTextTopRight, -1, true, &bounds);
    EXPECT_EQ(bounds, (Rect{20, 0, 130, 24}));
    EXPECT_FLOAT_EQ(drawn()[0].x, 21.0f);
}

TEST_F(TextLayout, SizeScalesOffsetsAdvancesLineHeightAndGlyphs)
{
    draw("ab\nab", {0, 0, 500, 500}, kTextTopLeft, 10);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_FLOAT_EQ(d[0].scale, 0.5f);
    EXPECT_FLOAT_EQ(d[0].x, 0.5f);
    EXPECT_FLOAT_EQ(d[0].y, 1.0f);
    EXPECT_FLOAT_EQ(d[1].x, 5.5f);
    EXPECT_FLOAT_EQ(d[2].y, 13.0f); // second line: 24 × 0.5 lower
    // Only the placement is scaled; the source stays in page pixels.
    EXPECT_EQ(d[0].source, (Rect{'a', 0, 'a' + 8, 8}));

    recorder.beginFrame();
    // A negative size falls back to the font's own size.
    draw("a", {0, 0, 500, 500}, kTextTopLeft, -5);
    EXPECT_FLOAT_EQ(drawn()[0].scale, 1.0f);
}

TEST_F(TextLayout, TwoLineHeightsForATextEndingInALineBreak)
{
    Rect bounds;
    font.drawText("a\n", {0, 0, 100, 100}, 0xFFFFFFFF, kTextBottomLeft, -1, true, false, &bounds, true);
    // The break opens a second, empty line that still takes its 24 pixels, so bottom alignment
    // lifts the block by 48.
    EXPECT_EQ(bounds.top, 100 - 48);
    EXPECT_EQ(bounds.bottom, 100);
    EXPECT_TRUE(draws().empty()); // draw false lays out only
}

TEST_F(TextLayout, WithoutWrapTheTextIsOneLine)
{
    draw("a\nb", {0, 0, 5, 100}, kTextTopLeft, -1, false);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 2u);
    // The break has no glyph, so it neither draws nor advances, and the box width of 5 has no
    // effect.
    EXPECT_FLOAT_EQ(d[1].x - d[0].x, 10.0f);
    EXPECT_FLOAT_EQ(d[1].y, d[0].y);
}

TEST_F(TextLayout, LeadingBlanksAreTrimmedOnlyWithTrim)
{
    font.drawText("  a", {0, 0, 100, 100}, 0xFFFFFFFF, 0, -1, true, true, nullptr, true);
    font.drawText("  a", {0, 0, 100, 100}, 0xFFFFFFFF, 0, -1, true, true, nullptr, false);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 4u); // blanks have a glyph and are drawn
    EXPECT_FLOAT_EQ(d[0].x, 1.0f);
    // Untrimmed, the two blanks come first as draws 1 and 2 and move the pen to 10.
    EXPECT_FLOAT_EQ(d[3].x, 11.0f);
}

TEST_F(TextLayout, GlyphsAreDrawnPageByPage)
{
    // Draw order is not text order here: both glyphs of page 0 come first, then the P, each still
    // at its place in the line.
    draw("aPb", {0, 0, 500, 100}, kTextTopLeft);
    const auto& d = draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].texture, font.pages[0]->render.get());
    EXPECT_EQ(d[1].texture, font.pages[0]->render.get());
    EXPECT_EQ(d[2].texture, font.pages[1]->render.get());
    EXPECT_FLOAT_EQ(d[1].transform.dx, 21.0f); // 'b' after the P
    EXPECT_FLOAT_EQ(d[2].transform.dx, 11.0f);
}

TEST_F(TextLayout, EmptyTextDrawsNothing)
{
    Rect bounds{5, 5, 5, 5};
    draw("", {0, 0, 100, 100}, kTextMiddleCentre, -1, true, &bounds);
    EXPECT_TRUE(draws().empty());
    // The old bounds are overwritten. A block of no height is centred at 50, while left and right
    // stay at the box's left edge because there is no line to centre.
    EXPECT_EQ(bounds, (Rect{0, 50, 0, 50}));
}

TEST_F(TextLayout, ColourReachesEverySprite)
{
    font.drawText("ab", {0, 0, 100, 100}, 0x80FF0000, 0, -1, false, true, nullptr, true);
    for (const DrawCall& d : draws()) EXPECT_EQ(d.colour, 0x80FF0000u);
}

TEST_F(TextLayout, WidestPossibleBoxCentresWithoutOverflow)
{
    Rect bounds;
    // The width of this box, 2^32 − 1, does not fit a 32-bit int.
    const Rect all{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    draw("ab cd", all, kTextMiddleCentre, -1, true, &bounds);
    ASSERT_EQ(draws().size(), 5u);
    EXPECT_EQ(bounds.left, -23); // the centre is -0.5, the line 45 wide
    EXPECT_EQ(bounds.right, 22);
}
