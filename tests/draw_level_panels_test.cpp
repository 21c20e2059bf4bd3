/*
 * Checks what a level draws around the playing field: buttons, boxes, the info panel, the round
 * countdown, the tooltip, the briefing, the level map, the pause menu and the cursors. A base
 * fixture loads plain pictures and letter fonts, resets the globals, and offers `frame()` to
 * render and return the draw calls; a derived fixture opens one panel and adds helpers for its
 * sprites. Tests compare cuts, places and colours, and use indices in the frame's draw list to
 * prove what lies over what. `frame()` and the helpers that call it render anew, so state that
 * steps per frame moves on with them. The last fixture repeats selected cases as screenshots of
 * the content pack's pictures.
 */
#include "draw/frame.h"
#include "game/placement.h"
#include "game/unit_panel.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/input.h"
#include "platform/language_texts.h"
#include "platform/run_flags.h"
#include "platform/strip_text.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/pack_screenshot.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The rows with %i or %d take a number when shown: a countdown of 4 gives "Round in 4". The
// warnings' numbers are not enemy types: WARNING2 belongs to type 5 and WARNING6 to type 14.
const std::vector<TextRow> kTexts = {
    {"TEXT_NEXT_ROUND_IN", "Runde in %i", "Round in %i"},
    {"TEXT_LEVEL_WARNING2", "Panzer", "Turtle"},
    {"TEXT_LEVEL_WARNING5", "Dieb", "Thief"},
    {"TEXT_LEVEL_WARNING6", "Fledermaus", "Bat"},
    {"TEXT_WAFFE5_1_HINT", "Axt", "Axe"},
    {"TEXT_WAFFE5_HINT", "Nahkampf", "Close combat"},
    {"TEXT_CASUAL", "Leicht", "Casual"},
    {"TEXT_NORMAL", "Normal", "Normal"},
    {"TEXT_START", "Los", "Start"},
    {"TEXT_CHOOSE", "Waehle", "Choose"},
    {"TEXT_LEVEL_NR", "Stufe %d", "Level %d"},
    {"TEXT_MENU", "Menue", "Menu"},
    {"TEXT_CONTINUE", "Weiter", "Continue"},
    {"TEXT_OPTIONS", "Optionen", "Options"},
    {"TEXT_RESTART", "Neu", "Restart"},
    {"TEXT_BACK_TO_MAINMENU", "Hauptmenue", "Main menu"},
};

// One white picture large enough for every cut of every slot the level's panels draw from.
const std::vector<PackFile>& panelFiles()
{
    // Built on the first call and then shared by the tests. The cuts reach x 1024 and, with the
    // slash of the round figures, y 769, so the plain picture must be at least that large.
    static const std::vector<PackFile> files{
        {"alleSprachenTexte.dif", bytesOfText(difOf(kTexts))}, {"letters.png", pngFilled(256, 8, 0xFFFFFFFF)},
        {"plain.png", pngFilled(1024, 770, 0xFFFFFFFF)},       {"wide.png", pngFilled(1443, 770, 0xFFFFFFFF)},
        {"cell.png", pngFilled(102, 102, 0xFFFFFFFF)},
    };
    return files;
}

// The level's panels, dialogs and cursors drawn through the recording device: every slot holds
// its own copy of a plain picture and the texts are drawn in letter fonts.
class LevelPanels : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        archive.reset();
        archive = std::make_unique<ArchiveFixture>(panelFiles());
        for (Texture** slot :
             {&g_texMouse, &g_texIG, &g_texLB, &g_texMM, &g_texHud01, &g_texMapKLevel, &g_texMap, &g_texLightning})
            load(slot, "plain.png");
        load(&g_texMG, "wide.png");
        // The reference makes `&sheet` the address of the slot itself; a copy would leave the
        // slots empty. A test below dereferences all the sheets, so none may stay unloaded.
        for (Texture*& sheet : g_texEnemySheets) load(&sheet, "cell.png");
        // The sheets stand at type - 1. Only types 1, 3 and 7 are carried in these tests, so only
        // theirs are loaded.
        for (int type : {0, 2, 6}) load(&g_texKestraneSheets[type][0], "cell.png");
        ASSERT_TRUE(useEnglishAndLetterFonts({&bold, &mono}));
        // Both globals point at members of this fixture; TearDown() clears them before the fonts
        // are destroyed.
        g_pFontBold60 = &bold;
        g_pFontMonoBold = &mono;
        // A state left over here would light a button or make the cursor carry a type.
        std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 0);
        g_inGame = 1;
        g_briefingOpen = 0;
        // 0 means that no round is counted down, so no countdown, arrow or warning joins the draws
        // of the other tests.
        g_nextRoundCountdown = 0;
        g_useSystemCursor = 1;
        // Later expectations rest on this pointer: the cursor at (500, 700) and the tooltip at
        // (515, 700).
        g_mouseX = 500;
        g_mouseY = 700;
    }
    void TearDown() override
    {
        g_pFontBold60 = nullptr;
        g_pFontMonoBold = nullptr;
        texturesReleaseAllSlots();
        HeadlessProgramTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, and SetUp() goes on with the next slot; googletest
    // then skips the test body because of the fatal failure.
    static void load(Texture** slot, const char* name) { ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)); }

    // Returns a copy, so a test can keep one frame's calls while it renders another or draws an
    // expected text.
    std::vector<DrawCall> frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }
    // The calls of the frame that draw from `picture`, in order.
    std::vector<DrawCall> callsOf(const Texture* picture)
    {
        // Renders a frame of its own. A test that also holds a result of `frame()` is looking at
        // two different frames.
        std::vector<DrawCall> calls;
        for (const DrawCall& call : frame())
            if (call.texture == picture->render.get()) calls.push_back(call);
        return calls;
    }
    // The frame without its glyphs, in order.
    std::vector<DrawCall> spritesOnly(const std::vector<DrawCall>& draws) const
    {
        // A glyph is known by its texture: the letter fonts have one page each, and no other draw
        // uses those pages.
        std::vector<DrawCall> sprites;
        for (const DrawCall& call : draws)
            if (call.texture != bold.pages[0]->render.get() && call.texture != mono.pages[0]->render.get())
                sprites.push_back(call);
        return sprites;
    }
    // Draws the words alone through the same recorder and returns the calls, to be searched for in
    // a frame with `containsRun()`. Font, box, colour, format, size and wrapping must all agree
    // with the program's call.
    std::vector<DrawCall> text(const CBitmapFont& font, const std::string& words, const Rect& box, Color colour,
                               int32_t format, int32_t size, bool wrap)
    {
        return textDrawnAlone(recorder(), font, words, box, colour, format, size, wrap);
    }
    // Where `sprite` is first drawn in `draws`, or -1.
    static int indexOf(const std::vector<DrawCall>& draws, const Sprite& sprite) { return spriteIndex(draws, sprite); }
    static int countOf(const std::vector<DrawCall>& draws, const Sprite& sprite) { return spriteCount(draws, sprite); }

    // The archive holds no such file; `useEnglishAndLetterFonts()` fills both fonts in SetUp().
    CBitmapFont bold{"missing.fnt"};
    CBitmapFont mono{"missing.fnt"};
};

// The style-7 digits of `number` from (x, y), 17 px apart, cut from "LB.png".
std::vector<Sprite> lbDigits(const std::string& number, float x, float y)
{
    std::vector<Sprite> digits;
    for (char c : number) {
        const int d = c - '0';
        // "15" at x 393 gives the cut 17 to 34 at 393 and then the cut 85 to 102 at 410.
        digits.push_back({g_texLB, {17 * d, 748, 17 * d + 17, 768}, {x, y}});
        x += 17;
    }
    return digits;
}

