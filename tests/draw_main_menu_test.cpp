/*
 * Checks what the main menu, its resume dialog, the loading screen and the level caption draw, by
 * comparing recorded draw calls with expected sprites and text runs. The drawing tests build a
 * pack of white pictures, set the game's globals by hand, render one frame and inspect its draws
 * by index, so the order of drawing is part of what they pin down. On the idle menu, indices 0 to
 * 3 are the backdrop, 4 the animated tile, 5 to 7 the button layers, 8 the options button, and the
 * captions follow from 9. Expected texts are drawn separately through the same font and looked for
 * as an unbroken run within the frame. A last test, run once per language, starts the program on
 * the content pack and compares rasterised pixels with the pack's pictures.
 */
#include "draw/frame.h"
#include "game/frame_steps.h"
#include "game/loading_screen.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/graphics_fixture.h"
#include "tests/program_fixture.h"
#include "tests/startup_fixture.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Each row holds a key, the German text and the English text; language 0 picks the German column
// and 1 the English. The shop and loading rows share the German word "Laden", so a German test
// cannot tell these two keys apart by spelling. The level row is a format and has to be filled in
// before it can be compared.
const std::vector<TextRow> kTexts = {
    {"TEXT_C_TROPHIES", "Pokale", "Trophies"},
    {"TEXT_C_PROFILE", "Profil", "Profile"},
    {"TEXT_C_HELP", "Hilfe", "Help"},
    {"TEXT_C_SHOP", "Laden", "Shop"},
    {"TEXT_RESUME_LAST_GAME", "Weiterspielen", "Resume"},
    {"TEXT_YES", "Ja", "Yes"},
    {"TEXT_NO", "Nein", "No"},
    {"TEXT_SAVEGAME_OVERWRITE_HINT", "Der Spielstand wird ersetzt", "The saved game is replaced"},
    {"TEXT_LOADING", "Laden", "Loading"},
    {"TEXT_LEVEL_NR", "Stufe %d", "Level %d"},
};

