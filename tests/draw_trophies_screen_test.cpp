// The trophies screen: what it draws from the profile's statistics, checked draw by draw with
// a spelling font, and screenshots of the content pack's own pictures in both languages.
#include "draw/frame.h"
#include "game/menu_actions.h"
#include "platform/bitmap_font.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/graphics_fixture.h"
#include "tests/program_fixture.h"
#include "tests/startup_fixture.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// Compares what the trophies screen draws with lists of expected pieces built from one table of
// eight trophies. The headless tests write a statistic into a global profile array, render one
// game frame through the recording device and walk its draws from first to last. The expected
// order is the heading, the eight frames, then title, description, picture and medal of each
// reached trophy. The screenshot tests start the whole game from the content pack and compare
// opaque texels of the atlas with the rasterised screen, so they also cover which language's
// picture was loaded.
constexpr Rect kFrameSource{714, 590, 915, 768};
// Indexed by grade minus one: grade 3 is the cut that starts at x 855. The three cuts are 56 by 44
// and lie side by side.
constexpr Rect kMedalSources[3] = {{743, 545, 799, 589}, {799, 545, 855, 589}, {855, 545, 911, 589}};

// A trophy as the screen lays it out, with its statistic and thresholds.
struct Trophy {
    // Top left corner on the screen. The cut is 201 by 178, so the first trophy's frame covers x
    // 144 to 345 and y 134 to 312.
    Vec2 frameAt;
    Rect title;       // left, top
    Rect description; // left, top, right
    Rect pictureSource;
    Vec2 pictureAt;
    Vec2 medalAt;
    // Index into a profile's progress array. It does not follow the trophy numbers: trophy 1 reads
    // entry 17 and trophy 3 reads entry 12.
    int entry;
    // Ascending, and a value equal to a threshold reaches it. For {10, 50, 100}, 9 shows nothing,
    // 10 gives grade 1, 50 grade 2 and 100 grade 3.
    int32_t thresholds[3];
};

// Trophy n stands at index n - 1. The picture cuts are 109 by 109 except the seventh, which is 113
// by 111, so a cut cannot be derived from the number.
const Trophy kTrophyTable[8] = {
    {{144, 134}, {75, 308, 0, 0}, {75, 330, 395, 0}, {915, 327, 1024, 436}, {191, 166}, {214, 259}, 17, {10, 50, 100}},
    {{100, 372},
     {125, 560, 0, 0},
     {125, 585, 335, 0},
     {915, 218, 1024, 327},
     {147, 404},
     {170, 497},
     18,
     {100, 300, 900}},
    {{415, 250},
     {480, 430, 0, 0},
     {480, 455, 670, 0},
     {915, 0, 1024, 109},
     {462, 282},
     {485, 375},
     12,
     {5000, 12500, 20000}},
    {{653, 458}, {720, 640, 0, 0}, {720, 665, 920, 0}, {915, 654, 1024, 763}, {700, 490}, {723, 583}, 13, {6, 12, 24}},
    {{543, 39}, {760, 120, 0, 0}, {760, 145, 1000, 0}, {915, 545, 1024, 654}, {590, 71}, {613, 164}, 14, {5, 10, 15}},
    {{722, 216},
     {775, 395, 0, 0},
     {775, 420, 995, 0},
     {915, 436, 1024, 545},
     {769, 248},
     {792, 341},
     15,
     {100, 300, 900}},
    {{345, 514},
     {435, 690, 0, 0},
     {435, 715, 705, 0},
     {740, 4, 853, 115},
     {391, 545},
     {415, 639},
     16,
     {500, 1000, 1900}},
    {{322, 22}, {360, 200, 0, 0}, {360, 225, 640, 0}, {915, 109, 1024, 218}, {369, 54}, {392, 148}, 19, {50, 100, 500}},
};

// The frames are laid in this order of trophies.
constexpr int kFrameOrder[8] = {8, 1, 2, 7, 4, 6, 5, 3};

