// Bitmap fonts of the content pack, damaged: a description that loads has a size and every
// page picture, and draws only from its own pages.
#include "platform/bitmap_font.h"
#include "tests/damaged_files.h"
#include "tests/graphics_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Tiny stand-ins for the pages the description names, so that each mutant loads quickly.
std::vector<PackFile> archiveWithPages(const std::string& fontName, const std::vector<uint8_t>& description,
                                       const std::vector<uint8_t>& original)
{
    std::vector<PackFile> files = {{fontName, description}};
    const std::string text(original.begin(), original.end());
    // Page names come from the undamaged description, so a mutant with a garbled file name asks
    // for a picture that this archive does not hold. The 6 added below is the length of the
    // searched text, quote included.
    for (size_t at = text.find("file=\""); at != std::string::npos; at = text.find("file=\"", at + 1)) {
        const size_t start = at + 6, end = text.find('"', start);
        files.push_back({text.substr(start, end - start), pngFilled(4, 4, 0xFFFFFFFFu)});
    }
    return files;
}

// Character codes 1 to 255, so glyph lookups also meet codes the font may lack; 0 is left out. The
// closing words give the wrapping something to break.
std::string allCharacters()
{
    std::string text;
    for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
    return text + "\nWrap these words, please";
}

// The parameter is the font's entry name: the test reads the original from the pack by it, and the
// helper stores the mutant under the same name.
class DamagedFonts : public RecordingTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Loads the mutant; a font that says it loaded must be whole and draw from its pages alone.
    void expectWholeOrNotLoaded(const std::vector<uint8_t>& description, const std::vector<uint8_t>& original,
                                const std::string& what)
    {
        // The archive has to stand before the font is built, because the constructor does the
        // loading and `loaded` is read right after it.
        ArchiveFixture archive(archiveWithPages(GetParam(), description, original));
        CBitmapFont font(GetParam());
        if (!font.loaded) return;
        ASSERT_GT(font.size, 0) << what;
        std::set<const RenderTexture*> pages;
        // Draw calls record the render texture, not the Texture around it, so that pointer is what
        // the set collects for the comparison below.
        for (Texture* page : font.pages) {
            ASSERT_NE(page, nullptr) << what << ": a page without its picture";
            pages.insert(page->render.get());
        }
        recorder.beginFrame();
        Rect bounds;
        // The two draws differ in alignment, in the numbers and flags passed and in whether bounds
        // are asked for, so a mutant's values pass through more than one layout.
        font.drawText(allCharacters(), Rect{0, 0, 300, 200}, 0xFFFFFFFFu, kTextMiddleCentre, -1, true, true, &bounds,
                      true);
        font.drawText(allCharacters(), Rect{0, 0, 300, 200}, 0xFFFFFFFFu, kTextBottomRight, 17, false, true, nullptr,
                      false);
        // The recorded calls are checked before present() ends the frame.
        for (const DrawCall& call : draws())
            ASSERT_TRUE(pages.count(call.texture)) << what << ": drew from a foreign texture";
        recorder.present();
    }
};

TEST_P(DamagedFonts, LoadWholeOrNotAtAll)
{
    const std::vector<uint8_t> original = packEntry(GetParam());
    ASSERT_FALSE(original.empty());
    // Seeding with the file's size repeats the same mutants on each run as long as the font is
    // unchanged.
    Damage damage(original.size());
    // Runs on through the flips, lines and numbers below, so a failure message names one mutant;
    // cuts are named by their length.
    int mutant = 0;
    // Every cut in the header lines and around the first and last character lines, a few elsewhere.
    for (size_t length : damage.cutLengths(std::min<size_t>(original.size(), 400), 400))
        expectWholeOrNotLoaded(cut(original, length), original, "cut to " + std::to_string(length));
    // For a font longer than 200 bytes this gives the first 64 lengths, the last 64 and 72 random
    // ones between them.
    for (size_t length : damage.cutLengths(original.size(), 200))
        expectWholeOrNotLoaded(cut(original, length), original, "cut to " + std::to_string(length));
    for (int i = 0; i < 150; ++i)
        expectWholeOrNotLoaded(damage.flipped(original, 1 + static_cast<int>(damage.below(3))), original,
                               "flips " + std::to_string(mutant++));
    for (int i = 0; i < 150; ++i)
        expectWholeOrNotLoaded(damage.lineDamaged(original), original, "line " + std::to_string(mutant++));
    // Nine keys with 12 tries make 108 mutants. The search matches plain text, so "id=" also hits
    // inside "page id=", and it picks among the first four hits. A key the description lacks
    // yields an undamaged copy.
    for (const char* key :
         {"size=", "lineHeight=", "pages=", "page id=", "count=", "page=", "id=", "first=", "amount="}) {
        for (int i = 0; i < 12; ++i)
            expectWholeOrNotLoaded(damage.numberAfter(original, key), original,
                                   std::string(key) + " " + std::to_string(mutant++));
    }
}

INSTANTIATE_TEST_SUITE_P(PackEntry, DamagedFonts, ::testing::Values("IskoolaPota24.fnt", "DejaVuSansMono.fnt"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the text from the dot on is dropped: "DejaVuSansMono.fnt"
                             // becomes "DejaVuSansMono".
                             return std::string(param.param).substr(0, std::string(param.param).find('.'));
                         });

class DamagedFontPages : public RecordingTest {};

TEST_F(DamagedFontPages, APageNamedTwiceLeavesAPageMissingAndTheFontUnloaded)
{
    // Two pages are promised, but both page lines carry id 0, so page 1 gets no picture although
    // the number of lines is right.
    const std::string description = "info face=\"x\" size=20 unicode=0 \n"
                                    "common lineHeight=24  base=20 scaleW=4 scaleH=4 pages=2 packed=0\n"
                                    "page id=0 file=\"a.png\"\n"
                                    "page id=0 file=\"a.png\"\n"
                                    "chars count=0\n";
    // The named picture is present, so a missing file cannot be the reason for the refusal.
    ArchiveFixture archive({{"twice.fnt", bytesOfText(description)}, {"a.png", pngFilled(4, 4, 0xFFFFFFFFu)}});
    CBitmapFont font("twice.fnt");
    EXPECT_FALSE(font.loaded);
}

} // namespace
