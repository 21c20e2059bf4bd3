#include "tests/e2e/script_session.h"

#include "draw/frame.h"
#include "game/build_bar.h"
#include "game/placement.h"
#include "game/preparation_input.h"
#include "platform/graphics_device.h"
#include "platform/ini.h"
#include "platform/sys/input.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/level_tables.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

constexpr uint32_t kFrameMs = 16;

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
    if (name == "left")
        button = &InputStep::left;
    else if (name == "right")
        button = &InputStep::right;
    else
        return false;
    return true;
}

void printUnits(std::ostream& out)
{
    out << "\"units\":[";
    bool first = true;
    for (int slot = 0; slot < kWorkingSlots; ++slot) {
        if (g_kestraneState[slot] == 0) continue;
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"type\":" << g_kestraneType[slot]
            << ",\"level\":" << g_kestraneLevel[slot] << ",\"x\":" << g_kestraneX[slot]
            << ",\"y\":" << g_kestraneY[slot] << "}";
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

ScriptSession::ScriptSession(uint32_t seed, const std::string& appData)
    : m_ownAppData(appData.empty() ? std::make_unique<TempFolder>() : nullptr),
      m_appDataOverride(m_ownAppData ? m_ownAppData->path() : appData),
      // The game seeds its generator from the tick count at start-up, so the clock starts at the seed.
      m_backend(seed, {.window = false, .audio = false})
{
    m_backend.install();
}

bool ScriptSession::start()
{
    return m_run.start();
}

void ScriptSession::finish()
{
    m_run.stop();
}

void ScriptSession::holdInput()
{
    m_held.atMs = m_backend.clock.timerMs();
    m_backend.input.feed(m_held);
}

void ScriptSession::printState(std::ostream& out) const
{
    out << "{\"inGame\":" << g_inGame << ",\"menuScreen\":" << g_menuScreen << ",\"phase\":" << g_levelPhase
        << ",\"level\":" << g_currentLevel << ",\"gold\":" << g_money << ",\"lives\":" << g_lives
        << ",\"points\":" << g_points << ",\"round\":" << g_round << ",\"roundCount\":" << g_roundCount
        << ",\"starsCollected\":" << g_starsCollected << ",\"carryType\":" << g_carryType
        << ",\"briefingOpen\":" << g_briefingOpen << ",\"levelMapOpen\":" << g_levelMapOpen
        << ",\"pauseMenuOpen\":" << int{g_pauseMenuOpen} << ",\"optionsOpen\":" << int{g_optionsOpen}
        << ",\"gameOverBox\":" << g_gameOverBox << ",\"gameSpeed\":" << g_gameSpeed << ",\"storyMode\":" << g_storyMode
        << ",\"tutorialStep\":" << g_tutorialStep << ",\"hintOpen\":" << g_hintOpen
        << ",\"hintId\":" << g_hintId << ",\"tutorialActive\":" << g_tutorialActive
        << ",\"nameDialogOpen\":" << (g_nameDialogState == 2 ? 1 : 0) << ",\"infoPanelOpen\":" << g_infoPanelOpen
        << ",\"selectedUnit\":" << g_selectedKestrane << ",";
    printUnits(out);
    out << ",";
    printEnemies(out);
    out << "}\n";
}

// As the level map starts a level: with its briefing open.
void ScriptSession::openBriefing(int index)
{
    g_inGame = 1;
    g_currentLevel = index;
    gameStartLevel(index, kStartChosen);
}

void ScriptSession::startLevel(int index)
{
    openBriefing(index);
    // START, as a player presses it.
    const ScreenRect start = preparationStartButton();
    moveTo((start.left + start.right) / 2, (start.top + start.bottom) / 2);
    m_run.passFor(kFrameMs);
    clickWith(&InputStep::left);
}

void ScriptSession::moveTo(int x, int y)
{
    m_held.x = x;
    m_held.y = y;
    holdInput();
}

// Pressed in one frame, released in a later one, and a frame with the button up after it.
void ScriptSession::clickWith(bool InputStep::*button)
{
    m_held.*button = true;
    holdInput();
    m_run.passFor(kFrameMs);
    m_held.*button = false;
    holdInput();
    m_run.passFor(kFrameMs);
}

// What a player does: the type's build button, then the cell's centre; the game decides.
void ScriptSession::place(int type, int column, int row)
{
    const ScreenRect button = buildBarButton(type);
    moveTo((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    m_run.passFor(kFrameMs);
    clickWith(&InputStep::left);
    moveTo((column + 1) * kCellPixels + kCellPixels / 2, (row + 1) * kCellPixels + kCellPixels / 2);
    m_run.passFor(kFrameMs);
    clickWith(&InputStep::left);
}

bool ScriptSession::run(const std::string& line, std::ostream& out)
{
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') return true;
    if (command == "wait") {
        uint32_t ms = 0;
        if (!(words >> ms)) return false;
        m_run.passFor(ms);
    } else if (command == "move") {
        int x = 0, y = 0;
        if (!(words >> x >> y)) return false;
        moveTo(x, y);
    } else if (command == "click" || command == "rightclick") {
        // At the cursor, or moved to x y first.
        int x = 0, y = 0;
        if (words >> x) {
            if (!(words >> y)) return false;
            moveTo(x, y);
        }
        clickWith(command == "click" ? &InputStep::left : &InputStep::right);
    } else if (command == "press" || command == "release") {
        std::string name;
        bool InputStep::*button = nullptr;
        if (!(words >> name) || !parseButton(name, button)) return false;
        m_held.*button = command == "press";
        holdInput();
    } else if (command == "key") {
        int code = 0;
        std::string how;
        if (!(words >> code >> how) || code <= 0 || code >= kKeyStateSize || (how != "down" && how != "up"))
            return false;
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
        std::string briefing;
        if (!(words >> index) || index < -1 || index > 19) return false;
        if (!(words >> briefing))
            startLevel(index);
        else if (briefing == "briefing")
            openBriefing(index);
        else
            return false;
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
