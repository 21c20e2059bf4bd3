/*
 * Checks how CBitmapFont loads .fnt descriptions, by composing them line by line, packing them
 * into an archive with a few page pictures and loading the font from it. The line builders pad
 * numbers to fixed widths, and the tests leave out, shorten or repeat single lines. Page pictures
 * go through the texture loader, so its recorded error messages are compared as well. Each test
 * keeps its archive fixture in a local variable while the font loads.
 */
#include "platform/bitmap_font.h"

#include "tests/graphics_fixture.h"

#include <cstdio>

namespace {

// The lines of a .fnt description in the fixed-column text layout the reader expects.
std::string infoLine(const std::string& extra = "size=24 bold=0")
{
    return "info face=\"Test\" " + extra + "\n";
}

// The left-justified %-3d pads lineHeight to three characters, so 28 and 100 leave the fields
// behind it in the same columns.
std::string commonLine(int lineHeight, int pages)
{
    char line[96];
    std::snprintf(line, sizeof line, "common lineHeight=%-3d base=20 scaleW=64 scaleH=64 pages=%d packed=0\n",
                  lineHeight, pages);
    return line;
}

std::string pageLine(int id, const std::string& file, const std::string& ending = "\n")
{
    return "page id=" + std::to_string(id) + " file=\"" + file + "\"" + ending;
}

std::string charsLine(int count)
{
    return "chars count=" + std::to_string(count) + "\n";
}

// An id takes four columns, or five in a Unicode font, which moves all later fields one column to
// the right; 'A' gives 65 and two blanks of padding, or three. An empty ending lets the text stop
// without a line feed.
std::string charLine(const FontGlyph& g, bool unicode = false, const char* ending = "\n")
{
    char line[200];
    std::snprintf(line, sizeof line,
                  "char id=%-*d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
                  "page=%-2d chnl=15%s",
                  unicode ? 5 : 4, g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page, ending);
    return line;
}

std::string kerningsLine(int count)
{
    return "kernings count=" + std::to_string(count) + "\n";
}

std::string kerningLine(int first, int second, int amount, const char* ending = "\n")
{
    char line[80];
    std::snprintf(line, sizeof line, "kerning first=%-3d second=%-3d amount=%-4d%s", first, second, amount, ending);
    return line;
}

// The values of A all differ, so a field read from another field's place shows, and its xoffset of
// -1 covers a negative number.
const FontGlyph kGlyphA{'A', 1, 2, 10, 12, -1, 3, 11, 0};
const FontGlyph kGlyphB{'B', 20, 2, 9, 12, 0, 3, 10, 0};

// The kerning amount 200 lies beyond a signed byte, so the test that loads this font expects 200 -
// 256 = -56.
std::string plainFont()
{
    return infoLine() + commonLine(28, 1) + pageLine(0, "page.png") + charsLine(2) + charLine(kGlyphA) +
           charLine(kGlyphB) + kerningsLine(1) + kerningLine('A', 'B', 200);
}

class FontLoading : public RecordingTest {
protected:
    // An archive holding the page pictures and `fnt` under "test.fnt".
    std::unique_ptr<ArchiveFixture> archiveWith(const std::string& fnt, const std::string& name = "test.fnt")
    {
        // The big picture is stored only under its folder, with no entry of the plain name
        // big.png, and empty.fnt is an entry of no bytes.
        std::vector<PackFile> files{{name, bytesOfText(fnt)},
                                    {"page.png", pngFilled(64, 64, 0xFFFFFFFF)},
                                    {"fonts\\big.png", pngFilled(32, 32, 0xFFFFFFFF)},
                                    {"second.png", pngFilled(16, 16, 0xFFFFFFFF)},
                                    {"empty.fnt", {}}};
        return std::make_unique<ArchiveFixture>(files);
    }
};

bool sameGlyph(const FontGlyph& a, const FontGlyph& b)
{
    return a.id == b.id && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.xoffset == b.xoffset && a.yoffset == b.yoffset && a.xadvance == b.xadvance && a.page == b.page;
}

} // namespace

