#include "draw/frame.h"
#include "platform/strip_text.h"
#include "tests/program_fixture.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <string>
#include <vector>

namespace {

// Where a draw lands and what it cuts.
struct Placed {
    const RenderTexture* texture;
    Rect source;
    float x, y;
    float scale;
};

class Hud : public HeadlessGame {
protected:
    void SetUp() override
    {
        HeadlessGame::SetUp();
        hudArchive = std::make_unique<ArchiveFixture>(std::vector<PackFile>{
            {"LB.png", pngFilled(1023, 769, 0xFFFFFFFF)}, {"MG.png", pngFilled(1443, 768, 0xFFFFFFFF)}});
        ASSERT_TRUE(pngLoadFileTex(&g_texLB, "LB.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&g_texMG, "MG.png", true, false));
        textureRelease(&g_texMouse);  // only the HUD's pictures draw
        g_inGame = 1;
        g_briefingOpen = 0;
        g_currentProfile = 1;
        g_starComplete[0] = 7;
        g_money = 120;
        g_points = 5;
        g_lives = 15;
        g_round = 3;
        g_roundCount = 20;
    }
    void TearDown() override
    {
        textureRelease(&g_texLB);
        textureRelease(&g_texMG);
        hudArchive.reset();
        HeadlessGame::TearDown();
    }

    std::vector<Placed> frame()
    {
        clock.advance(1);
        gameRenderFrame();
        std::vector<Placed> placed;
        for (const DrawCall& call : recorder().presented().draws)
            placed.push_back({call.texture, call.source, call.transform.dx, call.transform.dy, call.transform.m11});
        return placed;
    }
    const RenderTexture* lb() const { return g_texLB->render.get(); }
    const RenderTexture* mg() const { return g_texMG->render.get(); }

    // The style-7 cells of `digits` from x on, 17 px apart.
    void expectDigits(const std::vector<Placed>& draws, size_t& at, const std::string& digits, float x)
    {
        for (char c : digits) {
            ASSERT_LT(at, draws.size());
            const int d = c - '0';
            EXPECT_EQ(draws[at].texture, lb());
            EXPECT_EQ(draws[at].source, (Rect{17 * d, 748, 17 * d + 17, 768})) << digits;
            EXPECT_FLOAT_EQ(draws[at].x, x);
            EXPECT_FLOAT_EQ(draws[at].y, 15.0f);
            x += 17;
            ++at;
        }
    }

    std::unique_ptr<ArchiveFixture> hudArchive;
};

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
    EXPECT_EQ(draws[at].source, (Rect{170, 747, 187, 769}));
    EXPECT_FLOAT_EQ(draws[at].x, 590.0f);
    EXPECT_FLOAT_EQ(draws[at].y, 13.0f);
    ++at;
    expectDigits(draws, at, "20", 607);
    expectDigits(draws, at, "7", 110);
    struct Icon { const RenderTexture* texture; Rect source; float x, y, scale; };
    const Icon icons[] = {
        {lb(), {67, 168, 100, 203}, 270, 8, 1.0f}, {lb(), {100, 168, 133, 203}, 847, 8, 1.0f},
        {lb(), {4, 168, 33, 203}, 720, 8, 1.0f},   {lb(), {36, 168, 66, 203}, 518, 8, 1.0f},
        {mg(), {0, 676, 94, 767}, 50, 1, 0.5f},
    };
    ASSERT_EQ(draws.size(), at + std::size(icons));
    for (const Icon& icon : icons) {
        EXPECT_EQ(draws[at].texture, icon.texture);
        EXPECT_EQ(draws[at].source, icon.source);
        EXPECT_FLOAT_EQ(draws[at].x, icon.x);
        EXPECT_FLOAT_EQ(draws[at].y, icon.y);
        EXPECT_FLOAT_EQ(draws[at].scale, icon.scale);
        ++at;
    }
}

TEST_F(Hud, TheRoundNumberEndsAtTheSlashWhateverItsDigits)
{
    struct Case { int32_t round; std::vector<float> xs; };
    const Case cases[] = {{9, {570}}, {10, {553, 570}}, {99, {553, 570}}, {100, {}}, {-1, {}}};
    for (const Case& c : cases) {
        g_round = c.round;
        std::vector<float> xs;
        for (const Placed& p : frame())
            if (p.y == 15.0f && p.x >= 550 && p.x < 590) xs.push_back(p.x);
        EXPECT_EQ(xs, c.xs) << c.round;
    }
}

TEST_F(Hud, TheLivesIconGrowsWithTheExitLightning)
{
    g_exitFlash = 1;
    g_exitFlashFrame = 5;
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
    bool zeroAt110 = false;
    for (const Placed& p : draws)
        if (p.x == 110.0f && p.y == 15.0f) zeroAt110 = p.source == (Rect{0, 748, 17, 768});
    EXPECT_TRUE(zeroAt110);
}

TEST_F(Hud, TheBriefingHidesTheHud)
{
    g_briefingOpen = 1;
    EXPECT_TRUE(frame().empty());
}

} // namespace
