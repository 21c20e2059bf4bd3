// Storage and level-start resets of the level tables.
#include "world/level_tables.h"

#include <algorithm>
#include <iterator>

// Holds the storage of the running level's tables and the four resets that return them to start
// values. Tables of one group are parallel, so one index means the same enemy, unit or shot in
// each of its fields. gameStartLevel calls the slot and wave resets before it reads the level
// file, whose data they would erase, and the shot and route resets after it.
int32_t g_kestraneState[kSlotCapacity]{};
int32_t g_kestraneType[kSlotCapacity]{};
int32_t g_kestraneX[kSlotCapacity]{};
int32_t g_kestraneY[kSlotCapacity]{};
int32_t g_kestraneLevel[kSlotCapacity]{};
int32_t g_kestraneFrame[kSlotCapacity]{};
int32_t g_kestraneSheetCol[kSlotCapacity]{};
int32_t g_kestraneSheetRow[kSlotCapacity]{};
int32_t g_kestraneReload[kSlotCapacity]{};
int32_t g_kestraneAttacking[kSlotCapacity]{};
int32_t g_kestraneMeleeTarget[kSlotCapacity]{};
int32_t g_kestraneTarget[kSlotCapacity]{};
int32_t g_shotTarget[kSlotCapacity]{};
int32_t g_shotEnemyX[kSlotCapacity]{};
int32_t g_shotEnemyY[kSlotCapacity]{};
int32_t g_shotFlightTargetX[kSlotCapacity]{};
int32_t g_shotFlightTargetY[kSlotCapacity]{};
int32_t g_shotHitState[kSlotCapacity]{};
int32_t g_enemyState[kSlotCapacity]{};
int32_t g_enemyType[kSlotCapacity]{};
int32_t g_enemyX[kSlotCapacity]{};
int32_t g_enemyY[kSlotCapacity]{};
int32_t g_enemyHp[kSlotCapacity]{};
int32_t g_enemyHpScale[kSlotCapacity]{};
int32_t g_enemySpeed[kSlotCapacity]{};
int32_t g_enemyWalkDir[kSlotCapacity]{};
int32_t g_enemySheetRow[kSlotCapacity]{};
int32_t g_enemyStepLeft[kSlotCapacity]{};
int32_t g_enemyFrame[kSlotCapacity]{};
int32_t g_enemyFlash[kSlotCapacity]{};
int32_t g_enemyDotTicks[kSlotCapacity]{};
int32_t g_enemySlowTimer[kSlotCapacity]{};
int32_t g_enemyCarriesStar[kSlotCapacity]{};
int32_t g_enemyNeedsPath[kSlotCapacity]{};
int32_t g_enemyPathNode[kSlotCapacity]{};
int32_t g_enemyPathLength[kSlotCapacity]{};
int32_t g_enemyFormFlag8[kSlotCapacity]{};
int32_t g_enemyFormFlag15[kSlotCapacity]{};
int32_t g_enemyFormFlag10[kSlotCapacity]{};
int32_t g_enemyChildFlag2[kSlotCapacity]{};
int32_t g_enemyFormFlag16[kSlotCapacity]{};
int32_t g_enemyChildFlag16[kSlotCapacity]{};
int32_t g_enemyFormFlag18[kSlotCapacity]{};
int32_t g_enemyChildFlag18[kSlotCapacity]{};
int32_t g_walkPathX[kPathCapacity]{};
int32_t g_walkPathY[kPathCapacity]{};
int32_t g_splitterSpawnPoint[kSplitterTypes]{};
int32_t g_shotActive[kShotCapacity]{};
int32_t g_shotKind[kShotCapacity]{};
int32_t g_shotLevel[kShotCapacity]{};
int32_t g_shotImpactX[kShotCapacity]{};
int32_t g_shotImpactY[kShotCapacity]{};
int32_t g_shotTargetX[kShotCapacity]{};
int32_t g_shotTargetY[kShotCapacity]{};
// Indexed column first: cell (2, 3) is entry 2 * 9 + 3 = 21.
int32_t g_levelGrid[kGridCells]{};
int32_t g_cellKestraneType[kGridCells]{};
GridCell g_spawnCells[kEntryPoints]{};
int32_t g_entryCount{};
GridCell g_exitCells[kExits]{};
int32_t g_waveEnemyType[kEntryPoints][kWaveColumns]{};
int32_t g_waveEnemyCount[kEntryPoints][kWaveColumns]{};
int32_t g_waveStarFlag[kEntryPoints][kWaveColumns]{};
int32_t g_waveSpawnGap[kEntryPoints][kWaveColumns]{};
int32_t g_waveHpScale[kEntryPoints][kWaveColumns]{};
int32_t g_waveSpeed[kEntryPoints][kWaveColumns]{};
// Starts at 1, not 0, because wave columns count from 1.
int32_t g_waveIndex{};
int32_t g_waveHalf{};
int32_t g_round{};
int32_t g_roundCount{};
int32_t g_nextRoundCountdown{};
int32_t g_spawnCountdown{};
int32_t g_enemiesSpawned{};
int32_t g_lives{};
int32_t g_startLives{};
int32_t g_money{};
// Holds the tens already multiplied by 10, so base gold is a plain sum: 125 is kept as 120 here
// and 5 in g_levelGoldUnits.
int32_t g_levelGoldTens{};
int32_t g_levelGoldUnits{};
int32_t g_points{};
int32_t g_starsCollected{};
int32_t g_enemiesKilled{};
int32_t g_weaponUnlocked[4]{};
// One entry longer than the number of types so that a type is its own index; storeWaveRows leaves
// entry 0 alone.
int32_t g_enemySeen[kEnemyTypes + 1]{};
int32_t g_type12Bonus{};
int32_t g_shopUpgrades[8]{};
int32_t g_spawnArrowFade{};
int32_t g_exitFlash{};
int32_t g_exitFlashFrame{};
int32_t g_levelEndState{};
int32_t g_pathX[kPathCapacity]{};
int32_t g_pathY[kPathCapacity]{};
int32_t g_pathLength{};
int32_t g_pathFound{};
int32_t g_pathMoverType{};

