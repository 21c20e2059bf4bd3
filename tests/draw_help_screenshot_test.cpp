// The help screen drawn from the content pack's own pictures, fonts and texts, rasterised, in
// German and in English: each illustrated page, both encyclopedias with a selection, and the
// credits.
#include "draw/frame.h"
#include "game/frame_steps.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/graphics_fixture.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Each test draws a whole frame to pixels and checks it in two ways: areas holding a picture must
// show that picture, and areas holding text must contain enough pixels of the text colour. The
// test parameter is the language; it chooses the texts and the two picture sheets that exist per
// language. SetUp loads pictures, texts and fonts and hands them to the game's globals, then a
// test sets the page state before it takes its screenshot.
constexpr uint32_t kBrown = 0xFF421C06u;

class HelpScreenshot : public PackScreenshotTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PackScreenshotTest::SetUp();
        loadPictures({{&g_texMouse, "mouse.png"},
                      {&g_texM1Sky, "m1_sky.png"},
                      {&g_texMM, "mm.png"},
                      {&g_texBackground, "UM-HG.png"},
                      {&g_texMG, mg()},
                      {&g_texIG, ig()},
                      {&g_texFiBi, "FiBi.png"}});
        // The table has to be loaded before the language is chosen and any text is drawn; a
        // failure ends the set-up here.
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        CLanguageTexts::instance()->setLanguage(GetParam());
        bold60 = std::make_unique<CBitmapFont>("IskoolaPotaBold60.fnt");
        bold35 = std::make_unique<CBitmapFont>("IskoolaPotaBold35.fnt");
        plain24 = std::make_unique<CBitmapFont>("IskoolaPota24.fnt");
        ASSERT_TRUE(bold60->loaded && bold35->loaded && plain24->loaded);
        // The globals are plain pointers to fonts that the fixture owns.
        g_pFontBold60 = bold60.get();
        g_pFontBold35 = bold35.get();
        g_pFont24 = plain24.get();
        g_menuScreen = 3;
        g_useSystemCursor = 1;
        // The mouse stands at (5, 5), inside the left margin that the page test compares with the
        // bare picture, so no pointer may be painted there.
        g_mouseX = g_mouseY = 5;
        g_lexiconSelection = -1;
    }
    void TearDown() override
    {
        // Cleared while the fonts still exist, since the fixture's members are destroyed after
        // TearDown and the globals would then dangle. The language goes back to 0 because the
        // table object is shared with later tests.
        g_pFontBold60 = g_pFontBold35 = g_pFont24 = nullptr;
        CLanguageTexts::instance()->setLanguage(0);
        PackScreenshotTest::TearDown();
    }

    static const char* mg() { return GetParam() == 0 ? "MG.png" : "MG_eng.png"; }
    static const char* ig() { return GetParam() == 0 ? "IG.png" : "IG_eng.png"; }

    // Counts exact matches, so letter edges blended with the background are left out. Right and
    // bottom are outside the area.
    static int pixelsOf(const ArgbImage& image, const Rect& area, uint32_t colour)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += pixelAt(image, x, y) == colour;
        return count;
    }

    // Brown words inside `area`, where the pictures under them hold no brown pixel.
    static void expectBrownWords(const ArgbImage& shot, const char* under, const Rect& area)
    {
        // Shows first that the picture itself has no such pixel here, so what is counted in the
        // screenshot comes from text. The picture is drawn at (0, 0) unscaled, which lets both
        // checks use the same area.
        EXPECT_EQ(pixelsOf(archivePicture(under), area, kBrown), 0) << under;
        EXPECT_GT(pixelsOf(shot, area, kBrown), 40) << area.left << ", " << area.top;
    }

    // The tab row in the language's pictures, `current` tall.
    static void expectTabs(const ArgbImage& shot, int current)
    {
        const int x[] = {545, 670, 795, 922};
        const Rect shortSource[] = {
            {207, 149, 325, 267}, {325, 149, 443, 267}, {443, 149, 561, 267}, {456, 416, 515, 534}};
        const Rect tallSource[] = {
            {207, 267, 325, 412}, {325, 267, 443, 412}, {443, 267, 561, 412}, {515, 416, 575, 561}};
        for (int tab = 0; tab < 4; ++tab) {
            expectPictureShown(shot, mg(), tab == current ? tallSource[tab] : shortSource[tab], x[tab], 0);
        }
    }

    std::unique_ptr<CBitmapFont> bold60, bold35, plain24;
};

// Parameter 0 is German and 1 English, the same numbers that setLanguage takes.
INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpScreenshot, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& language) {
                             return std::string(language.param == 0 ? "German" : "English");
                         });

