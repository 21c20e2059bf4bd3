// A headless game on the content pack for benchmarks: the scripted window and input, the
// recording renderer and audio and the virtual clock.
#pragma once
#include "tests/harness/headless.h"

#include <filesystem>
#include <string>

// A returning player's start: the pack linked into the game folder and a settings file that
// turns the intro video off. The benchmark starts the game; the shutdown comes at the end.
class PackBenchGame {
public:
    PackBenchGame()
    {
        for (const char* name : {"Kestrane.gob", "musik", "branding"})
            m_folders.linkFromPack(KESTRANES_TEST_DATA, name);
        m_folders.appData.write("Tesk Kestranes ENG/pack_v2.ini",
                                std::string("[Brv]\r\nPlayVideo=1000\r\nPRO1=1001\r\n"));
        m_backend.install();
    }

    // Fresh recordings for the next start.
    void renew() { m_backend.renew(); }

private:
    HeadlessGameFolders m_folders;
    HeadlessBackend m_backend{100000};
    HeadlessGameRun m_run{m_backend};
};
