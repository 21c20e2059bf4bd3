// The options page: on the options screen over the menu backdrop and as the panel over a
// level, drawn through the recording device and, from the content pack, rasterised.
#include "draw/frame.h"
#include "game/menu_actions.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/run_flags.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/program_fixture.h"
#include "tests/startup_fixture.h"
#include "world/game_state.h"
#include "world/level_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Colours are ARGB, so these first four differ just in how opaque the white is: 0x80 is about
// half, 0xC0 about three quarters and 0xD0 a little more.
constexpr Color kWhite = 0xFFFFFFFFu;
constexpr Color kDim = 0x80FFFFFFu;
constexpr Color kIdleStep = 0xD0FFFFFFu;
constexpr Color kBox = 0xC0FFFFFFu;
constexpr Color kBrown = 0xFF421C06u;
// Shrinks the 92 by 62 tick to 69 by 46.5, so that it roughly fits the 55 pixel checkbox.
constexpr Vec2 kTickScale{0.75f, 0.75f};
constexpr Rect kCheckbox{212, 471, 267, 526};
constexpr Rect kTick{0, 534, 92, 596};

// Fixes one known state of the options page: music and sound on, volume 55, system cursor,
// g_fullscreen 0 and nothing hovered. page() describes that state, so a change in SetUp needs the
// matching change there.
class OptionsDrawing : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        // Frees the previous archive before the new one is built, as the assignment below would do
        // it only afterwards.
        archive.reset();
        std::vector<PackFile> files{
            {"alleSprachenTexte.dif", bytesOfText(difOf({{"TEXT_OPTIONS", "Optionen", "Options"}}))},
            {"bold.png", pngFilled(256, 8, kWhite)}};
        for (const char* name : {"m1_sky.png", "mm.png", "um-hg.png", "MG.png", "hud-01.png"})
            files.push_back({name, pngFilled(1024, 768, kWhite)});
        archive = std::make_unique<ArchiveFixture>(files);
        // "UM-HG.png" and "um-hg.png" name the same packed file, so the load succeeds only if
        // names are matched without regard to case. The picture goes into two slots on purpose:
        // comparing texture pointers then tells whether the menu's backdrop or the panel's own
        // background was drawn.
        for (auto [slot, name] : {std::pair{&g_texM1Sky, "m1_sky.png"},
                                  {&g_texMM, "mm.png"},
                                  {&g_texBackground, "UM-HG.png"},
                                  {&g_texUmHg, "um-hg.png"},
                                  {&g_texMG, "MG.png"},
                                  {&g_texHud01, "hud-01.png"}}) {
            ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
        }
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        CLanguageTexts::instance()->setLanguage(0);
        ASSERT_TRUE(gobCreateTextureEx("bold.png", 0, &boldPage, true));
        fillLetterFont(bold, boldPage);
        boldPage = nullptr; // the font owns its page now
        g_pFontBold60 = &bold;
        // 99 is the options screen. The panel test sets it back to 0 and opens the page through
        // g_optionsOpen instead.
        g_menuScreen = 99;
        g_playMusic = 1;
        // Puts the knob at 380 + 55 * 3.8 = 589, the x that page() expects.
        g_musicVolumeSlider = 55;
        g_playSound = 1;
        g_useSystemCursor = 1;
        g_fullscreen = 0;
        // Away from the full-screen switch, which reacts from (890, 70) to (980, 160). The panel
        // test also expects the game's cursor to be drawn at this point.
        g_mouseX = 600;
        g_mouseY = 200;
    }
    void TearDown() override
    {
        // The pointer refers to this fixture's font member and must not outlive it.
        g_pFontBold60 = nullptr;
        CLanguageTexts::instance()->setLanguage(0);
        for (Texture** slot : {&g_texM1Sky, &g_texMM, &g_texBackground, &g_texUmHg, &g_texMG, &g_texHud01})
            textureRelease(slot);
        HeadlessProgramTest::TearDown();
    }

    // Returns a copy, so a test may draw a title or another frame and still use the earlier list.
    std::vector<DrawCall> frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }
    // Takes the words themselves and not a key, so comparing with it also checks that the page
    // looked up the right text for the language.
    std::vector<DrawCall> title(const char* words)
    {
        return textDrawnAlone(recorder(), bold, words, {90, 65, 0, 0}, kBrown, 0, 59, false);
    }
    // The page's pictures in their order, for the state the fixture starts with.
    std::vector<Sprite> page() const
    {
        // Sixteen sprites: the music row (0 to 6: icon, checkbox, tick, two steps, slider bar,
        // knob), the sound row (7 to 9), the two cursors with their checkboxes (10 to 14) and the
        // full-screen switch. The panel test erases and inserts by these indices, so reordering
        // the list breaks it.
        return {
            {g_texMG, {123, 437, 200, 529}, {78, 376}},
            {g_texMG, kCheckbox, {185, 390}, kBox},
            {g_texMG, kTick, {185, 383}, kWhite, kTickScale},
            {g_texMG, {211, 605, 275, 663}, {285, 390}, kIdleStep},
            {g_texMG, {211, 540, 275, 600}, {825, 390}, kIdleStep},
            {g_texMG, {560, 631, 1017, 680}, {355, 395}},
            {g_texMG, {525, 625, 555, 690}, {589, 388}},
            {g_texMG, {12, 437, 111, 529}, {78, 223}},
            {g_texMG, kCheckbox, {185, 237}, kBox},
            {g_texMG, kTick, {185, 231}, kWhite, kTickScale},
            {g_texMouse, {831, 133, 884, 187}, {350, 543}},
            {g_texMG, kCheckbox, {430, 557}, kBox},
            {g_texMG, kTick, {430, 551}, kWhite, kTickScale},
            {g_texMouse, {831, 79, 884, 133}, {550, 553}},
            {g_texMG, kCheckbox, {630, 557}, kBox},
            {g_texHud01, {830, 354, 906, 430}, {890, 70}},
        };
    }
    // Whether `sprite` is drawn exactly once in the next frame.
    bool drawnOnce(const Sprite& sprite) { return spriteCount(frame(), sprite) == 1; }

    CBitmapFont bold{"missing.fnt"};
    Texture* boldPage = nullptr;
};