// Trophy and profile both count from 1 and are not range checked. Trophy 5 with value 15 for
// profile 2 writes g_profileProgress[1][14].
void setStatistic(int trophy, int32_t value, int profile = 1)
{
    g_profileProgress[profile - 1][kTrophyTable[trophy - 1].entry] = value;
}

// Each row is key, German, English. The number in each title and description makes a text of the
// wrong trophy differ from the expected one.
std::vector<TextRow> trophyTexts()
{
    std::vector<TextRow> rows = {{"TEXT_TROPHIES", "Pokale", "Trophies"}};
    for (int n = 1; n <= 8; ++n) {
        const std::string t = std::to_string(n);
        rows.push_back({"TEXT_TROPHY" + t + "_TITLE", "Titel" + t, "Title" + t});
        // The %d stays in the stored text, because filling in the statistic is the screen's work.
        // Trophy 4 at 12 must read "Wert 12 von 4".
        rows.push_back({"TEXT_TROPHY" + t + "_DESC", "Wert %d von " + t, "Value %d of " + t});
    }
    return rows;
}

class TrophiesDrawing : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        // Destroys the base class's archive first. Assigning directly would construct the new one
        // while the old one still exists.
        archive.reset();
        // Plain white pictures are enough, since draws are compared by texture, source and place.
        // The big one is 1024 by 768 because the cuts reach its right and bottom edges.
        archive = std::make_unique<ArchiveFixture>(
            std::vector<PackFile>{{"alleSprachenTexte.dif", bytesOfText(difOf(trophyTexts()))},
                                  {"bold.png", pngFilled(256, 8, 0xFFFFFFFF)},
                                  {"IG.png", pngFilled(1024, 768, 0xFFFFFFFF)}});
        ASSERT_TRUE(pngLoadFileTex(&g_texIG, "IG.png", true, false));
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        // The language is held twice: trophyDraws() reads this global, while getText() follows the
        // text object. Both have to change together.
        g_language = 0;
        CLanguageTexts::instance()->setLanguage(0);
        Texture* page = nullptr;
        ASSERT_TRUE(gobCreateTextureEx("bold.png", 0, &page, true));
        fillLetterFont(m_bold, page); // the font owns its page now
        // The global points into this fixture object, so TearDown has to clear it before the
        // object goes.
        g_pFontBold60 = &m_bold;
        g_useSystemCursor = 1;
        g_menuScreen = 5;
        g_currentProfile = 1;
        // Zero lies below every first threshold, the lowest being 5, so a test starts with no
        // trophy reached in any profile.
        for (ProfileProgress& p : g_profileProgress) p.fill(0);
    }
    // Clears the font slot and releases the picture before the base class takes down what it set
    // up.
    void TearDown() override
    {
        g_pFontBold60 = nullptr;
        textureRelease(&g_texIG);
        HeadlessProgramTest::TearDown();
    }

    // Moves the test clock on before rendering, so two frames of one test do not share a time. The
    // draws come back by value, so text later drawn through the same recorder cannot change them.
    std::vector<DrawCall> frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }

    // Gets the expected glyphs by drawing the text alone with the same font and colour, so no
    // glyph position is written out by hand.
    std::vector<DrawCall> text(const std::string& text, const Rect& box, int32_t size, bool wrap)
    {
        return textDrawnAlone(recorder(), m_bold, text, box, 0xFF421C06u, 0, size, wrap);
    }
    // Looks the key up at the moment of the call, so the language must be set before. The text is
    // taken raw, which is why descriptions with a %d go through text() instead.
    std::vector<DrawCall> keyed(const std::string& key, const Rect& box, int32_t size, bool wrap)
    {
        return text(CLanguageTexts::instance()->getText(key), box, size, wrap);
    }

    // The draws of a reached trophy n, in their order: title, description, picture, medal.
    using Piece = std::variant<std::vector<DrawCall>, Sprite>;
    // The grade must be 1 to 3, as grade 0 would index the medals at -1. Callers add nothing for a
    // trophy not reached.
    std::vector<Piece> trophyDraws(int n, int32_t value, int grade)
    {
        const Trophy& t = kTrophyTable[n - 1];
        const std::string key = "TEXT_TROPHY" + std::to_string(n);
        // Joined by hand rather than through the stored format, so it checks the screen's own
        // filling in of the number.
        const std::string description = (g_language == 1 ? "Value " : "Wert ") + std::to_string(value) +
                                        (g_language == 1 ? " of " : " von ") + std::to_string(n);
        return {keyed(key + "_TITLE", t.title, 23, false), text(description, t.description, 17, true),
                Sprite{g_texIG, t.pictureSource, t.pictureAt}, Sprite{g_texIG, kMedalSources[grade - 1], t.medalAt}};
    }
    // The nine pieces of a screen without any reached trophy. The full-frame expectations start
    // from them and append the reached trophies.
    std::vector<Piece> headingAndFrames()
    {
        std::vector<Piece> pieces = {keyed("TEXT_TROPHIES", {50, 55, 0, 0}, 59, false)};
        // The order matters because frames overlap. Trophy 8's frame ends at x 523 and y 200 and
        // starts at x 322, so trophy 1's, laid after it, covers a shared corner of 23 by 66.
        for (int n : kFrameOrder) pieces.push_back(Sprite{g_texIG, kFrameSource, kTrophyTable[n - 1].frameAt});
        return pieces;
    }

    // The frame holds exactly these pieces, one after the other.
    static void expectFrame(const std::vector<DrawCall>& draws, const std::vector<Piece>& pieces)
    {
        // Index of the next draw not yet accounted for. A sprite uses up one draw, a text as many
        // as it has glyphs.
        size_t at = 0;
        for (const Piece& piece : pieces) {
            if (const Sprite* sprite = std::get_if<Sprite>(&piece)) {
                // Guards the access below. A failed ASSERT leaves this helper but not the calling
                // test, which goes on to its next frame.
                ASSERT_LT(at, draws.size());
                EXPECT_TRUE(drawnAs(draws[at], *sprite)) << "draw " << at << ": " << described(draws[at]);
                ++at;
                continue;
            }
            const auto& run = std::get<std::vector<DrawCall>>(piece);
            // An empty expected run would match anything, so an expected text that draws no glyphs
            // counts as a failure.
            ASSERT_FALSE(run.empty());
            ASSERT_LE(at + run.size(), draws.size());
            // The slice is exactly as long as the run, so the text has to stand at this place and
            // not somewhere later.
            EXPECT_TRUE(containsRun(
                {draws.begin() + static_cast<long>(at), draws.begin() + static_cast<long>(at + run.size())}, run))
                << "text at draw " << at << " reads " << spelled(run);
            at += run.size();
        }
        // Catches surplus draws after the last expected piece.
        EXPECT_EQ(at, draws.size());
    }

    // The test archive holds no file of this name; the glyphs come from fillLetterFont() in SetUp.
    CBitmapFont m_bold{"missing.fnt"};
};

