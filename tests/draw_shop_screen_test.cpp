// The shop screen as drawn: its header, the item grid, the detail area and the chosen item's panel,
// from recorded frames, and from the content pack's own pictures, rasterised.
#include "draw/frame.h"
#include "draw/idioms.h"
#include "game/frame_steps.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/graphics_fixture.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<TextRow> kTexts = {
    {"TEXT_STARS", "Sterne:", "Stars:"},
    {"TEXT_COSTS", "Kosten", "Cost"},
    {"TEXT_COMPLETE", "Komplett", "Complete"},
    {"TEXT_GOLD_BLESSING_UPGRADE", "Goldsegen", "Gold blessing"},
    {"TEXT_GOLD_BLESSING_UPGRADE_NR", "Goldsegen %d", "Gold blessing %d"},
    {"TEXT_GOLD_BLESSING_UPGRADE_DESC", "Mehr Gold %d", "More gold %d"},
    {"TEXT_PIGGY_BANK_UPGRADE_NR", "Sparschwein %d", "Piggy bank %d"},
    {"TEXT_PIGGY_BANK_UPGRADE_DESC", "Stufe %d von 4", "Stage %d of 4"},
    {"TEXT_WEAPON_SUPER_UPGRADE", "Schmiede", "Forge"},
    {"TEXT_WEAPON_SUPER_UPGRADE_NR", "Schmiede %d", "Forge %d"},
    {"TEXT_WEAPON_SUPER_UPGRADE_DESC", "Bis Stufe %d", "Up to stage %d"},
    {"TEXT_WEAPON7_UPGRADE_NR", "Moerser %d", "Mortar %d"},
    {"TEXT_WEAPON7_UPGRADE_DESC", "Moerser bis %d", "Mortar up to %d"},
    {"TEXT_WEAPON8_UPGRADE", "Frost lernen %d", "Learn frost %d"},
    {"TEXT_WEAPON8_UPGRADE_2", "Frost gelernt", "Frost learnt"},
    {"TEXT_WEAPON8_UPGRADE_DESC", "Frost fuer %d", "Frost for %d"},
    {"TEXT_WEAPON9_UPGRADE", "Schlag lernen", "Learn smite"},
    {"TEXT_WEAPON9_UPGRADE_2", "Schlag gelernt", "Smite learnt"},
    {"TEXT_WEAPON9_UPGRADE_DESC", "Schlag", "Smite"},
};

constexpr Color kBrown = 0xFF421C06u;

// The item pictures of "Shop.png": where each stands and its normal and lit cut.
struct ItemPicture {
    // Top-left corner on the screen; the picture is drawn there unscaled.
    Vec2 at;
    // Both cuts have the same size, so lighting an item does not move or stretch it.
    Rect normal, lit;
};
// Indexed by item, row by row with three to a row: item 7 is row 2, column 1. The columns are 150
// apart, but the rows are not evenly spaced (36, 216, 406, 576), so the positions are listed and
// not calculated. Item 8's cuts are 125 wide where the others are 120.
const ItemPicture kPictures[12] = {
    {{73, 36}, {0, 0, 120, 125}, {120, 0, 240, 125}},         {{223, 36}, {240, 0, 360, 125}, {360, 0, 480, 125}},
    {{373, 36}, {240, 125, 360, 250}, {360, 125, 480, 250}},  {{73, 216}, {480, 0, 600, 125}, {600, 0, 720, 125}},
    {{223, 216}, {480, 125, 600, 250}, {600, 125, 720, 250}}, {{373, 216}, {0, 125, 120, 250}, {120, 125, 240, 250}},
    {{73, 406}, {720, 0, 840, 125}, {720, 125, 840, 250}},    {{223, 406}, {840, 0, 960, 125}, {840, 125, 960, 250}},
    {{373, 406}, {0, 250, 125, 375}, {0, 375, 125, 500}},     {{73, 576}, {120, 250, 240, 375}, {120, 375, 240, 500}},
    {{223, 576}, {240, 250, 360, 375}, {240, 375, 360, 500}}, {{373, 576}, {360, 250, 480, 375}, {360, 375, 480, 500}},
};
// The frames do keep an even step of 180 between rows, so their distance to the pictures differs
// from row to row.
const float kFrameRowY[4] = {105, 285, 465, 645};

