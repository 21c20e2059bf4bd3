/*
 * Turns text commands, one at a time, into mouse and keyboard input for the running game, and
 * prints the game's globals as one line of JSON-like text. Input commands change the held state in
 * m_held and feed it to the backend through holdInput, while passFor lets game time go by. A bare
 * move, press or key therefore only sets the input, and a later wait or click gives the game time
 * to react to it. The level command is the exception among the actions: it sets globals and calls
 * the game's level start directly. start comes before the first command and finish after the last.
 */
#include "tests/e2e/script_session.h"

#include "draw/frame.h"
#include "game/build_bar.h"
#include "game/placement.h"
#include "game/preparation_input.h"
#include "platform/graphics_device.h"
#include "platform/ini.h"
#include "platform/input.h"
#include "platform/run_flags.h"
#include "platform/sys/input.h"
#include "world/fireworks.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/shop_items.h"
#include "world/story.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// The virtual time allowed after an input change before the next one, so that a press and its
// release are not fed at the same instant.
constexpr uint32_t kFrameMs = 16;

// Settings whose values are texts; every other key holds an integer.
bool isTextSetting(const std::string& key)
{
    // Entries must be lower case, because the key is lowered before the lookup: "PrName1" is found
    // as "prname1".
    static const std::set<std::string> textKeys = {"prname1", "prname2", "prname3", "videofile", "musicfile"};
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return textKeys.count(lower) != 0;
}

// Yields a pointer to the InputStep member, so one code path can set either button. On an unknown
// name it returns false and leaves `button` as it was, so callers must check the result before
// using it.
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

// Slots in state 0 are left out, so a unit's place in the array is not its slot: with slots 0 and
// 3 in use, the second object carries slot 3. The objects must stay flat, since the reader in
// state_text.h ends the array at the first closing bracket.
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

// The current profile's stars and the levels of its twelve shop items.
void printProfileShop(std::ostream& out)
{
    // Profiles count from 1 and the tables from 0, so profile 2 reads entry 1. Without a valid
    // profile every value is printed as 0, which keeps the array at its full length.
    const int p = g_currentProfile;
    out << "\"stars\":" << (profileSlotValid(p) ? g_starComplete[p - 1] : 0) << ",\"shopLevels\":[";
    for (int item = 0; item < kShopItems; ++item) {
        out << (item ? "," : "") << (profileSlotValid(p) ? g_profileProgress[p - 1][item] : 0);
    }
    out << "]";
}

// The ability buttons as drawn: unlocked, and the seconds each still cools down.
void printAbilities(std::ostream& out)
{
    out << "\"abilities\":[" << g_abilityUnlocked[0] << "," << g_abilityUnlocked[1] << "," << g_abilityUnlocked[2]
        << "],\"abilityCooldown\":[" << g_abilityCooldown[0] << "," << g_abilityCooldown[1] << ","
        << g_abilityCooldown[2] << "],";
}

// Lists an enemy in whatever nonzero state it is, with the state's raw number, so a reader that
// wants only some states has to filter.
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

// The active panel of the story being shown, -1 for none.
int storyPanel()
{
    if (g_storyChapter < 0 || g_storyChapter >= kStorySequences) return -1;
    const std::vector<StoryPanel>& story = g_storyPanels[g_storyChapter];
    // Walks from the last panel to the first, so the highest active one wins. The test comes
    // before the decrement: three panels give 2, 1, 0, and an empty story never enters the loop,
    // which keeps the unsigned index from wrapping.
    for (size_t i = story.size(); i-- > 0;)
        if (story[i].active) return static_cast<int>(i);
    return -1;
}

// The level end, the story over the level and the fireworks.
void printLevelEnd(std::ostream& out)
{
    const int rockets = static_cast<int>(
        std::count_if(std::begin(g_rocketState), std::end(g_rocketState), [](int32_t state) { return state != 0; }));
    out << "\"levelEndState\":" << g_levelEndState << ",\"levelStars\":" << g_levelStars
        << ",\"storyChapter\":" << g_storyChapter << ",\"storyPanel\":" << storyPanel()
        << ",\"rocketsInFlight\":" << rockets << ",\"fireworksSalvos\":" << g_fireworksSalvos
        << ",\"clickLatch\":" << g_clickLatch << ",";
}