void append(std::vector<Sprite>& to, const std::vector<Sprite>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// ---- Menu button, halted-level picture, game-over box ----

TEST_F(LevelPanels, TheMenuButtonShowsItsBriefingOrOrdinaryPictureLitWhenHovered)
{
    // The briefing chooses the pair of pictures and the hover flag the row within it: y 603
    // becomes 673, and 11 becomes 107.
    struct Case {
        int32_t briefing, hover;
        Rect source;
    };
    const Case cases[] = {
        {1, 0, {0, 603, 70, 673}}, {1, 1, {0, 673, 70, 743}}, {0, 0, {90, 11, 161, 82}}, {0, 1, {90, 107, 161, 178}}};
    for (const Case& c : cases) {
        g_briefingOpen = c.briefing;
        g_menuButtonHover = c.hover;
        EXPECT_EQ(countOf(frame(), {g_texIG, c.source, {18, 688}}), 1) << c.briefing << c.hover;
    }
}

TEST_F(LevelPanels, AHaltedLevelShowsItsPictureOrTheGameOverBoxWithItsLitButton)
{
    const Sprite halted{g_texMouse, {0, 136, 394, 338}, {5, 500}};
    const Sprite box{g_texHud01, {596, 96, 1024, 330}, {340, 250}};
    const Sprite lit{g_texHud01, {543, 274, 589, 321}, {704, 429}};
    struct Case {
        int32_t phase, gameOver, hover;
        bool halted, box, lit;
    };
    // The halted picture needs phase 1 and no game-over box; the box needs phase 1 and its flag.
    // The lit button depends on the box's flag and the hover flag only, so the last case shows it
    // in phase 0 without the box.
    const Case cases[] = {
        {0, 0, 0, false, false, false}, {1, 0, 0, true, false, false}, {1, 0, 1, true, false, false},
        {1, 1, 0, false, true, false},  {1, 1, 1, false, true, true},  {0, 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " box " << c.gameOver << " hover " << c.hover);
        g_levelPhase = c.phase;
        g_gameOverBox = c.gameOver;
        g_quitConfirmHover = c.hover;
        const std::vector<DrawCall> draws = frame();
        EXPECT_EQ(countOf(draws, halted), c.halted ? 1 : 0);
        EXPECT_EQ(countOf(draws, box), c.box ? 1 : 0);
        EXPECT_EQ(countOf(draws, lit), c.lit ? 1 : 0);
        // The order is compared only when both are drawn, since a missing sprite has index -1.
        if (c.lit && c.box) {
            EXPECT_GT(indexOf(draws, lit), indexOf(draws, box)) << "the highlight lies over the box";
        }
    }
}

TEST_F(LevelPanels, TheHaltedPictureLiesUnderThePauseMenu)
{
    g_levelPhase = 1;
    g_pauseMenuOpen = 1;
    const std::vector<DrawCall> draws = frame();
    const int halted = indexOf(draws, {g_texMouse, {0, 136, 394, 338}, {5, 500}});
    const int panel = indexOf(draws, {g_texMM, {594, 31, 1016, 390}, {301, 134}});
    // Once the halted picture is known to be found, a greater index for the panel also proves that
    // the panel was drawn.
    ASSERT_GE(halted, 0);
    EXPECT_GT(panel, halted);
}

// ---- Kestrane info panel ----

class InfoPanel : public LevelPanels {
protected:
    void SetUp() override
    {
        LevelPanels::SetUp();
        g_briefingOpen = 1; // no HUD: every "LB.png" draw of the frame is the panel's
        // With the briefing open no HUD figures are drawn, so the style that `lbDigits()` expects
        // is set here.
        g_numberStyle = 7;
        g_currentProfile = 1;
        // No stars and no shop upgrades: a test grants just what its case needs.
        g_starComplete[0] = 0;
        std::fill(std::begin(g_shopUpgrades), std::end(g_shopUpgrades), 0);
    }
    // A placed Kestrane in slot 4 on cell (3, 2), its panel open.
    void open(int32_t type, int32_t level)
    {
        g_kestraneState[4] = 1;
        g_kestraneType[4] = type;
        g_kestraneLevel[4] = level;
        // Cells are 66 px wide, so cell (3, 2) lies at (198, 132), the same point as kX and kY.
        g_kestraneX[4] = 66 * 3;
        g_kestraneY[4] = 66 * 2;
        g_selectedKestrane = 4;
        g_selectedKestraneType = type;
        g_infoPanelOpen = 1;
        g_infoPanelX = kX;
        g_infoPanelY = kY;
    }
    // The place of the Kestrane's cell. The sprites and figures below are given as offsets from
    // it, as the panel follows the Kestrane.
    static constexpr float kX = 198;
    static constexpr float kY = 132;
    static Sprite strip() { return {g_texLB, {845, 0, 1023, 76}, {kX, kY - 60}}; }
    // The colour carries the affordability: 0xFFFFFFFF when the upgrade can be bought, 0x80FFFFFF,
    // half transparent, when it cannot. The badge follows the same rule.
    static Sprite upgrade(Color c) { return {g_texLB, {400, 150, 511, 272}, {kX + 150, kY + 10}, c}; }
    static Sprite badge(Color c) { return {g_texLB, {140, 167, 226, 202}, {kX + 165, kY + 134}, c}; }
    static Sprite sell() { return {g_texLB, {264, 150, 378, 272}, {kX - 70, kY + 10}}; }

    void expectPanel(const std::vector<Sprite>& expected)
    {
        // Renders a frame, so state must be set before the call. The sizes are compared first, so
        // one sprite or digit too many fails as well.
        const std::vector<DrawCall> drawn = callsOf(g_texLB);
        ASSERT_EQ(drawn.size(), expected.size());
        expectSprites(drawn, 0, expected);
    }
};

TEST_F(InfoPanel, AtLevel0TheButtonIsOpaqueOnceTheGoldReachesTheCost)
{
    open(1, 0);
    // The cost is 15: one gold less leaves the button half transparent, and exactly 15 makes it
    // opaque.
    for (int32_t gold : {14, 15}) {
        SCOPED_TRACE(gold);
        g_money = gold;
        std::vector<Sprite> expected{strip(), upgrade(gold >= 15 ? 0xFFFFFFFFu : 0x80FFFFFFu), sell()};
        // The start of a figure depends on its length, which keeps it centred in its field. The
        // refund starts at kX - 15 with one digit, kX - 25 with two and kX - 30 with three.
        append(expected, lbDigits("9", kX + 85, kY - 20));
        append(expected, lbDigits("5", kX - 15, kY + 100));
        append(expected, lbDigits("15", kX + 195, kY + 100));
        expectPanel(expected);
    }
}

TEST_F(InfoPanel, WithoutTheShopUpgradeTheButtonIsLockedAndNoCostIsShown)
{
    open(3, 1);
    // Far more gold than needed, so it is the missing shop upgrade alone that locks the button.
    g_money = 1000;
    std::vector<Sprite> expected{strip(), {g_texLB, {529, 150, 639, 272}, {kX + 150, kY + 10}}, sell()};
    append(expected, lbDigits("34", kX + 75, kY - 20));
    append(expected, lbDigits("19", kX - 25, kY + 100));
    expectPanel(expected);

    // Entry 0 counts for the types in common and entry t for type t alone. The value is the
    // highest level from which an upgrade is allowed, so 1 is enough for this Kestrane at level 1.
    g_shopUpgrades[0] = 1; // the upgrade for every type permits level 1
    expected = {strip(), upgrade(0xFFFFFFFFu), sell()};
    append(expected, lbDigits("34", kX + 75, kY - 20));
    append(expected, lbDigits("19", kX - 25, kY + 100));
    append(expected, lbDigits("40", kX + 195, kY + 100));
    expectPanel(expected);
}

// The step from level 2 costs stars besides gold, and the two are tested together. The gold
// matches the price exactly in both halves, so the missing star alone keeps the button and the
// badge half transparent.
TEST_F(InfoPanel, TheLastUpgradeNeedsStarsAndTheLaterTypesDrawTheirBadgeOpaqueAgain)
{
    // Type 2: 80 gold and 2 stars; type 6: 120 gold and 2 stars; the profile owns 1 star.
    g_starComplete[0] = 1;
    open(2, 2);
    g_money = 80;
    g_shopUpgrades[2] = 2;
    std::vector<Sprite> expected{strip(), upgrade(0x80FFFFFFu), badge(0x80FFFFFFu), sell()};
    append(expected, lbDigits("67", kX + 75, kY - 20));
    append(expected, lbDigits("42", kX - 25, kY + 100));
    append(expected, lbDigits("80", kX + 195, kY + 100));
    append(expected, lbDigits("2", kX + 203, kY + 142));
    expectPanel(expected);

    open(6, 2);
    g_money = 120;
    // Type 2's permission is withdrawn, so that type 6 can rely only on its own entry.
    g_shopUpgrades[2] = 0;
    g_shopUpgrades[6] = 2;
    expected = {strip(), upgrade(0x80FFFFFFu), badge(0x80FFFFFFu), sell()};
    append(expected, lbDigits("80", kX + 75, kY - 20));
    append(expected, lbDigits("75", kX - 25, kY + 100));
    append(expected, lbDigits("120", kX + 192, kY + 100));
    // Type 6 draws the badge twice: first with the colour that shows whether the upgrade can be
    // bought, then opaque after the cost. The number of stars comes last, on top of both.
    expected.push_back(badge(0xFFFFFFFFu));
    append(expected, lbDigits("2", kX + 203, kY + 142));
    expectPanel(expected);

    g_starComplete[0] = 2; // now affordable
    // Only the colours at index 1 (button) and 2 (first badge) change; the second badge was
    // already opaque, and the figures stay as they are.
    expected[1] = upgrade(0xFFFFFFFFu);
    expected[2] = badge(0xFFFFFFFFu);
    expectPanel(expected);
}

TEST_F(InfoPanel, AFullyUpgradedKestraneShowsOnlyItsButtonAndRefund)
{
    // Level 3 is the last. Plenty of gold and the highest shop entry must not bring back the strip
    // or the cost.
    open(7, 3);
    g_money = 10000;
    g_shopUpgrades[0] = 3;
    std::vector<Sprite> expected{{g_texLB, {659, 150, 769, 272}, {kX + 150, kY + 10}}, sell()};
    append(expected, lbDigits("260", kX - 30, kY + 100));
    expectPanel(expected);
}

TEST_F(InfoPanel, ASelectionThatHoldsNoPlacedKestraneDrawsNothing)
{
    open(1, 0);
    // From here on one condition at a time is broken and then restored, so an empty result can be
    // put down to that condition: first the slot, then the state, the level and the open flag.
    for (int32_t slot : {-1, 60, 269}) {
        g_selectedKestrane = slot;
        EXPECT_TRUE(callsOf(g_texLB).empty()) << slot;
    }
    g_selectedKestrane = 4;
    g_kestraneState[4] = 0; // sold
    EXPECT_TRUE(callsOf(g_texLB).empty());
    g_kestraneState[4] = 1;
    // One past the last level, 3.
    g_kestraneLevel[4] = 4;
    EXPECT_TRUE(callsOf(g_texLB).empty());
    g_kestraneLevel[4] = 0;
    g_infoPanelOpen = 0;
    EXPECT_TRUE(callsOf(g_texLB).empty());
}

TEST_F(InfoPanel, ItLiesUnderTheHud)
{
    open(1, 0);
    // Closing the briefing brings the HUD back, so that both are in one frame and can be compared.
    g_briefingOpen = 0;
    const std::vector<DrawCall> draws = frame();
    const int panel = indexOf(draws, sell());
    const int hudIcon = indexOf(draws, {g_texLB, {67, 168, 100, 203}, {270, 8}});
    ASSERT_GE(panel, 0);
    EXPECT_GT(hudIcon, panel);
}

// ---- Round countdown, spawn arrows, wave warnings ----

class RoundCountdown : public LevelPanels {
protected:
    void SetUp() override
    {
        LevelPanels::SetUp();
        g_nextRoundCountdown = 4;
        // Column 2 of the wave table, not 0, so a drawing that ignored the wave index would find
        // no enemy.
        g_waveIndex = 2;
        // The arrows' alpha is worked out from this counter, so it must start from a known value.
        g_spawnArrowFade = 0;
        // A row is one spawn entry and a column one wave; type 0 means that nothing comes from
        // that entry.
        for (auto& row : g_waveEnemyType) std::fill(std::begin(row), std::end(row), 0);
    }
    void comingWave(int entry, int32_t type, GridCell cell)
    {
        // Fills the column of the current wave, so `g_waveIndex` has to be set before this is
        // called, as SetUp() does.
        g_waveEnemyType[entry][g_waveIndex] = type;
        g_spawnCells[entry] = cell;
    }
    // The arrows of the frame: picture "LB.png", cut (918, 259)-(987, 309).
    std::vector<DrawCall> arrows(const std::vector<DrawCall>& draws) const
    {
        std::vector<DrawCall> found;
        for (const DrawCall& call : draws)
            if (call.texture == g_texLB->render.get() && call.source == (Rect{918, 259, 987, 309}))
                found.push_back(call);
        return found;
    }
};

// An arrow turned by `angle` about (34, 25) from its top-left corner at `at`.
void expectArrow(const DrawCall& call, Vec2 at, float angle, Color colour)
{
    EXPECT_EQ(call.colour, colour);
    // The angle is compared through its cosine and sine, so a full turn more or less makes no
    // difference.
    EXPECT_FLOAT_EQ(call.transform.m11, std::cos(angle));
    EXPECT_FLOAT_EQ(call.transform.m12, -std::sin(angle));
    // (34, 25) is the point the arrow turns about and does not move with the angle. Mapping it
    // through the transform therefore gives the place alone, while the transform's own offset
    // would change with the turn.
    const Vec2 centre = call.transform.apply({34, 25});
    EXPECT_NEAR(centre.x, at.x + 34, 1e-3);
    EXPECT_NEAR(centre.y, at.y + 25, 1e-3);
}

TEST_F(RoundCountdown, TheCountdownArrowsAndTheFirstWarningInTheirOrder)
{
    comingWave(0, 5, {0, 4});   // left edge: one arrow and the turtle's warning
    comingWave(1, 12, {13, 0}); // top right corner: two arrows; its warning is not drawn
    comingWave(2, 0, {6, 8});   // no wave from C
    const std::vector<DrawCall> draws = frame();
    // One drawn frame takes the counter from 0 to 1, and the arrows' alpha is 255 - 1 = 0xFE.
    EXPECT_EQ(g_spawnArrowFade, 1);

    // The text is drawn twice: in black 2 px to the right and down, then in white over it. Joining
    // both into one run also requires that nothing is drawn between them.
    std::vector<DrawCall> countdown = text(bold, "Round in 4", {514, 386, 514, 386}, 0xFF000000u, 4, 31, false);
    const std::vector<DrawCall> white = text(bold, "Round in 4", {512, 384, 512, 384}, 0xFFFFFFFFu, 4, 31, false);
    countdown.insert(countdown.end(), white.begin(), white.end());
    EXPECT_TRUE(containsRun(draws, countdown));

    const std::vector<DrawCall> found = arrows(draws);
    ASSERT_EQ(found.size(), 3u);
    // The angles are in radians and exceed a full turn. 15.7 is close to 5 pi, a half turn; 31.3
    // is close to 10 pi, nearly no turn; 7.8 is close to 2.5 pi, a quarter turn. So the three
    // edges get three directions.
    expectArrow(found[0], {150, 66 * 4 + 50}, 15.7f, 0xFEFFFFFFu);
    expectArrow(found[1], {66 * 13 - 30, 50}, 31.3f, 0xFEFFFFFFu);
    expectArrow(found[2], {66 * 13 + 60, 130}, 7.8f, 0xFEFFFFFFu);

    const int panel = indexOf(draws, {g_texLB, {0, 405, 380, 580}, {350, 50}});
    ASSERT_GE(panel, 0);
    const std::vector<DrawCall> warning = text(bold, "Turtle", {465, 102, 695, 162}, 0xFFFFFFFFu, 3, 17, true);
    // Makes sure that the expected run really holds the glyphs; a run without them would prove
    // nothing when it is found.
    EXPECT_EQ(spelled(warning), "Turtle");
    EXPECT_TRUE(containsRun(draws, warning));
    const int turtle = indexOf(draws, {g_texEnemySheets[5], {0, 0, 102, 102}, {370, 90}});
    EXPECT_GT(turtle, panel);
    // The thief's wave stands in the second entry: only the first entry with a warning is shown.
    EXPECT_FALSE(containsRun(draws, text(bold, "Thief", {465, 102, 695, 162}, 0xFFFFFFFFu, 3, 17, true)));
    int sheets = 0;
    for (const DrawCall& call : draws)
        for (const Texture* sheet : g_texEnemySheets) sheets += call.texture == sheet->render.get();
    EXPECT_EQ(sheets, 1) << "one warning picture only";
    // A's arrow under its warning, B's arrows over it.
    const auto arrowAt = [&](const DrawCall& arrow) {
        // The arrows share one cut, so the transform is needed to tell them apart.
        for (size_t i = 0; i < draws.size(); ++i)
            if (draws[i].transform == arrow.transform && draws[i].source == arrow.source) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(arrowAt(found[0]), panel);
    EXPECT_GT(arrowAt(found[1]), turtle);
}

TEST_F(RoundCountdown, FlyingTypesGetCyanArrowsAndTheirOwnWarning)
{
    // Type 14 draws its warning from sheet 10, so the sheet's number is not always the type.
    comingWave(0, 14, {5, 8}); // bottom edge
    const std::vector<DrawCall> draws = frame();
    const std::vector<DrawCall> found = arrows(draws);
    ASSERT_EQ(found.size(), 1u);
    // 23.5 is close to 7.5 pi, three quarters of a turn. The cyan has the same alpha as the white
    // arrows, since the fade does not depend on the type.
    expectArrow(found[0], {66 * 5 + 60, 66 * 8}, 23.5f, 0xFE00FFFFu);
    EXPECT_TRUE(containsRun(draws, text(bold, "Bat", {465, 102, 695, 162}, 0xFFFFFFFFu, 3, 17, true)));
    EXPECT_EQ(countOf(draws, {g_texEnemySheets[10], {0, 0, 102, 102}, {370, 90}}), 1);
}

TEST_F(RoundCountdown, RandomTypesGetWhiteArrowsAndNoWarning)
{
    // Cell (0, 0) touches two edges but gets only the arrow of the left one, while (13, 8) gets
    // one for the right and one for the bottom edge.
    comingWave(0, 25, {0, 0});
    comingWave(1, 26, {13, 8});
    const std::vector<DrawCall> draws = frame();
    const std::vector<DrawCall> found = arrows(draws);
    ASSERT_EQ(found.size(), 3u); // (0, 0): one arrow; (13, 8): right edge and bottom edge
    expectArrow(found[0], {150, 50}, 15.7f, 0xFEFFFFFFu);
    expectArrow(found[1], {66 * 13 - 30, 66 * 8 + 50}, 31.3f, 0xFEFFFFFFu);
    expectArrow(found[2], {66 * 13 + 60, 66 * 8}, 23.5f, 0xFEFFFFFFu);
    EXPECT_EQ(countOf(draws, {g_texLB, {0, 405, 380, 580}, {350, 50}}), 0);
}

TEST_F(RoundCountdown, TheArrowsFadeOneStepPerDrawnFrameDownToAlpha1)
{
    comingWave(0, 1, {0, 3});
    // The counter steps first and the alpha is 255 less the new value: 252 becomes 253 and gives
    // 2. It stops at 254, so the arrows stay at alpha 1 and do not vanish or start again.
    const struct {
        int32_t before, after;
        uint32_t alpha;
    } cases[] = {{0, 1, 254}, {252, 253, 2}, {253, 254, 1}, {254, 254, 1}};
    for (const auto& c : cases) {
        g_spawnArrowFade = c.before;
        const std::vector<DrawCall> found = arrows(frame());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].colour >> 24, c.alpha) << c.before;
        EXPECT_EQ(g_spawnArrowFade, c.after);
    }
}

