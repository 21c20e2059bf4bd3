// The profiles screen and the profile-name dialog: the recorded draws, then screenshots of the
// content pack's pictures in both languages.
#include "draw/frame.h"
#include "game/menu_actions.h"
#include "platform/bitmap_font.h"
#include "platform/language_texts.h"
#include "platform/strip_text.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/graphics_fixture.h"
#include "tests/program_fixture.h"
#include "tests/startup_fixture.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// White at alpha 0xA0, about 63 percent cover. The first test expects it on the create button of
// slot 1, which is in use, and on the delete buttons of slots 2 and 3, which are not.
constexpr Color kDim = 0xA0FFFFFFu;

// Renders real frames through gameRenderFrame with plain white pictures and compares the recorded
// draws by texture, cut, position and tint, so no pixels matter here. SetUp puts one used profile
// on the screen; a test changes the globals, calls frame() and picks out the draws it needs.
// Expected texts are drawn alone through the same text code instead of being listed glyph by
// glyph.
class ProfilesScreenDrawing : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        // Destroys any archive still held before the next one is built. Assignment by itself would
        // construct the new one first, so that both would exist for a moment.
        archive.reset();
        std::vector<PackFile> files{
            {"alleSprachenTexte.dif", bytesOfText(difOf({{"TEXT_PROFIL", "Spieler", "Players"}}))},
            {"letters.png", pngFilled(256, 8, 0xFFFFFFFF)}};
        // At 1024 by 768 each picture is large enough to hold the cuts expected below, such as
        // {406, 662, 494, 765} or {846, 445, 1023, 575}.
        for (const auto& [slot, name] : kPictures) files.push_back({name, pngFilled(1024, 768, 0xFFFFFFFF)});
        archive = std::make_unique<ArchiveFixture>(files);
        for (const auto& [slot, name] : kPictures) ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        // Language 0 selects the first of the two text columns, so the title reads "Spieler".
        CLanguageTexts::instance()->setLanguage(0);
        // Each font needs a page of its own: it takes ownership of the texture, and a shared page
        // would have two owners.
        for (CBitmapFont* font : {&bold, &mono}) {
            Texture* page = nullptr;
            ASSERT_TRUE(gobCreateTextureEx("letters.png", 0, &page, true));
            fillLetterFont(*font, page); // the font owns its page now
        }
        // These globals point at members of this fixture, so TearDown has to clear them before the
        // fixture is destroyed.
        g_pFontBold60 = &bold;
        g_pFontMonoBold = &mono;
        // Screen 2 is the profiles screen. Profile numbers count from 1 while the arrays count
        // from 0, so profile 1 is slot index 0.
        g_menuScreen = 2;
        g_currentProfile = 1;
        // Only slot 1 is in use. The loop reads this array up to kProfileSlots, so the array needs
        // an entry for every slot.
        const int32_t used[3] = {1, 0, 0};
        for (int slot = 0; slot < kProfileSlots; ++slot) {
            g_profileUsed[slot] = used[slot];
            g_profileScore[slot] = 0;
            g_profileDeleteIdle[slot] = 1;
        }
        std::snprintf(g_profileNames[0], kNameBytes, "%s", "ADA");
        // Away from the OK button at (680, 250), so the dialog tests begin with its unlit picture.
        g_mouseX = g_mouseY = 0;
    }
    void TearDown() override
    {
        g_pFontBold60 = nullptr;
        g_pFontMonoBold = nullptr;
        // The picture slots were filled after the base set-up and are emptied before the base
        // tear-down, in mirrored order.
        for (const auto& [slot, name] : kPictures) textureRelease(slot);
        HeadlessProgramTest::TearDown();
    }

    // Renders one frame and returns a copy of its draws, so a test can go on using the result
    // after later frames or after drawing comparison texts on the same recorder.
    std::vector<DrawCall> frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }

    // The draws of `texture`, in their order.
    static std::vector<DrawCall> drawsOf(const std::vector<DrawCall>& draws, const Texture* texture)
    {
        std::vector<DrawCall> picked;
        // Compares the render object inside the texture, since that is what a recorded draw refers
        // to. The texture must therefore be loaded when this is called.
        std::copy_if(draws.begin(), draws.end(), std::back_inserter(picked),
                     [&](const DrawCall& call) { return call.texture == texture->render.get(); });
        return picked;
    }
    static bool hasSprite(const std::vector<DrawCall>& draws, const Sprite& sprite)
    {
        return std::any_of(draws.begin(), draws.end(), [&](const DrawCall& call) { return drawnAs(call, sprite); });
    }

    // The draws of one strip text drawn alone.
    std::vector<DrawCall> digitsAlone(int32_t x, int32_t y, const char* text, int32_t advance)
    {
        // A fresh frame keeps earlier draws out of the result. It is never presented, which is why
        // the draws are read from current() and not from presented().
        recorder().beginFrame();
        drawBitmapText(x, y, text, false, 11, 0.5, 0.5, advance, ColorF(1.0f, 1.0f, 1.0f, 1.0f), false);
        return recorder().current().draws;
    }

    // Drives three loops: the files put into the archive, the slots loaded from it and the slots
    // released at the end. A picture added here is handled in all three.
    static inline const std::pair<Texture**, const char*> kPictures[] = {
        {&g_texMG, "MG.png"}, {&g_texHud01, "hud-01.png"}, {&g_texParticleAtlas, "zusatz.png"}};
    // The test archive holds no file of this name; the glyphs come from fillLetterFont in SetUp.
    CBitmapFont bold{"missing.fnt"};
    CBitmapFont mono{"missing.fnt"};
};