TEST_F(OptionsDrawing, TheScreenStandsOnTheBackdropWithTitleAndRowsInTheirOrder)
{
    for (int language : {0, 1}) {
        CLanguageTexts::instance()->setLanguage(language);
        const std::vector<DrawCall> draws = frame();
        const std::vector<DrawCall> caption = title(language == 0 ? "Optionen" : "Options");
        // Backdrop, title letters and rows must make up the whole frame: 4 + 8 + 16 = 28 draws in
        // German and 27 in English, whose title is one letter shorter. Being an ASSERT, it also
        // protects the slices below from running past the end.
        ASSERT_EQ(draws.size(), 4 + caption.size() + page().size());
        EXPECT_TRUE(drawnAs(draws[3], {g_texBackground, {0, 0, 1024, 768}, {0, 0}}));
        // The slice is as long as the caption, so a match means that the title stands directly on
        // the backdrop.
        EXPECT_TRUE(containsRun({draws.begin() + 4, draws.begin() + 4 + static_cast<long>(caption.size())}, caption));
        expectSprites(draws, 4 + caption.size(), page());
        // On the menu the page relies on the backdrop's picture; its own background is reserved
        // for the panel over a level.
        EXPECT_EQ(spriteCount(draws, {g_texUmHg, {0, 0, 1024, 768}, {0, 0}}), 0) << "no background of its own";
    }
}