TEST_F(RoundCountdown, NothingIsDrawnAndNothingFadesWithoutACountdownOrUnderTheBriefing)
{
    comingWave(0, 5, {0, 4});
    // A value in the middle of the fade, so a step, or a reset to 0, would both show up.
    g_spawnArrowFade = 10;
    // No countdown (0 and below) hides the arrows, and so does an open briefing during a running
    // countdown.
    for (auto [countdown, briefing] : {std::pair{0, 0}, {-1, 0}, {4, 1}}) {
        g_nextRoundCountdown = countdown;
        g_briefingOpen = briefing;
        const std::vector<DrawCall> draws = frame();
        EXPECT_TRUE(arrows(draws).empty());
        EXPECT_EQ(countOf(draws, {g_texLB, {0, 405, 380, 580}, {350, 50}}), 0);
        EXPECT_EQ(g_spawnArrowFade, 10);
    }
}

TEST_F(RoundCountdown, ItLiesBetweenTheHudAndTheBuildBar)
{
    comingWave(0, 5, {0, 4});
    const std::vector<DrawCall> draws = frame();
    const int hudIcon = indexOf(draws, {g_texLB, {67, 168, 100, 203}, {270, 8}});
    const int panel = indexOf(draws, {g_texLB, {0, 405, 380, 580}, {350, 50}});
    const int firstButton = indexOf(draws, {g_texLB, {0, 0, 91, 69}, {220, 687}});
    EXPECT_LT(hudIcon, panel);
    EXPECT_LT(panel, firstButton);
}

