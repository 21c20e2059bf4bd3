/*
 * Owns the single renderer and keeps the sys layer's registered pointer and the textures in step
 * with it. Creation registers the device and rebuilds the textures, a reset rebuilds them when
 * their contents were lost, and release detaches both before the device is destroyed. Without a
 * device the frame calls do nothing.
 */
#include "platform/graphics_device.h"

#include "platform/ini.h"
#include "platform/main_window.h"
#include "platform/run_flags.h"
#include "platform/sys/renderer_recording.h"
#include "platform/sys/screenshot.h"
#include "platform/textures.h"
#include "platform/utilities.h"

#include <memory>

namespace {

constexpr int kResetAttempts = 3;
std::unique_ptr<Renderer> g_device;

} // namespace

Renderer* mainDevice()
{
    return g_device.get();
}

bool mainInitDirect3D()
{
    g_device = sysWindow().createRenderer();
    sysSetRenderer(g_device.get());
    if (g_device) {
        texturesRecreate(); // pictures kept from an earlier device
        return true;
    }
    mainErrorBox("CreateDevice fehlgeschlagen");
    return false;
}

DeviceState mainDeviceState()
{
    return g_device ? g_device->deviceState() : DeviceState::Lost;
}

bool mainResetDevice()
{
    if (!mainApplyWindowStyle()) {
        mainErrorBox("Grafikformat nicht unterstützt");
        return false;
    }
    // With no device yet, restyling the window is enough to succeed.
    if (!g_device) return true;
    // Only Failed goes round again. After a third failure the result is still true, so
    // mainSetFullscreen keeps the new mode.
    for (int attempt = 0; attempt < kResetAttempts; ++attempt) {
        const Renderer::ResetResult result = g_device->reset();
        if (result == Renderer::ResetResult::Failed) continue;
        if (result == Renderer::ResetResult::TexturesLost) texturesRecreate();
        break;
    }
    return true;
}

void mainReleaseDirect3D()
{
    if (!g_device) return;
    texturesForgetRenderer();
    // A different renderer registered in the meantime stays in place.
    if (sysRenderer() == g_device.get()) sysSetRenderer(nullptr);
    g_device.reset();
}

void mainSetFullscreen(bool on)
{
    const int32_t value = on ? 1 : 0;
    if (value == g_fullscreen) return;
    const int32_t previous = g_fullscreen;
    // Must be set before mainResetDevice, which styles the window from it.
    g_fullscreen = value;
    iniWriteInt("Fullscreen", value);
    if (mainResetDevice()) return;
    g_fullscreen = previous;
    iniWriteInt("Fullscreen", previous);
}

void mainBeginFrame(Color clear)
{
    if (!g_device) return;
    g_device->beginFrame();
    g_device->clear(clear);
}

void mainPresentFrame()
{
    if (g_device) g_device->present();
}

bool mainSaveScreenshot(const std::string& path)
{
    // The cast also gives null when there is no device.
    const auto* recorder = dynamic_cast<const RecordingRenderer*>(g_device.get());
    return recorder && sysSaveScreenshot(recorder->presented(), path);
}