TEST_F(OptionsDrawing, OverALevelThePanelCoversItWithItsBackgroundUnderTheCursor)
{
    // A running level with the page open as a panel; the game's own cursor is switched on so that
    // it is drawn too.
    g_inGame = 1;
    g_optionsOpen = 1;
    g_menuScreen = 0;
    g_useSystemCursor = 0;
    const std::vector<DrawCall> draws = frame();
    // The level's draws come first and their number is not fixed here, so the panel's start is
    // searched for and the rest is counted from there.
    const int background = spriteIndex(draws, {g_texUmHg, {0, 0, 1024, 768}, {0, 0}});
    ASSERT_GE(background, 0);
    const std::vector<DrawCall> caption = title("Optionen");
    const auto first = static_cast<size_t>(background) + 1;
    EXPECT_TRUE(containsRun(
        {draws.begin() + static_cast<long>(first), draws.begin() + static_cast<long>(first + caption.size())},
        caption));
    std::vector<Sprite> expected = page();
    // The game's cursor is chosen: the tick moves behind the second checkbox.
    expected.erase(expected.begin() + 12);
    expected.insert(expected.begin() + 14, {g_texMG, kTick, {630, 551}, kWhite, kTickScale});
    expectSprites(draws, first + caption.size(), expected);
    // The extra 1 is the cursor. Since the total is exact, nothing of the level is drawn over the
    // panel.
    ASSERT_EQ(draws.size(), first + caption.size() + expected.size() + 1);
    // The cursor is the same picture as the game cursor's sample on the page, at half size and at
    // the mouse position.
    EXPECT_TRUE(drawnAs(draws.back(), {g_texMouse, {831, 79, 884, 133}, {600, 200}, kWhite, {0.5f, 0.5f}}));
    g_optionsOpen = 0;
    // With the panel closed the level's frame must not contain its background any more.
    EXPECT_EQ(spriteIndex(frame(), {g_texUmHg, {0, 0, 1024, 768}, {0, 0}}), -1);
}

TEST_F(OptionsDrawing, WithMusicOffTheMusicRowIsDimAndItsStepsNeverLight)
{
    // Music off leaves the tick visible at half alpha, whereas sound off removes its tick.
    // Hovering the steps (44 and 45) changes nothing: they stay at 0x80 and reach neither the idle
    // 0xD0 nor full white.
    g_playMusic = 0;
    g_hoverId = 44;
    EXPECT_TRUE(drawnOnce({g_texMG, kTick, {185, 383}, kDim, kTickScale}));
    EXPECT_TRUE(drawnOnce({g_texMG, {211, 605, 275, 663}, {285, 390}, kDim}));
    g_hoverId = 45;
    EXPECT_TRUE(drawnOnce({g_texMG, {211, 540, 275, 600}, {825, 390}, kDim}));
    EXPECT_TRUE(drawnOnce({g_texMG, {560, 631, 1017, 680}, {355, 395}, kDim}));
    EXPECT_TRUE(drawnOnce({g_texMG, {525, 625, 555, 690}, {589, 388}, kDim}));
    // The test is for equality with 1, not for being non-zero, so a value of 2 draws the row as
    // switched off.
    g_playMusic = 2; // only 1 is on
    EXPECT_TRUE(drawnOnce({g_texMG, {525, 625, 555, 690}, {589, 388}, kDim}));
}

TEST_F(OptionsDrawing, AHoveredVolumeStepIsLitAndTheOtherStaysFaded)
{
    // Id 44 is the left step at x = 285 and 45 the right one at x = 825. Hovering changes just the
    // colour, so the number of draws stays the same.
    g_hoverId = 44;
    EXPECT_TRUE(drawnOnce({g_texMG, {211, 605, 275, 663}, {285, 390}, kWhite}));
    EXPECT_TRUE(drawnOnce({g_texMG, {211, 540, 275, 600}, {825, 390}, kIdleStep}));
    g_hoverId = 45;
    EXPECT_TRUE(drawnOnce({g_texMG, {211, 605, 275, 663}, {285, 390}, kIdleStep}));
    EXPECT_TRUE(drawnOnce({g_texMG, {211, 540, 275, 600}, {825, 390}, kWhite}));
    g_hoverId = 4500; // the slider has no look
    EXPECT_EQ(frame().size(), [&] {
        g_hoverId = 0;
        return frame().size();
    }());
}