TEST_F(ProfilesScreenDrawing, TheSlotRowsShowTheirButtonsIconsTickAndDeleteIcon)
{
    g_hoverId = 34; // slot 2's create button
    const std::vector<DrawCall> pieces = drawsOf(frame(), g_texMG);
    // The order matters as well as the content. Hovering does not replace slot 2's create button:
    // its normal picture is drawn with the others and the lit one follows on top, before the
    // delete buttons. The last three pieces belong to slot 1 alone, as it is both in use and
    // current.
    expectSprites(pieces, 0,
                  {{g_texMG, {290, 662, 389, 759}, {671, 145}, kDim},
                   {g_texMG, {290, 662, 389, 759}, {671, 280}},
                   {g_texMG, {290, 662, 389, 759}, {671, 419}},
                   {g_texMG, {290, 548, 389, 661}, {671, 280}},
                   {g_texMG, {406, 662, 494, 765}, {837, 150}},
                   {g_texMG, {406, 662, 494, 765}, {837, 290}, kDim},
                   {g_texMG, {406, 662, 494, 765}, {837, 430}, kDim},
                   {g_texMG, {210, 469, 267, 527}, {105, 171}},
                   {g_texMG, {0, 534, 92, 596}, {94, 160}},
                   {g_texMG, {105, 537, 155, 594}, {850, 180}}});
    EXPECT_EQ(pieces.size(), 10u);
}

TEST_F(ProfilesScreenDrawing, EachHoverIdLightsItsOwnButton)
{
    struct Case {
        int32_t id;
        Sprite lit;
    };
    // The ids do not follow the rows: slot 1's create button has 39, while slots 2 and 3 have 34
    // and 35. The delete buttons run from 36 to 38.
    const Case cases[] = {
        {39, {g_texMG, {290, 548, 389, 661}, {671, 145}}}, {34, {g_texMG, {290, 548, 389, 661}, {671, 280}}},
        {35, {g_texMG, {290, 548, 389, 661}, {671, 419}}}, {36, {g_texMG, {406, 548, 494, 661}, {837, 150}}},
        {37, {g_texMG, {406, 548, 494, 661}, {837, 290}}}, {38, {g_texMG, {406, 548, 494, 661}, {837, 430}}},
    };
    g_hoverId = 0;
    // With nothing hovered there are nine pieces: three create buttons, three delete buttons and
    // slot 1's three icons. A hovered button adds exactly one, even where its normal picture is
    // dimmed.
    const size_t idle = drawsOf(frame(), g_texMG).size();
    for (const Case& c : cases) {
        g_hoverId = c.id;
        const std::vector<DrawCall> pieces = drawsOf(frame(), g_texMG);
        EXPECT_EQ(pieces.size(), idle + 1) << c.id;
        EXPECT_TRUE(hasSprite(pieces, c.lit)) << c.id;
    }
}