TEST_P(HelpScreenshot, EachIllustratedPageWithItsLitArrowTextsAndTabs)
{
    const char* pictures[] = {"hilfe1.png", "hilfe2.png", "hilfe3.png"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(pictures[page]);
        g_helpPage = page;
        // The first two pages light the next arrow, the last page its previous arrow, the one it
        // has.
        g_helpArrowState = page < 2 ? 1 : 2;
        // The page picture has a single slot, so it is loaded again for each page before the frame
        // is drawn.
        ASSERT_TRUE(pngLoadFileTex(&g_texHelpPicture, pictures[page], true, false));
        const ArgbImage shot = screenshot();
        // The picture covers the screen; its margins stay free of texts and controls.
        expectPictureShown(shot, pictures[page], {0, 0, 1024, 768}, 0, 0, {0, 0, 30, 768});
        expectPictureShown(shot, pictures[page], {0, 0, 1024, 768}, 0, 0, {0, 730, 1024, 768});
        // The lit arrow, clear of the page's texts.
        if (page < 2) expectPictureShown(shot, mg(), {214, 540, 274, 600}, 600, 670);
        if (page == 2) expectPictureShown(shot, mg(), {214, 606, 274, 664}, 400, 670);
        expectBrownWords(shot, pictures[page], {34, 70, 434, 110});
        // On these pages the headline is the brown text and the rest is black, so brown below y
        // 125 would mean a headline that wrapped to a second line.
        EXPECT_EQ(pixelsOf(shot, {0, 125, 1024, 768}, kBrown), 0) << "the headline fits on its line";
        expectTabs(shot, 0);
    }
}

TEST_P(HelpScreenshot, TheKestranesWithTheCannonSelected)
{
    g_helpSubPage = 1;
    g_lexiconSelection = 1;
    g_lexiconArrowState = 1;
    // With both tables cleared, the first three entries still show, as they do not depend on them.
    std::fill(std::begin(g_weaponUnlocked), std::end(g_weaponUnlocked), 0);
    std::fill(std::begin(g_abilityUnlocked), std::end(g_abilityUnlocked), 0);
    const ArgbImage shot = screenshot();
    expectPictureShown(shot, "FiBi.png", {0, 0, 121, 117}, 75, 179);
    expectPictureShown(shot, "FiBi.png", {121, 0, 242, 117}, 210, 179);
    expectPictureShown(shot, "FiBi.png", {242, 0, 363, 117}, 345, 179);
    expectPictureShown(shot, mg(), {104, 536, 156, 596}, 120, 360); // entry 3 is locked
    // The middle shelf has placeholders above it. The top one is partly hidden by the first row's
    // pictures, which reach down to y 296.
    expectPictureShown(shot, ig(), {252, 250, 643, 292}, 83, 419, {0, 419, 1024, 461});
    expectPictureShown(shot, mg(), {214, 540, 274, 600}, 250, 650);
    // The cannon's two pictures side by side, the second over the upgrades figure.
    expectPictureShown(shot, "FiBi.png", {121, 0, 242, 117}, 535, 290);
    expectPictureShown(shot, "FiBi.png", {605, 234, 726, 351}, 690, 290);
    expectBrownWords(shot, "UM-HG.png", {550, 200, 980, 235});
    expectBrownWords(shot, "UM-HG.png", {75, 65, 500, 130});
    expectTabs(shot, 1);
}

TEST_P(HelpScreenshot, TheEnemiesWithTheGolemSelected)
{
    g_helpSubPage = 2;
    g_lexiconGridPage = 1;
    // Entry 12 is type 13. The second grid page starts at entry 9, so it stands in cell 3, the
    // start of the second row at (75, 319).
    g_lexiconSelection = 12;
    std::fill(std::begin(g_enemySeen), std::end(g_enemySeen), 0);
    g_enemySeen[13] = 1;
    g_enemySeen[10] = 1;
    const ArgbImage shot = screenshot();
    expectPictureShown(shot, "FiBi.png", {121, 468, 242, 585}, 75, 179); // enemy type 10 in the first cell
    expectPictureShown(shot, "FiBi.png", {484, 468, 605, 585}, 75, 319); // type 13 in the fourth
    // Type 11 was not seen, so cell 1 keeps its placeholder at x 120 + 135.
    expectPictureShown(shot, mg(), {104, 536, 156, 596}, 255, 220);
    expectPictureShown(shot, "FiBi.png", {484, 468, 605, 585}, 535, 290);
    // Compared from y 577 down, just below the last row of cells, which ends at 459 + 117 = 576.
    expectPictureShown(shot, ig(), {252, 250, 643, 292}, 83, 559, {0, 577, 1024, 601});
    expectBrownWords(shot, "UM-HG.png", {550, 200, 980, 235});
    expectBrownWords(shot, "UM-HG.png", {550, 260, 800, 285});
    expectTabs(shot, 2);
}

TEST_P(HelpScreenshot, TheCreditsStandInTwoColumnsOverTheBackground)
{
    g_helpSubPage = 3;
    const ArgbImage shot = screenshot();
    // Right of the names column nothing but the background may show.
    expectPictureShown(shot, "UM-HG.png", {0, 0, 1024, 768}, 0, 0, {560, 160, 920, 640});
    expectBrownWords(shot, "UM-HG.png", {75, 65, 500, 130});
    // The top of each role's row, as the labels and names are placed.
    for (int top : {250, 290, 330, 430, 560}) {
        SCOPED_TRACE(top);
        const Rect firstLine{75, top, 475, top + 24};
        expectBrownWords(shot, "UM-HG.png", firstLine);
        // Labels start at x 75, names end at x 475.
        EXPECT_GT(pixelsOf(shot, {75, top, 85, top + 24}, kBrown), 0);
        EXPECT_GT(pixelsOf(shot, {460, top, 476, top + 104}, kBrown), 0);
        // No name runs past the column's right edge, and the next check finds no label starting
        // left of x 75.
        EXPECT_EQ(pixelsOf(shot, {476, top, 560, top + 104}, kBrown), 0);
        EXPECT_EQ(pixelsOf(shot, {40, top, 75, top + 24}, kBrown), 0);
    }
    expectTabs(shot, 3);
}

} // namespace
