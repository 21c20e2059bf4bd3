// Start-up of the whole game from the content pack through its first main-loop pass, and the
// shutdown: headless, with the scripted window and input, the recording renderer and audio
// and the virtual clock. The intro video is off (its length is the video's own); the
// publisher picture shows its four seconds in virtual time.
#include "game/main_loop.h"
#include "game/shutdown.h"
#include "game/startup.h"
#include "platform/sys/audio.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/clock.h"
#include "platform/sys/input_scripted.h"
#include "platform/sys/message_box.h"
#include "platform/sys/window_scripted.h"
#include "tests/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A returning player's start: the pack linked into the current directory and a settings
// file that turns the intro video off.
class HeadlessGame {
public:
    HeadlessGame()
    {
        const fs::path pack = KESTRANES_TEST_DATA;
        for (const char* name : {"Kestrane.gob", "musik", "branding"}) {
            fs::create_symlink(pack / name, fs::path(m_game.path()) / name);
        }
        m_appData.write("Tesk Kestranes ENG/pack_v2.ini", std::string("[Brv]\r\nPlayVideo=1000\r\nPRO1=1001\r\n"));
        setenv("APPDATA", m_appData.path().c_str(), 1);
        m_previousFolder = fs::current_path();
        fs::current_path(m_game.path());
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
        fs::current_path(m_previousFolder);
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
    fs::path m_previousFolder;
    VirtualClock m_clock{100000};
    ScriptedWindow m_window;
    ScriptedInput m_input;
    RecordingAudio m_audio;
};

void startUpToFirstFrame(benchmark::State& state)
{
    if (!mainStartUp() || !mainLoopPass()) state.SkipWithError("start-up failed");
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    HeadlessGame game;
    for (auto _ : state) {
        startUpToFirstFrame(state);
        state.PauseTiming();
        mainShutdown();
        game.renew();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_Shutdown(benchmark::State& state)
{
    HeadlessGame game;
    for (auto _ : state) {
        state.PauseTiming();
        game.renew();
        startUpToFirstFrame(state);
        state.ResumeTiming();
        mainShutdown();
    }
}
BENCHMARK(BM_Shutdown)->Unit(benchmark::kMillisecond);

} // namespace
