#include "tests/e2e/campaign/campaign_player.h"

#include "tests/e2e/campaign/state_text.h"
#include "tests/first_run_steps.h"
#include "tests/script_runner_fixture.h"

#include "game/build_bar.h"
#include "game/level_controls_input.h"
#include "game/level_end.h"
#include "game/preparation_input.h"
#include "game/shop_input.h"
#include "game/unit_panel.h"
#include "world/level_tables.h"
#include "world/shop_items.h"
#include "world/unit_types.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr uint32_t kThinkMs = 400;                 // virtual time between two looks at the screen
constexpr uint32_t kLevelLimitMs = 60 * 60 * 1000; // a level still running after this is lost
constexpr int kNormalSpeed = 1;
constexpr int kFastSpeed = 3;
constexpr int kActionsPerLook = 8; // builds and upgrades between two waits
constexpr int kHaltedPhase = 1;
constexpr int kLeadOnTries = 6; // screens between a level-end dialog and the next briefing

// The cells around a unit that its shots reach, by type 1..7.
constexpr int kReachCells[kBuildTypes] = {1, 1, 1, 1, 1, 1, 4};
// A cell is worth a unit while its score (route cells in reach, each shared with the units
// already watching it) is at least this.
constexpr double kWorthwhileScore = 0.05;
// Above this share of enemies on the screen that cannons miss, crossbows are built instead.
constexpr double kCannonProofShare = 0.4;

// What the player buys in the shop, in this order, each as soon as its stars are there: start
// gold, the second level of the types it builds most, and the freeze.
struct Purchase {
    int item;
    int level; // the item's level after the purchase
};
constexpr int typeItem(int type)
{
    return kShopFirstTypeItem + type - 1;
}
constexpr Purchase kShoppingList[] = {
    {kProgressStartGold, 1}, {typeItem(kKestraneCannon), 1}, {typeItem(kKestraneCrossbow), 1},
    {kProgressStartGold, 2}, {kProgressAbility1, 1},         {typeItem(kKestraneVolley), 1},
    {kProgressStartGold, 3}, {typeItem(kKestraneMortar), 1}, {kProgressStartGold, 4},
};
constexpr int kMainMenu = 0;
constexpr int kShopScreen = 4;
inline const std::string kBackButton = "click 979 700\nwait 200\n";
inline const std::string kNewGameButton = "click 580 388\nwait 200\n";

// The abilities the player uses, when at least this many enemies walk: freeze and damage over
// time act on all of them at once. (The smite, a click on each enemy, it leaves alone.)
constexpr int kAbilitiesUsed[] = {0, 2};
constexpr size_t kCrowd = 12;

// Free ground and special ground take a unit; the game refuses one that would close a route.
bool buildable(int code)
{
    return code == kCellFree || code == kCellSpecialSome || code == kCellSpecialAll;
}

// Enemies walk the road and the gates; flyers and the undead cross special ground, every enemy stone.
bool walkedOn(int code)
{
    return code == kCellPath || code == kCellEndpoint || code == kCellSpecialSome || code == kCellSpecialAll;
}

bool inGrid(int column, int row)
{
    return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}

template <typename Visit>
void forCellsInReach(int type, int column, int row, Visit visit)
{
    const int reach = kReachCells[type - 1];
    for (int c = column - reach; c <= column + reach; ++c)
        for (int r = row - reach; r <= row + reach; ++r)
            if (inGrid(c, r)) visit(r * kGridColumns + c);
}

bool cannonProof(int enemyType)
{
    return (enemyTraits(enemyType).ignoredBy & 1u << kKestraneCannon) != 0;
}

int centre(int low, int high)
{
    return (low + high) / 2;
}

} // namespace

void CampaignPlayer::command(const std::string& line)
{
    std::ostringstream ignored;
    m_session.run(line, ignored);
}

void CampaignPlayer::script(const std::string& lines)
{
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) command(line);
}