TEST_F(OptionsDrawing, TheKnobRunsFrom380To760)
{
    struct Case {
        int volume;
        float x;
    };
    // The knob's x is 380 + volume * 3.8 and is not rounded: volume 1 gives 383.8, 55 gives 589
    // and 100 gives 760.
    for (Case c : {Case{0, 380}, Case{100, 760}, Case{55, 589}, Case{1, 383.8f}}) {
        g_musicVolumeSlider = c.volume;
        EXPECT_TRUE(drawnOnce({g_texMG, {525, 625, 555, 690}, {c.x, 388}})) << c.volume;
    }
}

TEST_F(OptionsDrawing, TheSwitchesLightTheirIconsAndSoundOffDrawsNoTick)
{
    // Taken before anything is hovered, as the base count: a lit icon adds one draw to it, sound
    // off takes one away.
    const size_t plain = frame().size();
    g_hoverId = 50;
    std::vector<DrawCall> draws = frame();
    ASSERT_EQ(draws.size(), plain + 1);
    // The highlight is laid over the idle icon at the same place instead of replacing it. It comes
    // one draw after the knob, at the end of the music row.
    EXPECT_EQ(spriteIndex(draws, {g_texMG, {123, 335, 200, 426}, {78, 376}}),
              spriteIndex(draws, {g_texMG, {525, 625, 555, 690}, {589, 388}}) + 1)
        << "over the music icon, after the knob";
    g_hoverId = 51;
    draws = frame();
    // The sound row ends with its tick, so here the highlight follows the tick.
    EXPECT_EQ(spriteIndex(draws, {g_texMG, {12, 335, 111, 426}, {78, 223}}),
              spriteIndex(draws, {g_texMG, kTick, {185, 231}, kWhite, kTickScale}) + 1);
    g_hoverId = 0;
    g_playSound = 0;
    draws = frame();
    // One draw fewer means that the checkbox stays and just the tick goes.
    EXPECT_EQ(draws.size(), plain - 1);
    EXPECT_EQ(spriteIndex(draws, {g_texMG, kTick, {185, 231}, kWhite, kTickScale}), -1);
}

TEST_F(OptionsDrawing, TheChosenCursorIsTickedAndAHoveredOneTinted)
{
    const Sprite systemTick{g_texMG, kTick, {430, 551}, kWhite, kTickScale};
    const Sprite gameTick{g_texMG, kTick, {630, 551}, kWhite, kTickScale};
    struct Case {
        uint8_t value;
        bool system, game;
    };
    // 1 ticks the system cursor and 0 the game's. Any third value such as 2 ticks neither, so the
    // ticks are two separate comparisons and not an either-or.
    for (Case c : {Case{1, true, false}, Case{0, false, true}, Case{2, false, false}}) {
        g_useSystemCursor = c.value;
        const std::vector<DrawCall> draws = frame();
        EXPECT_EQ(spriteCount(draws, systemTick), c.system ? 1 : 0) << int{c.value};
        EXPECT_EQ(spriteCount(draws, gameTick), c.game ? 1 : 0) << int{c.value};
    }
    g_useSystemCursor = 1;
    // Ids 51999 and 52999 are the two cursor samples. Hovering tints the sample itself and adds no
    // draw; the last line checks that the other one goes back to white.
    g_hoverId = 51999;
    EXPECT_TRUE(drawnOnce({g_texMouse, {831, 133, 884, 187}, {350, 543}, 0xFF52FF02u}));
    g_hoverId = 52999;
    EXPECT_TRUE(drawnOnce({g_texMouse, {831, 79, 884, 133}, {550, 553}, 0xFF52FF02u}));
    EXPECT_TRUE(drawnOnce({g_texMouse, {831, 133, 884, 187}, {350, 543}}));
}