// Sets up the pack, texture slots, fonts, mouse and clock for the drawing tests. The tests change
// globals directly and then call frame(), so a state such as a hovered button is set by id rather
// than by moving the mouse there.
class MainMenuDrawing : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        // Destroys the old archive first. Without this, make_unique below would construct the new
        // one while the old one still existed, because assignment frees the old object last.
        archive.reset();
        std::vector<PackFile> files{{"alleSprachenTexte.dif", bytesOfText(difOf(kTexts))},
                                    {"bold.png", pngFilled(256, 8, 0xFFFFFFFF)},
                                    {"mono.png", pngFilled(256, 8, 0xFFFFFFFF)}};
        // The pictures are opaque white and as large as the screen, so the source rectangles used
        // in the tests fit inside them. What tells the draws apart is the texture pointer and the
        // rectangle, not the picture's content.
        for (const char* name : {"m1_sky.png", "mm.png", "m1.png", "MG.png", "LB.png", "hud-01.png"}) {
            files.push_back({name, pngFilled(1024, 768, 0xFFFFFFFF)});
        }
        archive = std::make_unique<ArchiveFixture>(files);
        for (auto [slot, name] : {std::pair{&g_texM1Sky, "m1_sky.png"},
                                  {&g_texMM, "mm.png"},
                                  {&g_texBackground, "m1.png"},
                                  {&g_texMG, "MG.png"},
                                  {&g_texLB, "LB.png"},
                                  {&g_texHud01, "hud-01.png"}}) {
            ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
        }
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        CLanguageTexts::instance()->setLanguage(0);
        ASSERT_TRUE(gobCreateTextureEx("bold.png", 0, &boldPage, true));
        ASSERT_TRUE(gobCreateTextureEx("mono.png", 0, &monoPage, true));
        // Gives the font one glyph per character on its 256 pixel wide page, with the glyph's left
        // source edge equal to the character code. That lets a test read a text back from the
        // recorded draws: a call whose source starts at 80 is a "P".
        fillLetterFont(bold, boldPage);
        fillLetterFont(mono, monoPage);
        boldPage = monoPage = nullptr; // the fonts own their pages now
        g_pFontBold60 = &bold;
        g_pFontMonoBold = &mono;
        // Outside the options button, which reacts from 20 to 110 on both axes, so the button is
        // unlit unless a test moves the mouse.
        g_mouseX = 500;
        g_mouseY = 500;
        clock.set(2000); // outside the warning's shaking second
        g_lastFrameTime = 0;
    }
    void TearDown() override
    {
        // The global font pointers refer to members of this fixture and would dangle once the test
        // object is destroyed.
        g_pFontBold60 = nullptr;
        g_pFontMonoBold = nullptr;
        CLanguageTexts::instance()->setLanguage(0);
        // The slots are globals that outlive the test, so they are released here, before the base
        // fixture is torn down.
        for (Texture** slot : {&g_texM1Sky, &g_texMM, &g_texBackground, &g_texMG, &g_texLB, &g_texHud01}) {
            textureRelease(slot);
        }
        HeadlessProgramTest::TearDown();
    }

    // Moves the clock by one tick, renders, and returns a reference into the recorder. Tests that
    // draw again before they are done with the result, be it another frame or a comparison text,
    // store it in a vector of their own first.
    const std::vector<DrawCall>& frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }

    // The draws of one text drawn straight through the font, for comparison.
    std::vector<DrawCall> textAlone(const CBitmapFont& font, const char* key, const Rect& box, Color colour,
                                    int32_t format, int32_t size, bool wrap)
    {
        // Looks the key up in the language set at this moment, so the language must be the same as
        // when the frame was drawn.
        return plainTextAlone(font, CLanguageTexts::instance()->getText(key), box, colour, format, size, wrap);
    }
    std::vector<DrawCall> plainTextAlone(const CBitmapFont& font, const std::string& text, const Rect& box,
                                         Color colour, int32_t format, int32_t size, bool wrap)
    {
        return textDrawnAlone(recorder(), font, text, box, colour, format, size, wrap);
    }
    static bool contains(const std::vector<DrawCall>& draws, const std::vector<DrawCall>& text)
    {
        return containsRun(draws, text);
    }

    // The four sprites that open a menu frame, in drawing order: sky, two clouds, background. The
    // cloud places are read from g_cloudPos at the time of the call.
    std::vector<Sprite> backdrop() const
    {
        return {
            {g_texM1Sky, {0, 0, 1024, 453}, {0, 0}},
            {g_texMM, {680, 500, 1024, 650}, {static_cast<float>(g_cloudPos[0]), static_cast<float>(g_cloudPos[1])}},
            {g_texMM, {750, 650, 1024, 768}, {static_cast<float>(g_cloudPos[2]), static_cast<float>(g_cloudPos[3])}},
            {g_texBackground, {0, 0, 1024, 768}, {0, 0}}};
    }

    // Constructed before SetUp runs, with a file name that the test's pack does not contain; the
    // glyphs come from fillLetterFont instead.
    CBitmapFont bold{"missing.fnt"};
    CBitmapFont mono{"missing.fnt"};
    Texture* boldPage = nullptr;
    Texture* monoPage = nullptr;
};

TEST_F(MainMenuDrawing, EveryMenuScreenStandsOnTheSkyTheCloudsAndTheBackground)
{
    // Four different values, so that swapped axes or swapped clouds would show up as a wrong
    // position.
    g_cloudPos[0] = -120;
    g_cloudPos[1] = 40;
    g_cloudPos[2] = 700;
    g_cloudPos[3] = 95;
    // The options, help and shop screens draw their pages over the backdrop; their own tests show them.
    for (int32_t screen : {2, 5}) {
        g_menuScreen = screen;
        const auto& draws = frame();
        // The profiles screen draws its rows over the backdrop.
        if (screen != 2) {
            // On screen 5 the backdrop is the whole frame; a fifth draw would mean that main menu
            // pieces leaked onto it.
            EXPECT_EQ(draws.size(), 4u) << screen;
        }
        expectSprites(draws, 0, backdrop());
    }
}

TEST_F(MainMenuDrawing, TheAnimatedTileShowsTheCellOfItsFrame)
{
    // The cells are 150 by 50 and lie five to a row, starting at y = 650. Frame 7 is therefore
    // column 2 of the second row: left 2 * 150 = 300, top 650 + 50 = 700. The place on screen
    // stays (116, 149) for all ten.
    const Rect cells[10] = {{0, 650, 150, 700},   {150, 650, 300, 700}, {300, 650, 450, 700}, {450, 650, 600, 700},
                            {600, 650, 750, 700}, {0, 700, 150, 750},   {150, 700, 300, 750}, {300, 700, 450, 750},
                            {450, 700, 600, 750}, {600, 700, 750, 750}};
    for (int32_t f = 0; f < 10; ++f) {
        g_menuBackdropFrame = f;
        expectSprites(frame(), 4, {{g_texMM, cells[f], {116, 149}}});
    }
}

