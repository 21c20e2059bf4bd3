// A headless game on the content pack for benchmarks: the scripted window and input, the
// recording renderer and audio and the virtual clock.
#pragma once
#include "draw/frame.h"
#include "game/shutdown.h"
#include "platform/sys/audio.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/clock.h"
#include "platform/sys/input_scripted.h"
#include "platform/sys/message_box.h"
#include "platform/sys/window_scripted.h"
#include "tests/temp_folder.h"

#include <cstdlib>
#include <filesystem>

// A returning player's start: the pack linked into the current directory and a settings
// file that turns the intro video off.
class HeadlessGame {
public:
    HeadlessGame()
    {
        const std::filesystem::path pack = KESTRANES_TEST_DATA;
        for (const char* name : {"Kestrane.gob", "musik", "branding"}) {
            std::filesystem::create_symlink(pack / name, std::filesystem::path(m_game.path()) / name);
        }
        m_appData.write("Tesk Kestranes ENG/pack_v2.ini", std::string("[Brv]\r\nPlayVideo=1000\r\nPRO1=1001\r\n"));
        setenv("APPDATA", m_appData.path().c_str(), 1);
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_game.path());
        drawInstallFrameHooks();
        sysSetHeadless(true);
        sysSetClock(&m_clock);
        sysSetWindow(&m_window);
        sysSetInput(&m_input);
        sysSetAudio(&m_audio);
    }
    ~HeadlessGame()
    {
        mainShutdown();
        sysSetAudio(nullptr);
        sysSetInput(nullptr);
        sysSetWindow(nullptr);
        sysSetClock(nullptr);
        std::filesystem::current_path(m_previousFolder);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Fresh recordings for the next start.
    void renew()
    {
        m_window = ScriptedWindow();
        m_input = ScriptedInput();
        m_audio = RecordingAudio();
        sysClearRecordedMessages();
    }

private:
    TempFolder m_game;
    TempFolder m_appData;
    std::filesystem::path m_previousFolder;
    VirtualClock m_clock{100000};
    ScriptedWindow m_window;
    ScriptedInput m_input;
    RecordingAudio m_audio;
};