TEST_F(OptionsDrawing, TheFullScreenSwitchShowsTheModeAndGrowsInsideItsInclusiveBounds)
{
    for (int32_t mode : {0, 1}) {
        g_fullscreen = mode;
        // The mode picks the picture: 90 pixels further right in the atlas for 1, at the same size
        // and place on screen.
        const Rect source = mode == 0 ? Rect{830, 354, 906, 430} : Rect{920, 354, 996, 430};
        struct Case {
            int x, y;
            bool lit;
        };
        // The four corners of the area from 890 to 980 and 70 to 160 are inside, and one pixel
        // beyond a side is outside. The plain picture is 76 wide and ends at x = 966, so the area
        // reaches past it, as it does for the options button of the main menu.
        for (Case c : {Case{890, 70, true}, Case{980, 160, true}, Case{890, 160, true}, Case{980, 70, true},
                       Case{889, 100, false}, Case{981, 100, false}, Case{930, 69, false}, Case{930, 161, false}}) {
            g_mouseX = c.x;
            g_mouseY = c.y;
            // Growing by 1.1 turns 76 pixels into 83.6; starting 5 pixels further up and left
            // keeps the enlarged picture around its old place.
            const Sprite lit{g_texHud01, source, {885, 65}, kWhite, {1.1f, 1.1f}};
            const Sprite plain{g_texHud01, source, {890, 70}};
            EXPECT_TRUE(drawnOnce(c.lit ? lit : plain)) << mode << " at " << c.x << ", " << c.y;
        }
    }
}

TEST_F(OptionsDrawing, TheBackHighlightIsDrawnAgainOnTopOfThePage)
{
    g_hoverId = 33;
    const std::vector<DrawCall> draws = frame();
    const Sprite highlight{g_texMG, {565, 149, 609, 188}, {959, 679}};
    // The backdrop draws the highlight at index 4, before the title and the rows; the page draws
    // it again at the end so that it lies on top of them. With both present, drawnOnce would fail
    // for this sprite.
    EXPECT_TRUE(drawnAs(draws[4], highlight)) << "the backdrop's";
    EXPECT_TRUE(drawnAs(draws.back(), highlight));
    EXPECT_EQ(spriteCount(draws, highlight), 2);
}

// ---- The content pack's pictures, rasterised ----

class OptionsScreenshot : public StartUpFixture, public ::testing::WithParamInterface<int> {
protected:
    int language() const { return GetParam(); }
    // The pictures differ by language, so the comparisons have to read the same file that the
    // started game uses.
    const char* atlas() const { return language() == 0 ? "MG.png" : "MG_eng.png"; }
    const char* pointers() const { return language() == 0 ? "mouse.png" : "mouse_eng.png"; }

    void startUp()
    {
        // Pack and settings must be in place before mainStartUp reads them. The page's state is
        // set by hand after it, so it does not depend on what the start-up loaded.
        linkPack();
        // A named profile, so no name dialog lies over the page.
        writeSettingsLines("L=" + std::to_string(1000 + language()) +
                           "\r\nAPR=1001\r\nPRO1=1001\r\nPrName1=Tester\r\nUseSysMouse=1001\r\n");
        ASSERT_TRUE(mainStartUp());
        ASSERT_EQ(g_nameDialogState, 0);
        g_playMusic = 1;
        g_playSound = 1;
        // Moves the knob to its right end at x = 760, which leaves the longest stretch of the
        // slider bar uncovered for expectRows.
        g_musicVolumeSlider = 100;
        g_fullscreen = 0;
        g_mouseX = 600;
        g_mouseY = 250;
    }
    ArgbImage screenshot()
    {
        clock.advance(1);
        gameRenderFrame();
        ArgbImage shot;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failure the caller gets the picture as it is.
        EXPECT_TRUE(sysRasteriseFrame(window.device->presented(), 1024, 768, shot));
        return shot;
    }
    // The pictures of every row drawn opaque, with the volume + button lit.
    void expectRows(const ArgbImage& shot) const
    {
        // Compares just what is drawn opaque and unscaled, as the atlas pixels then reach the
        // screen unchanged. Checkboxes, ticks and the left step are left out because they are
        // blended or shrunk. The right step at x = 825 is opaque only when lit, so the caller must
        // have set g_hoverId to 45.
        expectPictureShown(shot, atlas(), {123, 437, 200, 529}, 78, 376);
        expectPictureShown(shot, atlas(), {211, 540, 275, 600}, 825, 390);
        expectPictureShown(shot, atlas(), {560, 631, 1017, 680}, 355, 395, {0, 0, 760, 768}); // left of the knob
        expectPictureShown(shot, atlas(), {525, 625, 555, 690}, 760, 388);
        expectPictureShown(shot, atlas(), {12, 437, 111, 529}, 78, 223);
        expectPictureShown(shot, pointers(), {831, 133, 884, 187}, 350, 543);
        expectPictureShown(shot, pointers(), {831, 79, 884, 133}, 550, 553);
        expectPictureShown(shot, "hud-01.png", {830, 354, 906, 430}, 890, 70);
    }
    // The title in this language lies where the font lays it out and nowhere to its right.
    void expectTitle(const ArgbImage& shot, const ArgbImage& background) const
    {
        Rect bounds{};
        // Lays the title out once more to learn its rectangle in bounds, using the same position,
        // size and font as the page.
        g_pFontBold60->drawText(language() == 0 ? "Optionen" : "Options", {90, 65, 0, 0}, kBrown, 0, 59, false, false,
                                &bounds, true);
        // The text starts at x = 90; a right edge beyond 150 shows that the layout produced a real
        // word and the loops below have something to scan.
        ASSERT_GT(bounds.right, 150);
        int inked = 0, strayed = 0;
        for (int y = bounds.top; y < bounds.bottom; ++y) {
            // Scans from 10 pixels before the text's start to 60 beyond its end. A pixel that
            // differs from the background counts as ink inside the bounds and as stray outside, so
            // the longer German title on the English page would be caught by the letter sticking
            // out.
            for (int x = 80; x < bounds.right + 60; ++x) {
                const bool changed = pixelAt(shot, x, y) != pixelAt(background, x, y);
                if (x >= bounds.left && x < bounds.right)
                    inked += changed;
                else
                    strayed += changed;
            }
        }
        EXPECT_GT(inked, 200);
        EXPECT_EQ(strayed, 0);
    }
};

