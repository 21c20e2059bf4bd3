/*
 * Renders whole frames of a level through a recording device and compares the recorded draw calls
 * with expected cuts, places, scales and colours. The fixture fills four picture slots with plain
 * white images and sets the game's globals; `frame()` then advances the clock, renders and reduces
 * the presented calls to `Placed` values. A test either walks these in drawing order with a
 * running index, which also pins the order, or looks them up by picture and place. The renderer
 * reads the same globals, so a test must change them before it calls `frame()`.
 */
#include "draw/frame.h"
#include "game/placement.h"
#include "platform/strip_text.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Where a draw lands and what it cuts.
struct Placed {
    // Compared by address only, so it identifies a picture just as long as that picture stays
    // loaded in its slot.
    const RenderTexture* texture;
    Rect source;
    float x, y;
    // Taken from m11 of the transform alone, which gives the scale for draws that are not turned.
    float scale;
    Color colour;
};

class Hud : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        textureRelease(&g_texMouse); // only the HUD's pictures draw
        archive.reset();             // one archive is open at a time
        // Pixels are not compared here, so plain white will do, but the pictures must hold the
        // cuts: the slash's cut ends at y 769, exactly the height of "LB.png".
        archive =
            std::make_unique<ArchiveFixture>(std::vector<PackFile>{{"LB.png", pngFilled(1023, 769, 0xFFFFFFFF)},
                                                                   {"MG.png", pngFilled(1443, 768, 0xFFFFFFFF)},
                                                                   {"IG.png", pngFilled(1024, 768, 0xFFFFFFFF)},
                                                                   {"hud-01.png", pngFilled(1024, 767, 0xFFFFFFFF)}});
        for (auto [slot, name] :
             {std::pair{&g_texLB, "LB.png"}, {&g_texMG, "MG.png"}, {&g_texIG, "IG.png"}, {&g_texHud01, "hud-01.png"}})
            ASSERT_TRUE(pngLoadFileTex(slot, name, true, false));
        g_inGame = 1;
        g_briefingOpen = 0;
        // Profiles count from 1 and the star table from 0, so profile 1 reads `g_starComplete[0]`.
        g_currentProfile = 1;
        g_starComplete[0] = 7;
        // The six shown values (120, 5, 15, 3, 20, 7) all differ, so two of them drawn in each
        // other's place would be noticed.
        g_money = 120;
        g_points = 5;
        g_lives = 15;
        g_round = 3;
        g_roundCount = 20;
    }
    void TearDown() override
    {
        // The slots are globals and outlive the fixture, so they are emptied here and no picture
        // carries over into the next test.
        for (Texture** slot : {&g_texLB, &g_texMG, &g_texIG, &g_texHud01}) textureRelease(slot);
        HeadlessProgramTest::TearDown();
    }

    std::vector<Placed> frame()
    {
        clock.advance(1);
        gameRenderFrame();
        std::vector<Placed> placed;
        for (const DrawCall& call : recorder().presented().draws)
            placed.push_back(
                {call.texture, call.source, call.transform.dx, call.transform.dy, call.transform.m11, call.colour});
        return placed;
    }
    // These accessors dereference the slot unchecked; they may be called only after SetUp() has
    // loaded the pictures.
    const RenderTexture* lb() const { return g_texLB->render.get(); }
    const RenderTexture* ig() const { return g_texIG->render.get(); }
    const RenderTexture* hud() const { return g_texHud01->render.get(); }

    // The draws of one picture at one screen place.
    static std::vector<Placed> at(const std::vector<Placed>& draws, const RenderTexture* texture, float x, float y)
    {
        // The places looked up are whole numbers, which a float holds exactly, so plain == is
        // enough.
        std::vector<Placed> found;
        for (const Placed& p : draws)
            if (p.texture == texture && p.x == x && p.y == y) found.push_back(p);
        return found;
    }
    const RenderTexture* mg() const { return g_texMG->render.get(); }

    // The style-7 cells of `digits` from x on, 17 px apart.
    void expectDigits(const std::vector<Placed>& draws, size_t& at, const std::string& digits, float x)
    {
        for (char c : digits) {
            ASSERT_LT(at, draws.size());
            // The digit's value picks its column: '2' gives the cut from x 34 to 51.
            const int d = c - '0';
            EXPECT_EQ(draws[at].texture, lb());
            EXPECT_EQ(draws[at].source, (Rect{17 * d, 748, 17 * d + 17, 768})) << digits;
            EXPECT_FLOAT_EQ(draws[at].x, x);
            EXPECT_FLOAT_EQ(draws[at].y, 15.0f);
            x += 17;
            ++at;
        }
    }
};