TEST_F(TrophiesDrawing, ANewProfileShowsTheHeadingAndTheEightEmptyFrames)
{
    expectFrame(frame(), headingAndFrames());
    // Reads the expected glyphs back as letters, which shows that the comparison above used the
    // German heading and not some other text.
    EXPECT_EQ(spelled(keyed("TEXT_TROPHIES", {50, 55, 0, 0}, 59, false)), "Pokale");
}

TEST_F(TrophiesDrawing, OnlyTheTrophiesScreenDrawsIt)
{
    // 100 is the third threshold of trophy 1, so the trophies screen would have a picture and a
    // medal to draw besides the frames.
    setStatistic(1, 100);
    // The shop draws other cuts of the same picture.
    for (int screen : {0, 2, 3, 99}) {
        g_menuScreen = screen;
        for (const DrawCall& call : frame()) EXPECT_NE(call.texture, g_texIG->render.get()) << screen;
    }
}

TEST_F(TrophiesDrawing, EachTrophyShowsFromItsFirstThresholdWithTheMedalOfItsGrade)
{
    for (int n = 1; n <= 8; ++n) {
        const int32_t* t = kTrophyTable[n - 1].thresholds;
        struct Case {
            int32_t value;
            int grade; // 0: only the frame
        };
        // Both sides of each threshold and a value far above the last. Trophy 1 runs through 9,
        // 10, 49, 50, 99, 100 and 1100 with grades 0, 1, 1, 2, 2, 3 and 3.
        for (Case c : {Case{t[0] - 1, 0}, Case{t[0], 1}, Case{t[1] - 1, 1}, Case{t[1], 2}, Case{t[2] - 1, 2},
                       Case{t[2], 3}, Case{t[2] + 1000, 3}}) {
            // Without this the previous trophy would keep its last value and show up in the frames
            // of the next one.
            for (ProfileProgress& p : g_profileProgress) p.fill(0);
            setStatistic(n, c.value);
            std::vector<Piece> expected = headingAndFrames();
            if (c.grade > 0) {
                const std::vector<Piece> shown = trophyDraws(n, c.value, c.grade);
                expected.insert(expected.end(), shown.begin(), shown.end());
            }
            SCOPED_TRACE("trophy " + std::to_string(n) + " at " + std::to_string(c.value));
            expectFrame(frame(), expected);
        }
    }
}

