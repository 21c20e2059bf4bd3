/*
 * Checks a decoded level for values and routes that would not work in the game, and derives
 * figures from its waves. validateLevel runs in two stages: readLayout, checkStartValues and
 * checkWaveValues look at single values, and only if they find nothing do checkWavesHaveEnemies
 * and checkRoutes follow, which rely on known types and a complete layout. Problems are collected
 * in one list of messages, and an empty list means the level passed. wavesToPlay supplies the wave
 * count both to the checks and to firstSpawnOrder and totalHitPoints, which work without
 * validating the level themselves.
 */
#include "tools/pack/level_validator.h"

#include "world/unit_types.h"

#include <algorithm>
#include <array>
#include <set>

namespace levels {

namespace {

struct Cell {
    int c = 0, r = 0;
    bool operator==(const Cell&) const = default;
};

// Holds at most one cell per marker. Entry points sharing a paired marker appear as two entries
// with the same cell, so that each keeps its own place in the list.
struct Layout {
    std::vector<Cell> entries; // entry points 1..entryCount
    std::vector<Cell> exits;
};

// Whether an enemy of this type may walk onto a cell of this code. Stone can be built on, and a
// Kestrane on stone closes it to a flyer that neither walks paths nor passes units, so such a
// flyer is given only ground that stays open to it.
bool walkable(int type, int v)
{
    // Free ground and raw marker codes fall through to the final false, so the grid passed in must
    // come from levelGrid, where markers are already endpoint cells.
    const EnemyTraits& mover = enemyTraits(type);
    if (v == kCellEndpoint) return true;
    if (v == kCellPath) return mover.walksPaths;
    if (v == kCellSpecialAll) return mover.walksPaths || mover.passesUnitsOnOpenGround;
    if (v == kCellSpecialSome) return mover.flies;
    return false;
}

using Reach = std::array<bool, kGridCells>;

bool isExit(const std::vector<Cell>& exits, Cell c)
{
    return std::find(exits.begin(), exits.end(), c) != exits.end();
}

// Cells an enemy of this type reaches from `start` (the start cell itself always counts); it
// leaves the grid at the first exit it steps on.
Reach reachable(const art::LevelGrid& grid, const std::vector<Cell>& exits, Cell start, int type)
{
    Reach seen{};
    std::vector<Cell> todo{start};
    seen[gridIndex(start.c, start.r)] = true;
    while (!todo.empty()) {
        const Cell at = todo.back();
        todo.pop_back();
        // An exit counts as reached but is not walked through, so a second exit lying only behind
        // the first stays unreached. The start cell is exempt, and a search that begins on an exit
        // still spreads out.
        if (!(at == start) && isExit(exits, at)) continue;
        for (const Cell step :
             {Cell{at.c - 1, at.r}, Cell{at.c, at.r - 1}, Cell{at.c + 1, at.r}, Cell{at.c, at.r + 1}}) {
            // The bounds are tested before the index is formed, because a row of -1 would
            // otherwise give the index of a cell in the neighbouring column.
            if (step.c < 0 || step.c >= kGridColumns || step.r < 0 || step.r >= kGridRows) continue;
            const int index = gridIndex(step.c, step.r);
            if (seen[index] || !walkable(type, grid[index])) continue;
            // Cells are marked when they are queued, not when they are taken out, so no cell
            // enters the list twice.
            seen[index] = true;
            todo.push_back(step);
        }
    }
    return seen;
}

// True for an empty exit list; validateLevel keeps that case away from the route checks, since a
// missing exit D is already a problem.
bool reachesAll(const Reach& reach, const std::vector<Cell>& exits)
{
    return std::all_of(exits.begin(), exits.end(), [&](Cell e) { return reach[gridIndex(e.c, e.r)]; });
}

bool reachesAny(const Reach& reach, const std::vector<Cell>& exits)
{
    return std::any_of(exits.begin(), exits.end(), [&](Cell e) { return reach[gridIndex(e.c, e.r)]; });
}

std::string cellName(Cell c)
{
    std::string name = "(";
    name += std::to_string(c.c);
    name += ", ";
    name += std::to_string(c.r);
    return name + ")";
}

// Reads the markers; reports markers that are missing, repeated or misplaced.
Layout readLayout(const LevelFile& level, std::vector<std::string>& problems)
{
    std::array<std::vector<Cell>, 5> found; // A, B, C, D, E
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) {
            const int v = level.cell(c, r);
            const Cell at{c, r};
            // A paired marker is filed under both of its letters. A cell N together with a
            // separate cell A therefore makes two finds for A and is reported as a repeated
            // marker.
            if (v == kMarkerA || v == kMarkerAB) found[0].push_back(at);
            if (v == kMarkerB || v == kMarkerAB || v == kMarkerBC) found[1].push_back(at);
            if (v == kMarkerC || v == kMarkerBC) found[2].push_back(at);
            if (v == kMarkerD) found[3].push_back(at);
            if (v == kMarkerE) found[4].push_back(at);
            const bool plain =
                v == kCellFree || v == kCellPath || v == kCellEndpoint || v == kCellSpecialSome || v == kCellSpecialAll;
            const bool marker = v == kMarkerA || v == kMarkerB || v == kMarkerC || v == kMarkerAB || v == kMarkerBC ||
                                v == kMarkerD || v == kMarkerE;
            if (!plain && !marker)
                problems.push_back("cell " + cellName(at) + " holds the unknown code " + std::to_string(v));
        }
    const char* names = "ABCDE";
    for (int m = 0; m < 5; ++m)
        if (found[m].size() > 1) problems.push_back(std::string("marker ") + names[m] + " appears more than once");
    if (found[0].empty()) problems.push_back("the level has no entry point A");
    if (found[3].empty()) problems.push_back("the level has no exit D");
    // Entries are packed without gaps, so C without B would take B's place in the list and be
    // checked against B's waves. Together with the required A, this rule keeps list position and
    // letter in step.
    if (!found[2].empty() && found[1].empty()) problems.push_back("entry point C needs an entry point B");
    Layout layout;
    for (int m = 0; m < 3; ++m)
        if (!found[m].empty()) layout.entries.push_back(found[m].front());
    if (!found[3].empty()) layout.exits.push_back(found[3].front());
    if (!found[4].empty()) {
        const Cell e = found[4].front();
        if (e.c == 0 || e.r == 0)
            problems.push_back("the second exit " + cellName(e) +
                               " lies on row 0 or column 0, where the game ignores it");
        else
            layout.exits.push_back(e);
    }
    return layout;
}

void checkStartValues(const LevelFile& level, int levelIndex, std::vector<std::string>& problems)
{
    const int startRound = level.at(levelRow::startValues, startColumn::round);
    if (startRound < 0) problems.push_back("the start round is below 0");
    if (level.at(levelRow::startValues, startColumn::roundsByFive) < 1) problems.push_back("the level has no rounds");
    // Both modes are tested, because casual play replaces the round count of level indexes 0 and 1
    // and can thus give another number of waves.
    for (const bool casual : {false, true}) {
        const int waves = wavesToPlay(level, levelIndex, casual);
        if (waves < 1 || waves > kMaxWavesPerLevel)
            problems.push_back("the level plays " + std::to_string(waves) + " waves; 1.." +
                               std::to_string(kMaxWavesPerLevel) + " fit the wave rows");
    }
    if (level.at(levelRow::startValues, startColumn::livesByFive) < 1)
        problems.push_back("the level starts without lives");
    if (level.at(levelRow::startValues, startColumn::goldTens) < 0) problems.push_back("the base gold is negative");
    // Small negative amounts show up only here: a gold value of -5 is stored as 0 tens and -5
    // units.
    const int units = level.at(levelRow::startValues, startColumn::goldUnits);
    if (units < 0 || units > 9) problems.push_back("the gold units lie outside 0..9");
    for (int t = 0; t < kLevelUnitFlags; ++t) {
        const int flag = level.at(levelRow::startValues, startColumn::firstUnitFlag + t);
        if (flag != 0 && flag != 1)
            problems.push_back("the flag of Kestrane type " + std::to_string(t + 4) + " is not 0 or 1");
    }
}

// Type 0 passes as the mark of an empty group; checkWaveValues reports it separately when such a
// group has a count.
bool knownType(int type)
{
    return (type >= 0 && type <= kEnemyTypes) || type == kRandomHighType || type == kRandomLowType;
}

void checkWaveValues(const LevelFile& level, int entryCount, std::vector<std::string>& problems)
{
    // All columns of all three entry points are checked, even those no wave uses. parseLevel gives
    // unused columns a speed for this reason, as a 0 there would be reported.
    for (int p = 0; p < kEntryPoints; ++p)
        for (int col = 0; col < kLevelFileValues; ++col) {
            const std::string where =
                "entry point " + std::string(1, static_cast<char>('A' + p)) + " column " + std::to_string(col) + ": ";
            const int type = level.at(levelRow::enemyType + p, col);
            const int count = level.at(levelRow::enemyCount + p, col);
            const int speed = level.at(levelRow::speed + p, col);
            const int hp = level.at(levelRow::hpScale + p, col);
            const int star = level.at(levelRow::starFlag + p, col);
            if (!knownType(type)) problems.push_back(where + "unknown enemy type " + std::to_string(type));
            if (count < 0) problems.push_back(where + "negative count");
            if (level.at(levelRow::spawnGap + p, col) < 0) problems.push_back(where + "negative gap");
            // The speed must divide the cell size evenly: with 66 pixels, 1, 2, 3, 6, 11, 22, 33
            // and 66 pass, while 4 leaves a remainder of 2. Testing for values below 1 first also
            // keeps a speed of 0 out of the remainder.
            if (speed < 1 || speed > kCellPixels || kCellPixels % speed != 0)
                problems.push_back(where + "speed " + std::to_string(speed) + " does not divide 66");
            if (hp < 0 || hp > kMaxHpScale) problems.push_back(where + "hit-point scale outside 0..26");
            if (star != 0 && star != 1) problems.push_back(where + "star flag is not 0 or 1");
            if (count > 0 && type == 0) problems.push_back(where + "enemies without a type");
            // With only A and B in the grid, entryCount is 2, so any group with a count in the
            // rows of C (p = 2) is reported.
            if (count > 0 && p >= entryCount) problems.push_back(where + "waves on an entry point the grid lacks");
        }
}

// Enemy types an entry point sends, random codes spelt out.
std::set<int> typesSentBy(const LevelFile& level, int p)
{
    // A set, so that checkRoutes searches once per type however many groups send it. Columns
    // beyond the played waves count too. A random code stands for each type it may turn into,
    // since every one of them needs a route.
    std::set<int> types;
    for (int col = 0; col < kLevelFileValues; ++col) {
        const int type = level.at(levelRow::enemyType + p, col);
        if (level.at(levelRow::enemyCount + p, col) <= 0 || type == 0) continue;
        if (type == kRandomLowType)
            for (int t = 1; t <= 8; ++t) types.insert(t);
        else if (type == kRandomHighType)
            for (int t = 10; t <= 17; ++t) types.insert(t);
        else
            types.insert(type);
    }
    return types;
}

void checkRoutes(const art::LevelGrid& grid, const LevelFile& level, const Layout& layout,
                 std::vector<std::string>& problems)
{
    for (size_t p = 0; p < layout.entries.size(); ++p) {
        const Cell entry = layout.entries[p];
        const std::string name = std::string("entry point ") + static_cast<char>('A' + p);
        // The placement check asks this route of every entry point, whatever it sends.
        if (!reachesAll(reachable(grid, layout.exits, entry, 0), layout.exits))
            problems.push_back(name + " has no path to every exit, so no Kestrane could be placed");
        for (const int type : typesSentBy(level, static_cast<int>(p))) {
            // A type that can reach one exit but not the other is still a problem, because enemies
            // entering here need a way to every exit.
            const Reach reach = reachable(grid, layout.exits, entry, type);
            if (!reachesAll(reach, layout.exits))
                problems.push_back(name + " sends enemy type " + std::to_string(type) +
                                   " without a route to every exit");
            // A splitter leaves its split form walking where it falls.
            const int split = enemyTraits(type).splitsInto;
            if (split == kEnemyNone) continue;
            // The parent may fall on any cell it can reach, so the split form is searched from
            // each of them. The start always counts as reached, which covers ground the split form
            // could not step onto by itself. One reachable exit is enough here, unlike for enemies
            // that enter the level.
            for (int i = 0; i < kGridCells; ++i)
                if (reach[i] && !reachesAny(reachable(grid, layout.exits, Cell{i / kGridRows, i % kGridRows}, split),
                                            layout.exits)) {
                    // The index runs down the columns, so with 9 rows index 31 is column 3, row 4.
                    // This must stay the reverse of gridIndex.
                    problems.push_back(name + ": a type-" + std::to_string(type) + " enemy falling at " +
                                       cellName({i / kGridRows, i % kGridRows}) + " leaves a type-" +
                                       std::to_string(split) + " enemy without a route");
                    // One bad cell is enough to report the type; without the break, a single gap
                    // in the ground could fill the list with nearly equal messages.
                    break;
                }
        }
    }
}

// Both parts are needed: a type with a count of 0 sends nothing, and neither does a count with
// type 0.
bool groupActive(const LevelFile& level, int p, int col)
{
    return level.at(levelRow::enemyType + p, col) != 0 && level.at(levelRow::enemyCount + p, col) > 0;
}

void checkWavesHaveEnemies(const LevelFile& level, int levelIndex, std::vector<std::string>& problems)
{
    for (const bool casual : {false, true}) {
        const int waves = std::min(wavesToPlay(level, levelIndex, casual), kMaxWavesPerLevel);
        // First wave whose first group is disregarded in casual play. For other levels the limit
        // lies beyond the last possible wave, so nothing is cut.
        const int cutFrom = levelIndex == 0 ? 16 : levelIndex == 1 ? 21 : kLevelFileValues;
        for (int w = 1; w <= waves; ++w) {
            bool any = false;
            // In casual play on level index 0, the first groups of waves 16 to 37 do not count, so
            // such a wave needs a second group at some entry point. Waves 38 and 39 count both
            // groups again. One active group at any entry point is enough.
            for (int p = 0; p < kEntryPoints; ++p)
                any = any ||
                      (groupActive(level, p, levelWaveColumn(w, false)) && !(casual && w >= cutFrom && w <= 37)) ||
                      groupActive(level, p, levelWaveColumn(w, true));
            if (!any)
                problems.push_back(std::string(casual ? "casual " : "") + "wave " + std::to_string(w) +
                                   " sends no enemies");
        }
    }
}

} // namespace