// Exact equality, even for the floats of the transform, works because both sides come from the
// same drawing code with the same arguments.
bool sameDraw(const DrawCall& a, const DrawCall& b)
{
    return a.texture == b.texture && a.source == b.source && a.colour == b.colour && a.transform == b.transform;
}

// The same draws in the same order; the glyph sources spell the texts in a failure.
::testing::AssertionResult sameDraws(const std::vector<DrawCall>& got, const std::vector<DrawCall>& want)
{
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter `want`.
    if (got.size() == want.size() && std::equal(got.begin(), got.end(), want.begin(), sameDraw))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.size() << " draws spelling \"" << spelled(got) << "\", wanted "
                                         << want.size() << " spelling \"" << spelled(want) << "\"";
}
// Top of the level text in each row, again unevenly spaced.
const int kLevelRowY[4] = {155, 335, 525, 708};

// Checks the shop from recorded draws, with white pictures and one letter font. The tests lean on
// the draw order: four backdrop pieces, the header, the grid, the fixed detail area ending in the
// BUY button, then the chosen item's panel. panelOf() cuts out that last part of a frame, and
// openPanel() and completePanel() build what it should be by drawing the same texts alone.
class ShopScreenDrawing : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        archive.reset();
        std::vector<PackFile> files{{"alleSprachenTexte.dif", bytesOfText(difOf(kTexts))},
                                    {"bold.png", pngFilled(256, 8, 0xFFFFFFFF)}};
        for (const char* name : {"m1_sky.png", "mm.png", "UM-HG.png", "MG.png", "IG.png", "Shop.png"}) {
            files.push_back({name, pngFilled(1024, 768, 0xFFFFFFFF)});
        }
        archive = std::make_unique<ArchiveFixture>(files);
        for (auto [slot, name] : kSlots) ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        CLanguageTexts::instance()->setLanguage(0);
        ASSERT_TRUE(gobCreateTextureEx("bold.png", 0, &boldPage, true));
        fillLetterFont(bold, boldPage);
        boldPage = nullptr; // the font owns its page now
        g_pFontBold60 = &bold;
        // Screen 4 is the shop; profile 1 reads index 0 of the progress and star arrays.
        g_menuScreen = 4;
        g_currentProfile = 1;
        // These are globals that outlive a single test, so the levels and stars of every profile
        // are put back to zero here.
        for (ProfileProgress& p : g_profileProgress) p.fill(0);
        std::fill(std::begin(g_starComplete), std::end(g_starComplete), 0);
        // Off the item grid, which ends at x 498, and below the BUY button, which ends at y 557.
        g_mouseX = g_mouseY = 700;
        g_lastFrameTime = 0;
    }
    void TearDown() override
    {
        g_pFontBold60 = nullptr;
        // The text table is a shared instance and one test switches it to English, so German is
        // restored for whatever runs next.
        CLanguageTexts::instance()->setLanguage(0);
        for (auto [slot, name] : kSlots) textureRelease(slot);
        HeadlessProgramTest::TearDown();
    }

    // The draws are returned as a copy, so texts can be drawn alone afterwards without disturbing
    // them.
    std::vector<DrawCall> frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }
    std::vector<DrawCall> textAlone(const std::string& text, const Rect& box, Color colour, int32_t size, bool wrap)
    {
        return textDrawnAlone(recorder(), bold, text, box, colour, 0, size, wrap);
    }
    // Uses one scale for both axes. The frame begun here is not presented, so the result is taken
    // from the current one.
    std::vector<DrawCall> digitsAlone(int x, int y, const char* text, int style, double scale, int advance)
    {
        recorder().beginFrame();
        drawDigitText(x, y, text, style, scale, scale, advance);
        return recorder().current().draws;
    }
    // The draws after the BUY button, the last piece of the fixed detail area.
    static std::vector<DrawCall> afterBuyButton(const std::vector<DrawCall>& draws)
    {
        // The cut and the x position together identify the button. Its tint is left out of the
        // test because it changes with the button's state.
        const auto buy = std::find_if(draws.begin(), draws.end(), [](const DrawCall& d) {
            return d.source == Rect{0, 603, 207, 674} && d.transform.dx == 655.0f;
        });
        // A missing button is reported here and an empty list returned, so the function does not
        // step past the end of the draws.
        EXPECT_NE(buy, draws.end());
        return {buy == draws.end() ? draws.end() : buy + 1, draws.end()};
    }
    // The panel of `item` at `level`, chosen, in the current language.
    std::vector<DrawCall> panelOf(int item, int32_t level)
    {
        // Clears the item chosen by an earlier call, so a test can ask for several panels in a
        // row. The level goes to profile 1 alone and stays set afterwards; with another current
        // profile the frame would not show it.
        std::fill(std::begin(g_shopItemState), std::end(g_shopItemState), kShopItemNormal);
        g_shopItemState[item] = kShopItemSelected;
        g_profileProgress[0][item] = level;
        return afterBuyButton(frame());
    }
    static std::vector<DrawCall> joined(std::initializer_list<std::vector<DrawCall>> parts)
    {
        std::vector<DrawCall> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The panel of an item that can still be bought, in draw order: title, description, cost,
    // label. Only the description is wrapped. The label is read in the language set at the time of
    // the call, so a test must switch the language first.
    std::vector<DrawCall> openPanel(const std::string& title, const std::string& description, int cost)
    {
        // A named string, because the digit calls below take a pointer into it. The cost has two
        // sizes: 75 is drawn at scale 1.1 with 33 pixels per digit, 100 and above at 0.9 with 26,
        // so a third digit still fits beside the icon.
        const std::string digits = std::to_string(cost);
        return joined(
            {textAlone(title, {550, 200, 0, 0}, kBrown, 29, false),
             textAlone(description, {555, 255, 965, 0}, kBrown, 23, true),
             cost < 100 ? digitsAlone(890, 407, digits.c_str(), 11, 1.1, 33)
                        : digitsAlone(890, 407, digits.c_str(), 11, 0.9, 26),
             textAlone(CLanguageTexts::instance()->getText("TEXT_COSTS"), {560, 412, 0, 0}, kBrown, 59, false)});
    }
    // A fully bought item shows neither description nor cost. Its label stands 10 pixels higher
    // than the cost label and is drawn in size 44 and not 59.
    std::vector<DrawCall> completePanel(const std::string& title)
    {
        return joined(
            {textAlone(title, {550, 200, 0, 0}, kBrown, 29, false),
             textAlone(CLanguageTexts::instance()->getText("TEXT_COMPLETE"), {560, 402, 0, 0}, kBrown, 44, false)});
    }

    // Used to load the slots and to release them again. The archive's file list in SetUp is
    // separate, so a picture added here has to be added there too.
    static inline const std::pair<Texture**, const char*> kSlots[] = {
        {&g_texM1Sky, "m1_sky.png"}, {&g_texMM, "mm.png"}, {&g_texBackground, "UM-HG.png"},
        {&g_texMG, "MG.png"},        {&g_texIG, "IG.png"}, {&g_texShop, "Shop.png"}};
    CBitmapFont bold{"missing.fnt"};
    Texture* boldPage = nullptr;
};

