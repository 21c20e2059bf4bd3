/*
 * Draws the two start-up screens through one background slot, each loading its picture only when
 * the slot is empty and the device usable.
 */
#include "game/loading_screen.h"

#include "game/render_frame.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/sys/clock.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "platform/utilities.h"

#include <string>

namespace {

constexpr uint32_t kSplashFrameMs = 16;

bool splashCancelled()
{
    // Read here because the caller's loop fetches no input itself.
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
    gameFrameHooks().drawPublisherSplash();
    return true;
}

} // namespace

void mainDrawLoadingFrame(double progress)
{
    mainPumpMessages();
    if (mainDeviceState() != DeviceState::Usable) return;
    if (!g_texBackground) pngLoadFileTex(&g_texBackground, "splash_lb.png", true, false);
    gameFrameHooks().drawLoadingScreen(progress);
}

void mainShowPublisherSplash()
{
    Clock& clock = sysClock();
    const uint32_t start = clock.timerMs();
    // Unsigned subtraction survives a timer wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    while (clock.timerMs() - start < kPublisherSplashMs) {
        mainPumpMessages();
        if (splashCancelled()) break;
        // An unusable device skips drawing while time runs on; a missing picture leaves nothing to
        // release.
        if (mainDeviceState() == DeviceState::Usable && !drawSplashFrame()) return;
        clock.sleepMs(kSplashFrameMs);
    }
    // The loading screen loads its own picture only into an empty slot.
    textureRelease(&g_texBackground);
}