// ---- Build-bar tooltip ----

TEST_F(LevelPanels, TheTooltipFramesTheHoveredTypesTitleAndDescriptionAtThePointer)
{
    g_hoveredWeapon = 5;
    g_mouseX = 300;
    g_mouseY = 690;
    const std::vector<DrawCall> draws = frame();
    // The box is a 1 by 1 px cut stretched by its scale, so the scale is also its size in pixels.
    // It starts 15 px right of the pointer. The frame is the same box one pixel larger on each
    // side: (314, 689) with 152 by 67 around (315, 690) with 150 by 65.
    const int frameBox = indexOf(draws, {g_texMouse, {412, 606, 413, 607}, {314, 689}, 0xEFFAA000u, {152, 67}});
    ASSERT_GE(frameBox, 0);
    // The fill must be the very next draw, or something would lie between it and its frame.
    EXPECT_TRUE(drawnAs(draws[static_cast<size_t>(frameBox) + 1],
                        {g_texMouse, {412, 606, 413, 607}, {315, 690}, 0xE0000000u, {150, 65}}));
    // The title starts at y 693 and is 16 high, so the description begins at 709; both wrap inside
    // the same right and bottom edge.
    std::vector<DrawCall> texts = text(mono, "Axe", {318, 693, 460, 752}, 0xFFF8E405u, 0, 16, true);
    const std::vector<DrawCall> description =
        text(mono, "Close combat", {318, 709, 460, 752}, 0xFFFFFFFFu, 0, 14, true);
    texts.insert(texts.end(), description.begin(), description.end());
    // Skips the frame and the fill. Searching only as many draws as the texts have means that the
    // texts must follow at once.
    const std::vector<DrawCall> after(draws.begin() + frameBox + 2, draws.end());
    ASSERT_GE(after.size(), texts.size());
    EXPECT_TRUE(
        containsRun(std::vector<DrawCall>(after.begin(), after.begin() + static_cast<long>(texts.size())), texts));
    // After the build bar, before the menu button.
    EXPECT_LT(indexOf(draws, {g_texLB, {0, 0, 91, 69}, {220, 687}}), frameBox);
    EXPECT_GT(indexOf(draws, {g_texIG, {90, 11, 161, 82}, {18, 688}}), frameBox);
}

TEST_F(LevelPanels, NoTooltipWhileATypeIsCarriedAndNoTextsForAnUnknownType)
{
    const Sprite fill{g_texMouse, {412, 606, 413, 607}, {515, 700}, 0xE0000000u, {150, 65}};
    g_hoveredWeapon = 5;
    g_carryType = 2;
    EXPECT_EQ(countOf(frame(), fill), 0);
    g_carryType = 0;
    // 9 is no known type: the box is still drawn, but without title or description. 0 means that
    // nothing is hovered, and then the box is missing too.
    g_hoveredWeapon = 9;
    const std::vector<DrawCall> draws = frame();
    EXPECT_EQ(countOf(draws, fill), 1);
    for (const DrawCall& call : draws) EXPECT_NE(call.texture, mono.pages[0]->render.get());
    g_hoveredWeapon = 0;
    EXPECT_EQ(countOf(frame(), fill), 0);
}

// ---- Briefing ----

class Briefing : public LevelPanels {
protected:
    void SetUp() override
    {
        LevelPanels::SetUp();
        g_briefingOpen = 1;
        g_levelMapOpen = 0;
        // Counted from 0, so the caption reads "Level 5".
        g_currentLevel = 4;
        g_difficulty = 1;
        // Without this the start button is grey and reads "Choose".
        g_levelChosen = 1;
    }
    std::vector<DrawCall> caption(const char* words, int32_t x, int32_t y, int32_t size)
    {
        return text(bold, words, {x, y, 0, 0}, 0xFF421C06u, 0, size, false);
    }
};