CampaignPlayer::View CampaignPlayer::look()
{
    std::ostringstream out;
    m_session.run("state", out);
    const std::string state = out.str();
    View view;
    view.phase = intField(state, "phase");
    view.gold = intField(state, "gold");
    view.lives = intField(state, "lives");
    view.gameOverBox = intField(state, "gameOverBox");
    view.levelEndState = intField(state, "levelEndState");
    view.levelStars = intField(state, "levelStars");
    view.gameSpeed = intField(state, "gameSpeed");
    view.carryType = intField(state, "carryType");
    view.round = intField(state, "round");
    view.starBalance = intField(state, "stars");
    view.level = intField(state, "level");
    view.briefingOpen = intField(state, "briefingOpen");
    view.storyMode = intField(state, "storyMode");
    view.hintOpen = intField(state, "hintOpen");
    view.inGame = intField(state, "inGame");
    view.menuScreen = intField(state, "menuScreen");
    view.resumeDialogOpen = intField(state, "resumeDialogOpen");
    view.shopLevels = intArray(state, "shopLevels");
    view.abilities = intArray(state, "abilities");
    view.abilityCooldown = intArray(state, "abilityCooldown");
    for (const std::string& enemy : objects(state, "enemies")) view.enemyTypes.push_back(intField(enemy, "type"));
    view.clockMs = m_session.clockMs();
    view.grid = intArray(state, "grid");
    view.buildTypes = intArray(state, "buildTypes");
    for (const std::string& unit : objects(state, "units"))
        view.units.push_back({intField(unit, "type"), intField(unit, "level"), intField(unit, "x") / kCellPixels,
                              intField(unit, "y") / kCellPixels});
    if (m_trace)
        *m_trace << view.clockMs << " ms  round " << view.round << "  gold " << view.gold << "  lives " << view.lives
                 << "  units " << view.units.size() << "  enemies " << view.enemyTypes.size() << "\n";
    return view;
}

// A click in the middle of the part of a button that lies on the screen.
void CampaignPlayer::clickIn(const ScreenRect& button)
{
    const int left = std::max(button.left, 0);
    const int top = std::max(button.top, 0);
    const int right = std::min(button.right, kScreenWidth - 1);
    const int bottom = std::min(button.bottom, kScreenHeight - 1);
    command("click " + std::to_string(centre(left, right)) + " " + std::to_string(centre(top, bottom)));
}

bool CampaignPlayer::levelOver(const View& view) const
{
    return view.phase == 2 || view.levelEndState != 0 || view.gameOverBox != 0 || view.lives <= 0;
}

// Units of every type that watch each cell.
std::vector<int> CampaignPlayer::watchers(const View& view) const
{
    std::vector<int> count(kGridCells, 0);
    for (const Unit& unit : view.units)
        if (unit.type >= 1 && unit.type <= kBuildTypes && inGrid(unit.column, unit.row))
            forCellsInReach(unit.type, unit.column, unit.row, [&](int cell) { ++count[static_cast<size_t>(cell)]; });
    return count;
}

// How much a unit of `type` on `cell` adds: the walked cells it reaches, each the less the more
// units watch it already.
double CampaignPlayer::cellScore(const View& view, const std::vector<int>& watching, int type, int cell) const
{
    double score = 0;
    forCellsInReach(type, cell % kGridColumns, cell / kGridColumns, [&](int seen) {
        if (walkedOn(view.grid[static_cast<size_t>(seen)])) score += 1.0 / (1 + watching[static_cast<size_t>(seen)]);
    });
    return score;
}

