// Headless runs of the game, shared by the tests, the benchmarks and the script runner: the
// stand-ins for SDL's clock, input, window and audio, the folders a run of the whole game
// reads and writes, and the run itself (start-up, main-loop passes, shutdown).
#pragma once
#include "game/main_loop.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/clock.h"
#include "platform/sys/input_scripted.h"
#include "platform/sys/renderer_recording.h"
#include "platform/sys/window_scripted.h"
#include "tests/harness/temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A recording renderer that, when asked, also keeps a copy of every frame it presented.
class FrameLogRenderer : public RecordingRenderer {
public:
    explicit FrameLogRenderer(bool keepFrames) : m_keepFrames(keepFrames) {}
    void present() override;

    std::vector<RecordedFrame> frames;

private:
    bool m_keepFrames;
};

// A scripted window whose device is a FrameLogRenderer the caller can read.
class FrameLogWindow : public ScriptedWindow {
public:
    std::unique_ptr<Renderer> createRenderer() override;

    // Whether the device keeps every presented frame (a long run would fill the memory).
    bool keepFrames = false;
    FrameLogRenderer* device = nullptr;
};

// Which of SDL's parts a headless run replaces. The clock, the input and the message boxes
// are always stand-ins; a part left to SDL runs on its dummy driver.
struct HeadlessParts {
    bool window = true;
    bool audio = true;
};

// The stand-ins of a headless run: the virtual clock, the scripted input, the scripted
// window with its recording device and the recording audio.
class HeadlessBackend {
public:
    explicit HeadlessBackend(uint32_t clockStartMs, HeadlessParts parts = {});
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Puts the stand-ins in place of SDL's parts, with message boxes recorded (the record
    // emptied) instead of shown.
    void install();
    // Puts SDL's parts back.
    void uninstall();
    // Fresh stand-ins, nothing fed and nothing recorded, for the next start-up.
    void renew();

    VirtualClock clock;
    ScriptedInput input;
    FrameLogWindow window;
    RecordingAudio audio;

private:
    HeadlessParts m_parts;
    bool m_installed = false;
};

// %APPDATA% set to a folder for the object's lifetime; the previous value comes back.
class AppDataOverride {
public:
    explicit AppDataOverride(const std::string& folder);
    ~AppDataOverride();
    AppDataOverride(const AppDataOverride&) = delete;
    AppDataOverride& operator=(const AppDataOverride&) = delete;

private:
    std::optional<std::string> m_previous;
};

// The folders of a run of the whole game: a fresh game folder as the current directory and
// a fresh settings folder as %APPDATA%; both are given back and removed at the end.
class HeadlessGameFolders {
public:
    HeadlessGameFolders();
    ~HeadlessGameFolders();
    HeadlessGameFolders(const HeadlessGameFolders&) = delete;
    HeadlessGameFolders& operator=(const HeadlessGameFolders&) = delete;

    // Links the file or folder `name` of the content pack in `pack` into the game folder.
    void linkFromPack(const std::filesystem::path& pack, const std::string& name) const;
    // Removes everything in the game folder (the current directory stays where it is).
    void clearGame() const;

    TempFolder game;
    TempFolder appData;

private:
    AppDataOverride m_appDataOverride;
    std::filesystem::path m_previousFolder;
};

// One run of the whole game on a headless backend: start-up, main-loop passes while the
// virtual clock goes on, and the shutdown, at the latest when the run ends.
class HeadlessGameRun {
public:
    explicit HeadlessGameRun(HeadlessBackend& backend) : m_backend(backend) {}
    ~HeadlessGameRun() { stop(); }
    HeadlessGameRun(const HeadlessGameRun&) = delete;
    HeadlessGameRun& operator=(const HeadlessGameRun&) = delete;

    // Start-up; false when it failed (the game then needs no shutdown).
    bool start();
    // Main-loop passes for `ms` of virtual time, or until the loop ends (then the shutdown).
    void passFor(uint32_t ms);
    // True while the game's loop runs.
    bool running() const { return m_running; }
    // The shutdown, once.
    void stop();
    // What the game's program returns: after a failed start-up, or once the run has stopped.
    int exitCode() const { return m_exitCode; }

private:
    HeadlessBackend& m_backend;
    bool m_running = false;
    bool m_stopped = false;
    int m_exitCode = kStartUpFailedExitCode;
};
