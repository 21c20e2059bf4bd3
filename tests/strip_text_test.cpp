/*
 * Checks which cells, positions, scales and colours drawBitmapText hands to the recording renderer
 * for each style. The atlases are plain filled images, so the tests compare source rectangles and
 * never pixels. A test draws through text() or drawBitmapText and reads the result back from
 * draws(), or from drawn() when it needs the atlas. Draws pile up until recorder.beginFrame(),
 * which is why the loops call it for each case.
 */
#include "platform/strip_text.h"

#include "platform/texture_slots.h"
#include "tests/graphics_fixture.h"

namespace {

const ColorF kWhiteF{1, 1, 1, 1};

// The atlases of the strips, large enough to hold every cell the tests cut.
class StripText : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        archive = std::make_unique<ArchiveFixture>(std::vector<PackFile>{
            {"font.png", pngFilled(600, 20, 0xFFFFFFFF)},
            {"hud-01.png", pngFilled(700, 250, 0xFFFFFFFF)},
            {"LB.png", pngFilled(300, 770, 0xFFFFFFFF)},
            {"MG.png", pngFilled(1100, 150, 0xFFFFFFFF)},
            {"mouse.png", pngFilled(900, 120, 0xFFFFFFFF)},
        });
        // The archive must exist before this, since the pictures are loaded from it by name.
        for (auto [slot, name] : slots()) ASSERT_TRUE(pngLoadFileTex(slot, name, true, false));
    }
    void TearDown() override
    {
        // Textures go first, while the archive and the renderer of the base fixture still exist;
        // the order is the reverse of SetUp.
        for (auto [slot, name] : slots()) textureRelease(slot);
        archive.reset();
        RecordingTest::TearDown();
    }
    // One list serves loading, release and the lookup in drawn(). A further atlas needs an entry
    // here and a picture of the same name in SetUp.
    static std::vector<std::pair<Texture**, const char*>> slots()
    {
        return {{&g_texFont, "font.png"},
                {&g_texHud01, "hud-01.png"},
                {&g_texLB, "LB.png"},
                {&g_texMG, "MG.png"},
                {&g_texMouse, "mouse.png"}};
    }

    struct Drawn {
        const Texture* texture;
        Rect source;
        float x, y, sx, sy;
        Color colour;
    };
    // The recorder knows only the render texture, so each draw is matched back to the slot that
    // owns it; without a match the texture stays null. All slots must be loaded, because each is
    // dereferenced. The scales are read from m11 and m22, which holds for unrotated draws.
    std::vector<Drawn> drawn() const
    {
        std::vector<Drawn> out;
        for (const DrawCall& d : draws()) {
            const Texture* t = nullptr;
            for (auto [slot, name] : slots())
                if ((*slot)->render.get() == d.texture) t = *slot;
            out.push_back({t, d.source, d.transform.dx, d.transform.dy, d.transform.m11, d.transform.m22, d.colour});
        }
        return out;
    }
    // With an advance of 0 a style uses its own step, as style 3 does with 10; the styles with
    // large cells are given 20 here.
    void text(int x, int y, const char* s, int style, double scale = 1.0, int advance = 0)
    {
        drawBitmapText(x, y, s, false, style, scale, scale, advance, kWhiteF, false);
    }

    std::unique_ptr<ArchiveFixture> archive;
};

} // namespace

TEST_F(StripText, HudDigitsAreSeventeenWideButStepTen)
{
    // A digit's cell starts at 17 times its value, so "1" is cut from 17 to 34. The second digit
    // lands at 110 and not 117: neighbouring cells overlap by 7.
    text(100, 50, "12", 3);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].texture, g_texHud01);
    EXPECT_EQ(d[0].source, (Rect{17, 225, 34, 245}));
    EXPECT_FLOAT_EQ(d[0].x, 100.0f);
    EXPECT_FLOAT_EQ(d[0].y, 50.0f);
    EXPECT_EQ(d[1].source, (Rect{34, 225, 51, 245}));
    EXPECT_FLOAT_EQ(d[1].x, 110.0f);
    EXPECT_FLOAT_EQ(d[0].sx, 1.0f);
}