TEST_F(ProfilesScreenDrawing, TitleAndNamesAreTextsUsedNamesInFullBrown)
{
    // Slot 2 is not in use, so its name is expected at alpha 0xA0, the same fading as on the
    // dimmed buttons.
    std::snprintf(g_profileNames[1], kNameBytes, "%s", "Leer");
    const std::vector<DrawCall> draws = frame();
    EXPECT_TRUE(
        containsRun(draws, textDrawnAlone(recorder(), bold, "Spieler", {90, 65, 0, 0}, 0xFF421C06u, 0, 59, false)));
    const std::vector<DrawCall> after = frame();
    EXPECT_TRUE(
        containsRun(after, textDrawnAlone(recorder(), mono, "ADA", {220, 166, 0, 0}, 0xFF421C06u, 0, 59, false)));
    EXPECT_TRUE(
        containsRun(after, textDrawnAlone(recorder(), mono, "Leer", {220, 304, 0, 0}, 0xA0421C06u, 0, 59, false)));
}

TEST_F(ProfilesScreenDrawing, ScoresAboveZeroShowAndOnlyATopScoreAloneWinsTheCrown)
{
    struct Case {
        int32_t scores[3];
        int crownSlot; // -1 none
    };
    // The crown needs a single highest score. 500 twice is a tie and gives none, as do three
    // zeros, but -5 beats -9 and -7 and wins although no score text appears. Slots 2 and 3 stay
    // unused throughout, so the case {0, 0, 1} also shows that neither the crown nor the score
    // depends on the slot being in use.
    const Case cases[] = {{{500, 500, 100}, -1}, {{0, 0, 1}, 2}, {{0, 0, 0}, -1}, {{-5, -9, -7}, 0}, {{70, 9, 0}, 0}};
    const Vec2 crowns[3] = {{212, 136}, {212, 274}, {212, 415}};
    const int32_t scoreY[3] = {230, 368, 509};
    for (const Case& c : cases) {
        std::copy(std::begin(c.scores), std::end(c.scores), std::begin(g_profileScore));
        const std::vector<DrawCall> draws = frame();
        const std::vector<DrawCall> hud = drawsOf(draws, g_texHud01);
        // The crown is the only piece this screen takes from that picture, so counting its draws
        // tells whether there is one.
        ASSERT_EQ(hud.size(), c.crownSlot < 0 ? 0u : 1u) << c.scores[0] << " " << c.scores[1] << " " << c.scores[2];
        if (c.crownSlot >= 0) {
            EXPECT_TRUE(
                drawnAs(hud[0], {g_texHud01, {846, 445, 1023, 575}, crowns[c.crownSlot], 0xFFFFFFFFu, {0.3f, 0.3f}}));
        }
        const size_t pieces = drawsOf(draws, g_texMG).size();
        size_t digits = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (c.scores[slot] <= 0) continue;
            const std::string text = "HP:" + std::to_string(c.scores[slot]);
            const std::vector<DrawCall> score = digitsAlone(395, scoreY[slot], text.c_str(), 18);
            // Score glyphs are cut from g_texMG too, so their number is measured here and added to
            // the nine fixed pieces below. A text drawn for a score of 0 or less would break that
            // sum.
            digits += score.size();
            EXPECT_TRUE(containsRun(draws, score)) << text;
        }
        EXPECT_EQ(pieces, 9u + digits) << "no text for a score of 0 or below";
    }
}

TEST_F(ProfilesScreenDrawing, AnArmedDeleteButtonHidesItsIcon)
{
    // The slot must be in use first: an unused slot has no delete icon anyway, and the check for
    // its absence would prove nothing. The last expectation confirms that the row is treated as
    // used.
    g_profileUsed[2] = 1;
    g_profileDeleteIdle[2] = 0;
    const std::vector<DrawCall> pieces = drawsOf(frame(), g_texMG);
    EXPECT_TRUE(hasSprite(pieces, {g_texMG, {105, 537, 155, 594}, {850, 180}}));
    EXPECT_FALSE(hasSprite(pieces, {g_texMG, {105, 537, 155, 594}, {850, 460}}));
    EXPECT_TRUE(hasSprite(pieces, {g_texMG, {210, 469, 267, 527}, {105, 450}}));
}