TEST_F(FontLoading, ReadsMetricsGlyphsPagesAndKerning)
{
    auto archive = archiveWith(plainFont());
    CBitmapFont font("test.fnt");
    ASSERT_TRUE(font.loaded);
    EXPECT_EQ(font.size, 24);
    EXPECT_EQ(font.lineHeight, 28);
    EXPECT_FALSE(font.unicode);
    EXPECT_TRUE(font.directory.empty());
    ASSERT_EQ(font.pages.size(), 1u);
    ASSERT_NE(font.pages[0], nullptr);
    EXPECT_EQ(font.pages[0]->name, "page.png");
    ASSERT_EQ(font.glyphs.size(), 2u);
    EXPECT_TRUE(sameGlyph(font.glyphs.at('A'), kGlyphA));
    EXPECT_TRUE(sameGlyph(font.glyphs.at('B'), kGlyphB));
    // An amount of 200 keeps its low eight bits as a signed value.
    EXPECT_EQ(font.kerning.at('A').at('B'), -56);
    EXPECT_EQ(font.letterSpacing, 0.0);
    EXPECT_EQ(font.lineSpacing, 0.0);
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(FontLoading, UnicodeFontsReadEveryCharacterFieldOneColumnLater)
{
    // The id needs all five digits, and the fields 3 to 9 differ, so a reader that kept the narrow
    // columns would not match.
    const FontGlyph wide{12345, 3, 4, 5, 6, 7, 8, 9, 0};
    auto archive = archiveWith(infoLine("size=24 unicode=1 bold=0") + commonLine(28, 1) + pageLine(0, "page.png") +
                               charsLine(1) + charLine(wide, true));
    CBitmapFont font("test.fnt");
    ASSERT_TRUE(font.loaded);
    EXPECT_TRUE(font.unicode);
    ASSERT_EQ(font.glyphs.count(12345u), 1u);
    EXPECT_TRUE(sameGlyph(font.glyphs.at(12345u), wide));
}

TEST_F(FontLoading, UnicodeAtTheEndOfTheInfoLineDoesNotCount)
{
    // The flag is the last field here, with no bold=0 behind it as in the test before. The
    // character line uses the narrow layout, which a font not taken for Unicode needs.
    auto archive = archiveWith(infoLine("size=24 unicode=1") + commonLine(28, 1) + pageLine(0, "page.png") +
                               charsLine(1) + charLine(kGlyphA));
    CBitmapFont font("test.fnt");
    ASSERT_TRUE(font.loaded);
    EXPECT_FALSE(font.unicode);
    EXPECT_TRUE(sameGlyph(font.glyphs.at('A'), kGlyphA));
}

TEST_F(FontLoading, PageNamesLoseTheirQuoteWithOrWithoutCarriageReturn)
{
    for (const char* ending : {"\r\n", "\n"}) {
        auto archive = archiveWith(infoLine() + commonLine(28, 1) + pageLine(0, "page.png", ending) + charsLine(1) +
                                   charLine(kGlyphA));
        CBitmapFont font("test.fnt");
        ASSERT_TRUE(font.loaded) << "line ending " << (ending[0] == '\r' ? "CR LF" : "LF");
        EXPECT_EQ(font.pages[0]->name, "page.png");
    }
}

TEST_F(FontLoading, PagesAreFoundBesideTheDescription)
{
    // The page line names the picture without a folder; the folder of the description's own name
    // must come in front to reach the stored entry.
    auto archive = archiveWith(
        infoLine() + commonLine(28, 1) + pageLine(0, "big.png") + charsLine(1) + charLine(kGlyphA), "fonts\\Big.fnt");
    CBitmapFont font("fonts\\Big.fnt");
    ASSERT_TRUE(font.loaded);
    EXPECT_EQ(font.directory, "fonts\\");
    EXPECT_EQ(font.pages[0]->name, "fonts\\big.png");
}

TEST_F(FontLoading, LaterCharacterLinesOverwriteEarlierOnes)
{
    // Same id as kGlyphA but other values from x to xadvance, so the comparison tells which of the
    // two lines was kept.
    const FontGlyph again{'A', 30, 31, 32, 33, 34, 35, 36, 0};
    auto archive = archiveWith(infoLine() + commonLine(28, 1) + pageLine(0, "page.png") + charsLine(2) +
                               charLine(kGlyphA) + charLine(again));
    CBitmapFont font("test.fnt");
    ASSERT_TRUE(font.loaded);
    EXPECT_TRUE(sameGlyph(font.glyphs.at('A'), again));
}

TEST_F(FontLoading, TheLastLineOfEachListMayEndTheText)
{
    struct Case {
        const char* what;
        std::string text;
        size_t pairs;
    };
    const std::string head =
        infoLine() + commonLine(28, 1) + pageLine(0, "page.png") + charsLine(2) + charLine(kGlyphA);
    // Only the very last line of the text lacks its line feed. A kernings line that ends the text
    // promises one pair and gives none, yet the font must load.
    const Case cases[] = {
        {"after the last character line", head + charLine(kGlyphB), 0},
        {"last character line without line feed", head + charLine(kGlyphB, false, ""), 0},
        {"kernings line without line feed", head + charLine(kGlyphB) + "kernings count=1", 0},
        {"last kerning line without line feed",
         head + charLine(kGlyphB) + kerningsLine(1) + kerningLine('A', 'B', -3, ""), 1},
    };
    for (const Case& c : cases) {
        auto archive = archiveWith(c.text);
        CBitmapFont font("test.fnt");
        EXPECT_TRUE(font.loaded) << c.what;
        EXPECT_EQ(font.glyphs.size(), 2u) << c.what;
        // The map is keyed by the first character of a pair, so its size counts first characters;
        // the single pair A-B makes it 1.
        EXPECT_EQ(font.kerning.size(), c.pairs) << c.what;
    }
}

TEST_F(FontLoading, DamagedDescriptionsAreNotLoaded)
{
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string common = commonLine(28, 1);
    const std::string page = pageLine(0, "page.png");
    // A missing line feed is fatal here because more lines are still due: with a count of 2, the
    // text ends on the first character line. With one page the only valid page id is 0, so 1 and
    // -1 both fail.
    const Case cases[] = {
        {"empty text", ""},
        {"info line only, unterminated", "info size=24"},
        {"common line unterminated", infoLine() + "common lineHeight=28  pages=1"},
        {"page line missing", infoLine() + common},
        {"page line unterminated", infoLine() + common + "page id=0 file=\"page.png\""},
        {"page id beyond the page count", infoLine() + common + pageLine(1, "page.png") + charsLine(0)},
        {"negative page id", infoLine() + common + pageLine(-1, "page.png") + charsLine(0)},
        {"chars line missing", infoLine() + common + page},
        {"character line missing", infoLine() + common + page + charsLine(3) + charLine(kGlyphA)},
        {"character line before the last unterminated",
         infoLine() + common + page + charsLine(2) + charLine(kGlyphA, false, "")},
        {"kerning line before the last unterminated",
         infoLine() + common + page + charsLine(1) + charLine(kGlyphA) + kerningsLine(2) + kerningLine(65, 66, 1, "")},
        {"no size", infoLine("bold=0") + common + page + charsLine(1) + charLine(kGlyphA)},
        {"size zero", infoLine("size=0 bold=0") + common + page + charsLine(1) + charLine(kGlyphA)},
        {"negative size", infoLine("size=-24 bold=0") + common + page + charsLine(1) + charLine(kGlyphA)},
    };
    for (const Case& c : cases) {
        auto archive = archiveWith(c.text);
        CBitmapFont font("test.fnt");
        EXPECT_FALSE(font.loaded) << c.what;
        // After a failure a page slot may be empty or hold a picture that did load, but nothing
        // half made.
        for (const Texture* p : font.pages) EXPECT_TRUE(p == nullptr || p->width > 0) << c.what;
    }
    // The fixtures of the loop are gone by now, so these names need a new one: the first is
    // absent, the second has no bytes.
    auto archive = archiveWith("");
    EXPECT_FALSE(CBitmapFont("missing.fnt").loaded);
    EXPECT_FALSE(CBitmapFont("empty.fnt").loaded);
}

TEST_F(FontLoading, MissingPagePictureIsReportedByTheTextureLoader)
{
    auto archive = archiveWith(
        infoLine() + commonLine(28, 1) + pageLine(0, "nopage.png") + charsLine(1) + charLine(kGlyphA), "fonts\\x.fnt");
    // The error text comes from pngLoadFileTex and names the page with its folder; exactly one
    // message means the font added none of its own.
    CBitmapFont font("fonts\\x.fnt");
    EXPECT_FALSE(font.loaded);
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].text, "pngLoadFileTex (fonts\\nopage.png) fehlgeschlagen");
}

