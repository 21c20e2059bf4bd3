/*
 * Draws and presents two complete start-up frames, each from clearing to black through to
 * presenting, so neither function may be called inside another frame.
 */
#include "draw/loading_screen.h"

#include "draw/idioms.h"
#include "platform/bitmap_font.h"
#include "platform/graphics_device.h"
#include "platform/main_window.h"
#include "platform/texture_slots.h"

#include <algorithm>

namespace {

constexpr Rect kFullScreen{0, 0, kScreenWidth, kScreenHeight};
constexpr Rect kBarFrame{250, 768, 774, 834};
// The fill lies directly below the frame in the picture and has the same height, so both can be
// drawn at kBarPosition.
constexpr int32_t kBarFillTop = 834;
constexpr int32_t kBarFillBottom = 900;
constexpr double kBarFullWidth = 524.0;
constexpr Vec2 kBarPosition{250.0f, 640.0f};
// The caption's box: centred on x 512, top at y 665 (its shadow 2 px lower right).
constexpr Rect kCaptionBox{512, 665, 512, 665};
constexpr int32_t kCaptionSize = 15;

void drawFullPicture()
{
    drawPicture(g_texBackground, kFullScreen, {0.0f, 0.0f});
}

} // namespace

int32_t loadingBarWidth(double progress)
{
    // Out-of-range progress is clamped and fractions of a pixel are dropped: 0.5 gives 262, 0.999
    // gives 523, and 1.5 gives 524.
    return static_cast<int32_t>(kBarFullWidth * std::clamp(progress, 0.0, 1.0));
}

void drawLoadingScreen(double progress)
{
    mainBeginFrame(kColourBlack);
    drawFullPicture();
    drawPicture(g_texBackground, kBarFrame, kBarPosition);
    const Rect fill{kBarFrame.left, kBarFillTop, kBarFrame.left + loadingBarWidth(progress), kBarFillBottom};
    drawPicture(g_texBackground, fill, kBarPosition);
    drawShadowedKeyedText(g_pFontMonoBold, "TEXT_LOADING", kCaptionBox, kColourWhite, kTextTopCentre, kCaptionSize,
                          false);
    mainPresentFrame();
}

void drawPublisherSplash()
{
    mainBeginFrame(kColourBlack);
    drawFullPicture();
    mainPresentFrame();
}
