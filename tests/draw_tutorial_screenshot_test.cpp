// The tutorial overlay of the real content pack, rasterised in English and in German: every
// kind of bubble and the hint cards show the pack's pictures where the tutorial places them,
// and the step texts in the language chosen.
#include "draw/tutorial_bubble.h"
#include "game/startup.h"
#include "platform/graphics_device.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/pack_screenshot.h"
#include "tests/startup_fixture.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr Rect kBubble{48, 422, 469, 642};
constexpr Vec2 kBubbleAt{598, 458};

// The pictures that come in a version for each language.
struct LanguagePictures {
    const char* mouse;
    const char* ig;
    const char* mg;
};
constexpr LanguagePictures kGerman{"mouse.png", "IG.png", "MG.png"};
constexpr LanguagePictures kEnglish{"mouse_eng.png", "IG_eng.png", "MG_eng.png"};

class TutorialOverlayScreenshot : public StartUpFixture {
protected:
    // Starts the game in English, as the settings' default language chooses.
    void startUp()
    {
        linkPack();
        writeSettingsLines("");
        ASSERT_TRUE(mainStartUp());
        ASSERT_EQ(CLanguageTexts::instance()->language(), 1);
        g_inGame = 1;
        g_tutorialActive = 1;
        g_tutorialPulse = 0.0;
    }
    // What the start-up would have loaded in German.
    static void switchToGerman()
    {
        CLanguageTexts::instance()->setLanguage(0);
        for (auto [slot, file] :
             {std::pair{&g_texMouse, kGerman.mouse}, {&g_texIG, kGerman.ig}, {&g_texMG, kGerman.mg}})
            ASSERT_TRUE(pngLoadFileTex(slot, file, true, false)) << file;
    }
    static void show(int level, int step, int briefing, int hintId = 0, int hintOpen = 0)
    {
        g_currentLevel = level;
        g_tutorialStep = step;
        g_briefingOpen = briefing;
        g_hintId = hintId;
        g_hintOpen = hintOpen;
    }
    // The overlay alone on a black screen.
    ArgbImage shot()
    {
        mainBeginFrame(0xFF000000u);
        drawTutorialOverlay();
        mainPresentFrame();
        ArgbImage image;
        EXPECT_TRUE(sysRasteriseFrame(window.device->presented(), 1024, 768, image));
        return image;
    }
    // The bubble where nothing lies on it: above the text and left of it.
    static void expectBubble(const ArgbImage& image, const LanguagePictures& pictures)
    {
        expectPictureShown(image, pictures.mouse, kBubble, 598, 458, {598, 458, 1024, 490});
        expectPictureShown(image, pictures.mouse, kBubble, 598, 458, {598, 458, 630, 768});
    }
    static int differing(const ArgbImage& a, const ArgbImage& b, const Rect& box)
    {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) n += pixelAt(a, x, y) != pixelAt(b, x, y);
        return n;
    }

    // Every kind of bubble and two hint cards in the current language; returns the shot of the
    // first briefing box, whose text the languages do not share.
    ArgbImage checkEveryKind(const LanguagePictures& pictures)
    {
        show(-1, 95, 1); // a briefing step without a row: the bubble alone
        const ArgbImage bare = shot();
        expectBubble(bare, pictures);

        show(-1, 90, 1);
        const ArgbImage briefing = shot();
        expectBubble(briefing, pictures);
        expectPictureShown(briefing, "hud-01.png", {0, 622, 85, 767}, 750, 520);
        EXPECT_GT(differing(briefing, bare, {630, 490, 970, 520}), 100) << "the step text";

        show(-1, 100, 0);
        const ArgbImage pause = shot();
        expectBubble(pause, pictures);
        expectPictureShown(pause, pictures.mouse, {480, 487, 580, 573}, 86, 680);
        EXPECT_GT(differing(pause, bare, {630, 490, 880, 520}), 100) << "the step text";

        g_tutorialPulse = 0.5; // the marker at its full size
        show(-1, 101, 0);
        expectBlendedOverBlack(shot(), pictures.mouse, {720, 402, 830, 462}, 150, 312, {0, 0, 1024, 768}, 100);
        g_tutorialPulse = 0.0;

        show(-1, 103, 0);
        expectPictureShown(shot(), pictures.mouse, {482, 350, 598, 482}, 570, 280);

        show(-1, 104, 0);
        expectPictureShown(shot(), "blitz.png", {916, 428, 1023, 536}, 892, 477);

        show(1, 121, 0);
        expectPictureShown(shot(), pictures.mouse, {477, 349, 600, 486}, 495, 640);

        for (auto [level, step, hint, enemyIcon] :
             {std::tuple{-1, 104, 3, Rect{0, 625, 120, 750}}, {0, 113, 12, Rect{240, 625, 360, 750}}}) {
            SCOPED_TRACE(hint);
            show(level, step, 0, hint, 1);
            const ArgbImage cards = shot();
            // The cards below their pictures and texts, and the icons left of the titles.
            expectPictureShown(cards, "newenemy.png", {0, 0, 249, 344}, 250, 120, {250, 380, 1024, 768});
            expectPictureShown(cards, "newkestrane.png", {0, 0, 249, 344}, 540, 120, {540, 380, 1024, 768});
            expectPictureShown(cards, "Shop.png", enemyIcon, 235, 100, {0, 0, 320, 157});
            expectPictureShown(cards, "Shop.png", {0, 500, 120, 625}, 715, 100, {760, 0, 1024, 768});
        }
        return briefing;
    }
};

TEST_F(TutorialOverlayScreenshot, EveryKindOfBubbleAndTheHintCardsInEnglishAndGerman)
{
    startUp();
    const ArgbImage english = checkEveryKind(kEnglish);
    switchToGerman();
    const ArgbImage german = checkEveryKind(kGerman);
    EXPECT_GT(differing(english, german, {630, 490, 970, 560}), 100) << "the texts of the two languages";
    EXPECT_EQ(differing(english, german, {598, 458, 1018, 490}), 0) << "the bubble above the text";
}

} // namespace