TEST_F(MainMenuDrawing, TheButtonLayersFadeByTheLowByteOfTheirAlphas)
{
    // The layer's alpha is the value's low byte: 0x1FF gives 0xFF and is fully opaque rather than
    // clamped or rejected. A layer with alpha 0 is still drawn, which keeps the indices of the
    // later draws fixed.
    g_mainMenuButtonAlpha[0] = 0;
    g_mainMenuButtonAlpha[1] = 0x1FF;
    g_mainMenuButtonAlpha[2] = 0x80;
    expectSprites(frame(), 5,
                  {{g_texMM, {0, 619, 150, 650}, {286, 464}, 0x00FFFFFFu},
                   {g_texMM, {150, 619, 300, 650}, {286, 464}, 0xFFFFFFFFu},
                   {g_texMM, {300, 619, 450, 650}, {286, 464}, 0x80FFFFFFu}});
}

TEST_F(MainMenuDrawing, TheMainMenuDrawsItsOptionsButtonAndCaptionsAfterTheScene)
{
    const auto& draws = frame();
    expectSprites(draws, 8, {{g_texHud01, {7, 286, 85, 365}, {20, 20}}});
    EXPECT_GT(draws.size(), 9u); // the captions follow
}

TEST_F(MainMenuDrawing, WithoutShowMouseOnlyTheBackdropAndTheSceneAreDrawn)
{
    // The globals below would add a highlight, the dialog and a lit options button if the mouse
    // were shown. With it hidden, 8 draws remain: 4 for the backdrop, 1 for the tile and 3 for the
    // button layers.
    g_showMouse = 0;
    g_hoverId = 6;
    g_resumeDialogOpen = 1;
    g_mouseX = g_mouseY = 50;
    EXPECT_EQ(frame().size(), 8u);
    // On this screen the tile and the layers are absent too, and the back highlight (id 33) must
    // not appear, which leaves the 4 backdrop draws.
    g_menuScreen = 3;
    g_hoverId = 33;
    EXPECT_EQ(frame().size(), 4u);
}

TEST_F(MainMenuDrawing, TheNameDialogHidesTheMainMenusOwnPieces)
{
    g_nameDialogState = 2;
    const auto& draws = frame();
    expectSprites(draws, 0, backdrop());
    // The dialog's dimming follows the backdrop at once.
    ASSERT_GT(draws.size(), 4u);
    // Index 4 belongs to the animated tile on the plain menu. Finding the translucent black there
    // shows that the tile, layers and buttons were skipped, not merely covered.
    EXPECT_EQ(draws[4].colour, 0x70000000u);
}

TEST_F(MainMenuDrawing, EachHoveredButtonIsLitInItsPlace)
{
    struct Case {
        int32_t id, screen;
        size_t index; // where the highlight lands in the frame
        Sprite highlight;
    };
    // On the main menu the options button sits at index 8 when nothing is hovered. Ids 1, 6 and 2
    // take index 8 and so are drawn before it, while 3, 5 and 4 land at 9, just after it. Id 33 is
    // the back highlight of screen 2, which follows the 4 backdrop draws directly.
    const Case cases[] = {
        {1, 0, 8, {g_texMM, {500, 5, 574, 79}, {938, 9}}},       {6, 0, 8, {g_texMM, {0, 545, 250, 620}, {654, 288}}},
        {2, 0, 8, {g_texMM, {0, 0, 250, 300}, {57, 341}}},       {3, 0, 9, {g_texMM, {275, 300, 550, 545}, {549, 452}}},
        {5, 0, 9, {g_texMM, {0, 300, 275, 545}, {278, 483}}},    {4, 0, 9, {g_texMM, {250, 0, 500, 300}, {779, 347}}},
        {33, 2, 4, {g_texMG, {565, 149, 609, 188}, {959, 679}}},
    };
    for (const Case& c : cases) {
        g_menuScreen = c.screen;
        g_hoverId = 0;
        // Both frames are copied, since the second rendering would otherwise replace the list the
        // first refers to. The size check then proves that hovering adds exactly one draw and
        // removes none.
        const std::vector<DrawCall> idle = frame();
        g_hoverId = c.id;
        const std::vector<DrawCall> lit = frame();
        ASSERT_EQ(lit.size(), idle.size() + 1) << c.id;
        expectSprites(lit, c.index, {c.highlight});
    }
}

