// A headless game for tests of the program: virtual clock, scripted window and input, the
// recording device, and a white "mouse.png" so texel boxes draw.
#pragma once
#include "draw/frame.h"
#include "game/startup.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/sys/clock.h"
#include "platform/sys/input_scripted.h"
#include "platform/sys/window_scripted.h"
#include "platform/texture_slots.h"
#include "tests/graphics_fixture.h"
#include "world/game_state.h"

#include <memory>

class HeadlessGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawInstallFrameHooks();
        mainResetGlobals();
        g_lastFrameTime = 0;  // the frame gate must not hold a stamp from an earlier test
        g_fullscreen = 0;
        sysSetHeadless(true);
        sysClearRecordedMessages();
        sysSetClock(&clock);
        sysSetWindow(&window);
        sysSetInput(&input);
        mainSetWindowHooks({.restampTimers = mainRestampTimers, .shutdown = nullptr});
        ASSERT_TRUE(mainCreateWindow());
        ASSERT_TRUE(mainInitDirectInput());
        ASSERT_TRUE(mainInitDirect3D());
        archive = std::make_unique<ArchiveFixture>(std::vector<PackFile>{{"mouse.png", pngFilled(1023, 766, 0xFFFFFFFF)}});
        ASSERT_TRUE(pngLoadFileTex(&g_texMouse, "mouse.png", true, false));
    }
    void TearDown() override
    {
        textureRelease(&g_texMouse);
        archive.reset();
        mainReleaseDirect3D();
        mainReleaseDirectInput();
        mainSetWindowHooks({});
        sysSetInput(nullptr);
        sysSetWindow(nullptr);
        sysSetClock(nullptr);
    }
    RecordingRenderer& recorder() { return *dynamic_cast<RecordingRenderer*>(mainDevice()); }

    VirtualClock clock{5000};
    ScriptedWindow window;
    ScriptedInput input;
    std::unique_ptr<ArchiveFixture> archive;
};
