// The tables of a running level: placed Kestranes, enemies, shots, the grid,
// the wave tables and the per-level values. Every table is a set of parallel
// fixed-size global arrays indexed by slot; nothing here is ever allocated.
#pragma once
#include <cstdint>

// Capacities.
constexpr int kSlotCapacity = 270;    // entries per unit and enemy field
constexpr int kWorkingSlots = 60;     // slots 0..59 hold units and enemies
constexpr int kLevelStartSlots = 269; // the level start resets entries 0..268
constexpr int kLeaveSlots = 66;       // leaving a level resets slots 0..65
constexpr int kScanSlots = 69;        // some loops visit slots 0..68
constexpr int kShotCapacity = 3600;   // entries per shot field
constexpr int kBombKeyBase = 100;     // projectile key k lives in shot entry 100 + k
constexpr int kBombKeyLimit = 3500;   // every projectile key stays below this
constexpr int kGridColumns = 14;
constexpr int kGridRows = 9;
constexpr int kGridCells = kGridColumns * kGridRows;
constexpr int kCellPixels = 66; // a cell's size in playfield pixels
constexpr int kEntryPoints = 3;
constexpr int kExits = 2;
constexpr int kWaveColumns = 270;      // entries per wave row
constexpr int kSecondGroupOffset = 39; // wave w's second group is column w + 39
constexpr int kEnemyTypes = 18;
constexpr int kPathCapacity = 900; // entries of the route and walk-path buffers
constexpr int kWalkPathUsed = 500; // walk-path entries in use
constexpr int kSplitterTypes = 6;  // g_splitterSpawnPoint: types 8, 15, 16, 18, 11, 10

// Cell codes of g_levelGrid.
constexpr int32_t kCellFree = 0;
constexpr int32_t kCellPath = -1;
constexpr int32_t kCellUnit = -2;
constexpr int32_t kCellEndpoint = -3;
constexpr int32_t kCellSpecialSome = -4; // open to enemy types 4, 14, 15, 17
constexpr int32_t kCellSpecialAll = -6;  // open to every enemy
constexpr int32_t kCellUnitOnSome = -20; // a unit on -4 ground
constexpr int32_t kCellUnitOnAll = -16;  // a unit on -6 ground