// Cannons and crossbows, crossbows when many enemies on the screen are cannon-proof, volleys and
// mortars now and then where the level offers them; a crossbow when gold is short.
int CampaignPlayer::nextBuildType(const View& view) const
{
    const auto offered = [&](int type) {
        return std::find(view.buildTypes.begin(), view.buildTypes.end(), type) != view.buildTypes.end();
    };
    const auto proof = std::count_if(view.enemyTypes.begin(), view.enemyTypes.end(), cannonProof);
    const bool manyProof = !view.enemyTypes.empty() &&
                           static_cast<double>(proof) > kCannonProofShare * static_cast<double>(view.enemyTypes.size());
    int type = m_built % 3 == 2 || manyProof ? kKestraneCrossbow : kKestraneCannon;
    if (m_built % 4 == 3 && offered(kKestraneVolley)) type = kKestraneVolley;
    if (m_built % 6 == 5 && offered(kKestraneMortar)) type = kKestraneMortar;
    return view.gold < buildBarPrice(type) ? kKestraneCrossbow : type;
}

// The next type on the buildable cell where it adds most.
bool CampaignPlayer::build(const View& view)
{
    const int type = nextBuildType(view);
    if (view.gold < buildBarPrice(type) || view.grid.size() != size_t{kGridCells}) return false;
    const std::vector<int> watching = watchers(view);
    int best = -1;
    double bestScore = kWorthwhileScore - 1e-9;
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (!buildable(view.grid[static_cast<size_t>(cell)]) || m_refused[static_cast<size_t>(cell)]) continue;
        const double score = cellScore(view, watching, type, cell);
        if (score > bestScore) {
            best = cell;
            bestScore = score;
        }
    }
    m_noCellLeft = best < 0;
    if (best < 0) return false;
    const size_t unitsBefore = view.units.size();
    command("place " + std::to_string(type) + " " + std::to_string(best % kGridColumns) + " " +
            std::to_string(best / kGridColumns));
    const View after = look();
    if (after.units.size() > unitsBefore) {
        ++m_built;
        return true;
    }
    // Refused: give back what is carried (a right click), and keep off the cell from now on.
    m_refused[static_cast<size_t>(best)] = true;
    if (after.carryType != 0) command("rightclick");
    return false;
}

// A unit's next level is there when the gold pays for it and, past the first, the shop's gate
// of its type (or of every type) is open. The top level, which costs stars, the player leaves.
bool CampaignPlayer::upgradeAllowed(const View& view, const Unit& unit) const
{
    if (unit.type < 1 || unit.type > kBuildTypes || unit.level >= kTopUnitLevel - 1) return false;
    if (unitUpgradeCost(unit.type, unit.level) > view.gold) return false;
    if (unit.level == 0) return true;
    const auto gate = [&](int item) {
        return static_cast<size_t>(item) < view.shopLevels.size() &&
               view.shopLevels[static_cast<size_t>(item)] >= unit.level;
    };
    return gate(kProgressFirstUpgradeItem) || gate(typeItem(unit.type));
}

// The lowest-level unit that reaches most walked cells: its cell, then the panel's upgrade button.
bool CampaignPlayer::upgrade(const View& view)
{
    const Unit* best = nullptr;
    const std::vector<int> unwatched(kGridCells, 0);
    double bestScore = -1;
    for (const Unit& unit : view.units) {
        if (!upgradeAllowed(view, unit)) continue;
        const double score = cellScore(view, unwatched, unit.type, unit.row * kGridColumns + unit.column);
        if (!best || unit.level < best->level || (unit.level == best->level && score > bestScore)) {
            best = &unit;
            bestScore = score;
        }
    }
    if (!best) return false;
    const Unit chosen = *best;
    command("click " + std::to_string((chosen.column + 1) * kCellPixels + kCellPixels / 2) + " " +
            std::to_string((chosen.row + 1) * kCellPixels + kCellPixels / 2));
    clickIn(unitPanelUpgradeButton(chosen.column, chosen.row));
    const View after = look();
    const bool raised = std::any_of(after.units.begin(), after.units.end(), [&](const Unit& unit) {
        return unit.column == chosen.column && unit.row == chosen.row && unit.level > chosen.level;
    });
    m_upgraded += raised ? 1 : 0;
    return raised;
}