TEST_F(Briefing, ThePanelInItsOrder)
{
    // The two hover flags make the map button and the start button use their lit cuts in the list
    // below.
    g_levelMapButtonHover = 1;
    g_startButtonHover = 1;
    const std::vector<DrawCall> draws = frame();
    // The glyphs are left out here because the captions are drawn between the pictures; their own
    // order is checked further down. The small map is the whole picture at 0.4, about 410 by 307
    // px.
    expectSprites(spritesOnly(draws), 0,
                  {{g_texMap, {0, 0, 1024, 768}, {0, 0}}, // the level itself under the briefing
                   {g_texMapKLevel, {0, 0, 1024, 768}, {0, 0}},
                   {g_texMap, {0, 0, 1024, 768}, {150, 200}, 0xFFFFFFFFu, {0.4f, 0.4f}},
                   {g_texMG, {210, 470, 270, 528}, {220, 513}},
                   {g_texMG, {210, 470, 270, 528}, {430, 513}},
                   {g_texMG, {0, 530, 96, 598}, {215, 513}},
                   {g_texIG, {89, 507, 180, 599}, {75, 610}},
                   {g_texIG, {177, 498, 267, 585}, {490, 626}},
                   {g_texIG, {0, 374, 300, 404}, {220, 62}},
                   {g_texIG, {0, 603, 70, 673}, {18, 688}}}); // then the menu button in its briefing look
    std::vector<DrawCall> texts;
    for (const auto& part : {caption("Casual", 200, 575, 23), caption("Normal", 430, 575, 23),
                             caption("Start", 330, 645, 44), caption("Level 5", 380, 165, 29)})
        texts.insert(texts.end(), part.begin(), part.end());
    std::vector<DrawCall> glyphs;
    for (const DrawCall& call : draws)
        if (call.texture == bold.pages[0]->render.get()) glyphs.push_back(call);
    // Spells the glyphs of the whole frame, so any further text, a missing one or another order
    // would fail.
    EXPECT_EQ(spelled(glyphs), "CasualNormalStartLevel 5");
    EXPECT_TRUE(containsRun(glyphs, texts));
    // The captions stand between their pictures: after the boxes, before the tick.
    const int tick = indexOf(draws, {g_texMG, {0, 530, 96, 598}, {215, 513}});
    // Only the draws before the tick are searched.
    EXPECT_TRUE(
        containsRun(std::vector<DrawCall>(draws.begin(), draws.begin() + tick), caption("Normal", 430, 575, 23)));
}

TEST_F(Briefing, TheTickMarksTheChosenDifficulty)
{
    // Difficulty 0 ticks the right-hand box, "Normal", and 1 the left one, "Casual". The tick
    // starts 5 px to the left of its box, at 425 and 215.
    g_difficulty = 0;
    EXPECT_EQ(countOf(frame(), {g_texMG, {0, 530, 96, 598}, {425, 513}}), 1);
    g_difficulty = 1;
    EXPECT_EQ(countOf(frame(), {g_texMG, {0, 530, 96, 598}, {215, 513}}), 1);
}

TEST_F(Briefing, UntilTheLevelMayStartStartIsGreyAndNeverLit)
{
    g_levelChosen = 0;
    // The hover flag is set on purpose: until a level is chosen it must have no effect, and the
    // plain cut appears with a grey tint.
    g_startButtonHover = 1;
    const std::vector<DrawCall> draws = frame();
    EXPECT_EQ(countOf(draws, {g_texIG, {177, 410, 267, 490}, {490, 626}, 0xFF606060u}), 1);
    EXPECT_EQ(countOf(draws, {g_texIG, {177, 498, 267, 585}, {490, 626}}), 0);
    EXPECT_TRUE(containsRun(draws, caption("Choose", 330, 645, 44)));
    EXPECT_FALSE(containsRun(draws, caption("Start", 330, 645, 44)));
    // The other way round: a chosen level without the hover flag gives the plain cut with no tint.
    g_levelChosen = 1;
    g_startButtonHover = 0;
    EXPECT_EQ(countOf(frame(), {g_texIG, {177, 410, 267, 490}, {490, 626}}), 1);
}

TEST_F(Briefing, TheCaptionCountsLevelsFrom1AndTheTutorialAs0)
{
    // The shown number is the level plus 1, which turns the tutorial's -1 into 0.
    for (auto [level, words] : {std::pair{0, "Level 1"}, {19, "Level 20"}, {-1, "Level 0"}}) {
        g_currentLevel = level;
        EXPECT_TRUE(containsRun(frame(), caption(words, 380, 165, 29))) << level;
    }
}

TEST_F(Briefing, NothingOfItIsDrawnWhileTheMapIsOpen)
{
    g_levelMapOpen = 1;
    const std::vector<DrawCall> draws = frame();
    // The map takes its own numbers from "MG.png" too, so this holds only while no level button
    // can be chosen.
    EXPECT_TRUE(callsOf(g_texMG).empty());
    EXPECT_EQ(countOf(draws, {g_texMapKLevel, {0, 0, 1024, 768}, {0, 0}}), 1) << "the map's own backdrop only";
    EXPECT_EQ(countOf(draws, {g_texIG, {0, 374, 300, 404}, {220, 62}}), 0);
    for (const DrawCall& call : draws) EXPECT_NE(call.texture, bold.pages[0]->render.get());
}

// ---- Level-select map ----

class LevelMap : public LevelPanels {
protected:
    void SetUp() override
    {
        LevelPanels::SetUp();
        g_briefingOpen = 1;
        g_levelMapOpen = 1;
        // Profile 2 and not 1, so that a drawing which always read the first profile's results
        // would fail.
        g_currentProfile = 2;
        // -1 means no result yet, while 0 is a result without a star.
        results().fill(-1);
    }
    // Profiles count from 1 and this table from 0, so index 1 belongs to profile 2, set above.
    static ProfileLevelStatus& results() { return g_profileLevelStatus[1]; }
    // Five buttons to a row, 110 px apart: buttons 1 and 6 both start at x 100, and button 5 at
    // 540. The arithmetic is in integers, which the modulo and the row division in `y0()` need.
    static float x0(int button) { return static_cast<float>(110 * ((button - 1) % 5 + 1) - 10); }
    // Button 20 is in row (20 - 1) / 5 = 3, so its y is 210 + 300 = 510.
    static float y0(int button) { return static_cast<float>(210 + 100 * ((button - 1) / 5)); }
    static Sprite star(float x, float y) { return {g_texIG, {102, 244, 138, 277}, {x, y}}; }
    // The digit draws of the frame: style 11 of "MG.png", scaled by 0.75.
    std::vector<DrawCall> digits(const std::vector<DrawCall>& draws) const
    {
        // The map takes nothing but its numbers from this picture, so the texture alone identifies
        // them.
        std::vector<DrawCall> found;
        for (const DrawCall& call : draws)
            if (call.texture == g_texMG->render.get()) found.push_back(call);
        return found;
    }
};

TEST_F(LevelMap, BackdropButtonTitleThenTwentyButtons)
{
    g_levelMapButtonHover = 1;
    const std::vector<DrawCall> draws = frame();
    std::vector<Sprite> expected{{g_texMap, {0, 0, 1024, 768}, {0, 0}},
                                 {g_texMapKLevel, {0, 0, 1024, 768}, {0, 0}},
                                 {g_texIG, {89, 410, 180, 500}, {75, 610}},
                                 {g_texIG, {0, 345, 315, 374}, {210, 62}}};
    // Buttons without a result show the same bare picture, so twenty equal cuts are expected, in
    // ascending order.
    for (int button = 1; button <= 20; ++button)
        expected.push_back({g_texIG, {0, 244, 103, 344}, {x0(button), y0(button)}});
    expectSprites(draws, 0, expected);
    EXPECT_TRUE(digits(draws).empty()) << "no level can be chosen without results";
    EXPECT_EQ(x0(5), 540.0f);
    EXPECT_EQ(y0(20), 510.0f);
}

TEST_F(LevelMap, ChoosableButtonsShowTheirNumberAndTheStarsWon)
{
    // Entry 0 is the tutorial and entry n is level n. A button can be chosen when its own entry or
    // the one before it holds a result, which makes 3 and 11 choosable without results of their
    // own.
    results()[0] = 2;  // the tutorial
    results()[1] = 3;  // level 1
    results()[2] = 0;  // level 2: its number, no star
    results()[10] = 1; // level 10; level 11 may follow
    const std::vector<DrawCall> draws = frame();
    std::vector<std::pair<float, float>> numbers;
    for (const DrawCall& call : digits(draws)) {
        EXPECT_FLOAT_EQ(call.transform.m11, 0.75f);
        numbers.emplace_back(call.transform.dx, call.transform.dy);
    }
    // Buttons 1, 2, 3, 10 and 11; from 10 on two digits start 14 px further left, 20 apart.
    const std::vector<std::pair<float, float>> expected{
        {x0(1) + 39, y0(1) + 15},   {x0(2) + 39, y0(2) + 15},   {x0(3) + 39, y0(3) + 15},  {x0(10) + 25, y0(10) + 15},
        {x0(10) + 45, y0(10) + 15}, {x0(11) + 25, y0(11) + 15}, {x0(11) + 45, y0(11) + 15}};
    EXPECT_EQ(numbers, expected);
    // The three stars hang in a shallow arc: the middle one lies 14 px lower than the outer two.
    // The first star won takes the left place.
    EXPECT_EQ(countOf(draws, star(x0(1) - 1, y0(1) + 48)), 1);
    EXPECT_EQ(countOf(draws, star(x0(1) + 34, y0(1) + 62)), 1);
    EXPECT_EQ(countOf(draws, star(x0(1) + 67, y0(1) + 48)), 1);
    EXPECT_EQ(countOf(draws, star(x0(10) - 1, y0(10) + 48)), 1);
    // Counted without regard to the place: three for level 1 and one for level 10. A star on level
    // 2, or at a wrong place, would change the sum.
    int stars = 0;
    for (const DrawCall& call : draws) stars += call.source == (Rect{102, 244, 138, 277});
    EXPECT_EQ(stars, 4);
}

