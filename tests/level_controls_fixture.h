// A shown level for the tests of its controls and its briefing: the simulation's small level,
// an archive with the level files 0..20 (level file n gives 5 (n + 1) lives, so the lives tell
// which level was started), the level and menu pictures and every sound effect, played into
// the recording audio; the mouse is scripted through the game's own mouse globals.
#pragma once
#include "game/level_controls_input.h"
#include "game/preparation_input.h"
#include "platform/gob.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/message_box.h"
#include "platform/sys/renderer_recording.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "tests/effect_files.h"
#include "tests/generated_media.h"
#include "tests/graphics_fixture.h"
#include "tests/simulation_fixture.h"
#include "tests/world_level_fixture.h"
#include "tools/pack/gob_writer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

class LevelControlsTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        useDummySdlDrivers();
        sysSetHeadless(true);
        sysClearRecordedMessages();
        sysSetRenderer(&m_renderer);
        m_effects = allEffectFiles();
        std::vector<PackFile> files;
        for (size_t i = 0; i < m_effects.size(); ++i)
            files.push_back({m_effects[i], waveFile(kMono16, {static_cast<uint8_t>(i), 0})});
        for (int n = 0; n <= 20; ++n) {
            LevelFixture level;
            level.set(15, 2, n + 1);
            files.push_back({"level\\lv" + std::to_string(n) + "u.dat", level.bytes()});
            files.push_back({"Map" + std::to_string(n) + ".png", pngFilled(2, 2, 0xFF00FF00)});
            files.push_back({"Map" + std::to_string(n) + "_1.png", pngFilled(2, 2, 0xFF0000FF)});
        }
        for (const char* picture :
             {"MapK.png", "intro.png", "um-hg.png", "m1.png", "m1_eng.png", "bossende1.png", "bossende2.png"})
            files.push_back({picture, pngFilled(2, 2, 0xFFFFFFFF)});
        const std::string path = m_dir / "Kestrane.gob";
        ASSERT_TRUE(gobWriteFile(path, files));
        g_gobArchive = gobOpen(path.c_str());
        ASSERT_TRUE(g_gobArchive);
        sysSetAudio(&m_audio);
        ASSERT_TRUE(mainInitSound());
        m_audio.events.clear();
        g_profileLevelStatus[0].fill(-1);
        g_storySeen[0] = 1;
        g_tutorialStep = 200;
        g_playMusic = 0;
        // State that lives outside the game's reset, as an earlier test may have left it.
        g_mouseState = {};
        g_mouseX = g_mouseY = 0;
        std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 0);
        g_infoPanelOpen = 0;
        g_savedGameFlag = 0;
        s_frame = nullptr;
    }

    void TearDown() override
    {
        for (Texture** slot : {&g_texMapKLevel, &g_texMap, &g_texMapTop, &g_texStory, &g_texUmHg, &g_texBackground})
            textureRelease(slot);
        mainReleaseSound();
        gobClose(g_gobArchive);
        sysSetAudio(nullptr);
        sysSetRenderer(nullptr);
        g_mouseState = {};
        SimulationTest::TearDown();
    }

    // Stands in for the level input around the functions under test, in its step order: the
    // smite in the pass over the enemy slots, the preparation while the briefing is open, the
    // controls, the abilities, then the latch release.
    static void inputFrame()
    {
        for (int slot = 0; slot < kScanSlots; ++slot) gameSmiteClick(slot);
        if (g_briefingOpen == 1) gamePreparationInput();
        gameLevelControlsInput();
        gameAbilityButtonsInput();
        if (!leftDown()) g_clickLatch = 0;
    }

    static bool leftDown() { return (g_mouseState.buttons[0] & 0x80) != 0; }

    // The input frame that click, hold and release run: inputFrame unless a test puts another.
    static inline void (*s_frame)() = nullptr;
    static void frameOfInput() { s_frame ? s_frame() : inputFrame(); }

    static void moveTo(int x, int y)
    {
        g_mouseX = x;
        g_mouseY = y;
    }

    // The left button goes down at (x, y) in one input frame and up in the next.
    static void click(int x, int y)
    {
        moveTo(x, y);
        g_mouseState.buttons[0] = 0x80;
        frameOfInput();
        g_mouseState.buttons[0] = 0;
        frameOfInput();
    }

    // The left button held down at (x, y) for `frames` input frames.
    static void hold(int x, int y, int frames = 1)
    {
        moveTo(x, y);
        g_mouseState.buttons[0] = 0x80;
        for (int f = 0; f < frames; ++f) frameOfInput();
    }

    static void release()
    {
        g_mouseState.buttons[0] = 0;
        frameOfInput();
    }

    // The sound ids played since the last call, in order.
    std::vector<int> played()
    {
        std::vector<int> ids;
        for (const RecordingAudio::Event& e : m_audio.events) {
            if (e.op != RecordingAudio::Op::Restart) continue;
            const std::string& file = m_effects.at(m_audio.effects.at(e.object).samples.at(0));
            for (int id = 1; id <= 999; ++id)
                if (soundFileOf(id) && file == soundFileOf(id)) {
                    ids.push_back(id);
                    break;
                }
        }
        m_audio.events.clear();
        return ids;
    }

    // Level index of the level file the lives came from.
    static int levelOfLives() { return g_lives / 5 - 2; }

    RecordingRenderer m_renderer;
    RecordingAudio m_audio;
    std::vector<std::string> m_effects;
};