// Pins the order as well as the places: money, points, lives, round, slash, round count and stars
// as figures, then the icons. An extra or missing draw shifts the index and fails what follows.
TEST_F(Hud, ValuesThenIconsInTheirPlaces)
{
    const std::vector<Placed> draws = frame();
    EXPECT_EQ(g_numberStyle, 7);
    size_t at = 0;
    expectDigits(draws, at, "120", 305);
    expectDigits(draws, at, "5", 885);
    expectDigits(draws, at, "15", 755);
    expectDigits(draws, at, "3", 570);
    ASSERT_LT(at, draws.size());
    // The slash is the cell after digit 9 (17 * 10 = 170), but one pixel taller at both ends than
    // the digits, and it is drawn at y 13 instead of 15.
    EXPECT_EQ(draws[at].source, (Rect{170, 747, 187, 769}));
    EXPECT_FLOAT_EQ(draws[at].x, 590.0f);
    EXPECT_FLOAT_EQ(draws[at].y, 13.0f);
    ++at;
    expectDigits(draws, at, "20", 607);
    expectDigits(draws, at, "7", 110);
    struct Icon {
        const RenderTexture* texture;
        Rect source;
        float x, y, scale;
    };
    // The icons come in the order of their values, each to the left of its figure: 270 before 305,
    // 847 before 885. Only the last comes from "MG.png", at half size.
    const Icon icons[] = {
        {lb(), {67, 168, 100, 203}, 270, 8, 1.0f}, {lb(), {100, 168, 133, 203}, 847, 8, 1.0f},
        {lb(), {4, 168, 33, 203}, 720, 8, 1.0f},   {lb(), {36, 168, 66, 203}, 518, 8, 1.0f},
        {mg(), {0, 676, 94, 767}, 50, 1, 0.5f},
    };
    ASSERT_GE(draws.size(), at + std::size(icons)); // the bottom bar follows
    for (const Icon& icon : icons) {
        EXPECT_EQ(draws[at].texture, icon.texture);
        EXPECT_EQ(draws[at].source, icon.source);
        EXPECT_FLOAT_EQ(draws[at].x, icon.x);
        EXPECT_FLOAT_EQ(draws[at].y, icon.y);
        EXPECT_FLOAT_EQ(draws[at].scale, icon.scale);
        ++at;
    }
}

// Several enemies leaving in one step can take the lives below 0: the HUD shows none left.
TEST_F(Hud, LivesBelowZeroShowAsZero)
{
    g_lives = -3;
    const std::vector<Placed> draws = frame();
    size_t at = 0;
    expectDigits(draws, at, "120", 305);
    expectDigits(draws, at, "5", 885);
    expectDigits(draws, at, "0", 755);
    // Finding the round right after the lives proves that the lives took one cell: a minus sign or
    // a second digit would have shifted the index.
    expectDigits(draws, at, "3", 570);
}

// The last digit stays at x 570, just before the slash at 590, and a second one goes 17 px to its
// left, at 553. Rounds 100 and -1 draw no number.
TEST_F(Hud, TheRoundNumberEndsAtTheSlashWhateverItsDigits)
{
    struct Case {
        int32_t round;
        std::vector<float> xs;
    };
    const Case cases[] = {{9, {570}}, {10, {553, 570}}, {99, {553, 570}}, {100, {}}, {-1, {}}};
    for (const Case& c : cases) {
        g_round = c.round;
        std::vector<float> xs;
        // The window takes in the round number only: the slash is drawn at y 13, and the round
        // count starts at x 607.
        for (const Placed& p : frame())
            if (p.y == 15.0f && p.x >= 550 && p.x < 590) xs.push_back(p.x);
        EXPECT_EQ(xs, c.xs) << c.round;
    }
}

TEST_F(Hud, TheLivesIconGrowsWithTheExitLightning)
{
    g_exitFlash = 1;
    g_exitFlashFrame = 5;
    // Stays 0 when the icon is not drawn, so a missing icon fails the check below. Frame 5 of the
    // flash should give 1.1.
    float scale = 0;
    for (const Placed& p : frame())
        if (p.source == (Rect{4, 168, 33, 203})) scale = p.scale;
    EXPECT_FLOAT_EQ(scale, static_cast<float>(1.0 + 5 / 50.0));
}

TEST_F(Hud, NoValidProfileShowsNoStars)
{
    g_currentProfile = 0;
    g_money = 1;
    std::vector<Placed> draws = frame();
    // Stays false if nothing is drawn at the stars' place; the expected cut is the cell of digit
    // 0.
    bool zeroAt110 = false;
    for (const Placed& p : draws)
        if (p.x == 110.0f && p.y == 15.0f) zeroAt110 = p.source == (Rect{0, 748, 17, 768});
    EXPECT_TRUE(zeroAt110);
}

TEST_F(Hud, TheBriefingHidesTheHud)
{
    g_briefingOpen = 1;
    const std::vector<Placed> draws = frame();
    EXPECT_FALSE(draws.empty()) << "the briefing and the menu button are drawn";
    for (const Placed& p : draws) {
        EXPECT_NE(p.texture, lb()) << "no HUD value, icon or build bar";
        EXPECT_NE(p.texture, hud()) << "no price";
    }
    // "MG.png" also supplies the briefing's own boxes and tick, so the star icon is looked up by
    // its place instead of ruling out the whole picture.
    EXPECT_TRUE(at(draws, mg(), 50, 1).empty()) << "no star icon";
}

