// Level-file reader: validates everything before it stores anything.
#include "world/level_file.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "platform/gob.h"
#include "world/game_state.h"
#include "world/level_layout.h"
#include "world/level_tables.h"
#include "world/profiles.h"

namespace {

// Decodes a level file into the global level tables in two passes: the first checks rounds, waves
// and markers without storing anything, the second writes the grid, the start values and the
// waves. Both read through this view, which checks no index and does not own the bytes. The casual
// cut comes after the stores because it overwrites part of them. Storing only raises the entry
// count and only sets seen flags, so levelResetSlots and levelResetWaveState must run before a
// load.
class LevelBytes {
public:
    explicit LevelBytes(const uint8_t* data) : m_data(data) {}
    // v = the byte as a signed 8-bit number minus the level-code base.
    int32_t value(int row, int column) const
    {
        // The byte is made signed before the subtraction: with base 64, byte 65 gives 1 and byte
        // 200 (-56 signed) gives -120.
        return levelFileValue(m_data[levelFileByte(row, column)], g_levelCodeBase);
    }

private:
    const uint8_t* m_data;
};

bool isEnemyType(int32_t v)
{
    return v >= 1 && v <= kEnemyTypes;
}
bool isWaveType(int32_t v)
{
    return v == 0 || isEnemyType(v) || v == kRandomLowType || v == kRandomHighType;
}

// Casual mode shortens the first two levels: their round count, and the wave columns from the
// first one cut on emptied.
struct CasualCut {
    int level;
    int32_t roundCount;
    int firstCutColumn;
};
// With a start round of 1, 15 rounds play waves 1..15, so column 16 is the first to empty; 20 and
// 21 follow the same way.
constexpr CasualCut kCasualCuts[] = {{0, 15, 16}, {1, 20, 21}};
constexpr int kLastCutColumn = 37; // the first groups' last wave column

const CasualCut* casualCutOf(int level)
{
    for (const CasualCut& cut : kCasualCuts)
        if (cut.level == level) return &cut;
    return nullptr;
}

// Goes by g_currentLevel, not by the level handed to gameLoadLevel, so the two must agree, and
// g_difficulty must be set before the file is read.
const CasualCut* casualCutInForce()
{
    return g_difficulty == 1 ? casualCutOf(g_currentLevel) : nullptr;
}

// The round count in force after the casual cut.
int32_t effectiveRoundCount(const LevelBytes& bytes)
{
    const CasualCut* cut = casualCutInForce();
    return cut ? cut->roundCount : bytes.value(levelRow::startValues, startColumn::roundsByFive) * 5;
}

int32_t startRound(const LevelBytes& bytes)
{
    return bytes.value(levelRow::startValues, startColumn::round);
}

// Only the columns of the waves the level plays are checked (the first wave at least): what
// other columns hold is never read, so leftovers there must not refuse the file.
bool wavesPlayable(const LevelBytes& bytes)
{
    // Start round 1 with 20 rounds gives 20 waves, held in columns 1..20 and 40..59. The floor of
    // 1 applies when the round count is below the start round.
    const int waves = std::max(1, levelWavesToPlay(startRound(bytes), effectiveRoundCount(bytes)));
    for (int p = 0; p < kEntryPoints; ++p) {
        for (int c = kFirstWaveColumn; c <= kLastWaveColumn; ++c) {
            if (!levelColumnPlayed(c, waves)) {
                continue;
            }
            const int32_t type = bytes.value(levelRow::enemyType + p, c);
            if (!isWaveType(type)) {
                return false;
            }
            if (type == 0) {
                continue;
            }
            const int32_t count = bytes.value(levelRow::enemyCount + p, c);
            const int32_t hpScale = bytes.value(levelRow::hpScale + p, c);
            const int32_t speed = bytes.value(levelRow::speed + p, c);
            if (count < 0 || bytes.value(levelRow::spawnGap + p, c) < 0 || hpScale < 0 || hpScale > kMaxHpScale) {
                return false;
            }
            // Speed is checked only for a count above 0; the gap and the health scale must be in
            // range even at count 0.
            if (count > 0 && (speed < 1 || speed > kMaxEnemySpeed)) {
                return false;
            }
        }
    }
    return true;
}

bool hasMarker(const LevelBytes& bytes, std::initializer_list<int> markers)
{
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            for (int m : markers) {
                if (bytes.value(levelRow::grid + r, c) == m) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Entry A and exit D are required, the other markers optional. Start round 1 with 40 rounds makes
// 40 waves and is refused: wave 40's first group would share column 40 with wave 1's second.
bool levelPlayable(const LevelBytes& bytes)
{
    return startRound(bytes) >= 0 &&
           levelWavesToPlay(startRound(bytes), effectiveRoundCount(bytes)) <= kMaxWavesPerLevel &&
           wavesPlayable(bytes) && hasMarker(bytes, {kMarkerA, kMarkerAB}) && hasMarker(bytes, {kMarkerD});
}

// A double marker passes two of the tests below, so AB puts entries A and B on one cell. If a
// marker occurs twice, the later cell stored gives the position, while both become endpoints.
void storeGridCell(int column, int row, int32_t v)
{
    const int cell = gridIndex(column, row);
    g_levelGrid[cell] = v;
    g_cellKestraneType[cell] = -1;
    const GridCell here{column, row};
    if (v == kMarkerA || v == kMarkerAB) {
        g_spawnCells[0] = here;
        g_levelGrid[cell] = kCellEndpoint;
    }
    if (v == kMarkerB || v == kMarkerAB || v == kMarkerBC) {
        g_spawnCells[1] = here;
        g_levelGrid[cell] = kCellEndpoint;
        // B may be scanned after C; without this test it would lower the count from 3 to 2.
        if (g_entryCount != 3) {
            g_entryCount = 2;
        }
    }
    if (v == kMarkerC || v == kMarkerBC) {
        g_spawnCells[2] = here;
        g_levelGrid[cell] = kCellEndpoint;
        g_entryCount = 3;
    }
    if (v == kMarkerD) {
        g_exitCells[0] = here;
        g_levelGrid[cell] = kCellEndpoint;
    }
    if (v == kMarkerE) {
        g_exitCells[1] = here;
        g_levelGrid[cell] = kCellEndpoint;
    }
}

void storeWaveRows(const LevelBytes& bytes)
{
    for (int p = 0; p < kEntryPoints; ++p) {
        for (int c = 0; c < kLevelFileValues; ++c) {
            g_waveSpawnGap[p][c] = bytes.value(levelRow::spawnGap + p, c);
            g_waveEnemyType[p][c] = bytes.value(levelRow::enemyType + p, c);
            g_waveEnemyCount[p][c] = bytes.value(levelRow::enemyCount + p, c);
            g_waveStarFlag[p][c] = bytes.value(levelRow::starFlag + p, c);
            g_waveHpScale[p][c] = bytes.value(levelRow::hpScale + p, c);
            g_waveSpeed[p][c] = bytes.value(levelRow::speed + p, c);
            // The test also guards the index: g_enemySeen ends at 18, and the random codes 25 and
            // 26 would write past it.
            if (isEnemyType(g_waveEnemyType[p][c])) {
                g_enemySeen[g_waveEnemyType[p][c]] = 1;
            }
        }
    }
}

void storeStartValues(const LevelBytes& bytes)
{
    constexpr int row = levelRow::startValues;
    g_round = bytes.value(row, startColumn::round);
    g_roundCount = bytes.value(row, startColumn::roundsByFive) * 5;
    g_lives = bytes.value(row, startColumn::livesByFive) * 5;
    g_levelGoldTens = bytes.value(row, startColumn::goldTens) * 10;
    g_levelGoldUnits = bytes.value(row, startColumn::goldUnits);
    for (int i = 0; i < kLevelUnitFlags; ++i) {
        g_weaponUnlocked[i] = bytes.value(row, startColumn::firstUnitFlag + i);
    }
}

// Only the types are cleared; counts, gaps and speeds stay, and g_enemySeen keeps the marks of
// types cut here.
void applyCasualCut()
{
    const CasualCut* cut = casualCutInForce();
    if (!cut) return;
    g_roundCount = cut->roundCount;
    for (auto& row : g_waveEnemyType) {
        for (int c = cut->firstCutColumn; c <= kLastCutColumn; ++c) {
            row[c] = 0;
        }
    }
}

} // namespace

bool gameLoadLevelData(const uint8_t* data, size_t size)
{
    if (!data || size < kLevelFileBytes) {
        return false;
    }
    const LevelBytes bytes(data);
    if (!levelPlayable(bytes)) {
        return false;
    }
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            storeGridCell(c, r, bytes.value(levelRow::grid + r, c));
        }
    }
    storeStartValues(bytes);
    storeWaveRows(bytes);
    applyCasualCut();
    g_money = g_levelGoldTens + g_levelGoldUnits;
    gameComputeStartMoney();
    g_startLives = g_lives;
    return true;
}

bool levelCutForCasual(int level)
{
    return casualCutOf(level) != nullptr;
}

bool gameLoadLevel(int level)
{
    char name[32];
    // Index -1 reads lv0u.dat, index 19 reads lv20u.dat.
    std::snprintf(name, sizeof name, "level\\lv%du.dat", level + 1);
    std::vector<uint8_t> bytes;
    if (!gobReadEntry(name, bytes)) {
        return false;
    }
    return gameLoadLevelData(bytes.data(), bytes.size());
}

// Starts over from the base gold, so a repeated call does not add the bonuses twice. Base gold 100
// at level index 0 in casual mode with shop level 2 gives 100 + 40 + 30 = 170; from index 5 on the
// casual bonus is 60.
void gameComputeStartMoney()
{
    g_money = g_levelGoldTens + g_levelGoldUnits;
    if (g_difficulty == 1) {
        g_money += g_currentLevel + 1 < 6 ? 40 : 60;
    }
    if (profileSlotValid(g_saveSlot)) {
        g_money += 15 * g_profileProgress[g_saveSlot - 1][kProgressStartGold];
    }
}