TEST_F(ShopScreenDrawing, TheHeaderShowsTheCurrentProfilesStarsOverTheBackdrop)
{
    // Profile 1 gets a different number, so a header that ignored the current profile would show 7
    // and fail.
    g_starComplete[0] = 7;
    g_starComplete[1] = 1234;
    g_currentProfile = 2;
    const std::vector<DrawCall> draws = frame();
    // The backdrop takes draws 0 to 3, with the menu background as the last of them; the banner
    // follows at 4 and the header's texts start at 5.
    EXPECT_TRUE(drawnAs(draws[3], {g_texBackground, {0, 0, 1024, 768}, {0, 0}})) << "the backdrop comes first";
    expectSprites(draws, 4, {{g_texMG, {568, 690, 1024, 767}, {568, 39}}});
    const std::vector<DrawCall> label = textAlone("Sterne:", {665, 62, 0, 0}, 0xFFFFFFFFu, 29, false);
    const std::vector<DrawCall> stars = digitsAlone(870, 62, "1234", 13, 1.0, 18);
    ASSERT_EQ(stars.size(), 4u);
    // Cuts out exactly the label, one icon and the four digits. Each part is then searched for in
    // a range of its own length, so finding it there also fixes its place in the order.
    const std::vector<DrawCall> header(draws.begin() + 5, draws.begin() + 5 + label.size() + 1 + stars.size());
    const Sprite icon{g_texIG, {103, 244, 138, 277}, {810, 55}, 0xFFFFFFFFu, {1.2f, 1.2f}};
    EXPECT_TRUE(containsRun({header.begin(), header.begin() + label.size()}, label));
    EXPECT_TRUE(drawnAs(header[label.size()], icon));
    EXPECT_TRUE(containsRun({header.begin() + label.size() + 1, header.end()}, stars));
}

