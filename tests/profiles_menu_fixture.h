// The menus around the profiles: a settings folder, every effect played into the recording
// audio, an archive holding the profiles screen's background, and the keyboard and mouse
// scripted through the game's own input globals. Slot 1 holds the current profile.
#pragma once
#include "game/menu_input.h"
#include "game/name_entry.h"
#include "platform/input.h"
#include "platform/sys/renderer.h"
#include "platform/sys/renderer_recording.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "tests/graphics_fixture.h"
#include "tests/simulation_sound_fixture.h"

#include <cstring>
#include <initializer_list>

class ProfilesMenuTest : public SimulationSoundTest {
protected:
    void SetUp() override
    {
        SimulationSoundTest::SetUp();
        sysSetRenderer(&m_renderer);
        // The effects are loaded; the archive now serves the screen's background.
        gobClose(g_gobArchive);
        const std::string path = m_dir / "menu.gob";
        ASSERT_TRUE(gobWriteFile(path, {{"UM-HG.png", pngFilled(4, 4, 0xFF336699)}}));
        g_gobArchive = gobOpen(path.c_str());
        ASSERT_TRUE(g_gobArchive);
        g_inGame = 0;
        g_menuScreen = 0;
        g_playMusic = 0;
        std::fill(std::begin(g_profileUsed), std::end(g_profileUsed), 0);
        std::fill(std::begin(g_profileScore), std::end(g_profileScore), 0);
        g_profileUsed[0] = 1;
        setName(1, "ADA");
        std::memset(g_keyboardState, 0, sizeof g_keyboardState);
        g_mouseState = {};
        g_mouseX = g_mouseY = 0;
    }
    void TearDown() override
    {
        textureRelease(&g_texBackground);
        std::memset(g_keyboardState, 0, sizeof g_keyboardState);
        g_mouseState = {};
        sysSetRenderer(nullptr);
        SimulationSoundTest::TearDown();
    }

    static void setName(int slot, const char* name)
    {
        std::memset(g_profileNames[slot - 1], 0, kNameBytes);
        std::snprintf(g_profileNames[slot - 1], kNameBytes, "%s", name);
    }
    static std::string name(int slot) { return g_profileNames[slot - 1]; }

    // Exactly these keys are down.
    static void keys(std::initializer_list<uint8_t> down)
    {
        std::memset(g_keyboardState, 0, sizeof g_keyboardState);
        for (uint8_t code : down) g_keyboardState[code] = kKeyDown;
    }
    // A key down for one editor pass, then up for one.
    static void tap(uint8_t code)
    {
        keys({code});
        gameNameEntry();
        keys({});
        gameNameEntry();
    }

    // One menu frame as the main loop runs it: the menu input, then the latch release.
    static void menuFrame()
    {
        gameMenuInput();
        if (!mouseButtonDown(kMouseLeft)) g_clickLatch = 0;
    }
    static void moveTo(int x, int y)
    {
        g_mouseX = x;
        g_mouseY = y;
    }
    // The left button down at (x, y) for one menu frame and up for the next.
    static void click(int x, int y)
    {
        moveTo(x, y);
        g_mouseState.buttons[kMouseLeft] = kKeyDown;
        menuFrame();
        g_mouseState.buttons[kMouseLeft] = 0;
        menuFrame();
    }

    RecordingRenderer m_renderer;
};