TEST_F(TrophiesDrawing, ReachedTrophiesFollowEachOtherFromOneToEight)
{
    // Mixes the grades: trophy 1 gets its second threshold, 50, trophy 2 its third, 900, and
    // trophy 3 its first, 5000. The matching grade is n % 3 + 1.
    for (int n = 1; n <= 8; ++n) setStatistic(n, kTrophyTable[n - 1].thresholds[n % 3]);
    std::vector<Piece> expected = headingAndFrames();
    for (int n = 1; n <= 8; ++n) {
        const std::vector<Piece> shown = trophyDraws(n, kTrophyTable[n - 1].thresholds[n % 3], n % 3 + 1);
        expected.insert(expected.end(), shown.begin(), shown.end());
    }
    expectFrame(frame(), expected);
}

TEST_F(TrophiesDrawing, TheDescriptionCarriesTheCurrentValueInTheChosenLanguage)
{
    // The second threshold of trophy 4, so its title and description are on the screen.
    setStatistic(4, 12);
    for (int language : {0, 1}) {
        g_language = language;
        // No reload is needed, as the texts loaded in SetUp carry both languages.
        CLanguageTexts::instance()->setLanguage(language);
        const std::vector<DrawCall> draws = frame();
        const std::string description = language == 0 ? "Wert 12 von 4" : "Value 12 of 4";
        EXPECT_TRUE(containsRun(draws, text(description, {720, 665, 920, 0}, 17, true))) << language;
        EXPECT_TRUE(containsRun(draws, keyed("TEXT_TROPHY4_TITLE", {720, 640, 0, 0}, 23, false))) << language;
        EXPECT_TRUE(containsRun(draws, keyed("TEXT_TROPHIES", {50, 55, 0, 0}, 59, false))) << language;
    }
    g_language = 0;
}