TEST_F(ShopScreenDrawing, TheGridShowsFramesThenPicturesThenLevels)
{
    // Covers an untouched, a partly raised and a full level. The limits differ by item: 4 for
    // items 0 and 1, 2 for items 2 to 9, and 1 for the two spells.
    const int32_t levels[12] = {0, 4, 1, 2, 0, 0, 0, 0, 0, 0, 1, 0};
    std::copy(std::begin(levels), std::end(levels), g_profileProgress[0].begin());
    const std::vector<DrawCall> draws = frame();
    const Sprite firstFrame{g_texIG, {142, 250, 247, 344}, {80, 105}};
    // Finds the start of the grid by its first frame, so the test does not depend on how many
    // draws the header needs.
    const auto at = std::find_if(draws.begin(), draws.end(), [&](const DrawCall& d) { return drawnAs(d, firstFrame); });
    ASSERT_NE(at, draws.end());
    const size_t from = static_cast<size_t>(at - draws.begin());
    std::vector<Sprite> grid;
    // Item 7, for example, is column 1 of row 2 and has its frame at (230, 465). The twelve frames
    // come before the first picture, so that no frame covers a picture.
    for (int item = 0; item < 12; ++item)
        grid.push_back({g_texIG, {142, 250, 247, 344}, {80.0f + 150.0f * (item % 3), kFrameRowY[item / 3]}});
    for (const ItemPicture& p : kPictures) grid.push_back({g_texShop, p.normal, p.at});
    expectSprites(draws, from, grid);
    const char* texts[12] = {"0/4", "4/4", "1/2", "2/2", "0/2", "0/2", "0/2", "0/2", "0/2", "0/2", "1/1", "0/1"};
    std::vector<DrawCall> numbers;
    for (int item = 0; item < 12; ++item) {
        // The level starts 25 pixels right of the frame's left edge: item 7 has it at (255, 525).
        const auto drawn = digitsAlone(105 + 150 * (item % 3), kLevelRowY[item / 3], texts[item], 11, 0.5, 20);
        // A digit, the slash and a digit; this makes 36 draws for the grid, following the 24
        // frames and pictures.
        ASSERT_EQ(drawn.size(), 3u) << texts[item];
        numbers.insert(numbers.end(), drawn.begin(), drawn.end());
    }
    // Makes sure the ranges taken below lie inside the recorded draws.
    ASSERT_GE(draws.size(), from + 24 + numbers.size());
    EXPECT_TRUE(sameDraws(
        {draws.begin() + static_cast<long>(from + 24), draws.begin() + static_cast<long>(from + 24 + numbers.size())},
        numbers));
}

TEST_F(ShopScreenDrawing, HoveredAndChosenItemsShowTheirLitPictures)
{
    // Hovering and choosing lead to the same lit picture, so both states go through the same
    // checks.
    for (int32_t state : {kShopItemHovered, kShopItemSelected}) {
        for (int item = 0; item < 12; ++item) {
            // Resets the state on every round, so exactly one item should be lit and the other
            // eleven are checked for their normal cut.
            std::fill(std::begin(g_shopItemState), std::end(g_shopItemState), kShopItemNormal);
            g_shopItemState[item] = state;
            const std::vector<DrawCall> draws = frame();
            for (int other = 0; other < 12; ++other) {
                const ItemPicture& p = kPictures[other];
                const Sprite picture{g_texShop, other == item ? p.lit : p.normal, p.at};
                EXPECT_TRUE(
                    std::any_of(draws.begin(), draws.end(), [&](const DrawCall& d) { return drawnAs(d, picture); }))
                    << "state " << state << " on item " << item << ", picture of item " << other;
            }
        }
    }
}