// The level's grid codes as the screen shows them, one array per row, and the build types the bar offers.
void printGrid(std::ostream& out)
{
    // A reader that flattens the nested rows finds a cell at row * kGridColumns + column, so rows
    // must stay outermost and each must be complete.
    out << "\"grid\":[";
    for (int row = 0; row < kGridRows; ++row) {
        out << (row ? ",[" : "[");
        for (int column = 0; column < kGridColumns; ++column)
            out << (column ? "," : "") << g_levelGrid[gridIndex(column, row)];
        out << "]";
    }
    out << "],\"buildTypes\":[";
    bool first = true;
    // Build types count from 1, and the printed numbers are the ones the place command takes.
    for (int type = 1; type <= kBuildTypes; ++type) {
        if (!buildBarAvailable(type)) continue;
        out << (first ? "" : ",") << type;
        first = false;
    }
    out << "],";
}

// The three slots' values of a profile table.
void printSlots(std::ostream& out, const char* name, const int32_t (&slots)[kProfileSlots])
{
    out << "\"" << name << "\":[" << slots[0] << "," << slots[1] << "," << slots[2] << "],";
}

} // namespace

// Members are built in the order the header declares them: the folder, the override that needs its
// path, then the backend. m_recordAudio comes after the backend, so the backend is given the
// parameter and not the member. Destruction runs the other way, so the run and the backend are
// gone before a temporary folder is.
ScriptSession::ScriptSession(uint32_t seed, const std::string& appData, bool recordAudio)
    : m_ownAppData(appData.empty() ? std::make_unique<TempFolder>() : nullptr),
      m_appDataOverride(m_ownAppData ? m_ownAppData->path() : appData),
      // The game seeds its generator from the tick count at start-up, so the clock starts at the seed.
      m_backend(seed, {.window = false, .audio = recordAudio}),
      m_recordAudio(recordAudio)
{
    m_backend.install();
}

bool ScriptSession::start()
{
    return m_run.start();
}

// After a quit command the runner calls this a second time when its loop ends, so stopping must
// stand being repeated.
void ScriptSession::finish()
{
    m_run.stop();
}

// Has to follow each change to m_held. It feeds the whole state with the current virtual time, so
// a key held down stays down while the mouse moves.
void ScriptSession::holdInput()
{
    m_held.atMs = m_backend.clock.timerMs();
    m_backend.input.feed(m_held);
}

// The order of fields matters, because intField takes the first match of a key. The level's own
// "level" has to come before the units, whose objects use the same key; otherwise a reader would
// get a unit's level.
void ScriptSession::printState(std::ostream& out) const
{
    out << "{\"inGame\":" << g_inGame << ",\"menuScreen\":" << g_menuScreen << ",\"phase\":" << g_levelPhase
        << ",\"level\":" << g_currentLevel << ",\"gold\":" << g_money << ",\"lives\":" << g_lives
        << ",\"points\":" << g_points << ",\"round\":" << g_round << ",\"roundCount\":" << g_roundCount
        << ",\"starsCollected\":" << g_starsCollected << ",\"carryType\":" << g_carryType
        << ",\"briefingOpen\":" << g_briefingOpen << ",\"levelMapOpen\":" << g_levelMapOpen
        << ",\"pauseMenuOpen\":" << int{g_pauseMenuOpen} << ",\"optionsOpen\":" << int{g_optionsOpen}
        << ",\"gameOverBox\":" << g_gameOverBox << ",\"gameSpeed\":" << g_gameSpeed << ",\"storyMode\":" << g_storyMode
        << ",\"tutorialStep\":" << g_tutorialStep << ",\"hintOpen\":" << g_hintOpen << ",\"hintId\":" << g_hintId
        << ",\"tutorialActive\":" << g_tutorialActive << ",\"nameDialogOpen\":" << (g_nameDialogState == 2 ? 1 : 0)
        << ",\"infoPanelOpen\":" << g_infoPanelOpen << ",\"selectedUnit\":" << g_selectedKestrane << ",";
    printLevelEnd(out);
    out << "\"resumeDialogOpen\":" << g_resumeDialogOpen << ",\"music\":\""
        << (m_recordAudio ? m_backend.audio.runningTrackName() : "") << "\",";
    // Every start of a track loads it anew: a count that stays means the track was kept.
    out << "\"musicLoads\":" << (m_recordAudio ? m_backend.audio.tracks.size() : 0) << ",";
    out << "\"nameDialogState\":" << g_nameDialogState << ",\"nameInput\":\"" << g_nameInput << "\",";
    out << "\"currentProfile\":" << g_currentProfile << ",";
    printSlots(out, "profileUsed", g_profileUsed);
    printSlots(out, "profileDeleteIdle", g_profileDeleteIdle);
    out << "\"playMusic\":" << g_playMusic << ","
        << "\"playSound\":" << g_playSound << ","
        << "\"musicVolumeSlider\":" << g_musicVolumeSlider << ","
        << "\"fullscreen\":" << g_fullscreen << ","
        << "\"useSystemCursor\":" << int{g_useSystemCursor} << ",";
    out << "\"hoverId\":" << g_hoverId << ",";
    out << "\"helpSubPage\":" << g_helpSubPage << ",";
    out << "\"helpPage\":" << g_helpPage << ",";
    out << "\"lexiconGridPage\":" << g_lexiconGridPage << ",";
    out << "\"lexiconSelection\":" << g_lexiconSelection << ",";
    // This helper, printUnits and printEnemies write no comma after themselves, so the caller adds
    // it where another field follows. The other helpers end with their own.
    printProfileShop(out);
    out << ",";
    printAbilities(out);
    printGrid(out);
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
    // The middle of the button: edges 100 and 140 give 120. The pass that follows lets the game
    // see the cursor there before the press.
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
    // The button ends up released even if an earlier press command was holding it. A click asks
    // for two steps of 16 ms, so it costs the script 32 ms of game time.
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
    // The grid starts one cell in from the screen's corner, hence the + 1, and the half cell
    // reaches the centre. With cells of 40 pixels, column 2 would give 3 * 40 + 20 = 140.
    moveTo((column + 1) * kCellPixels + kCellPixels / 2, (row + 1) * kCellPixels + kCellPixels / 2);
    m_run.passFor(kFrameMs);
    clickWith(&InputStep::left);
}

