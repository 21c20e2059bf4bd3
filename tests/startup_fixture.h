// A headless start-up of the whole game: scripted window and input, a recording renderer
// that keeps every presented frame, the recording audio, the virtual clock, a fresh
// "%APPDATA%" and a game folder as the current directory, filled from the generated pack.
// The test starts the game; the fixture shuts it down.
#pragma once
#include "draw/frame.h"
#include "game/shutdown.h"
#include "platform/gob.h"
#include "platform/sys/message_box.h"
#include "tests/harness/archive_entries.h"
#include "tests/harness/headless.h"
#include "tools/pack/gob_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

class StartUpFixture : public ::testing::Test {
protected:
    static inline const std::filesystem::path kPack = KESTRANES_TEST_DATA;

    void SetUp() override
    {
        window.keepFrames = true;
        m_backend.install();
    }

    void TearDown() override
    {
        m_run.stop();
        m_backend.uninstall();
    }

    void link(const std::string& name) const { m_folders.linkFromPack(kPack, name); }

    // Empties the game folder (the current directory stays where it is).
    void clearGameFolder() const { m_folders.clearGame(); }

    // The archive and the music of the pack; no intro video, no publisher picture.
    void linkPack() const
    {
        link("Kestrane.gob");
        link("musik");
    }

    // The pack's archive without the entries named.
    void writeArchiveWithout(const std::set<std::string>& names) const
    {
        std::vector<PackFile> files = archiveEntries((kPack / "Kestrane.gob").string());
        ASSERT_FALSE(files.empty());
        std::erase_if(files, [&](const PackFile& f) { return names.contains(f.name); });
        ASSERT_TRUE(gobWriteFile(game / "Kestrane.gob", files));
    }

    std::string settingsFile() const { return "Tesk Kestranes ENG/pack_v2.ini"; }
    void writeSettings(const std::string& text) const { appData.write(settingsFile(), text); }
    // A settings file of "[Brv]" and the given key=value lines (integers already offset).
    void writeSettingsLines(const std::string& lines) const { writeSettings("[Brv]\r\n" + lines); }

    static bool messageShown(const std::string& text)
    {
        const auto& messages = sysRecordedMessages();
        return std::any_of(messages.begin(), messages.end(), [&](const RecordedMessage& m) { return m.text == text; });
    }

private:
    HeadlessGameFolders m_folders;
    HeadlessBackend m_backend{50000};
    HeadlessGameRun m_run{m_backend};

protected:
    TempFolder& game = m_folders.game;
    TempFolder& appData = m_folders.appData;
    VirtualClock& clock = m_backend.clock;
    FrameLogWindow& window = m_backend.window;
    ScriptedInput& input = m_backend.input;
    RecordingAudio& audio = m_backend.audio;
};