TEST_F(ProfilesScreenDrawing, TheNameDialogDimsTheScreenAndShowsTheTypedName)
{
    g_profileScore[0] = 0;
    // The number of draws without the dialog is also the index of the dialog's first draw, because
    // the dialog is drawn after the whole screen.
    const size_t screenOnly = frame().size();
    g_nameDialogState = 2;
    std::snprintf(g_nameInput, sizeof g_nameInput, "%s", "ANNA");
    const std::vector<DrawCall> draws = frame();
    ASSERT_GT(draws.size(), screenOnly + 2);
    // Everything of the screen first, then the dimming over the whole screen and the panel.
    const DrawCall& dimming = draws[screenOnly];
    // Black at alpha 0x70, about 44 percent cover. The transform's scale terms carry the width and
    // height of the screen.
    EXPECT_EQ(dimming.colour, 0x70000000u);
    EXPECT_EQ(dimming.transform.dx, 0.0f);
    EXPECT_EQ(dimming.transform.dy, 0.0f);
    EXPECT_EQ(dimming.transform.m11, 1024.0f);
    EXPECT_EQ(dimming.transform.m22, 768.0f);
    EXPECT_TRUE(drawnAs(draws[screenOnly + 1], {g_texMouse, {394, 137, 825, 343}, {302, 85}}));
    const std::vector<DrawCall> name = digitsAlone(410, 215, "ANNA", 19);
    // Guards the comparison below: an empty expected run would say nothing about the name.
    ASSERT_EQ(name.size(), 4u);
    EXPECT_TRUE(containsRun(draws, name));
    EXPECT_TRUE(drawnAs(draws.back(), {g_texParticleAtlas, {138, 0, 207, 69}, {680, 250}}));
}

TEST_F(ProfilesScreenDrawing, TheOkButtonIsLitInsideItsBounds)
{
    g_nameDialogState = 2;
    struct Case {
        int32_t x, y;
        bool lit;
    };
    // Both limits are inclusive: x from 680 to 749 and y from 250 to 320 light the button, and one
    // pixel beyond any side does not.
    for (Case c : {Case{680, 250, true}, Case{749, 320, true}, Case{715, 285, true}, Case{750, 285, false},
                   Case{679, 285, false}, Case{715, 249, false}, Case{715, 321, false}}) {
        g_mouseX = c.x;
        g_mouseY = c.y;
        const Rect source = c.lit ? Rect{207, 0, 276, 69} : Rect{138, 0, 207, 69};
        // Relies on the OK button being the last draw of the frame.
        EXPECT_TRUE(drawnAs(frame().back(), {g_texParticleAtlas, source, {680, 250}})) << c.x << ", " << c.y;
    }
}

TEST_F(ProfilesScreenDrawing, OnlyTheProfilesScreenDrawsItsRowsWhileTheDialogShowsOverAnyMenu)
{
    g_menuScreen = 0;
    EXPECT_TRUE(drawsOf(frame(), g_texMG).empty());
    g_nameDialogState = 2;
    const std::vector<DrawCall> draws = frame();
    EXPECT_TRUE(drawsOf(draws, g_texMG).empty());
    // The OK button is the one piece the dialog takes from this picture.
    EXPECT_EQ(drawsOf(draws, g_texParticleAtlas).size(), 1u);
}

// ---- The content pack's pictures, rasterised ----

class ProfilesScreenshot : public StartUpFixture, public ::testing::WithParamInterface<int> {
protected:
    // The profiles screen with slot 1 in use and the name dialog open over it.
    ArgbImage screenshot()
    {
        // The pack and the settings have to be in place before mainStartUp runs. The language line
        // reads 1000 for German and 1001 for English.
        linkPack();
        writeSettingsLines("L=" + std::to_string(1000 + GetParam()) + "\r\n");
        EXPECT_TRUE(mainStartUp());
        g_useSystemCursor = 1; // no game cursor over the dialog
        g_menuScreen = 2;
        menuShowBackground("UM-HG.png");
        // Set after the start-up, so that nothing it does to the profiles can change the picture.
        g_profileUsed[0] = 1;
        g_profileUsed[1] = g_profileUsed[2] = 0;
        g_nameDialogState = 2;
        std::snprintf(g_nameInput, sizeof g_nameInput, "%s", "ANNA");
        // The last position that still lights the OK button, at its lower right corner.
        g_mouseX = 749;
        g_mouseY = 320;
        clock.advance(1);
        gameRenderFrame();
        ArgbImage shot;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns an image. The check below then guards the null device.
        EXPECT_NE(window.device, nullptr);
        if (window.device) {
            EXPECT_TRUE(sysRasteriseFrame(window.device->presented(), 1024, 768, shot));
        }
        return shot;
    }
    const char* languageFile(const char* german, const char* english) const
    {
        return GetParam() == 0 ? german : english;
    }