void ScriptSession::setKey(uint8_t code, bool down)
{
    auto& keys = m_held.keysDown;
    // Removing the code first keeps it in the list at most once, so a repeated "down" needs only
    // one "up", and an "up" for a key not held changes nothing.
    keys.erase(std::remove(keys.begin(), keys.end(), code), keys.end());
    if (down) keys.push_back(code);
    holdInput();
}

// Each letter's key pressed for a frame and released for a frame, on a German keyboard.
void ScriptSession::typeLetters(const std::string& word)
{
    for (char c : word) {
        // Upper-casing makes the index run from 0 to 25, so 'c' and 'C' both give 2. The word must
        // hold only letters A to Z, as anything else would index outside that range.
        const uint8_t code = g_letterKeys[std::toupper(static_cast<unsigned char>(c)) - 'A'];
        setKey(code, true);
        m_run.passFor(kFrameMs);
        setKey(code, false);
        m_run.passFor(kFrameMs);
    }
}

// Each command reads and checks its words before it acts, so a refused line leaves the game as it
// was. Blank lines and lines starting with # count as run.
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
        // "click" alone stays at the cursor and "click 40 60" moves first, but "click 40" is
        // refused.
        if (words >> x) {
            if (!(words >> y)) return false;
            moveTo(x, y);
        }
        clickWith(command == "click" ? &InputStep::left : &InputStep::right);
    } else if (command == "press" || command == "release") {
        std::string name;
        bool InputStep::*button = nullptr;
        if (!(words >> name) || !parseButton(name, button)) return false;
        // No time passes here, so the button stays held across later commands until a release or a
        // click with the same button.
        m_held.*button = command == "press";
        holdInput();
    } else if (command == "key") {
        int code = 0;
        std::string how;
        // The range is tested on the int, before the cast to uint8_t could cut 257 down to 1.
        if (!(words >> code >> how) || code <= 0 || code >= kKeyStateSize || (how != "down" && how != "up"))
            return false;
        setKey(static_cast<uint8_t>(code), how == "down");
    } else if (command == "type") {
        std::string word;
        if (!(words >> word) || !std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); }))
            return false;
        typeLetters(word);
    } else if (command == "screenshot") {
        std::string path;
        if (!(words >> path)) return false;
        // A failed screenshot is reported in the output but still counts as a command that ran, so
        // the script goes on.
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
        // Index -1 is the tutorial level; the campaign's levels are 0 to 19.
        if (!(words >> index) || index < -1 || index > 19) return false;
        if (!(words >> briefing))
            startLevel(index);
        else if (briefing == "briefing")
            openBriefing(index);
        else
            return false;
    } else if (command == "place") {
        int type = 0, column = 0, row = 0;
        // Only the type is checked, as it selects the button. Column and row just become a click
        // position.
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