int wavesToPlay(const LevelFile& level, int levelIndex, bool casual)
{
    // The file stores rounds in fives, so a stored 4 means 20 rounds.
    int rounds = level.at(levelRow::startValues, startColumn::roundsByFive) * 5;
    // These fixed counts replace the level's own number, even if that is smaller. Levels with
    // another index, the tutorial's -1 included, play the same rounds in both modes.
    if (casual && levelIndex == 0) rounds = 15;
    if (casual && levelIndex == 1) rounds = 20;
    return levelWavesToPlay(level.at(levelRow::startValues, startColumn::round), rounds);
}

std::vector<std::string> validateLevel(const LevelFile& level, int levelIndex)
{
    std::vector<std::string> problems;
    const Layout layout = readLayout(level, problems);
    checkStartValues(level, levelIndex, problems);
    checkWaveValues(level, static_cast<int>(layout.entries.size()), problems);
    // The later checks look up traits by type and match entry cells to wave rows by position,
    // which holds only for a level without problems so far. Stopping here also avoids follow-up
    // messages caused by the same mistake.
    if (!problems.empty()) return problems;
    checkWavesHaveEnemies(level, levelIndex, problems);
    checkRoutes(levelGrid(level), level, layout, problems);
    return problems;
}

// Lists each type once, ordered by wave, then first before second group, then entry point. If wave
// 1 has "A: 6 x 1 / 2 x 8" and "B: 3 x 5", the result starts 1, 5, 8. The wave count is that of
// normal play.
std::vector<int> firstSpawnOrder(const LevelFile& level, int levelIndex)
{
    std::vector<int> order;
    // The cap keeps the columns within the wave rows even for a level that was not validated.
    const int waves = std::min(wavesToPlay(level, levelIndex, false), kMaxWavesPerLevel);
    for (int w = 1; w <= waves; ++w)
        for (const int col : {levelWaveColumn(w, false), levelWaveColumn(w, true)})
            for (int p = 0; p < kEntryPoints; ++p) {
                const int type = level.at(levelRow::enemyType + p, col);
                // Codes above kEnemyTypes are left out, as they name no fixed enemy type.
                if (!groupActive(level, p, col) || type > kEnemyTypes) continue;
                if (std::find(order.begin(), order.end(), type) == order.end()) order.push_back(type);
            }
    return order;
}

// Adds up hit points as if each enemy had 100, plus 100 per step of the hit-point scale. "6 x 1"
// gives 600 and "2 x 8 hp 1" gives 2 * 200 = 400, together 1000. The enemy type plays no part, so
// random groups count like the others and the sum serves to compare levels, not to state real hit
// points.
long totalHitPoints(const LevelFile& level, int levelIndex)
{
    long total = 0;
    const int waves = std::min(wavesToPlay(level, levelIndex, false), kMaxWavesPerLevel);
    for (int w = 1; w <= waves; ++w)
        for (const int col : {levelWaveColumn(w, false), levelWaveColumn(w, true)})
            for (int p = 0; p < kEntryPoints; ++p)
                if (groupActive(level, p, col))
                    total += static_cast<long>(level.at(levelRow::enemyCount + p, col)) *
                             (100 * level.at(levelRow::hpScale + p, col) + 100);
    return total;
}

} // namespace levels