TEST_F(ShopScreenDrawing, WithNoItemChosenTheDetailAreaHoldsOnlyItsLinesIconAndAFadedBuyButton)
{
    const std::vector<DrawCall> draws = frame();
    const std::vector<DrawCall> after = afterBuyButton(draws);
    EXPECT_TRUE(after.empty()) << "no title, description, cost or label";
    // With no panel behind it, the button is the last draw, and the two lines and the price icon
    // take the three places before it.
    const size_t buy = draws.size() - after.size() - 1;
    const Vec2 scale{0.95f, 0.95f};
    expectSprites(draws, buy - 3,
                  {{g_texMG, {290, 122, 705, 125}, {550, 231}},
                   {g_texMG, {290, 122, 705, 125}, {550, 468}},
                   {g_texMG, {0, 674, 95, 768}, {800, 372}, 0xFFFFFFFFu, scale},
                   {g_texMG, {0, 603, 207, 674}, {655, 490}, 0x60FFFFFFu, scale}});
    // Entry 12, just past the twelve items, belongs to the BUY button. It changes only the tint,
    // from alpha 0x60 to full white, so the button is looked for at the same index as before.
    g_shopItemState[12] = 1;
    const std::vector<DrawCall> lit = frame();
    expectSprites(lit, buy, {{g_texMG, {0, 603, 207, 674}, {655, 490}, 0xFFFFFFFFu, scale}});
}

TEST_F(ShopScreenDrawing, TheGoldBlessingsPanelNamesTheNextLevelItsGoldAndItsCostSizedByValue)
{
    g_starComplete[0] = 0; // the panel does not depend on the stars
    // A panel describes the level to be bought, not the one owned: level 0 gives number 1, 15 gold
    // and cost 25, and level 2 gives 3, 45 and 75. The two arguments may be evaluated in either
    // order, as each returns a copy of its own draws.
    EXPECT_TRUE(sameDraws(panelOf(0, 0), openPanel("Goldsegen 1", "Mehr Gold 15", 25)));
    EXPECT_TRUE(sameDraws(panelOf(0, 2), openPanel("Goldsegen 3", "Mehr Gold 45", 75)));
    // The last purchase is also the first cost of 100, where the smaller digits begin.
    EXPECT_TRUE(sameDraws(panelOf(0, 3), openPanel("Goldsegen 4", "Mehr Gold 60", 100)));
    EXPECT_TRUE(sameDraws(panelOf(0, 4), completePanel("Goldsegen")));
    EXPECT_TRUE(sameDraws(panelOf(1, 1), openPanel("Sparschwein 2", "Stufe 2 von 4", 180)));
    // Even with far more stars than the cost, the panel stays the same.
    g_starComplete[0] = 100000;
    EXPECT_TRUE(sameDraws(panelOf(0, 2), openPanel("Goldsegen 3", "Mehr Gold 45", 75)));
}

TEST_F(ShopScreenDrawing, TheUnitGatesPanelsNameTheStageTheyOpen)
{
    // The stage is two above the number in the title: level 0 offers upgrade 1, which opens stage
    // 3, and level 1 offers upgrade 2 for stage 4. At level 2 nothing is left to buy.
    EXPECT_TRUE(sameDraws(panelOf(2, 0), openPanel("Schmiede 1", "Bis Stufe 3", 375)));
    EXPECT_TRUE(sameDraws(panelOf(2, 1), openPanel("Schmiede 2", "Bis Stufe 4", 750)));
    EXPECT_TRUE(sameDraws(panelOf(2, 2), completePanel("Schmiede")));
    EXPECT_TRUE(sameDraws(panelOf(9, 1), openPanel("Moerser 2", "Moerser bis 4", 400)));
}

TEST_F(ShopScreenDrawing, TheSpellsShowTheirTextsUnformattedAndTheirOwnCompleteTitle)
{
    // The %d is expected on the screen as it stands, unlike in the upgrades above. Once learnt,
    // the title comes from a text of its own.
    EXPECT_TRUE(sameDraws(panelOf(10, 0), openPanel("Frost lernen %d", "Frost fuer %d", 999)));
    EXPECT_TRUE(sameDraws(panelOf(10, 1), completePanel("Frost gelernt")));
    // Has to come before the calls below, since the frame and the expected labels both read the
    // current language.
    CLanguageTexts::instance()->setLanguage(1);
    EXPECT_TRUE(sameDraws(panelOf(11, 0), openPanel("Learn smite", "Smite", 999)));
    EXPECT_TRUE(sameDraws(panelOf(11, 1), completePanel("Smite learnt")));
}

TEST_F(ShopScreenDrawing, AChosenItemIsShownWithTheLevelOfTheProfileNowCurrent)
{
    // Two profiles with different levels of the same item: 1 leaves a purchase open, 4 is
    // complete.
    g_profileProgress[0][0] = 1;
    g_profileProgress[2][0] = 4;
    EXPECT_TRUE(sameDraws(panelOf(0, 1), openPanel("Goldsegen 2", "Mehr Gold 30", 50)));
    // Only the current profile changes here; the item stays chosen. The next frame must therefore
    // read the level anew and go from the open panel to the complete one.
    g_currentProfile = 3;
    EXPECT_TRUE(sameDraws(afterBuyButton(frame()), completePanel("Goldsegen")));
}

