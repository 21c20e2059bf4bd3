/*
 * Sets up what the fuzz targets run on: a scratch folder kept for the whole process, a recording
 * renderer, and a headless game over files linked from the generated pack. Constructing a FuzzGame
 * writes the profile settings, links the pack, installs the backend and starts the run, in that
 * order; startLevel and play then drive that run.
 */
#include "fuzz/fuzz_support.h"

#include "game/level_preparation.h"
#include "platform/gob.h"
#include "platform/ini.h"
#include "platform/sys/files.h"
#include "platform/sys/message_box.h"
#include "platform/sys/renderer_recording.h"
#include "tests/harness/archive_entries.h"
#include "world/game_state.h"
#include "world/level_start.h"

#include <filesystem>
#include <fstream>

namespace {

// Profile 1 as a player who has finished the tutorial and seen the opening story.
void writePlayerSettings(const std::string& appData)
{
    const std::string user = appData + "/Tesk Kestranes ENG";
    std::filesystem::create_directories(user);
    const std::string saved = g_userFolder;
    // The ini functions find their file through g_userFolder, so it points at the new folder for
    // these writes and gets its old value back afterwards.
    g_userFolder = user + "/";
    iniWriteInt("APR", 1);
    iniWriteInt("PRO1", 1);
    iniWriteString("PrName1", "Fuzz");
    iniWriteInt("TuTZ1", 120);
    iniWriteInt("GSt1", 1);
    iniWriteInt("LVPR1", 20);
    g_userFolder = saved;
}

} // namespace

const TempFolder& fuzzScratch()
{
    static const TempFolder folder;
    return folder;
}

std::string fuzzWriteScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = fuzzScratch() / name;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before a
    // reader opens the returned path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::vector<PackFile> packEntries()
{
    return archiveEntries(std::string(KESTRANES_FUZZ_PACK) + "/Kestrane.gob");
}

void fuzzDrawWithoutWindow()
{
    // Static because the renderer is handed over by address and must outlive this call.
    static RecordingRenderer renderer;
    sysSetHeadless(true);
    sysSetRenderer(&renderer);
}

FuzzGame::FuzzGame() : m_backend(1)
{
    writePlayerSettings(m_folders.appData.path());
    m_folders.linkFromPack(KESTRANES_FUZZ_PACK, "Kestrane.gob");
    m_folders.linkFromPack(KESTRANES_FUZZ_PACK, "musik");
    m_backend.install();
    m_started = m_run.start();
}

void FuzzGame::startLevel(int level, int mode)
{
    g_inGame = 1;
    g_currentLevel = level;
    gameStartLevel(level, mode);
    levelPreparationStart();
}

bool FuzzGame::play(uint32_t ms)
{
    m_run.passFor(ms);
    return m_run.running();
}