TEST_F(MainMenuDrawing, TheBackHighlightIsNotDrawnOnTheMainMenu)
{
    const size_t idle = frame().size();
    g_hoverId = 33;
    EXPECT_EQ(frame().size(), idle);
}

TEST_F(MainMenuDrawing, TheOptionsButtonIsLitInsideItsInclusiveBounds)
{
    // When lit, the button uses another source picture, scaled by 1.1 and moved 5 pixels up and
    // left. Its 78 pixel width becomes 85.8, so the shift makes it grow outwards around its place
    // instead of to the right and down alone.
    const Sprite unlit{g_texHud01, {7, 286, 85, 365}, {20, 20}};
    const Sprite lit{g_texHud01, {97, 286, 175, 365}, {15, 15}, 0xFFFFFFFFu, {1.1f, 1.1f}};
    struct Case {
        int32_t x, y;
        bool lit;
    };
    // The edges 20 and 110 count as inside, 19 and 111 as outside. The reacting area is larger
    // than the unlit picture, which ends at x = 20 + 78 = 98, so (110, 110) lights the button
    // although it lies beside the drawing.
    for (Case c : {Case{20, 20, true}, Case{110, 110, true}, Case{65, 65, true}, Case{19, 50, false},
                   Case{111, 50, false}, Case{50, 19, false}, Case{50, 111, false}}) {
        g_mouseX = c.x;
        g_mouseY = c.y;
        expectSprites(frame(), 8, {c.lit ? lit : unlit});
    }
}

TEST_F(MainMenuDrawing, CaptionsComeFromTheLanguageTableShadowsFirst)
{
    for (int32_t language : {0, 1}) {
        CLanguageTexts::instance()->setLanguage(language);
        const std::vector<DrawCall> draws = frame();
        // Skips the 9 draws of the scene and the options button; what is left must be caption
        // letters alone.
        const std::vector<DrawCall> captions(draws.begin() + 9, draws.end());
        std::string shadows, texts;
        for (const DrawCall& call : captions) {
            // Sorts the letters into shadow and text by colour and spells them from their source
            // columns. The texture check makes sure that the column really is one of the bold
            // font's page.
            EXPECT_EQ(call.texture, bold.pages[0]->render.get());
            (call.colour == 0xC0000000u ? shadows : texts) += static_cast<char>(call.source.left);
            EXPECT_TRUE(call.colour == 0xC0000000u || call.colour == 0xFFFFFFFFu);
        }
        const std::string expected = language == 0 ? "PokaleProfilHilfeLaden" : "TrophiesProfileHelpShop";
        EXPECT_EQ(shadows, expected);
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(captions.front().colour, 0xC0000000u); // every shadow lies under every caption
        // Shadows and texts have equally many letters, so the middle element is the first white
        // one. In German that is index 22 of 44, right after the last shadow letter.
        EXPECT_EQ(captions[captions.size() / 2].colour, 0xFFFFFFFFu);

        struct Caption {
            const char* key;
            Rect box;
        };
        for (const Caption& c :
             {Caption{"TEXT_C_TROPHIES", {305, 703, 502, 0}}, Caption{"TEXT_C_PROFILE", {71, 638, 201, 0}},
              Caption{"TEXT_C_HELP", {652, 696, 762, 0}}, Caption{"TEXT_C_SHOP", {856, 639, 948, 0}}}) {
            const Rect& b = c.box;
            EXPECT_TRUE(contains(draws, textAlone(bold, c.key, b, 0xFFFFFFFFu, 1, 35, false))) << c.key;
            // The shadow box is the caption's box moved by 2 on all four sides, including the
            // bottom of 0, which becomes 2.
            EXPECT_TRUE(contains(draws, textAlone(bold, c.key, {b.left + 2, b.top + 2, b.right + 2, b.bottom + 2},
                                                  0xC0000000u, 1, 35, false)))
                << c.key;
        }
    }
}