// An ability that is unlocked, cooled down and paid for, while a crowd walks.
void CampaignPlayer::useAbilities(const View& view)
{
    if (view.enemyTypes.size() < kCrowd || view.abilities.size() != size_t{kLevelAbilities} ||
        view.abilityCooldown.size() != size_t{kLevelAbilities})
        return;
    for (const int ability : kAbilitiesUsed) {
        const auto at = static_cast<size_t>(ability);
        if (view.abilities[at] != 1 || view.abilityCooldown[at] != 0 || view.gold < levelAbilityCost(ability)) continue;
        clickIn(levelAbilityButton(ability));
        const View after = look();
        if (after.abilityCooldown.size() > at && after.abilityCooldown[at] > 0) ++m_abilitiesUsed;
        return; // one a look: the gold has changed
    }
}

// Fast while no enemy is on the screen, normal speed while enemies walk: at fast speed the
// shots fly at the clock's pace while the enemies walk faster.
void CampaignPlayer::chooseSpeed(const View& view)
{
    const int wanted = view.enemyTypes.empty() ? kFastSpeed : kNormalSpeed;
    if (view.gameSpeed == wanted) return;
    clickIn(levelSpeedButton());
}

// Units while a cell is worth one, then upgrades; each action looks at the screen again.
void CampaignPlayer::spend(View view)
{
    for (int action = 0; action < kActionsPerLook; ++action) {
        if (!build(view) && !(m_noCellLeft && upgrade(view))) return;
        view = look();
    }
}

LevelRecord CampaignPlayer::play(int level)
{
    command("level " + std::to_string(level) + " briefing");
    command("wait 100");
    return playBriefed(level);
}

LevelRecord CampaignPlayer::playBriefed(int level, uint32_t leaveAfterMs)
{
    m_refused.assign(kGridCells, false);
    m_built = 0;
    m_upgraded = 0;
    m_abilitiesUsed = 0;
    m_noCellLeft = false;
    clickIn(preparationDifficultyButton(true));
    clickIn(preparationStartButton());
    command("wait 100");

    LevelRecord record;
    record.level = level;
    const View start = look();
    record.livesAtStart = start.lives;
    record.abilitiesOwned = static_cast<int>(std::count(start.abilities.begin(), start.abilities.end(), 1));
    return playOn(record, leaveAfterMs);
}

LevelRecord CampaignPlayer::playOn(LevelRecord record, uint32_t leaveAfterMs)
{
    // A player new to a resumed level knows of no refused cell yet.
    if (m_refused.size() != size_t{kGridCells}) m_refused.assign(kGridCells, false);
    View view = look();
    const uint32_t startMs = view.clockMs - record.gameMs;
    while (m_session.running() && !levelOver(view) && view.clockMs - startMs < kLevelLimitMs) {
        if (leaveAfterMs != 0 && view.clockMs - startMs >= leaveAfterMs && !view.enemyTypes.empty()) {
            record.left = true;
            break;
        }
        // The first level starts halted and a hint halts the level: the pause button runs it on.
        if (view.phase == kHaltedPhase || view.hintOpen != 0) script(tutorial_script::kPauseButton);
        useAbilities(view);
        spend(look());
        chooseSpeed(look());
        command("wait " + std::to_string(kThinkMs));
        view = look();
    }
    record.won = !record.left && (view.phase == 2 || view.levelEndState != 0);
    record.livesLeft = view.lives;
    record.stars = view.levelStars;
    record.starBalance = view.starBalance;
    record.goldLeft = view.gold;
    record.gameMs = view.clockMs - startMs;
    record.built += m_built;
    record.upgraded += m_upgraded;
    record.abilitiesUsed += m_abilitiesUsed;
    m_built = 0;
    m_upgraded = 0;
    m_abilitiesUsed = 0;
    return record;
}