TEST_F(StripText, ScaledStyleTakesDigitsAndSignsFromItsSecondRow)
{
    text(0, 0, "7/9", 11, 0.5, 20);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].source, (Rect{7 * 39, 59, 8 * 39, 118}));
    EXPECT_EQ(d[1].source, (Rect{19 * 39, 59, 20 * 39, 118}));
    EXPECT_EQ(d[2].source, (Rect{9 * 39, 59, 10 * 39, 118}));
    // The advance is not scaled: at half size the characters still stand 20 apart.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(d[i].x, 20.0f * i);
        EXPECT_FLOAT_EQ(d[i].sx, 0.5f);
        EXPECT_FLOAT_EQ(d[i].sy, 0.5f);
    }
    EXPECT_EQ(d[0].texture, g_texMG);
}

TEST_F(StripText, SecondRowColumnsOfSigns)
{
    struct Case {
        const char* text;
        int column;
    };
    // \xC4, \xD6 and \xDC are the capital umlauts of A, O and U in Windows-1252. They follow the
    // ten digits in columns 10 to 12.
    const Case cases[] = {{",", 20}, {"\xC4", 10}, {"\xD6", 11}, {"\xDC", 12}, {"/", 19},
                          {"-", 18}, {"!", 14},    {".", 13},    {":", 16},    {"0", 0}};
    for (const Case& c : cases) {
        recorder.beginFrame();
        text(0, 0, c.text, 14, 1.0, 20);
        ASSERT_EQ(draws().size(), 1u) << c.text;
        EXPECT_EQ(drawn()[0].texture, g_texMouse);
        EXPECT_EQ(draws()[0].source, (Rect{c.column * 39, 59, c.column * 39 + 39, 118})) << c.text;
    }
    recorder.beginFrame();
    text(0, 0, "B", 14, 1.0, 20);
    EXPECT_EQ(draws()[0].source, (Rect{39, 0, 78, 59})); // letters stay in the first row
}

TEST_F(StripText, BlankAdvanceDependsOnTheStyle)
{
    text(0, 0, " 1", 11, 1.0, 20);
    text(0, 100, " 1", 3);
    const auto d = drawn();
    // Blanks draw nothing in these styles, so each text leaves one draw, whose x is the width of
    // the blank: the given advance in style 11, but 12 in style 3, more than the 10 of a digit.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FLOAT_EQ(d[0].x, 20.0f);
    EXPECT_FLOAT_EQ(d[1].x, 12.0f);
}

TEST_F(StripText, LineBreakReturnsToTheLineStartFifteenLower)
{
    // These are the styles that have a strip. The line step is 15 for all of them, even where the
    // cells are 59 high.
    for (int style : {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14}) {
        recorder.beginFrame();
        text(40, 60, "1\n2", style, 1.0, 20);
        const auto& d = draws();
        ASSERT_FALSE(d.empty()) << "style " << style;
        // The last draw is the "2", also in style 1, where a layer is drawn before each cell.
        EXPECT_FLOAT_EQ(d.back().transform.dx, 40.0f) << "style " << style;
        EXPECT_FLOAT_EQ(d.back().transform.dy, 75.0f) << "style " << style;
    }
}

TEST_F(StripText, UnmappedCharactersDrawNothingAndDoNotMove)
{
    // The literal is split because "1" is a hex digit and would otherwise be read as part of \xFC.
    // The lower-case umlauts have no cell, so the "1" still lands at 0.
    text(0, 0,
         "%+(\xE4\xF6\xFC"
         "1",
         10);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FLOAT_EQ(d[0].x, 0.0f);
}

