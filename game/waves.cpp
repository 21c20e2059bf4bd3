/*
 * Releases the current wave's enemies into free slots, walks them and moves on to the next wave.
 * Each step counts the spawn delay down once, then animates, tests for a spawn and walks slot by
 * slot. The wave tables are used up as enemies appear, since every spawn lowers its group's count.
 * When the first half has no live group left, a flag switches to the second; the wave ends once
 * that flag is set and no slot is occupied.
 */
#include "game/waves.h"

#include "game/enemy_movement.h"
#include "game/simulation_sound.h"
#include "game/tutorial.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/level_layout.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

namespace {

bool columnInTable(int c)
{
    return c >= 0 && c < kWaveColumns;
}

// A group is released only while it has a type and enemies left.
bool groupLive(int p, int c)
{
    return columnInTable(c) && g_waveEnemyType[p][c] != 0 && g_waveEnemyCount[p][c] > 0;
}

// The first entry point (0-based) whose group at column c is live, or -1.
int firstLiveEntry(int c)
{
    // The lowest entry point wins, so its group is emptied before the next entry point releases
    // anything from this column.
    for (int p = 0; p < kEntryPoints; ++p)
        if (groupLive(p, c)) return p;
    return -1;
}

int currentColumn()
{
    return levelWaveColumn(g_waveIndex, g_waveHalf != 0);
}

int drawType(int code)
{
    if (code == kWaveRandomLowTypes) return randomInt(kEnemyBeetle, kEnemySkeleton + 1);
    if (code == kWaveRandomHighTypes) return randomInt(kEnemySlime, kEnemyDragon + 1);
    return code;
}

void playSpawnSound(int type, int twoWay, int threeWay)
{
    const int sound = soundOf(enemyTraits(type).spawnSound, twoWay, threeWay);
    if (sound != kSoundNone) simulationSound(sound);
}

// The types that come back or split remember the entry point of their spawn.
void noteSplitterSpawn(int type, int entryPoint)
{
    // Each spawn rewrites every entry: a matching type gets the entry point counted from 1, the
    // others 0.
    for (int k = 0; k < kSplitterTypes; ++k) g_splitterSpawnPoint[k] = kSplitterSpawnTypes[k] == type ? entryPoint : 0;
}

void spawnEnemy(int i, int p, int c)
{
    --g_waveEnemyCount[p][c];
    g_enemyCarriesStar[i] = g_waveStarFlag[p][c] == 1 && randomInt(0, 6) == 0 ? 1 : 0;
    g_enemyX[i] = kCellPixels * g_spawnCells[p].x;
    g_enemyY[i] = kCellPixels * g_spawnCells[p].y;
    // A random code is resolved once, so that delay, sound, splitter note and tutorial all see the
    // same type.
    const int type = drawType(g_waveEnemyType[p][c]);
    g_enemyType[i] = type;
    const int gap = g_waveSpawnGap[p][c];
    // A gap of 4 means 20 steps; with gap 0, type 2 and a draw of 30 the delay is 110.
    g_spawnCountdown = gap != 0 ? 5 * gap : (type + 1) * randomInt(20, 52) + 20;
    const int twoWay = randomInt(0, 2);
    const int threeWay = randomInt(0, 3);
    playSpawnSound(type, twoWay, threeWay);
    g_enemyState[i] = kEnemyWalking;
    g_enemiesSpawned = addUpTo(g_enemiesSpawned, 1, kLevelCounterLimit);
    g_enemyHpScale[i] = g_waveHpScale[p][c];
    g_enemyHp[i] = spawnHitPoints(g_waveHpScale[p][c]);
    noteSplitterSpawn(type, p + 1);
    g_enemyFlash[i] = 254;
    g_enemyFrame[i] = 0;
    g_enemyWalkDir[i] = 0;
    g_enemySlowTimer[i] = 0;
    g_enemyDotTicks[i] = 0;
    g_enemySheetRow[i] = 0;
    g_enemyStepLeft[i] = 0;
    g_enemyFormFlag8[i] = 0;
    g_enemyFormFlag15[i] = 0;
    g_enemyFormFlag10[i] = 0;
    g_enemySpeed[i] = g_waveSpeed[p][c];
    g_enemyNeedsPath[i] = 1;
    tutorialEnemySpawned(type);
}

void spawnTest(int i)
{
    // Read anew for each slot, so after a switch to the second half the next slot can already
    // spawn from it.
    const int c = currentColumn();
    const int p = firstLiveEntry(c);
    if (g_enemyState[i] == kEnemyFree && g_spawnCountdown == 0 && p >= 0)
        spawnEnemy(i, p, c);
    else if (g_waveHalf == 0 && firstLiveEntry(g_waveIndex) < 0)
        g_waveHalf = 1;
}

bool anySlotOccupied()
{
    for (int i = 0; i < kWorkingSlots; ++i)
        if (g_enemyState[i] != kEnemyFree) return true;
    return false;
}

void endOfWaveTest()
{
    if (g_waveHalf != 1 || anySlotOccupied()) return;
    ++g_waveIndex;
    g_round = addUpTo(g_round, 1, kLevelCounterLimit);
    g_nextRoundCountdown = 6;
    g_enemiesSpawned = 0;
    g_spawnArrowFade = 0;
    g_spawnCountdown = 0;
    g_waveHalf = 0;
    // Called last because the tutorial compares the already advanced wave index.
    tutorialWaveEnded();
}

} // namespace

int spawnHitPoints(int hpScale)
{
    int h = 100 * hpScale;
    // Only the first matching step applies: scale 7 gives 700, lowered to 400, so the enemy gets
    // 500 instead of 800.
    if (g_difficulty == 1) {
        if (h >= 1000)
            h = 800;
        else if (h > 800)
            h = 600;
        else if (h > 600)
            h = 400;
        else if (h > 400)
            h = 200;
        else if (h > 200)
            h = 100;
        // These caps act on the lowered value: on level 1 that 400 drops to 100, giving 200 hit
        // points, while level 0 gives 100 for any scale.
        if (g_currentLevel == 0)
            h = 0;
        else if (g_currentLevel == 1 && h > 200)
            h = 100;
    }
    return h + 100;
}

void gameSpawnAndWalk()
{
    if (g_spawnCountdown > 0) --g_spawnCountdown;
    for (int i = 0; i < kWorkingSlots; ++i) {
        enemyWalkAnimation(i);
        spawnTest(i);
        enemyWalk(i);
    }
    endOfWaveTest();
}