TEST_F(ShopScreenDrawing, OnlyTheShopScreenDrawsIt)
{
    // A draw from "Shop.png" is enough to recognise the shop, since the grid always takes its
    // twelve pictures from it.
    const auto shopDrawn = [](const std::vector<DrawCall>& draws) {
        return std::any_of(draws.begin(), draws.end(),
                           [](const DrawCall& d) { return d.texture == g_texShop->render.get(); });
    };
    // With an item chosen, a panel would be there to draw if another screen let the shop through.
    g_shopItemState[0] = kShopItemSelected;
    for (int32_t screen : {0, 2, 3, 5, 99}) {
        g_menuScreen = screen;
        EXPECT_FALSE(shopDrawn(frame())) << screen;
    }
    g_menuScreen = 4;
    EXPECT_TRUE(shopDrawn(frame()));
    // With this flag at 0 the shop disappears although its screen is still selected, and the four
    // backdrop pieces remain.
    g_showMouse = 0;
    EXPECT_EQ(frame().size(), 4u) << "the backdrop alone";
}

// ---- The shop of the content pack, rasterised ----

class ShopScreenshot : public PackScreenshotTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the state set below is what the screenshots show.
        PackScreenshotTest::SetUp();
        g_menuScreen = 4;
        g_currentProfile = 1;
        for (ProfileProgress& p : g_profileProgress) p.fill(0);
        g_starComplete[0] = 0;
        // Item 7 is chosen, so each screenshot has one lit picture and an open panel with a cost.
        g_shopItemState[7] = kShopItemSelected;
        // Below the lower edge of the 768 pixel screen, where the mouse touches nothing.
        g_mouseX = g_mouseY = 1000;
    }
    // The shop's pictures in `language`, the backdrop left out so the pictures stand on black.
    ArgbImage screenshot(int language)
    {
        const bool english = language == 1;
        // The menu and icon pictures exist once per language, while the item pictures are shared.
        // Only pictures are switched here, not the text table, so the texts stay the same between
        // two screenshots. A second call loads into the same slots again.
        for (auto [slot, name] : {std::pair{&g_texMG, english ? "MG_eng.png" : "MG.png"},
                                  {&g_texIG, english ? "IG_eng.png" : "IG.png"},
                                  {&g_texShop, "Shop.png"}}) {
            EXPECT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
        }
        return PackScreenshotTest::screenshot();
    }

    // Every texel of `source` of `picture` with at least `minAlpha` cover, drawn unscaled at (x, y),
    // shows inside `visible` (right and bottom exclusive) as it looks over black, to within the
    // rounding of the blend: opaque texels exactly.
    static void expectShown(const ArgbImage& shot, const ArgbImage& picture, const Rect& source, int x, int y,
                            const Rect& visible, uint32_t minAlpha = 0xFFu)
    {
        int covered = 0, shown = 0;
        for (int v = source.top; v < source.bottom; ++v)
            for (int u = source.left; u < source.right; ++u) {
                const int sx = x + u - source.left;
                const int sy = y + v - source.top;
                // Lets a caller leave out the part of a picture that something else covers.
                if (sx < visible.left || sx >= visible.right || sy < visible.top || sy >= visible.bottom) continue;
                const uint32_t texel = pixelAt(picture, u, v);
                const uint32_t alpha = texel >> 24;
                // Fully transparent texels are skipped even for a minimum of 0, as they leave the
                // black unchanged and would count as shown without proving anything.
                if (alpha < minAlpha || alpha == 0) continue;
                ++covered;
                bool same = true;
                for (int shift : {0, 8, 16}) {
                    // Over black only the texel's own share remains: a channel of 200 at alpha 128
                    // gives 200 * 128 / 255 = 100. Translucent texels may differ by 2, opaque ones
                    // not at all.
                    const int want = static_cast<int>(((texel >> shift) & 0xFFu) * alpha / 255u);
                    const int got = static_cast<int>((pixelAt(shot, sx, sy) >> shift) & 0xFFu);
                    same = same && std::abs(want - got) <= (alpha == 0xFFu ? 0 : 2);
                }
                shown += same;
            }
        // Without a minimum, a cut lying wholly outside `visible` would pass with nothing
        // compared.
        EXPECT_GT(covered, 50) << x << ", " << y;
        EXPECT_EQ(shown, covered) << x << ", " << y;
    }
};