TEST_F(StripText, UnderLayerOfStyleOneIsDrawnForEveryCharacter)
{
    // The pen goes 10, 22, 34 and stays at 34 for "b". Each layer comes before its cell, so that
    // the character lies on top.
    text(10, 0, "a %b", 1);
    const auto d = drawn();
    // a: layer + cell; blank: layer; %: layer; b: layer + cell.
    ASSERT_EQ(d.size(), 6u);
    const Rect layer{456, 0, 468, 14};
    EXPECT_EQ(d[0].source, layer);
    EXPECT_EQ(d[1].source, (Rect{0, 0, 12, 14}));
    EXPECT_EQ(d[2].source, layer);
    EXPECT_FLOAT_EQ(d[2].x, 22.0f);
    EXPECT_EQ(d[3].source, layer);
    EXPECT_FLOAT_EQ(d[3].x, 34.0f);
    EXPECT_EQ(d[4].source, layer);
    EXPECT_FLOAT_EQ(d[4].x, 34.0f); // the unmapped % did not move the pen
    EXPECT_EQ(d[5].source, (Rect{12, 0, 24, 14}));
    EXPECT_FLOAT_EQ(d[5].x, 34.0f);
}

TEST_F(StripText, UpperAndLowerCaseShareTheirCell)
{
    text(0, 0, "Kk", 0);
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[0].source, draws()[1].source);
    // K is the eleventh letter, so its cell is column 10 of 12-wide cells.
    EXPECT_EQ(draws()[0].source, (Rect{120, 0, 132, 14}));
}

TEST_F(StripText, DigitCellsByStyle)
{
    struct Case {
        int style;
        Rect zero;
    };
    // In styles 10, 4 and 0 the digits follow the 26 letters in the same row: 26 * 39 = 1014, 26 *
    // 17 = 442, 26 * 12 = 312. The other three begin a row with them.
    const Case cases[] = {{10, {1014, 0, 1053, 59}}, {12, {0, 60, 39, 119}},    {13, {0, 118, 17, 144}},
                          {7, {0, 748, 17, 768}},    {4, {442, 200, 459, 218}}, {0, {312, 0, 324, 14}}};
    for (const Case& c : cases) {
        recorder.beginFrame();
        text(0, 0, "0", c.style, 1.0, 20);
        ASSERT_EQ(draws().size(), 1u) << "style " << c.style;
        EXPECT_EQ(draws()[0].source, c.zero) << "style " << c.style;
    }
}

TEST_F(StripText, FirstStylesDrawAtAboutFiftySixPercent)
{
    text(0, 0, "1", 2);
    text(0, 0, "1", 3);
    drawBitmapText(0, 0, "1", false, 3, 1, 1, 0, ColorF{1, 0.5f, 0, 0.5f}, false);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 3u);
    // 0x90 is 144, and 144 / 255 is about 0.56. Style 3 passes the alpha on unchanged, and a half
    // (127.5) is rounded up to 128.
    EXPECT_EQ(d[0].colour, 0x90FFFFFFu);
    EXPECT_EQ(d[1].colour, 0xFFFFFFFFu);
    EXPECT_EQ(d[2].colour, makeArgb(128, 255, 128, 0));
}

TEST_F(StripText, CentringUsesLengthTimesAdvance)
{
    // The first flag centres on the 1024-wide screen: 512 - 2 * 30 / 2 = 482. The last flag
    // centres on x: 500 - 3 * 30 / 2 = 455. With both set, half the width comes off twice: 512 -
    // 15 - 15 = 482.
    drawBitmapText(0, 0, "12", true, 11, 1, 1, 30, kWhiteF, false);
    drawBitmapText(500, 0, "123", false, 11, 1, 1, 30, kWhiteF, true);
    drawBitmapText(0, 0, "1", true, 11, 1, 1, 30, kWhiteF, true);
    const auto d = drawn();
    ASSERT_EQ(d.size(), 6u);
    EXPECT_FLOAT_EQ(d[0].x, 482.0f);
    EXPECT_FLOAT_EQ(d[2].x, 455.0f);
    EXPECT_FLOAT_EQ(d[5].x, 497.0f - 15.0f);
}

TEST_F(StripText, NothingForEmptyTextsAndStylesWithoutAStrip)
{
    text(0, 0, nullptr, 3);
    text(0, 0, "", 3);
    // Covers the gaps in the style numbers as well as values below and above the range; none may
    // fall back to another strip.
    for (int style : {-1, 5, 6, 8, 9, 15, 1000}) text(0, 0, "12", style, 1.0, 20);
    EXPECT_TRUE(draws().empty());
}