TEST_F(FontLoading, ShortLinesReadMissingFieldsAsZero)
{
    {
        // Without fields both counts read as zero, so no page or character lines are due and the
        // font loads.
        auto archive = archiveWith(infoLine() + "common\n" + "chars\n");
        CBitmapFont font("test.fnt");
        EXPECT_TRUE(font.loaded);
        EXPECT_EQ(font.lineHeight, 0);
        EXPECT_TRUE(font.pages.empty());
    }
    {
        // A page line without a file name asks for the picture "".
        auto archive = archiveWith(infoLine() + commonLine(28, 1) + "page id=0\n" + charsLine(0));
        CBitmapFont font("test.fnt");
        EXPECT_FALSE(font.loaded);
        ASSERT_EQ(sysRecordedMessages().size(), 1u);
        EXPECT_EQ(sysRecordedMessages()[0].text, "pngLoadFileTex () fehlgeschlagen");
    }
    {
        // The line c holds no id at all, so it becomes the glyph with id 0; the line before it
        // keeps 66 and has zeros elsewhere.
        auto archive = archiveWith(infoLine() + commonLine(28, 1) + pageLine(0, "page.png") + charsLine(2) +
                                   "char id=66\n" + "c\n");
        CBitmapFont font("test.fnt");
        ASSERT_TRUE(font.loaded);
        EXPECT_TRUE(sameGlyph(font.glyphs.at(66), FontGlyph{66, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_TRUE(sameGlyph(font.glyphs.at(0), FontGlyph{}));
    }
}

TEST_F(FontLoading, FontThatFailedDrawsNothingAndHasEmptyBounds)
{
    auto archive = archiveWith(infoLine("size=0") + commonLine(28, 1) + pageLine(0, "page.png") + charsLine(1) +
                               charLine(kGlyphA));
    CBitmapFont font("test.fnt");
    // Filled with other numbers, so the test sees that drawText clears it even when nothing is
    // drawn.
    Rect bounds{1, 2, 3, 4};
    font.drawText("AAA", {0, 0, 100, 100}, 0xFFFFFFFF, 0, 24, true, true, &bounds, true);
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(bounds, Rect{});
}