    // Every opaque texel of `source` of the pack picture `name`, its top-left corner drawn at `at`,
    // shows inside `visible` on the screen as `seen` makes of it.
    template <typename Seen>
    static void expectPicture(const ArgbImage& shot, const char* name, const Rect& source, Vec2 at, const Rect& visible,
                              Seen seen)
    {
        const ArgbImage picture = archivePicture(name);
        int opaque = 0, matching = 0;
        for (int v = source.top; v < source.bottom; ++v) {
            for (int u = source.left; u < source.right; ++u) {
                const int x = static_cast<int>(at.x) + u - source.left;
                const int y = static_cast<int>(at.y) + v - source.top;
                const bool inside = x >= visible.left && x < visible.right && y >= visible.top && y < visible.bottom;
                // Translucent texels are left out, since they would show a mixture with whatever
                // lies beneath them.
                if (!inside || pixelAt(picture, u, v) >> 24 != 0xFFu) continue;
                ++opaque;
                matching += seen(pixelAt(picture, u, v), pixelAt(shot, x, y));
            }
        }
        // Without a minimum the comparison below would also succeed when no texel was looked at.
        EXPECT_GT(opaque, 200) << name;
        EXPECT_EQ(matching, opaque) << name;
    }
    static bool same(uint32_t texel, uint32_t shown) { return texel == shown; }
    // Under the dialog's dimming: 0x70 of 0xFF black over the texel.
    static bool dimmed(uint32_t texel, uint32_t shown)
    {
        // A channel of 200 becomes 200 * 143 / 255 = 112. A difference of 2 is allowed for
        // rounding in the blend, and alpha is not compared.
        for (int shift : {0, 8, 16}) {
            const int want = static_cast<int>(((texel >> shift) & 0xFFu) * (255u - 0x70u) / 255u);
            if (std::abs(want - static_cast<int>((shown >> shift) & 0xFFu)) > 2) return false;
        }
        return true;
    }
};

TEST_P(ProfilesScreenshot, TheNameDialogLiesOverTheDimmedProfilesScreen)
{
    const ArgbImage shot = screenshot();
    ASSERT_EQ(shot.width, 1024);
    const char* mg = languageFile("MG.png", "MG_eng.png");
    const char* mouse = languageFile("mouse.png", "mouse_eng.png");
    const Rect everywhere{0, 0, 1024, 768};
    // Under the dimming: slot 1's delete button and slot 3's create button, both bright, and
    // slot 1's delete icon over its button.
    expectPicture(shot, mg, {406, 662, 494, 765}, {837, 150}, {837, 150, 1024, 180}, dimmed);
    // The pieces chosen here lie clear of the panel, which covers x 302 to 732 and y 85 to 290.
    // The delete button above is checked only down to y 180, where its icon begins.
    expectPicture(shot, mg, {290, 662, 389, 759}, {671, 419}, everywhere, dimmed);
    expectPicture(shot, mg, {105, 537, 155, 594}, {850, 180}, everywhere, dimmed);
    // The panel, above the typed name, and the lit OK button, over the dimming.
    expectPicture(shot, mouse, {394, 137, 825, 343}, {302, 85}, {302, 85, 733, 214}, same);
    expectPicture(shot, "zusatz.png", {207, 0, 276, 69}, {680, 250}, everywhere, same);
    // The typed name's four letters cover the panel from (410, 215).
    const ArgbImage panel = archivePicture(mouse);
    int changed = 0;
    for (int y = 215; y < 240; ++y) {
        // The panel's cut starts at (394, 137) and is drawn at (302, 85), so adding 92 and 52
        // leads from a screen pixel back to its texel: (410, 215) shows (502, 267).
        for (int x = 410; x < 410 + 4 * 19; ++x) changed += pixelAt(shot, x, y) != pixelAt(panel, x + 92, y + 52);
    }
    EXPECT_GT(changed, 100);
}

// Runs the screenshot test once per language; the name generator makes a failure show which one.
INSTANTIATE_TEST_SUITE_P(Languages, ProfilesScreenshot, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& language) {
                             return language.param == 0 ? std::string("German") : std::string("English");
                         });

} // namespace