TEST_F(Hud, TheSpeedAndPauseButtonsShowSpeedAndHover)
{
    struct Case {
        // `pauseLit` is written to `g_hintButtonHover`, the flag that moves the pause button's cut
        // from y 603 down to 673.
        int32_t speed, hover, pauseLit;
        Rect speedSource, pauseSource;
    };
    const Case cases[] = {
        {1, 1, 0, {546, 340, 614, 410}, {70, 603, 140, 673}},
        {1, 0, 1, {616, 340, 684, 410}, {70, 673, 140, 743}},
        {3, 1, 0, {688, 340, 756, 410}, {70, 603, 140, 673}},
        {3, 0, 0, {758, 340, 827, 410}, {70, 603, 140, 673}},
    };
    for (const Case& c : cases) {
        g_gameSpeed = c.speed;
        g_speedButtonHover = c.hover;
        g_hintButtonHover = c.pauseLit;
        const std::vector<Placed> draws = frame();
        const auto speed = at(draws, ig(), 933, 688);
        const auto pause = at(draws, ig(), 92, 688);
        ASSERT_EQ(speed.size(), 1u);
        ASSERT_EQ(pause.size(), 1u);
        EXPECT_EQ(speed[0].source, c.speedSource) << c.speed << c.hover;
        EXPECT_EQ(pause[0].source, c.pauseSource) << c.pauseLit;
    }
}

TEST_F(Hud, TheBuildBarShowsOfferedTypesLitWhenHoveredOrCarriedWithTheirPrices)
{
    for (int32_t& state : g_buildButtonState) state = 0;
    for (int32_t& offered : g_weaponUnlocked) offered = 0;
    // Unlock entries start at type 4, so type t stands at index t - 4. Types 1 to 3 have no entry
    // and are offered even with the table cleared.
    g_weaponUnlocked[3] = 1; // type 7
    // Button states stand at type - 1, so this is type 2. State 2 means carried and 1 hovered;
    // either selects the lit row of the picture, here y 69 instead of 0.
    g_buildButtonState[1] = 2;
    const std::vector<Placed> draws = frame();
    struct Case {
        float x;
        Rect source;
    };
    const Case shown[] = {
        {220, {0, 0, 91, 69}}, {321, {94, 69, 185, 138}}, {423, {186, 0, 277, 69}}, {824, {554, 0, 644, 69}}};
    for (const Case& c : shown) {
        const auto button = at(draws, lb(), c.x, 687);
        ASSERT_EQ(button.size(), 1u) << c.x;
        EXPECT_EQ(button[0].source, c.source) << c.x;
    }
    for (float hiddenX : {518.0f, 620.0f, 722.0f}) EXPECT_TRUE(at(draws, lb(), hiddenX, 687).empty()) << hiddenX;
    // Type 7's price "80": style-3 cells of hud-01.png, 10 px apart.
    const auto eight = at(draws, hud(), 883, 695);
    const auto zero = at(draws, hud(), 893, 695);
    ASSERT_EQ(eight.size(), 1u);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(eight[0].source, (Rect{17 * 8, 225, 17 * 8 + 17, 245}));
    EXPECT_EQ(zero[0].source, (Rect{0, 225, 17, 245}));
}

TEST_F(Hud, AnAbilityIconFillsAsItsCooldownRunsOutAndShowsItsPriceWhenReady)
{
    for (int32_t& state : g_buildButtonState) state = 0;
    g_abilityUnlocked[0] = 1;
    g_abilityUnlocked[1] = 1;
    g_abilityUnlocked[2] = 0;
    // The visible height is 100 less the cooldown: 40 leaves the cut from y 404 to 464, 60 of its
    // 100 rows.
    g_abilityCooldown[0] = 40;
    g_abilityCooldown[1] = 0;
    // The abilities follow the seven types in this table: ability n stands at index n + 6.
    g_buildButtonState[8] = 1; // ability 2 under the mouse
    const std::vector<Placed> draws = frame();
    const auto freeze = at(draws, lb(), 5, 68);
    const auto smite = at(draws, lb(), 5, 132);
    ASSERT_EQ(freeze.size(), 1u);
    ASSERT_EQ(smite.size(), 1u);
    EXPECT_EQ(freeze[0].source, (Rect{697, 404, 797, 464}));
    EXPECT_EQ(freeze[0].colour, 0x80FFFFFFu);
    EXPECT_EQ(smite[0].source, (Rect{799, 404, 899, 504}));
    EXPECT_EQ(smite[0].colour, 0xFFFFFFFFu);
    EXPECT_TRUE(at(draws, lb(), 16, 113).empty()) << "no price tag while cooling down";
    EXPECT_EQ(at(draws, lb(), 16, 176).size(), 1u);
    // The digits of 222 share one cut, but only the first starts at x 20, so one draw is expected.
    EXPECT_EQ(at(draws, hud(), 20, 176).size(), 1u) << "the price 222 starts at x 20";
    EXPECT_TRUE(at(draws, lb(), 5, 196).empty()) << "ability 3 is not unlocked";
}

} // namespace