std::string CampaignPlayer::lastingState()
{
    std::ostringstream out;
    m_session.run("state", out);
    const std::string state = out.str();
    std::string kept;
    for (const char* key : {"level", "gold", "lives", "points", "round", "roundCount", "starsCollected", "stars",
                            "shopLevels", "tutorialStep", "grid", "buildTypes", "units"}) {
        const std::string tag = "\"" + std::string(key) + "\":";
        const size_t at = state.find(tag);
        if (at == std::string::npos) continue;
        // A number up to its comma, an array up to its closing bracket.
        size_t end = state.find_first_of(",}", at + tag.size());
        if (state[at + tag.size()] == '[')
            end = state.find("]]", at) != std::string::npos && key == std::string("grid") ? state.find("]]", at) + 2
                                                                                          : state.find(']', at) + 1;
        kept += state.substr(at, end - at) + " ";
    }
    return kept;
}

LevelRecord CampaignPlayer::playFirstRun()
{
    const uint32_t startMs = m_session.clockMs();
    script(tutorial_script::firstRunThroughTheTutorial());
    const View view = look();
    LevelRecord record;
    record.level = -1;
    record.won = view.levelEndState != 0 && view.lives > 0;
    record.livesAtStart = view.lives;
    record.livesLeft = view.lives;
    record.stars = view.levelStars;
    record.goldLeft = view.gold;
    record.gameMs = view.clockMs - startMs;
    return record;
}

bool CampaignPlayer::leadOn(int level)
{
    for (int tries = 0; tries < kLeadOnTries; ++tries) {
        const View view = look();
        if (view.briefingOpen != 0 && view.level == level && view.storyMode == 0) return true;
        if (view.storyMode != 0)
            script(tutorial_script::kStoryPageButton + "wait 200\n");
        else
            script(tutorial_script::kNextLevelButton);
    }
    return false;
}

// The index in the shopping list of the next purchase; the list's size when all is bought.
int CampaignPlayer::nextPurchase(const View& view) const
{
    int next = 0;
    for (const Purchase& purchase : kShoppingList) {
        const auto item = static_cast<size_t>(purchase.item);
        if (item >= view.shopLevels.size() || view.shopLevels[item] < purchase.level) break;
        ++next;
    }
    return next;
}

// The item chosen and BUY; true when its level rose.
bool CampaignPlayer::buy(int item)
{
    const int before = look().shopLevels.at(static_cast<size_t>(item));
    clickIn(shopItemButton(item));
    clickIn(shopBuyButton());
    return look().shopLevels.at(static_cast<size_t>(item)) > before;
}

int CampaignPlayer::shopBetweenLevels()
{
    View view = look();
    const int listed = static_cast<int>(std::size(kShoppingList));
    int next = nextPurchase(view);
    const auto affordable = [&](int at) {
        if (at >= listed) return false;
        const Purchase& purchase = kShoppingList[static_cast<size_t>(at)];
        return view.starBalance >= shopPrice(purchase.item, purchase.level - 1);
    };
    if (!affordable(next)) return 0;
    // A chapter story over the dialog takes the clicks: its page button closes it first.
    if (view.storyMode != 0) script(tutorial_script::kStoryPageButton + "wait 200\n");
    clickIn(kLevelEndMenuButton);
    command("wait 200");
    clickIn(shopOpenButton());
    command("wait 200");
    if (look().menuScreen != kShopScreen) return -1;
    int bought = 0;
    for (; affordable(next); view = look(), next = nextPurchase(view)) {
        if (!buy(kShoppingList[next].item)) return -1;
        ++bought;
    }
    script(kBackButton + tutorial_script::kPlayButton);
    if (look().resumeDialogOpen != 0) script(kNewGameButton);
    view = look();
    return view.inGame == 1 && view.menuScreen == kMainMenu ? bought : -1;
}