TEST_F(LevelMap, AFirstLevelWonWithoutTheTutorialShowsTheFirstTwoNumbers)
{
    // Level 1's own result opens button 1 and also its successor, button 2, although the tutorial
    // has none.
    results()[1] = 1;
    std::vector<float> xs;
    for (const DrawCall& call : digits(frame())) xs.push_back(call.transform.dx);
    EXPECT_EQ(xs, (std::vector<float>{x0(1) + 39, x0(2) + 39}));
    results()[1] = -1;
    // The tutorial's 0 is enough to open button 1; no star is needed.
    results()[0] = 0;
    xs.clear();
    for (const DrawCall& call : digits(frame())) xs.push_back(call.transform.dx);
    EXPECT_EQ(xs, std::vector<float>{x0(1) + 39});
}

TEST_F(LevelMap, WithoutAValidProfileNoButtonCanBeChosen)
{
    // Full results in all the profiles: if profile 0 were mapped onto any of them, numbers would
    // appear.
    for (ProfileLevelStatus& profile : g_profileLevelStatus) profile.fill(3);
    g_currentProfile = 0;
    EXPECT_TRUE(digits(frame()).empty());
}

TEST_F(LevelMap, ThePointerIconFollowsThePointerOverAChoosableButton)
{
    g_mouseX = 130;
    g_mouseY = 250;
    // The icon hangs 15 px below the pointer, at 0.6 of its size.
    const Sprite icon{g_texIG, {270, 418, 361, 493}, {130, 265}, 0xFFFFFFFFu, {0.6f, 0.6f}};
    EXPECT_EQ(countOf(frame(), icon), 0);
    g_mouseIcon = 1;
    const std::vector<DrawCall> draws = frame();
    const int at = indexOf(draws, icon);
    ASSERT_GE(at, 0);
    // Later than the last button, so the icon is not covered by any of them.
    EXPECT_GT(at, indexOf(draws, {g_texIG, {0, 244, 103, 344}, {x0(20), y0(20)}}));
}

// ---- Pause menu ----

class PauseMenu : public LevelPanels {
protected:
    void SetUp() override
    {
        LevelPanels::SetUp();
        g_pauseMenuOpen = 1;
        g_levelPhase = 1;
    }
    struct Row {
        // The icon's y and also the upper end of the row's hover band.
        float top;
        const char* caption;
        Rect icon, lit;
    };
    // The rows are 70 px apart, and a band is 70 px high with both ends included, so neighbouring
    // bands share one line of pixels.
    static constexpr Row kRows[4] = {
        {194, "Continue", {456, 410, 527, 495}, {456, 507, 527, 595}},
        {264, "Options", {0, 0, 71, 85}, {0, 97, 71, 182}},
        {334, "Restart", {281, 410, 352, 495}, {281, 507, 352, 595}},
        {404, "Main menu", {367, 410, 444, 495}, {367, 507, 444, 595}},
    };
    // Which rows show their lit icon.
    std::vector<bool> litRows()
    {
        // The four rows are judged in a single frame. Each must show exactly one of its two icons;
        // showing both or neither is reported with the row's caption.
        const std::vector<DrawCall> draws = frame();
        std::vector<bool> lit;
        for (const Row& row : kRows) {
            const bool on = countOf(draws, {g_texIG, row.lit, {331, row.top}, 0xFFFFFFFFu, {0.8f, 0.8f}}) == 1;
            const bool off = countOf(draws, {g_texIG, row.icon, {331, row.top}, 0xFFFFFFFFu, {0.8f, 0.8f}}) == 1;
            EXPECT_NE(on, off) << row.caption;
            lit.push_back(on);
        }
        return lit;
    }
};

TEST_F(PauseMenu, PanelTitleAndRowsInTheirOrder)
{
    // Puts the pointer outside the rows, so that the plain icons are expected.
    g_mouseX = 0;
    g_mouseY = 0;
    const std::vector<DrawCall> draws = frame();
    const int panel = indexOf(draws, {g_texMM, {594, 31, 1016, 390}, {301, 134}});
    ASSERT_GE(panel, 0);
    std::vector<DrawCall> expected;
    const auto add = [&](const std::vector<DrawCall>& calls) {
        expected.insert(expected.end(), calls.begin(), calls.end());
    };
    add(text(bold, "Menu", {321, 164, 703, 0}, 0xFF421C06u, 1, 35, true));
    const Vec2 kScale{0.8f, 0.8f};
    for (const Row& row : kRows) {
        // Records the icon on its own, with the program's `drawSprite()`, and adds it to the
        // expected run. The frame under test was copied before, so starting a new one does not
        // touch it.
        recorder().beginFrame();
        drawSprite(g_texIG, row.icon, &kScale, nullptr, 0.0f, {331, row.top}, 0xFFFFFFFFu);
        add(recorder().current().draws);
        const auto top = static_cast<int32_t>(row.top);
        // The caption's box has the height of the row, 70 px, which places the text in relation to
        // the icon.
        add(text(bold, row.caption, {401, top, 0, top + 70}, 0xFF421C06u, 3, 26, false));
    }
    ASSERT_GE(draws.size(), static_cast<size_t>(panel) + 1 + expected.size());
    // The part searched is just as long as the expected run and starts right after the panel, so
    // title, icons and captions must follow without anything between them.
    EXPECT_TRUE(containsRun(std::vector<DrawCall>(draws.begin() + panel + 1,
                                                  draws.begin() + panel + 1 + static_cast<long>(expected.size())),
                            expected));
}