TEST_F(ShopScreenshot, TheGridAndTheHeaderStandWhereTheyBelongInBothLanguages)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        const ArgbImage shot = screenshot(language);
        const ArgbImage menu = archivePicture(language == 1 ? "MG_eng.png" : "MG.png");
        const ArgbImage icons = archivePicture(language == 1 ? "IG_eng.png" : "IG.png");
        const ArgbImage shop = archivePicture("Shop.png");
        // The banner left of the label, the separator lines (the lower one left of the cost).
        expectShown(shot, menu, {568, 690, 1024, 767}, 568, 39, {568, 39, 660, 116});
        // A minimum alpha of 1 brings in the translucent texels of these lines, which are only
        // three pixels high.
        expectShown(shot, menu, {290, 122, 705, 125}, 550, 231, {0, 0, 1024, 768}, 1);
        expectShown(shot, menu, {290, 122, 705, 125}, 550, 468, {0, 0, 890, 768}, 1);
        for (int item = 0; item < 12; ++item) {
            SCOPED_TRACE(item);
            const ItemPicture& p = kPictures[item];
            const int x = static_cast<int>(p.at.x);
            const int y = static_cast<int>(p.at.y);
            // The picture above its level; the chosen one lit.
            const Rect& cut = item == 7 ? p.lit : p.normal;
            // The picture is compared only down to the top of its level text: for item 7 that is y
            // 406 to 524. The width of 125 also takes in the wider item 8.
            expectShown(shot, shop, cut, x, y, {x, y, x + 125, kLevelRowY[item / 3]});
            // The frame below the picture, left of its level.
            const int fx = 80 + 150 * (item % 3);
            const int fy = static_cast<int>(kFrameRowY[item / 3]);
            // The frame shows only where the picture above it ends, and its level text starts 25
            // pixels in. For item 7 this leaves the columns 230 to 254 from y 531 down to the
            // frame's end at 558.
            expectShown(shot, icons, {142, 250, 247, 344}, fx, fy, {fx, y + 125, fx + 25, 768});
        }
    }
}

TEST_F(ShopScreenshot, TheBuyButtonCarriesTheLabelOfTheLanguage)
{
    const ArgbImage german = screenshot(0);
    const ArgbImage english = screenshot(1);
    // The button covers x 655..851 and y 490..557 at 0.95 of its 207 × 71 pixels.
    int differing = 0;
    for (int y = 490; y < 557; ++y)
        for (int x = 655; x < 851; ++x) differing += pixelAt(german, x, y) != pixelAt(english, x, y);
    // Counts pixels over the whole button, since the label is part of its picture and only some of
    // them change.
    EXPECT_GT(differing, 100);
    // Column 600 runs between the grid, which ends at x 498, and the button, which starts at 655.
    // It crosses the header's banner and both separator lines, so a shift in either language's
    // picture would show here.
    for (int y = 0; y < 768; ++y) {
        EXPECT_EQ(pixelAt(german, 600, y), pixelAt(english, 600, y)) << "the rest is alike, at 600, " << y;
    }
}

TEST_F(ShopScreenshot, TheChosenItemsCostStandsBesideThePriceIcon)
{
    const ArgbImage shot = screenshot(0);
    // Called on the spot so that `bare` can be const. The first screenshot must be taken before
    // this one, because the item is no longer chosen afterwards.
    const ArgbImage bare = [&] {
        g_shopItemState[7] = kShopItemNormal;
        return screenshot(0);
    }();
    // The cost 180 of item 7 lies right of the price icon, which ends at 800 + 0.95 × 95.
    int changed = 0, changedLeft = 0;
    // The region holds the price icon and the cost. The icon is the same in both images and
    // cancels out, which leaves the digits as the difference.
    for (int y = 380; y < 470; ++y)
        for (int x = 700; x < 1024; ++x) {
            const bool differs = pixelAt(shot, x, y) != pixelAt(bare, x, y);
            changed += differs;
            changedLeft += differs && x < 890;
        }
    EXPECT_GT(changed, 200);
    // Nothing may change left of x 890: the digits must not run into the icon, and the cost label,
    // which starts at x 560, must not reach x 700.
    EXPECT_EQ(changedLeft, 0);
}

} // namespace