LevelRecord playCampaignLevel(int level, uint32_t seed, std::ostream* trace)
{
    PlayerFolder player;
    ScriptSession session(seed, player.path());
    LevelRecord record;
    record.level = level;
    if (!session.start()) return record;
    record = CampaignPlayer(session, trace).play(level);
    session.finish();
    return record;
}

namespace {

constexpr int kLeaveLevel = 3;            // the level left by save-and-quit and resumed
constexpr uint32_t kLeaveAfterMs = 60000; // game time into it
inline const std::string kMenuButton = "click 51 721\nwait 100\n";
inline const std::string kSaveAndQuit = "click 511 439\nwait 200\n";
inline const std::string kResumeButton = "click 431 388\nwait 200\n";

} // namespace

std::vector<LevelRecord> playCampaignFromFirstRun(int last, uint32_t seed, std::ostream* trace)
{
    TempFolder appData;
    auto session = std::make_unique<ScriptSession>(seed, appData.path());
    std::vector<LevelRecord> records;
    if (!session->start()) return records;
    auto player = std::make_unique<CampaignPlayer>(*session, trace);
    records.push_back(player->playFirstRun());
    for (int level = 0; level <= last && records.back().won; ++level) {
        const int bought = player->shopBetweenLevels();
        if (bought < 0) {
            std::cerr << "the shop visit before level " << level << " went wrong\n";
            break;
        }
        if (!player->leadOn(level)) {
            std::cerr << "the level-end dialog does not lead on to level " << level << "\n";
            break;
        }
        LevelRecord record = player->playBriefed(level, level == kLeaveLevel ? kLeaveAfterMs : 0);
        record.bought = bought;
        if (record.left) {
            // Save and quit, start the program again on the same folder, PLAY, Resume.
            const std::string before = player->lastingState();
            player->script(kMenuButton + kSaveAndQuit + "quit\n");
            session->finish();
            // The old run gives back the settings folder's override before the new one takes it.
            player.reset();
            session.reset();
            session = std::make_unique<ScriptSession>(seed, appData.path());
            if (!session->start()) break;
            player = std::make_unique<CampaignPlayer>(*session, trace);
            player->script("wait 500\n" + tutorial_script::kPlayButton + kResumeButton);
            const std::string after = player->lastingState();
            if (trace) *trace << "before the save:  " << before << "\nafter the resume: " << after << "\n";
            if (after != before) {
                std::cerr << "the resumed level differs from the one saved\n";
                break;
            }
            record.left = false;
            record = player->playOn(record);
        }
        records.push_back(record);
    }
    session->finish();
    return records;
}

bool campaignLevelWonWithMargin(const LevelRecord& record)
{
    return record.won && record.livesLeft > 1;
}

bool campaignUsedABoughtAbility(const std::vector<LevelRecord>& records)
{
    int owned = 0;
    int used = 0;
    for (const LevelRecord& record : records) {
        owned += record.abilitiesOwned;
        used += record.abilitiesUsed;
    }
    return owned > 0 && used > 0;
}

void printLevelHeader(std::ostream& out)
{
    out << "level  result  lives lost  lives left  stars  balance  bought  gold left  game time  built  upgraded  "
           "abilities\n";
}

void printLevelRow(std::ostream& out, const LevelRecord& r)
{
    out << std::setw(5) << r.level << "  " << std::setw(6) << (r.won ? "won" : "LOST") << "  " << std::setw(10)
        << r.livesAtStart - r.livesLeft << "  " << std::setw(10) << r.livesLeft << "  " << std::setw(5) << r.stars
        << "  " << std::setw(7) << r.starBalance << "  " << std::setw(6) << r.bought << "  " << std::setw(9)
        << r.goldLeft << "  " << std::setw(7) << r.gameMs / 1000 << " s  " << std::setw(5) << r.built << "  "
        << std::setw(8) << r.upgraded << "  " << std::setw(9) << r.abilitiesUsed << "\n";
}