TEST_F(MainMenuDrawing, TheResumeDialogShowsItsPanelButtonsAndTexts)
{
    g_resumeDialogOpen = 1;
    // The dialog does not suppress the menu's highlight: it takes index 8 and pushes the panel to
    // 9 and the two buttons to 10 and 11.
    g_hoverId = 6;
    const std::vector<DrawCall> draws = frame();
    expectSprites(draws, 8,
                  {{g_texMM, {0, 545, 250, 620}, {654, 288}},
                   {g_texMouse, {48, 422, 469, 642}, {298, 258}},
                   {g_texLB, {453, 447, 554, 547}, {380, 320}, 0x80FFFFFFu},
                   {g_texLB, {563, 447, 664, 547}, {530, 320}, 0x80FFFFFFu}});
    const std::vector<DrawCall> resume =
        textAlone(bold, "TEXT_RESUME_LAST_GAME", {330, 290, 0, 0}, 0xFF421C06u, 0, 29, false);
    const std::vector<DrawCall> yes = textAlone(bold, "TEXT_YES", {400, 425, 480, 0}, 0xFF421C06u, 1, 38, false);
    const std::vector<DrawCall> no = textAlone(bold, "TEXT_NO", {540, 425, 620, 0}, 0xFF421C06u, 1, 38, false);
    EXPECT_EQ(spelled(resume), "Weiterspielen");
    // Index of the first letter, after the 8 scene draws, the highlight, the panel and the two
    // buttons.
    const size_t texts = 12;
    std::vector<DrawCall> expected = resume;
    expected.insert(expected.end(), yes.begin(), yes.end());
    expected.insert(expected.end(), no.begin(), no.end());
    ASSERT_GE(draws.size(), texts + expected.size());
    // The slice is exactly as long as the expected run, so containing it means being equal to it:
    // the three texts follow each other with nothing between them. Their 13 + 2 + 4 = 19 letters
    // put the options button at index 31.
    EXPECT_TRUE(
        contains(std::vector<DrawCall>(draws.begin() + texts, draws.begin() + texts + expected.size()), expected));
    // then the profiles highlight slot (not hovered) and the options button
    expectSprites(draws, texts + expected.size(), {{g_texHud01, {7, 286, 85, 365}, {20, 20}}});
}

