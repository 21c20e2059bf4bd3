// A headless game for tests of the program: virtual clock, scripted window and input, the
// recording device, and a white "mouse.png" so texel boxes draw.
#pragma once
#include "draw/frame.h"
#include "game/render_frame.h"
#include "game/startup.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/texture_slots.h"
#include "tests/graphics_fixture.h"
#include "tests/harness/headless.h"
#include "world/game_state.h"

#include <initializer_list>
#include <memory>
#include <utility>

class HeadlessProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        g_lastFrameTime = 0; // the frame gate must not hold a stamp from an earlier test
        g_fullscreen = 0;
        m_backend.install();
        mainSetWindowHooks({.restampTimers = mainRestampTimers, .shutdown = nullptr});
        ASSERT_TRUE(mainCreateWindow());
        ASSERT_TRUE(mainInitDirectInput());
        ASSERT_TRUE(mainInitDirect3D());
        archive =
            std::make_unique<ArchiveFixture>(std::vector<PackFile>{{"mouse.png", pngFilled(1023, 766, 0xFFFFFFFF)}});
        ASSERT_TRUE(pngLoadFileTex(&g_texMouse, "mouse.png", true, false));
    }
    void TearDown() override
    {
        textureRelease(&g_texMouse);
        archive.reset();
        mainReleaseDirect3D();
        mainReleaseDirectInput();
        mainSetWindowHooks({});
        m_backend.uninstall();
    }
    RecordingRenderer& recorder() { return *dynamic_cast<RecordingRenderer*>(mainDevice()); }

private:
    HeadlessBackend m_backend{5000, {.window = true, .audio = false}};

protected:
    VirtualClock& clock = m_backend.clock;
    ScriptedWindow& window = m_backend.window;
    ScriptedInput& input = m_backend.input;
    std::unique_ptr<ArchiveFixture> archive;
};

// The headless game drawing from the content pack's own archive, with rasterised screenshots.
class PackScreenshotTest : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        archive.reset();
        g_gobArchive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
        ASSERT_NE(g_gobArchive, nullptr);
    }
    void TearDown() override
    {
        texturesReleaseAllSlots();
        gobClose(g_gobArchive);
        g_gobArchive = nullptr;
        HeadlessProgramTest::TearDown();
    }

    static void loadPictures(std::initializer_list<std::pair<Texture**, const char*>> pictures)
    {
        for (const auto& [slot, name] : pictures) ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
    }

    // The next frame, rasterised.
    ArgbImage screenshot()
    {
        clock.advance(1);
        gameRenderFrame();
        ArgbImage shot;
        EXPECT_TRUE(sysRasteriseFrame(recorder().presented(), 1024, 768, shot));
        return shot;
    }
};