TEST_F(PauseMenu, ARowIsLitInsideItsBandBothEdgesIncluded)
{
    struct Case {
        int32_t x, y;
        std::vector<bool> lit;
    };
    // The band runs from x 331 to 692 and from the row's top to top + 70. At y 264 the first row
    // ends (194 + 70) and the second begins, so both are lit. 193 and 475 lie one pixel outside.
    const Case cases[] = {
        {331, 194, {true, false, false, false}},  {692, 230, {true, false, false, false}},
        {693, 230, {false, false, false, false}}, {330, 230, {false, false, false, false}},
        {500, 264, {true, true, false, false}},   {500, 334, {false, true, true, false}},
        {500, 404, {false, false, true, true}},   {500, 474, {false, false, false, true}},
        {500, 475, {false, false, false, false}}, {500, 193, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        g_mouseX = c.x;
        g_mouseY = c.y;
        EXPECT_EQ(litRows(), c.lit) << c.x << ", " << c.y;
    }
}

TEST_F(PauseMenu, ItLiesOverTheLevelAndUnderTheCursor)
{
    g_useSystemCursor = 0;
    const std::vector<DrawCall> draws = frame();
    const int panel = indexOf(draws, {g_texMM, {594, 31, 1016, 390}, {301, 134}});
    EXPECT_GT(panel, indexOf(draws, {g_texIG, {90, 11, 161, 82}, {18, 688}}));
    // The cursor is the last draw of the frame, at half size, and so also lies over the open menu.
    EXPECT_TRUE(drawnAs(draws.back(), {g_texMouse, {831, 79, 884, 133}, {500, 700}, 0xFFFFFFFFu, {0.5f, 0.5f}}));
    g_pauseMenuOpen = 0;
    EXPECT_EQ(countOf(frame(), {g_texMM, {594, 31, 1016, 390}, {301, 134}}), 0);
}

// ---- Cursors ----

class Cursors : public LevelPanels {
protected:
    void SetUp() override
    {
        LevelPanels::SetUp();
        g_mouseX = 300;
        g_mouseY = 200;
        g_cursorCellX = 3;
        g_cursorCellY = 2;
        // Read this flag the other way round from its name: with 0 a carried Kestrane snaps to the
        // cell, with 1 it hangs at the pointer without a marker.
        g_cellPlaceable = 1;
    }
    // What the frame draws after the pause menu's place: the cursor and what hangs at it.
    std::vector<DrawCall> tail(size_t count)
    {
        const std::vector<DrawCall> draws = frame();
        EXPECT_GE(draws.size(), count);
        // The smaller of the two sizes keeps the range inside the list when the frame has fewer
        // draws than asked for; the check above then reports it.
        return {draws.end() - static_cast<long>(std::min(count, draws.size())), draws.end()};
    }
    // The marker's cut (1024, 0)-(843, 181) runs right to left: the region x 843..1024 lies unmirrored
    // left of the position P, over (P.x - 181 s, P.y)-(P.x, P.y + 181 s).
    static Sprite marker(float px, float py, float s = 1.0f)
    {
        // For P = (386, 132) at full size the left edge is 386 - 181 = 205. The scale counts for
        // the offset too: at 2.5 the region starts 452.5 px left of P.
        return {g_texLightning, {843, 0, 1024, 181}, {px - 181 * s, py}, 0xFFFFFFFFu, {s, s}};
    }
    static constexpr Rect kCell{0, 0, 102, 102};
};

TEST_F(Cursors, TheGameDrawsItsOwnCursorLastOnlyWhenTheSystemCursorIsOff)
{
    const Sprite cursor{g_texMouse, {831, 79, 884, 133}, {300, 200}, 0xFFFFFFFFu, {0.5f, 0.5f}};
    EXPECT_EQ(countOf(frame(), cursor), 0);
    g_useSystemCursor = 0;
    // `back()` checks more than the count above: nothing may be drawn after the cursor.
    EXPECT_TRUE(drawnAs(frame().back(), cursor));
    g_inGame = 0;
    EXPECT_TRUE(drawnAs(frame().back(), cursor)) << "the menus draw it last too";
}

TEST_F(Cursors, ACarriedKestraneSnapsToACellThatTakesItUnderTheMarker)
{
    g_useSystemCursor = 0;
    // State 2 means carried, and the states stand at type - 1.
    g_buildButtonState[2] = 2; // type 3
    g_cellPlaceable = 0;
    // The cursor comes first, then the marker, then the Kestrane on top, half transparent. For
    // cell (3, 2) the marker's right edge is 66 * (3 + 3) - 10 = 386; the marker and the reduced
    // picture then have nearly the same centre, near x 295.
    expectSprites(tail(3), 0,
                  {{g_texMouse, {831, 79, 884, 133}, {300, 200}, 0xFFFFFFFFu, {0.5f, 0.5f}},
                   marker(66 * 6 - 10, 66 * 2),
                   {g_texKestraneSheets[2][0], kCell, {66 * 3 + 56, 66 * 2 + 46}, 0x80FFFFFFu, {0.8f, 0.8f}}});
}

TEST_F(Cursors, TheMortarsMarkerIsTwoAndAHalfTimesLarger)
{
    g_buildButtonState[6] = 2;
    g_cellPlaceable = 0;
    // The larger marker needs another corner to stay around the same cell: its right edge moves
    // two cells to the right, to 66 * 8 - 10, and its top two cells up, plus 5 px.
    expectSprites(tail(2), 0,
                  {marker(66 * 8 - 10, 66 * 0 + 5, 2.5f),
                   {g_texKestraneSheets[6][0], kCell, {66 * 3 + 56, 66 * 2 + 46}, 0x80FFFFFFu, {0.8f, 0.8f}}});
    // Two types carried at once show that marker and picture are chosen separately.
    g_buildButtonState[2] = 2; // a smaller type beside it takes the small marker; the higher type's picture
    expectSprites(tail(2), 0,
                  {marker(66 * 6 - 10, 66 * 2),
                   {g_texKestraneSheets[6][0], kCell, {66 * 3 + 56, 66 * 2 + 46}, 0x80FFFFFFu, {0.8f, 0.8f}}});
}

TEST_F(Cursors, OverACellThatCannotTakeItTheKestraneHangsAtTheCursorWithoutAMarker)
{
    g_buildButtonState[2] = 2;
    for (uint8_t system : {uint8_t{1}, uint8_t{0}}) {
        g_useSystemCursor = system;
        // When the game draws its own cursor, the carried picture moves down 10 px; with the
        // system's cursor it starts exactly at the pointer.
        const float below = system ? 0.0f : 10.0f;
        const std::vector<DrawCall> draws = frame();
        EXPECT_TRUE(callsOf(g_texLightning).empty());
        EXPECT_TRUE(
            drawnAs(draws.back(), {g_texKestraneSheets[2][0], kCell, {300, 200 + below}, 0x80FFFFFFu, {0.8f, 0.8f}}));
    }
}

TEST_F(Cursors, SmiteReplacesTheCarriedPictureOpaqueBesideTheCursor)
{
    g_smiteSeconds = 7;
    g_cellPlaceable = 0;
    // No type is carried yet, so there is no marker, although the cell would take one. The picture
    // stands 5 px right of and below the pointer.
    expectSprites(tail(1), 0, {{g_texLB, {921, 327, 985, 392}, {305, 205}, 0xFFFFFFFFu, {0.8f, 0.8f}}});
    g_buildButtonState[0] = 2;
    g_useSystemCursor = 0;
    // With a type carried as well, its marker appears on the cell, but the smite picture takes the
    // place of the Kestrane's. It moves down the same 10 px beside the game's own cursor.
    expectSprites(
        tail(2), 0,
        {marker(66 * 6 - 10, 66 * 2), {g_texLB, {921, 327, 985, 392}, {305, 215}, 0xFFFFFFFFu, {0.8f, 0.8f}}});
}

TEST_F(Cursors, TheRefusalMarkHangsBelowTheCursorWhileItCountsDown)
{
    // The mark starts 20 px below the pointer, and 30 px below it when the game draws its own
    // cursor.
    const Sprite mark{g_texMouse, {965, 257, 1019, 324}, {300, 220}};
    g_altCursor = 0;
    EXPECT_EQ(countOf(frame(), mark), 0);
    g_altCursor = 1;
    EXPECT_TRUE(drawnAs(frame().back(), mark));
    g_useSystemCursor = 0;
    EXPECT_TRUE(drawnAs(frame().back(), {g_texMouse, {965, 257, 1019, 324}, {300, 230}}));
}

// ---- Everything open: table order ----

TEST_F(LevelPanels, EveryPanelInTheLevelFramesOrder)
{
    g_kestraneState[0] = 1;
    g_kestraneType[0] = 1;
    g_selectedKestrane = 0;
    g_selectedKestraneType = 1;
    g_infoPanelOpen = 1;
    g_infoPanelX = 330;
    g_infoPanelY = 330;
    // The map is opened without the briefing. An open briefing would hide the HUD, the countdown
    // and the warning, which have to be in the same frame here.
    g_levelMapOpen = 1;
    g_nextRoundCountdown = 3;
    g_waveIndex = 0;
    g_waveEnemyType[0][0] = 5;
    g_hoveredWeapon = 1;
    g_levelPhase = 1;
    g_pauseMenuOpen = 1;
    g_useSystemCursor = 0;
    const std::vector<DrawCall> draws = frame();
    // Listed from the lowest to the topmost. One sprite that belongs to its panel alone stands for
    // that panel.
    const Sprite order[] = {
        {g_texLB, {264, 150, 378, 272}, {260, 340}},                              // info panel
        {g_texMapKLevel, {0, 0, 1024, 768}, {0, 0}},                              // level map
        {g_texLB, {67, 168, 100, 203}, {270, 8}},                                 // HUD
        {g_texLB, {0, 405, 380, 580}, {350, 50}},                                 // wave warning
        {g_texLB, {0, 0, 91, 69}, {220, 687}},                                    // build bar
        {g_texMouse, {412, 606, 413, 607}, {515, 700}, 0xE0000000u, {150, 65}},   // tooltip
        {g_texIG, {90, 11, 161, 82}, {18, 688}},                                  // menu button
        {g_texMouse, {0, 136, 394, 338}, {5, 500}},                               // halted level
        {g_texMM, {594, 31, 1016, 390}, {301, 134}},                              // pause menu
        {g_texMouse, {831, 79, 884, 133}, {500, 700}, 0xFFFFFFFFu, {0.5f, 0.5f}}, // cursor
    };
    int previous = -1;
    for (const Sprite& sprite : order) {
        const int at = indexOf(draws, sprite);
        // A missing sprite has index -1 and fails as well, because `previous` starts at -1 and
        // only a greater index passes. `std::max` keeps the index for the message inside the list
        // in that case.
        EXPECT_GT(at, previous) << described(draws[static_cast<size_t>(std::max(at, 0))]);
        previous = at;
    }
    // The cursor, the last in the list, must also be the last draw of the frame.
    EXPECT_EQ(previous, static_cast<int>(draws.size()) - 1);
}

} // namespace