TEST_P(OptionsScreenshot, TheScreenShowsThePagesPicturesOverTheOptionsBackground)
{
    startUp();
    // Loads the options background into the menu's backdrop, as the page draws none itself on
    // screen 99.
    menuShowBackground("UM-HG.png");
    g_menuScreen = 99;
    // Lights the right volume step, which expectRows needs opaque.
    g_hoverId = 45;
    const ArgbImage shot = screenshot();
    const ArgbImage background = archivePicture("UM-HG.png");
    expectRows(shot);
    expectTitle(shot, background);
    // Makes sure that the background is opaque here; otherwise the sky would mix in and the
    // comparison below would mean nothing.
    ASSERT_EQ(pixelAt(background, 600, 700) >> 24, 0xFFu);
    EXPECT_EQ(pixelAt(shot, 600, 700), pixelAt(background, 600, 700));
}

TEST_P(OptionsScreenshot, ThePanelCoversTheLevelWithTheOptionsBackground)
{
    startUp();
    g_inGame = 1;
    g_currentLevel = 0;
    gameStartLevel(0, kStartChosen);
    // Set after gameStartLevel, so that the state the level start leaves behind cannot put the
    // briefing over the panel.
    g_briefingOpen = 0;
    g_optionsOpen = 1;
    // g_hoverId holds one id at a time, so two pictures are needed: one with the back highlight
    // lit and one with the right volume step lit for expectRows.
    g_hoverId = 33;
    const ArgbImage lit = screenshot();
    g_hoverId = 45;
    const ArgbImage shot = screenshot();
    const ArgbImage background = archivePicture("um-hg.png");
    expectRows(shot);
    expectPictureShown(lit, atlas(), {565, 149, 609, 188}, 959, 679);
    expectTitle(shot, background);
    // Four points away from the rows and the title. The background's own pixels there show that
    // the level does not shine through the panel.
    for (auto [x, y] : {std::pair{600, 700}, {30, 740}, {1000, 300}, {500, 150}}) {
        EXPECT_EQ(pixelAt(shot, x, y), pixelAt(background, x, y)) << x << ", " << y;
    }
}

// Both tests of the suite run once for each language, with the language as the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Languages, OptionsScreenshot, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == 0 ? std::string("German") : std::string("English");
                         });

} // namespace
