// The shop in a headless run of the whole game from the content pack, with the recording audio:
// SHOP on the main menu, a purchase, and the screen as rasterised, in German and English.
#include "game/main_loop.h"
#include "game/startup.h"
#include "platform/ini.h"
#include "platform/sys/screenshot.h"
#include "tests/graphics_fixture.h"
#include "tests/startup_fixture.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class ShopRun : public StartUpFixture {
protected:
    // Profile 1, named and past the tutorial, with `stars`, in `language` (0 German, 1 English).
    void startWith(int stars, int language)
    {
        linkPack();
        auto offset = [](int v) { return std::to_string(v + kIniIntegerOffset); };
        writeSettingsLines("APR=" + offset(1) + "\r\nPRO1=" + offset(1) + "\r\nPrName1=Tester\r\nTuTZ1=" + offset(120) +
                           "\r\nGSt1=" + offset(1) + "\r\nStarKomplett1=" + offset(stars) +
                           "\r\nL=" + offset(language) + "\r\n");
        ASSERT_TRUE(mainStartUp());
        ASSERT_EQ(g_menuScreen, 0);
        ASSERT_EQ(g_nameDialogState, 0);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(mainLoopPass());
    }
    // The left button pressed at (x, y) for a frame, then released for a frame.
    void click(int x, int y)
    {
        input.feed({clock.timerMs(), x, y, true, false, {}});
        frames(1);
        input.feed({clock.timerMs(), x, y, false, false, {}});
        frames(1);
    }
    ArgbImage screenshot() const
    {
        ArgbImage shot;
        EXPECT_TRUE(sysRasteriseFrame(window.device->presented(), 1024, 768, shot));
        return shot;
    }
    // The opaque texels of `source` of the pack picture `name`, drawn unscaled at (x, y), that
    // show on the screen unchanged.
    static int shownTexels(const ArgbImage& shot, const char* name, const Rect& source, int x, int y, int& opaque)
    {
        const ArgbImage picture = archivePicture(name);
        int shown = 0;
        opaque = 0;
        for (int v = source.top; v < source.bottom; ++v)
            for (int u = source.left; u < source.right; ++u) {
                if (pixelAt(picture, u, v) >> 24 != 0xFFu) continue;
                ++opaque;
                shown += pixelAt(shot, x + u - source.left, y + v - source.top) == pixelAt(picture, u, v);
            }
        return shown;
    }
};

TEST_F(ShopRun, ShopStartsTheShopsTrackAndShowsTheScreenOverItsBackdrop)
{
    startWith(500, 1);
    frames(3);
    ASSERT_FALSE(audio.tracks.empty());
    EXPECT_NE(audio.tracks.back().path, "musik/shop.mp3");
    click(900, 500);
    EXPECT_EQ(g_menuScreen, 4);
    ASSERT_FALSE(audio.tracks.empty());
    EXPECT_EQ(audio.tracks.back().path, "musik/shop.mp3");
    EXPECT_EQ(audio.tracks.back().mode, RecordingAudio::TrackMode::Running);
    const ArgbImage shot = screenshot();
    const ArgbImage backdrop = archivePicture("UM-HG.png");
    // A spot of the backdrop that nothing of the shop covers.
    ASSERT_EQ(pixelAt(backdrop, 620, 640) >> 24, 0xFFu);
    EXPECT_EQ(pixelAt(shot, 620, 640), pixelAt(backdrop, 620, 640));
}

// How far the screen's pixels inside the BUY button (x 655.., y 490.., 0.95 of 207 × 71) lie from the
// cut (0, 603)-(207, 674) of `picture`, sampled at the nearest texel: the sum of the channel differences.
long distanceToBuyButton(const ArgbImage& shot, const ArgbImage& picture)
{
    long distance = 0;
    for (int y = 492; y < 555; ++y)
        for (int x = 657; x < 849; ++x) {
            const uint32_t texel =
                pixelAt(picture, static_cast<int>((x - 655) / 0.95), 603 + static_cast<int>((y - 490) / 0.95));
            const uint32_t shown = pixelAt(shot, x, y);
            if (texel >> 24 != 0xFFu) continue;
            for (int shift : {0, 8, 16})
                distance +=
                    std::abs(static_cast<int>((texel >> shift) & 0xFFu) - static_cast<int>((shown >> shift) & 0xFFu));
        }
    return distance;
}

class ShopRunInLanguage : public ShopRun, public ::testing::WithParamInterface<int> {};

TEST_P(ShopRunInLanguage, AnItemBoughtByClicksStaysLitUnderTheLitBuyButtonOfTheLanguage)
{
    const int language = GetParam();
    startWith(500, language);
    frames(2);
    click(900, 500);
    click(280, 465); // item 7, the volley's gate: 90 stars
    click(754, 524);
    EXPECT_EQ(g_profileProgress[0][7], 1);
    EXPECT_EQ(g_starComplete[0], 410);
    EXPECT_EQ(iniReadInt("StarKomplett1", 0), 410);
    EXPECT_EQ(iniReadInt("shop1_7", 0), 1);
    const ArgbImage shot = screenshot();
    int opaque = 0;
    EXPECT_EQ(shownTexels(shot, "Shop.png", {840, 125, 960, 250}, 223, 406, opaque), opaque)
        << "the chosen item stays lit";
    EXPECT_GT(opaque, 1000);
    const ArgbImage own = archivePicture(language == 1 ? "MG_eng.png" : "MG.png");
    const ArgbImage other = archivePicture(language == 1 ? "MG.png" : "MG_eng.png");
    EXPECT_LT(distanceToBuyButton(shot, own) * 2, distanceToBuyButton(shot, other)) << "the label of the language";
}

INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, ShopRunInLanguage, ::testing::Values(0, 1));

} // namespace