// ---- Screenshots of the content pack's pictures ----

// The level's panels drawn from the content pack's own pictures, rasterised.
class LevelPanelsScreenshot : public PackScreenshotTest {
protected:
    void SetUp() override
    {
        PackScreenshotTest::SetUp();
        // Only the pictures that these tests compare are loaded. "W3_A.png" goes to index 2
        // because the Kestrane sheets stand at type - 1, while the enemy sheet for type 5 stands
        // at 5.
        loadPictures({{&g_texMouse, "mouse.png"},
                      {&g_texIG, "IG.png"},
                      {&g_texHud01, "hud-01.png"},
                      {&g_texMM, "mm.png"},
                      {&g_texMapKLevel, "MapK.png"},
                      {&g_texLB, "LB.png"},
                      {&g_texLightning, "blitz.png"},
                      {&g_texKestraneSheets[2][0], "W3_A.png"},
                      {&g_texEnemySheets[5], "E5_A1.png"}});
        std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 0);
        g_inGame = 1;
        g_briefingOpen = 0;
        g_nextRoundCountdown = 0;
        g_useSystemCursor = 1;
    }
};

TEST_F(LevelPanelsScreenshot, TheGameOverBoxWithItsLitButtonOverTheMenuButton)
{
    g_levelPhase = 1;
    g_gameOverBox = 1;
    g_quitConfirmHover = 1;
    const ArgbImage shot = screenshot();
    expectPictureShown(shot, "IG.png", {90, 11, 161, 82}, 18, 688);
    expectPictureShown(shot, "hud-01.png", {543, 274, 589, 321}, 704, 429);
    // The box, but where its lit button lies over it.
    expectPictureShown(shot, "hud-01.png", {596, 96, 1024, 330}, 340, 250, {340, 250, 704, 484});
    // The point lies inside the area of the halted picture, x 5 to 399 and y 500 to 702, but left
    // of the box and above the menu button, so it stays black unless that picture is drawn.
    EXPECT_EQ(pixelAt(shot, 30, 600), 0xFF000000u) << "no halted-level picture with the box";
}

TEST_F(LevelPanelsScreenshot, TheHaltedLevelPictureLiesOverTheMenuButtonsTop)
{
    g_levelPhase = 1;
    const ArgbImage shot = screenshot();
    expectPictureShown(shot, "mouse.png", {0, 136, 394, 338}, 5, 500);
    // The halted picture is 202 px high and ends at y 702; the menu button starts at 688, so only
    // its part below 702 can be compared.
    expectPictureShown(shot, "IG.png", {90, 11, 161, 82}, 18, 688, {0, 702, 1024, 768});
}

TEST_F(LevelPanelsScreenshot, TheInfoPanelOfAnAffordableKestrane)
{
    g_kestraneState[0] = 1;
    g_kestraneType[0] = 1;
    g_kestraneLevel[0] = 0;
    g_selectedKestrane = 0;
    g_selectedKestraneType = 1;
    g_infoPanelOpen = 1;
    g_infoPanelX = 330;
    g_infoPanelY = 264;
    // Exactly the cost for type 1 at level 0, so the upgrade button is opaque and its pixels match
    // the picture.
    g_money = 15;
    const ArgbImage shot = screenshot();
    // Above the figures, which are drawn over the strip and the buttons.
    expectPictureShown(shot, "LB.png", {845, 0, 1023, 76}, 330, 204, {0, 204, 1024, 244});
    expectPictureShown(shot, "LB.png", {400, 150, 511, 272}, 480, 274, {0, 274, 1024, 364});
    expectPictureShown(shot, "LB.png", {264, 150, 378, 272}, 260, 274, {0, 274, 1024, 364});
}

TEST_F(LevelPanelsScreenshot, TheLevelMapShowsTheStarsWon)
{
    g_levelMapOpen = 1;
    g_briefingOpen = 1;
    g_currentProfile = 1;
    g_profileLevelStatus[0].fill(-1);
    // Three stars for level 1 in profile 1. Its button lies at (100, 210), so the stars are at x
    // 99, 134 and 167.
    g_profileLevelStatus[0][1] = 3;
    const ArgbImage shot = screenshot();
    const Rect star{102, 244, 138, 277};
    expectPictureShown(shot, "IG.png", star, 99, 258);
    expectPictureShown(shot, "IG.png", star, 134, 272);
    expectPictureShown(shot, "IG.png", star, 167, 258);
    expectPictureShown(shot, "IG.png", {0, 244, 103, 344}, 540, 510); // button 20, bare
    expectPictureShown(shot, "IG.png", {0, 345, 315, 374}, 210, 62);
    // The last column of buttons ends at x 643, so the backdrop is bare in this part.
    expectPictureShown(shot, "MapK.png", {0, 0, 1024, 768}, 0, 0, {700, 0, 1024, 600});
}

TEST_F(LevelPanelsScreenshot, TheBriefingsStartButtonAndTick)
{
    g_briefingOpen = 1;
    g_levelChosen = 1;
    g_difficulty = 0;
    const ArgbImage shot = screenshot();
    expectPictureShown(shot, "IG.png", {177, 410, 267, 490}, 490, 626);
    // The map button is not hovered, so it uses the cut beside the one that the lit button takes
    // in the recorded test.
    expectPictureShown(shot, "IG.png", {0, 507, 89, 599}, 75, 610);
    expectPictureShown(shot, "IG.png", {0, 374, 300, 404}, 220, 62);
    expectPictureShown(shot, "MapK.png", {0, 0, 1024, 768}, 0, 0, {700, 0, 1024, 600});
}

TEST_F(LevelPanelsScreenshot, ThePauseMenusPanelBesideItsIcons)
{
    g_pauseMenuOpen = 1;
    g_levelPhase = 1;
    const ArgbImage shot = screenshot();
    // The icons start at x 331 and are at most 77 px wide before the scale of 0.8, so they end
    // before 393; the comparison begins at 400 to leave them out.
    expectPictureShown(shot, "mm.png", {594, 31, 1016, 390}, 301, 134, {400, 0, 1024, 768});
}

TEST_F(LevelPanelsScreenshot, TheWarningPanelWithTheEnemysPicture)
{
    g_nextRoundCountdown = 3;
    g_waveIndex = 0;
    // Emptied first, so that the single entry set below is the one that gives the warning.
    for (auto& row : g_waveEnemyType) std::fill(std::begin(row), std::end(row), 0);
    g_waveEnemyType[0][0] = 5;
    g_spawnCells[0] = {6, 0};
    const ArgbImage shot = screenshot();
    expectPictureShown(shot, "E5_A1.png", {0, 0, 102, 102}, 370, 90);
    // The enemy's picture covers the panel from x 370 to 472, so the comparison starts where it
    // ends.
    expectPictureShown(shot, "LB.png", {0, 405, 380, 580}, 350, 50, {472, 0, 1024, 768});
}

TEST_F(LevelPanelsScreenshot, TheMarkerLiesLeftOfItsPlaceAroundTheCell)
{
    std::fill(std::begin(g_levelGrid), std::end(g_levelGrid), kCellPath); // no buildable cells lit
    g_buildButtonState[2] = 2;
    // 0 lets the Kestrane snap to the cell, and only then is there a marker to compare.
    g_cellPlaceable = 0;
    g_cursorCellX = 6;
    g_cursorCellY = 4;
    // The game's own cursor is drawn at this point. Its y of 340 keeps it below the compared band,
    // which ends at 310.
    g_mouseX = 472;
    g_mouseY = 340;
    g_useSystemCursor = 0;
    const ArgbImage shot = screenshot();
    // P = (66 * 9 - 10, 264): the region x 843..1024 lies over (403, 264)-(584, 445); the carried
    // Kestrane covers it from y 310 on.
    expectBlendedOverBlack(shot, "blitz.png", {843, 0, 1024, 181}, 403, 264, {0, 264, 1024, 310});
}
