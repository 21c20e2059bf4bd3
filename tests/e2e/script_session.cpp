#include "tests/e2e/script_session.h"

#include "draw/frame.h"
#include "game/build_bar.h"
#include "game/level_preparation.h"
#include "game/main_loop.h"
#include "game/placement.h"
#include "game/shutdown.h"
#include "game/startup.h"
#include "platform/graphics_device.h"
#include "platform/ini.h"
#include "platform/sys/input.h"
#include "platform/sys/message_box.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/level_tables.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

std::string makeTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestranes-script-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Settings whose values are texts; every other key holds an integer.
bool isTextSetting(const std::string& key)
{
    static const std::set<std::string> textKeys = {"prname1", "prname2", "prname3", "videofile", "musicfile"};
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return textKeys.count(lower) != 0;
}

bool parseButton(const std::string& name, bool InputStep::*& button)
{
    if (name == "left") button = &InputStep::left;
    else if (name == "right") button = &InputStep::right;
    else return false;
    return true;
}

void printUnits(std::ostream& out)
{
    out << "\"units\":[";
    bool first = true;
    for (int slot = 0; slot < kWorkingSlots; ++slot) {
        if (g_kestraneState[slot] == 0) continue;
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"type\":" << g_kestraneType[slot]
            << ",\"level\":" << g_kestraneLevel[slot] << ",\"x\":" << g_kestraneX[slot] << ",\"y\":" << g_kestraneY[slot]
            << "}";
        first = false;
    }
    out << "]";
}

void printEnemies(std::ostream& out)
{
    out << "\"enemies\":[";
    bool first = true;
    for (int slot = 0; slot < kScanSlots; ++slot) {
        if (g_enemyState[slot] == 0) continue;
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"type\":" << g_enemyType[slot]
            << ",\"state\":" << g_enemyState[slot] << ",\"x\":" << g_enemyX[slot] << ",\"y\":" << g_enemyY[slot]
            << ",\"hp\":" << g_enemyHp[slot] << "}";
        first = false;
    }
    out << "]";
}

} // namespace

ScriptSession::ScriptSession(uint32_t seed, std::string appData) : m_clock(seed), m_appData(std::move(appData))
{
    // The game seeds its generator from the tick count at start-up, so the clock starts at the seed.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (m_appData.empty()) {
        m_appData = makeTempFolder();
        m_ownAppData = true;
    }
    setenv("APPDATA", m_appData.c_str(), 1);
    sysSetHeadless(true);
    sysSetClock(&m_clock);
    sysSetInput(&m_input);
}

ScriptSession::~ScriptSession()
{
    finish();
    sysSetInput(nullptr);
    sysSetClock(nullptr);
    if (m_ownAppData && !m_appData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_appData, ec);
    }
}

bool ScriptSession::start()
{
    drawInstallFrameHooks();
    m_running = mainStartUp();
    m_finished = !m_running;
    return m_running;
}

void ScriptSession::finish()
{
    if (m_finished) return;
    m_finished = true;
    m_running = false;
    mainShutdown();
}

void ScriptSession::holdInput()
{
    m_held.atMs = m_clock.timerMs();
    m_input.feed(m_held);
}

void ScriptSession::runFor(uint32_t ms)
{
    const uint32_t start = m_clock.timerMs();
    while (m_running && m_clock.timerMs() - start < ms) {
        const uint32_t before = m_clock.timerMs();
        m_running = mainLoopPass();
        // A pass that did not sleep (a lost device) still lets virtual time go on.
        if (m_clock.timerMs() == before) m_clock.advance(1);
    }
    if (!m_running) finish();
}

void ScriptSession::printState(std::ostream& out) const
{
    out << "{\"inGame\":" << g_inGame << ",\"menuScreen\":" << g_menuScreen << ",\"phase\":" << g_levelPhase
        << ",\"level\":" << g_currentLevel << ",\"gold\":" << g_money << ",\"lives\":" << g_lives
        << ",\"points\":" << g_points << ",\"round\":" << g_round << ",\"roundCount\":" << g_roundCount
        << ",\"starsCollected\":" << g_starsCollected << ",";
    printUnits(out);
    out << ",";
    printEnemies(out);
    out << "}\n";
}

void ScriptSession::startLevel(int index)
{
    g_inGame = 1;
    g_currentLevel = index;
    gameStartLevel(index, kStartChosen);
    levelPreparationStart();
}

void ScriptSession::place(int type, int column, int row)
{
    buildBarPick(type);
    g_clickLatch = 0;
    g_cursorCellX = column;
    g_cursorCellY = row;
    if (g_levelPhase == 0) {
        g_placeRequest = 1;
        runFor(1);
    } else {
        gamePlacementCheckNow();
    }
}

bool ScriptSession::run(const std::string& line, std::ostream& out)
{
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') return true;
    if (command == "wait") {
        uint32_t ms = 0;
        if (!(words >> ms)) return false;
        runFor(ms);
    } else if (command == "move" || command == "click") {
        if (!(words >> m_held.x >> m_held.y)) return false;
        holdInput();
        if (command == "click") {
            m_held.left = true;
            holdInput();
            runFor(16);
            m_held.left = false;
            holdInput();
            runFor(16);
        }
    } else if (command == "press" || command == "release") {
        std::string name;
        bool InputStep::*button = nullptr;
        if (!(words >> name) || !parseButton(name, button)) return false;
        m_held.*button = command == "press";
        holdInput();
    } else if (command == "key") {
        int code = 0;
        std::string how;
        if (!(words >> code >> how) || code <= 0 || code >= kKeyStateSize || (how != "down" && how != "up")) return false;
        auto& keys = m_held.keysDown;
        keys.erase(std::remove(keys.begin(), keys.end(), static_cast<uint8_t>(code)), keys.end());
        if (how == "down") keys.push_back(static_cast<uint8_t>(code));
        holdInput();
    } else if (command == "screenshot") {
        std::string path;
        if (!(words >> path)) return false;
        if (!mainSaveScreenshot(path)) out << "screenshot failed: " << path << "\n";
    } else if (command == "state") {
        printState(out);
    } else if (command == "settings") {
        std::string key;
        if (!(words >> key)) return false;
        if (isTextSetting(key)) {
            char text[1024] = {};
            iniReadString(key.c_str(), text, "", sizeof text);
            out << text << "\n";
        } else {
            out << iniReadInt(key.c_str(), 0) << "\n";
        }
    } else if (command == "level") {
        int index = 0;
        if (!(words >> index) || index < -1 || index > 19) return false;
        startLevel(index);
    } else if (command == "place") {
        int type = 0, column = 0, row = 0;
        if (!(words >> type >> column >> row) || type < 1 || type > kBuildTypes) return false;
        place(type, column, row);
    } else if (command == "quit") {
        g_running = 0;
        finish();
    } else {
        return false;
    }
    return true;
}