namespace {

// The count is capped at the table's size, so a fill cannot run past its end.
template <typename T, int N>
void fillFirst(T (&table)[N], int count, T value)
{
    std::fill(table, table + std::min(count, N), value);
}

} // namespace

// Resets 269 of the 270 entries, so the last one keeps its value. The pointer lists below rely on
// each listed field having at least that many entries.
void levelResetSlots(bool keepUnitTypes)
{
    const int n = kLevelStartSlots;
    for (int32_t* field :
         {g_kestraneState,    g_kestraneX,        g_kestraneY,        g_kestraneLevel,   g_kestraneFrame,
          g_kestraneSheetCol, g_kestraneSheetRow, g_enemyState,       g_enemyType,       g_enemyFrame,
          g_enemyWalkDir,     g_enemyCarriesStar, g_enemySheetRow,    g_enemySpeed,      g_enemyHp,
          g_enemySlowTimer,   g_enemyHpScale,     g_enemyFormFlag8,   g_enemyFormFlag15, g_enemyFormFlag10,
          g_enemyChildFlag2,  g_enemyFormFlag16,  g_enemyChildFlag16, g_enemyFormFlag18, g_enemyChildFlag18,
          g_enemyNeedsPath,   g_enemyDotTicks}) {
        std::fill(field, field + n, 0);
    }
    // These fields start at -1 because 0 can be a real value in them: a target of 0 would name
    // enemy slot 0.
    for (int32_t* field : {g_kestraneReload, g_kestraneMeleeTarget, g_kestraneTarget, g_shotTarget, g_shotEnemyX,
                           g_shotEnemyY, g_shotFlightTargetX, g_shotFlightTargetY, g_shotHitState, g_enemyStepLeft}) {
        std::fill(field, field + n, -1);
    }
    fillFirst(g_enemyFlash, n, 100);
    // The grid is 14 * 66 = 924 pixels wide, so x = 1000 places an unused enemy beyond its right
    // edge.
    fillFirst(g_enemyX, n, 1000);
    fillFirst(g_enemyY, n, 0);
    if (!keepUnitTypes) {
        fillFirst(g_kestraneType, n, 0);
        fillFirst(g_kestraneAttacking, n, 0);
    }
    // Clears all 270 columns, although a level file fills only the first 80. The star flags are
    // left out; storeWaveRows overwrites their first 80 columns.
    for (int p = 0; p < kEntryPoints; ++p) {
        for (int32_t* row :
             {g_waveEnemyType[p], g_waveEnemyCount[p], g_waveSpawnGap[p], g_waveHpScale[p], g_waveSpeed[p]}) {
            std::fill(row, row + kWaveColumns, 0);
        }
    }
    // Loading a level only sets these flags, so without this the previous level's types would stay
    // marked.
    std::fill(std::begin(g_enemySeen), std::end(g_enemySeen), 0);
}

// Covers the full capacity, and with it the g_bomb views, which point into the same arrays from
// entry 100 on.
void levelResetShots()
{
    for (int32_t* field :
         {g_shotActive, g_shotKind, g_shotLevel, g_shotImpactX, g_shotImpactY, g_shotTargetX, g_shotTargetY}) {
        std::fill(field, field + kShotCapacity, 0);
    }
}

// The entry count must be 1 before the grid is stored, since a file with only entry A never writes
// it. The round count of 18 stands until a level file replaces it. Zeroed exit cells matter for a
// level without marker E: exit E counts only with x and y above 0, so an old position would
// otherwise remain in use.
void levelResetWaveState()
{
    g_entryCount = 1;
    g_round = 0;
    g_roundCount = 18;
    g_enemiesSpawned = 0;
    g_waveIndex = 1;
    g_waveHalf = 0;
    g_nextRoundCountdown = 6;
    g_spawnArrowFade = 0;
    g_pathMoverType = 0;
    std::fill(std::begin(g_splitterSpawnPoint), std::end(g_splitterSpawnPoint), 0);
    std::fill(std::begin(g_exitCells), std::end(g_exitCells), GridCell{});
    std::fill(std::begin(g_spawnCells), std::end(g_spawnCells), GridCell{});
}

// Entries from 800 on and g_pathLength keep their values; g_pathFound goes to 0 because it counts
// the cells stored since then.
void levelResetRoute()
{
    fillFirst(g_pathX, 800, -1);
    fillFirst(g_pathY, 800, -1);
    g_pathFound = 0;
}