TEST_F(MainMenuDrawing, TheResumeDialogLightsItsHoveredButtonsAndTheCloseHighlight)
{
    g_resumeDialogOpen = 1;
    g_resumeDialogHoverYes = 1;
    g_playDialogCloseHover = 1;
    const std::vector<DrawCall> draws = frame();
    // No menu button is hovered here, so the panel is at 8 and the buttons start at 9, one earlier
    // than in the previous test. Hovering raises the alpha from 0x80 to 0xFF and leaves the other
    // button faded.
    expectSprites(draws, 9,
                  {{g_texLB, {453, 447, 554, 547}, {380, 320}, 0xFFFFFFFFu},
                   {g_texLB, {563, 447, 664, 547}, {530, 320}, 0x80FFFFFFu}});
    const Sprite close{g_texMouse, {975, 720, 1023, 766}, {668, 428}};
    bool found = false;
    // The highlight's index depends on the number of letters before it, so it is searched for. The
    // bound i + 1 keeps the look at the next draw in range and also holds for an empty list.
    for (size_t i = 0; i + 1 < draws.size(); ++i) {
        if (drawnAs(draws[i], close)) {
            found = true;
            EXPECT_TRUE(drawnAs(draws[i + 1], {g_texHud01, {7, 286, 85, 365}, {20, 20}})); // it ends the dialog
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MainMenuDrawing, TheOverwriteWarningShakesOneSecondInFive)
{
    g_resumeDialogOpen = 1;
    g_resumeDialogHoverNo = 1;
    struct Case {
        uint32_t ticks;
        bool still;
    };
    // The warning shakes while the tick count modulo 5000 is below 1000: 5999 gives 999 and
    // shakes, 10400 gives 400 and shakes, 7500 gives 2500 and stands still.
    for (Case c : {Case{1000, true}, Case{4999, true}, Case{7500, true}, Case{5000, false}, Case{5999, false},
                   Case{10400, false}}) {
        // One tick early, because frame() advances the clock before it renders.
        clock.set(c.ticks - 1);
        const std::vector<DrawCall> draws = frame();
        ASSERT_GT(draws.size(), 12u);
        // With no menu button hovered, the panel is at 8, the yes and no buttons at 9 and 10, and
        // the warning's two boxes follow. The fill is 350 by 70 at (630, 420); the box under it is
        // 2 larger each way and starts 1 earlier, which leaves a border one pixel wide.
        const DrawCall& frameBox = draws[11];
        const DrawCall& fill = draws[12];
        EXPECT_EQ(frameBox.colour, 0xEFFAA000u);
        EXPECT_EQ(fill.colour, 0xE0000000u);
        EXPECT_EQ(frameBox.transform.m11, 352.0f);
        EXPECT_EQ(frameBox.transform.m22, 72.0f);
        EXPECT_EQ(fill.transform.m11, 350.0f);
        EXPECT_EQ(fill.transform.m22, 70.0f);
        // The shake is read back from the fill, since its exact value is not fixed here; border
        // and text must then show the same offset.
        const float dx = fill.transform.dx - 630.0f;
        const float dy = fill.transform.dy - 420.0f;
        EXPECT_EQ(frameBox.transform.dx, 629.0f + dx);
        EXPECT_EQ(frameBox.transform.dy, 419.0f + dy);
        if (c.still) {
            EXPECT_EQ(dx, 0.0f) << c.ticks;
            EXPECT_EQ(dy, 0.0f) << c.ticks;
        } else {
            EXPECT_LE(std::abs(dx), 5.0f) << c.ticks;
            EXPECT_LE(std::abs(dy), 5.0f) << c.ticks;
        }
        // The text moves by whole pixels: the cast cuts towards zero, so an offset of -3.7 moves
        // the boxes by -3.7 but the text by -3.
        const auto ix = static_cast<int32_t>(dx);
        const auto iy = static_cast<int32_t>(dy);
        const std::vector<DrawCall> hint = textAlone(
            mono, "TEXT_SAVEGAME_OVERWRITE_HINT", {640 + ix, 430 + iy, 970 + ix, 1110 + iy}, 0xFFFFFFFFu, 0, 18, true);
        EXPECT_EQ(spelled(hint), "Der Spielstand wird ersetzt");
        EXPECT_TRUE(contains(draws, hint)) << c.ticks;
    }
}

TEST_F(MainMenuDrawing, AtTickZeroTheWarningLeansFivePixelsRight)
{
    g_resumeDialogOpen = 1;
    g_resumeDialogHoverNo = 1;
    clock.set(0xFFFFFFFFu); // the next frame's tick count wraps to 0
    g_lastFrameTime = 1;
    const std::vector<DrawCall> draws = frame();
    ASSERT_GT(draws.size(), 12u);
    // The resting place is x = 630, so the offset at tick 0 is exactly (5, 0). This is the one
    // place where the shake's value itself is pinned, not just its limit of 5.
    EXPECT_EQ(draws[12].transform.dx, 635.0f);
    EXPECT_EQ(draws[12].transform.dy, 420.0f);
}

TEST_F(MainMenuDrawing, TheLoadingCaptionIsCentredUnderTheBarBlackShadowFirst)
{
    mainDrawLoadingFrame(0.5);
    // The loading frame is presented by the call above and not through frame(). The draws are
    // copied because textAlone uses the same recorder.
    const std::vector<DrawCall> draws = recorder().presented().draws;
    // The box has no width: its left and right edges are both 512, half of the 1024 pixel screen,
    // and the shadow's are 2 further. Joining shadow and text into one run also checks that they
    // are drawn in this order with nothing in between.
    std::vector<DrawCall> caption = textAlone(mono, "TEXT_LOADING", {514, 667, 514, 667}, 0xFF000000u, 1, 15, false);
    const std::vector<DrawCall> text = textAlone(mono, "TEXT_LOADING", {512, 665, 512, 665}, 0xFFFFFFFFu, 1, 15, false);
    caption.insert(caption.end(), text.begin(), text.end());
    EXPECT_TRUE(contains(draws, caption));
}

TEST_F(MainMenuDrawing, TheLevelCaptionNamesTheLevelRightOfTheBuildBar)
{
    g_inGame = 1;
    g_briefingOpen = 0;
    // g_currentLevel counts from 0 and the caption from 1, so level 4 reads "Stufe 5" and level 19
    // "Stufe 20".
    for (int32_t level : {0, 4, 19}) {
        g_currentLevel = level;
        const std::vector<DrawCall> draws = frame();
        const std::string caption = "Stufe " + std::to_string(level + 1);
        EXPECT_TRUE(contains(draws, plainTextAlone(bold, caption, {682, 662, 0, 0}, 0xFF000000u, 0, 29, false)))
            << level;
        EXPECT_TRUE(contains(draws, plainTextAlone(bold, caption, {680, 660, 0, 0}, 0xFFFFFFFFu, 0, 29, false)))
            << level;
    }
}


// The main menu of the real content pack, rasterised. Parameter: the language, 0 German, 1 English.
class MainMenuScreenshot : public StartUpFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MainMenuScreenshot, ShowsTheBackgroundOverTheSkyAndTheAnimatedTile)
{
    linkPack();
    // The language is stored with 1000 added, so L=1001 starts the game in English. The line has
    // to be written before mainStartUp, which picks the language's pictures.
    writeSettingsLines("L=" + std::to_string(1000 + GetParam()) + "\r\n");
    ASSERT_TRUE(mainStartUp());
    g_mouseX = g_mouseY = 500;
    clock.advance(1);
    gameRenderFrame();
    ASSERT_NE(window.device, nullptr);
    ArgbImage shot;
    ASSERT_TRUE(sysRasteriseFrame(window.device->presented(), 1024, 768, shot));
    ASSERT_TRUE(mainSaveScreenshot((std::filesystem::path(game.path()) / "menu.png").string()));

    const ArgbImage background = archivePicture(GetParam() == 0 ? "m1.png" : "m1_eng.png");
    const ArgbImage sky = archivePicture("m1_sky.png");
    const ArgbImage pieces = archivePicture("mm.png");
    // The language's own picture: where the two differ, the screen shows this one.
    const ArgbImage other = archivePicture(GetParam() == 0 ? "m1_eng.png" : "m1.png");
    int ownPixels = 0;
    // Limits the loop to the area that both pictures and the screen have in common, so no pixel is
    // read outside one of them.
    const int width = std::min({background.width, other.width, 1024});
    const int height = std::min({background.height, other.height, 768});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Counts a pixel when it is opaque in this language's picture, different in the other
            // one and shown unchanged on screen. The comparison adds 0 or 1, and more than 100
            // hits rule out a chance match.
            const uint32_t own = pixelAt(background, x, y);
            ownPixels += own >> 24 == 0xFFu && pixelAt(other, x, y) != own && pixelAt(shot, x, y) == own;
        }
    EXPECT_GT(ownPixels, 100);
    // A meadow corner that nothing covers, and a patch of open sky.
    ASSERT_EQ(pixelAt(background, 30, 760) >> 24, 0xFFu);
    EXPECT_EQ(pixelAt(shot, 30, 760), pixelAt(background, 30, 760));
    // The background is fully transparent at this point, so the sky must show through with its own
    // value. The sky is drawn from (0, 0) unscaled, hence the same coordinates in both pictures.
    ASSERT_EQ(pixelAt(background, 512, 250) >> 24, 0u);
    EXPECT_EQ(pixelAt(shot, 512, 250), pixelAt(sky, 512, 250));
    // Every opaque pixel of the first animation cell shows at (116, 149) through the background.
    int opaque = 0;
    // Cell 0 starts at (0, 650) in mm.png, so texel (u, 650 + v) belongs at (116 + u, 149 + v) on
    // screen. Texels that are not fully opaque are skipped, because blending would change their
    // value.
    for (int v = 0; v < 50; ++v) {
        for (int u = 0; u < 150; ++u) {
            const uint32_t texel = pixelAt(pieces, u, 650 + v);
            if (texel >> 24 != 0xFFu || pixelAt(background, 116 + u, 149 + v) >> 24 != 0u) continue;
            ++opaque;
            ASSERT_EQ(pixelAt(shot, 116 + u, 149 + v), texel) << u << ", " << v;
        }
    }
    // Without this the loop could pass by skipping all of its texels.
    EXPECT_GT(opaque, 100);
}

// The generator turns the parameter into the test name's suffix, German for 0 and English for 1.
INSTANTIATE_TEST_SUITE_P(Language, MainMenuScreenshot, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& language) {
                             return std::string(language.param == 0 ? "German" : "English");
                         });

} // namespace