TEST_F(TrophiesDrawing, TheStatisticsAreTheCurrentProfilesAndNoneOutsideTheThreeSlots)
{
    // Only the second profile reaches trophy 5, at grade 3, so the first frame must stay empty
    // although the statistic exists.
    setStatistic(5, 15, 2);
    g_currentProfile = 1;
    expectFrame(frame(), headingAndFrames());
    g_currentProfile = 2;
    std::vector<Piece> expected = headingAndFrames();
    const std::vector<Piece> shown = trophyDraws(5, 15, 3);
    expected.insert(expected.end(), shown.begin(), shown.end());
    expectFrame(frame(), expected);
    for (int profile : {0, 4, -1}) {
        // A million exceeds every threshold, so reading any of the slots would show all the
        // trophies. With profile - 1 as index, the numbers 0, 4 and -1 would give -1, 3 and -2.
        for (ProfileProgress& p : g_profileProgress) p.fill(1000000);
        g_currentProfile = profile;
        expectFrame(frame(), headingAndFrames());
    }
}

TEST_F(TrophiesDrawing, TheStoredGradesPlayNoPart)
{
    // Top grades with all statistics at zero: a screen that trusted the stored grades would show
    // medals here.
    std::fill(std::begin(g_trophyGrade), std::end(g_trophyGrade), 3);
    expectFrame(frame(), headingAndFrames());
    setStatistic(8, 50); // trophy 8 has no stored grade at all
    std::vector<Piece> expected = headingAndFrames();
    const std::vector<Piece> shown = trophyDraws(8, 50, 1);
    expected.insert(expected.end(), shown.begin(), shown.end());
    expectFrame(frame(), expected);
}

TEST_F(TrophiesDrawing, ALongDescriptionIsCutToTheTextBuffer)
{
    // With its 150 letters the text is already too long before the %d, so the number is lost in
    // the cut as well.
    const std::string longText(150, 'x');
    archive.reset();
    archive = std::make_unique<ArchiveFixture>(std::vector<PackFile>{
        {"alleSprachenTexte.dif", bytesOfText(difOf({{"TEXT_TROPHY1_DESC", longText + "%d", longText + "%d"}}))}});
    ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
    setStatistic(1, 10);
    // A longer text could begin with the same 99 letters, so the next check rules out a hundredth.
    // Together they fix the length at 99.
    EXPECT_TRUE(containsRun(frame(), text(std::string(99, 'x'), {75, 330, 395, 0}, 17, true)));
    EXPECT_FALSE(containsRun(frame(), text(std::string(100, 'x'), {75, 330, 395, 0}, 17, true)));
}

// ---- Screenshots of the content pack's trophy pictures ----

// Parameter: the language, 0 German, 1 English.
class TrophiesScreenshot : public StartUpFixture, public ::testing::WithParamInterface<int> {
protected:
    // The game started from the pack in the language, on the trophies screen with its background.
    void SetUp() override
    {
        StartUpFixture::SetUp();
        linkPack();
        // The settings must be written before mainStartUp(), which picks the language from them:
        // L=1000 for German, L=1001 for English.
        writeSettingsLines("L=" + std::to_string(1000 + GetParam()) +
                           "\r\nAPR=1001\r\nPRO1=1001\r\nPrName1=Tester\r\n");
        // A fatal failure in SetUp makes the test framework skip the test body, so no screenshot
        // is taken of a game that did not start.
        ASSERT_TRUE(mainStartUp());
        menuShowBackground("UM-HG.png");
        g_menuScreen = 5;
        g_useSystemCursor = 1;
        for (ProfileProgress& p : g_profileProgress) p.fill(0);
    }
    // Without the font the texts draw nothing, so every sprite shows whole.
    ArgbImage screenshot(bool withTexts = false)
    {
        // The font is put back after the frame, so a shot with texts can follow one without.
        CBitmapFont* font = g_pFontBold60;
        if (!withTexts) g_pFontBold60 = nullptr;
        clock.advance(1);
        gameRenderFrame();
        g_pFontBold60 = font;
        ArgbImage shot;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a picture.
        EXPECT_TRUE(sysRasteriseFrame(window.device->presented(), 1024, 768, shot));
        return shot;
    }
    // The atlas the screen should have used, read straight from the pack for comparison.
    ArgbImage atlas() const { return archivePicture(GetParam() == 0 ? "IG.png" : "IG_eng.png"); }

