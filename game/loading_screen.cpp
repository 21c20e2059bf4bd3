#include "game/loading_screen.h"

#include "draw/idioms.h"
#include "platform/bitmap_font.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/sys/clock.h"
#include "platform/texture_slots.h"
#include "platform/utilities.h"

#include <algorithm>
#include <string>

namespace {

constexpr Rect kFullScreen{0, 0, kScreenWidth, kScreenHeight};
constexpr Rect kBarFrame{250, 768, 774, 834};
constexpr int32_t kBarFillTop = 834;
constexpr int32_t kBarFillBottom = 900;
constexpr double kBarFullWidth = 524.0;
constexpr Vec2 kBarPosition{250.0f, 640.0f};
// The caption's box: centred on x 512, top at y 665 (its shadow 2 px lower right).
constexpr Rect kCaptionBox{512, 665, 512, 665};
constexpr int32_t kCaptionSize = 15;
constexpr uint32_t kSplashFrameMs = 16;

void drawFullPicture()
{
    drawPicture(g_texBackground, kFullScreen, {0.0f, 0.0f});
}

bool splashCancelled()
{
    mainReadMouse();
    mainReadKeyboard();
    return (g_keyboardState[kKeyEscape] & kKeyDown) != 0 || (g_mouseState.buttons[0] & kKeyDown) != 0;
}

// Loads the picture quietly on the first usable frame; false when there is none to show.
bool drawSplashFrame()
{
    if (!g_texBackground) {
        std::string path = "branding\\publisher.png";
        mainPrefixProgramFolder(path);
        pngLoadFileTex(&g_texBackground, path.c_str(), false, true);
        if (!g_texBackground) return false;
    }
    mainBeginFrame(kColourBlack);
    drawFullPicture();
    mainPresentFrame();
    return true;
}

} // namespace

int32_t loadingBarWidth(double progress)
{
    return static_cast<int32_t>(kBarFullWidth * std::clamp(progress, 0.0, 1.0));
}

void mainDrawLoadingFrame(double progress)
{
    mainPumpMessages();
    if (mainDeviceState() != DeviceState::Usable) return;
    if (!g_texBackground) pngLoadFileTex(&g_texBackground, "splash_lb.png", true, false);
    mainBeginFrame(kColourBlack);
    drawFullPicture();
    drawPicture(g_texBackground, kBarFrame, kBarPosition);
    const Rect fill{kBarFrame.left, kBarFillTop, kBarFrame.left + loadingBarWidth(progress), kBarFillBottom};
    drawPicture(g_texBackground, fill, kBarPosition);
    drawShadowedKeyedText(g_pFontMonoBold, "TEXT_LOADING", kCaptionBox, kColourWhite, kTextTopCentre, kCaptionSize,
                          false);
    mainPresentFrame();
}

void mainShowPublisherSplash()
{
    Clock& clock = sysClock();
    const uint32_t start = clock.timerMs();
    while (clock.timerMs() - start < kPublisherSplashMs) {
        mainPumpMessages();
        if (splashCancelled()) break;
        if (mainDeviceState() == DeviceState::Usable && !drawSplashFrame()) return;
        clock.sleepMs(kSplashFrameMs);
    }
    textureRelease(&g_texBackground);
}