// A grid cell in columns and rows.
struct GridCell {
    int32_t x = 0;
    int32_t y = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

// Column-major index of cell (column, row).
constexpr int gridIndex(int column, int row)
{
    return column * kGridRows + row;
}

// KestraneTable: the placed units.
extern int32_t g_kestraneState[kSlotCapacity];       // 0 free, 1 placed
extern int32_t g_kestraneType[kSlotCapacity];        // 1..7, kept on a restart
extern int32_t g_kestraneX[kSlotCapacity];           // 66 * column
extern int32_t g_kestraneY[kSlotCapacity];           // 66 * row
extern int32_t g_kestraneLevel[kSlotCapacity];       // upgrade level 0..3
extern int32_t g_kestraneFrame[kSlotCapacity];       // animation frame 0..17 of types 5..7
extern int32_t g_kestraneSheetCol[kSlotCapacity];    // sheet column 0..7 of types 1..4
extern int32_t g_kestraneSheetRow[kSlotCapacity];    // sheet row 0..3 of types 1..4
extern int32_t g_kestraneReload[kSlotCapacity];      // reload ticks, fires at <= 0
extern int32_t g_kestraneAttacking[kSlotCapacity];   // types 5, 6 attacking; kept on a restart
extern int32_t g_kestraneMeleeTarget[kSlotCapacity]; // per ENEMY slot: j while enemy j is marked, else -1
extern int32_t g_kestraneTarget[kSlotCapacity];      // enemy aimed at by types 6, 7, -1 none

// The single shot each unit owns (kind 7 bookkeeping), per unit slot.
extern int32_t g_shotTarget[kSlotCapacity];
extern int32_t g_shotEnemyX[kSlotCapacity];
extern int32_t g_shotEnemyY[kSlotCapacity];
extern int32_t g_shotFlightTargetX[kSlotCapacity];
extern int32_t g_shotFlightTargetY[kSlotCapacity];
extern int32_t g_shotHitState[kSlotCapacity]; // 1 first leg, 2 second leg, -1 finished

// EnemyTable.
extern int32_t g_enemyState[kSlotCapacity]; // 0 free, 1 walking, 2 dying, 3 killed, 7..10 waiting
extern int32_t g_enemyType[kSlotCapacity];  // 0 none, 1..18
extern int32_t g_enemyX[kSlotCapacity];     // playfield pixels
extern int32_t g_enemyY[kSlotCapacity];
extern int32_t g_enemyHp[kSlotCapacity];
extern int32_t g_enemyHpScale[kSlotCapacity];  // 0..26
extern int32_t g_enemySpeed[kSlotCapacity];    // pixels per 35-ms step
extern int32_t g_enemyWalkDir[kSlotCapacity];  // 0 at a centre, 1 down, 2 up, 3 right, 4 left
extern int32_t g_enemySheetRow[kSlotCapacity]; // 0, 102, 204, 306
extern int32_t g_enemyStepLeft[kSlotCapacity]; // -1, 0..66
extern int32_t g_enemyFrame[kSlotCapacity];    // 0..9
extern int32_t g_enemyFlash[kSlotCapacity];    // 0..255, alpha of the health bar
extern int32_t g_enemyDotTicks[kSlotCapacity];
extern int32_t g_enemySlowTimer[kSlotCapacity];
extern int32_t g_enemyCarriesStar[kSlotCapacity];
extern int32_t g_enemyNeedsPath[kSlotCapacity];
extern int32_t g_enemyPathNode[kSlotCapacity];   // not reset by the level start
extern int32_t g_enemyPathLength[kSlotCapacity]; // not reset by the level start

// EnemyFormFlags.
extern int32_t g_enemyFormFlag8[kSlotCapacity];
extern int32_t g_enemyFormFlag15[kSlotCapacity];
extern int32_t g_enemyFormFlag10[kSlotCapacity];
extern int32_t g_enemyChildFlag2[kSlotCapacity];
extern int32_t g_enemyFormFlag16[kSlotCapacity];
extern int32_t g_enemyChildFlag16[kSlotCapacity];
extern int32_t g_enemyFormFlag18[kSlotCapacity];
extern int32_t g_enemyChildFlag18[kSlotCapacity];

// Walk-path buffer shared by the enemies (entries 0..499 used).
extern int32_t g_walkPathX[kPathCapacity];
extern int32_t g_walkPathY[kPathCapacity];

// Entry point 1..3 of the most recent spawn, for types 8, 15, 16, 18, 11, 10 in this order.
extern int32_t g_splitterSpawnPoint[kSplitterTypes];

// ShotTable.
extern int32_t g_shotActive[kShotCapacity]; // 0 none, 2 ready, 1 flying, -1 finished
extern int32_t g_shotKind[kShotCapacity];   // -1/0 none, 1..7 unit type, 9 star flyer
extern int32_t g_shotLevel[kShotCapacity];
extern int32_t g_shotImpactX[kShotCapacity]; // volley projectiles: indexed by key
extern int32_t g_shotImpactY[kShotCapacity];
extern int32_t g_shotTargetX[kShotCapacity];
extern int32_t g_shotTargetY[kShotCapacity];
// The volley projectiles' view of the shot table: key k is shot entry 100 + k.
inline int32_t* const g_bombActive = &g_shotActive[kBombKeyBase];
inline int32_t* const g_bombKind = &g_shotKind[kBombKeyBase];
inline int32_t* const g_bombLevel = &g_shotLevel[kBombKeyBase];

// Level grid, column-major (gridIndex).
extern int32_t g_levelGrid[kGridCells];
extern int32_t g_cellKestraneType[kGridCells]; // 1..7, -1 none
extern GridCell g_spawnCells[kEntryPoints];    // entry points A, B, C
extern int32_t g_entryCount;                   // 1..3
extern GridCell g_exitCells[kExits];           // exits D, E; E counts only with x > 0 and y > 0

// Wave tables: [entry point - 1][column]; wave w uses column w, then w + 39.
extern int32_t g_waveEnemyType[kEntryPoints][kWaveColumns]; // 0, 1..18, 25, 26
extern int32_t g_waveEnemyCount[kEntryPoints][kWaveColumns];
extern int32_t g_waveStarFlag[kEntryPoints][kWaveColumns];
extern int32_t g_waveSpawnGap[kEntryPoints][kWaveColumns];
extern int32_t g_waveHpScale[kEntryPoints][kWaveColumns];
extern int32_t g_waveSpeed[kEntryPoints][kWaveColumns];

// The level's counters (gold, points, round, enemies spawned and killed, stars collected) stop
// here: far beyond what any level pays or counts, far from the 32-bit limit. A snapshot that
// holds more is refused.
constexpr int32_t kLevelCounterLimit = 1'000'000'000;

// Wave state and per-level values.
extern int32_t g_waveIndex;
extern int32_t g_waveHalf;
extern int32_t g_round;
extern int32_t g_roundCount;
extern int32_t g_nextRoundCountdown;
extern int32_t g_spawnCountdown;
extern int32_t g_enemiesSpawned;
extern int32_t g_lives;
extern int32_t g_startLives;
extern int32_t g_money;
extern int32_t g_levelGoldTens;
extern int32_t g_levelGoldUnits;
extern int32_t g_points;
extern int32_t g_starsCollected;
extern int32_t g_enemiesKilled;
extern int32_t g_weaponUnlocked[4];          // unit types 4, 5, 6, 7 may be built
extern int32_t g_enemySeen[kEnemyTypes + 1]; // indexed by enemy type 1..18
extern int32_t g_type12Bonus;
extern int32_t g_shopUpgrades[8]; // shop levels of items 2..9
extern int32_t g_spawnArrowFade;
extern int32_t g_exitFlash;      // 0 none, 1 exit D, 2 exit E
extern int32_t g_exitFlashFrame; // 0..8
extern int32_t g_levelEndState;

// Path search output.
extern int32_t g_pathX[kPathCapacity];
extern int32_t g_pathY[kPathCapacity];
extern int32_t g_pathLength;
extern int32_t g_pathFound;     // cells stored since the caller set it to 0
extern int32_t g_pathMoverType; // enemy type the cells are rated for, 0 for the placement check

// Resets of the level start. Unit and enemy entries 0..268 to their level-start
// values, the wave rows but the star rows to 0 and the g_enemySeen flags to 0;
// unit types and attacking flags only when keepUnitTypes is false.
void levelResetSlots(bool keepUnitTypes);
// Every entry of every shot field to 0.
void levelResetShots();
// Entry count, round and wave counters, path mover, splitter points and the
// entry and exit cells to their level-start values.
void levelResetWaveState();
// Route entries 0..799 to -1 and g_pathFound to 0.
void levelResetRoute();