    // Every opaque texel of `source` of `picture` placed at `at` shows on the screen, except
    // where one of `over` (screen boxes drawn later) covers it.
    static void expectShown(const ArgbImage& shot, const ArgbImage& picture, const Rect& source, Vec2 at,
                            const std::vector<Rect>& over = {})
    {
        int opaque = 0, shown = 0;
        for (int v = source.top; v < source.bottom; ++v)
            for (int u = source.left; u < source.right; ++u) {
                // Carries the texel's offset within the cut over to the screen: u 743 of the first
                // medal, placed at x 214, lands on x 214.
                const int x = static_cast<int>(at.x) + u - source.left;
                const int y = static_cast<int>(at.y) + v - source.top;
                bool covered = false;
                for (const Rect& r : over)
                    covered = covered || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                // The top byte is alpha. Texels that are not fully opaque mix with what lies
                // beneath, so their colour on the screen cannot be compared.
                if (covered || pixelAt(picture, u, v) >> 24 != 0xFFu) continue;
                ++opaque;
                shown += pixelAt(shot, x, y) == pixelAt(picture, u, v);
            }
        // Keeps an empty or almost fully covered picture from passing with nothing compared. A
        // medal cut has 2464 texels.
        EXPECT_GT(opaque, 500);
        EXPECT_EQ(shown, opaque);
    }

    // The screen box a cut fills when placed at a point: the frame at (144, 134) gives {144, 134,
    // 345, 312}.
    static Rect boxAt(Vec2 at, const Rect& source)
    {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        return {x, y, x + source.right - source.left, y + source.bottom - source.top};
    }
};

TEST_P(TrophiesScreenshot, TheEmptyFramesLieInTheirPlaces)
{
    const ArgbImage shot = screenshot();
    const ArgbImage pieces = atlas();
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(kFrameOrder[i]);
        // Frames laid after this one may hide parts of it, so their boxes are left out. For the
        // last frame the list is empty.
        std::vector<Rect> later;
        for (size_t j = i + 1; j < 8; ++j)
            later.push_back(boxAt(kTrophyTable[kFrameOrder[j] - 1].frameAt, kFrameSource));
        expectShown(shot, pieces, kFrameSource, kTrophyTable[kFrameOrder[i] - 1].frameAt, later);
    }
}

TEST_P(TrophiesScreenshot, ReachedTrophiesShowTheirPicturesAndMedals)
{
    for (int n = 1; n <= 8; ++n) setStatistic(n, kTrophyTable[n - 1].thresholds[n % 3]);
    const ArgbImage shot = screenshot();
    const ArgbImage pieces = atlas();
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const Trophy& t = kTrophyTable[n - 1];
        // The statistic above sits at threshold n % 3, which is grade n % 3 + 1 and so medal index
        // n % 3.
        const Rect& medal = kMedalSources[n % 3];
        // The medal is drawn over its picture's lower part: trophy 1's picture reaches down to y
        // 275 and its medal starts at y 259.
        expectShown(shot, pieces, t.pictureSource, t.pictureAt, {boxAt(t.medalAt, medal)});
        expectShown(shot, pieces, medal, t.medalAt);
    }
}

TEST_P(TrophiesScreenshot, TheHeadingIsWrittenOverTheBackground)
{
    // Both shots show the same state and differ in the font alone, so each changed pixel comes
    // from text.
    const ArgbImage bare = screenshot();
    const ArgbImage written = screenshot(true);
    int changed = 0;
    for (int y = 55; y < 120; ++y)
        for (int x = 50; x < 320; ++x) changed += pixelAt(written, x, y) != pixelAt(bare, x, y);
    EXPECT_GT(changed, 200);
}

// Runs each screenshot test once per language and names the runs German and English in the report.
INSTANTIATE_TEST_SUITE_P(Language, TrophiesScreenshot, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& language) {
                             return std::string(language.param == 0 ? "German" : "English");
                         });

} // namespace
