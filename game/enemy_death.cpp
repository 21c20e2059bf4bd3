#include "game/enemy_death.h"

#include "game/simulation_sound.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

namespace {

constexpr int kStageWait = 20;

// Entries of g_splitterSpawnPoint by the type whose spawn they remember.
enum SplitterEntry { Of8 = 0, Of15 = 1, Of16 = 2, Of18 = 3, Of11 = 4, Of10 = 5 };

// Hit points of a risen enemy or of a split: from the first group of the
// current wave at the entry point of the latest spawn of the type.
int familyHitPoints(SplitterEntry entry, int cap)
{
    const int p = g_splitterSpawnPoint[entry];
    int h = 0;
    if (p >= 1 && p <= 3 && g_waveIndex >= 0 && g_waveIndex < kWaveColumns)
        h = 100 * g_waveHpScale[p - 1][g_waveIndex];
    if (h > cap)
        h = cap;
    return h + 100;
}

constexpr int kNoCap = 1 << 30;

bool animating(int n)
{
    const int state = g_enemyState[n];
    const int type = g_enemyType[n];
    const bool risingType = type == 8 || type == 15 || type == 16;
    return g_enemyFrame[n] < 9 && (state == 2 || state == 3 || (state == 9 && risingType));
}

void countKill(int type)
{
    int entry = -1;
    switch (type) {
    case 1: case 2: case 3: case 6: case 8: case 10: case 11: case 13: case 16: case 18: entry = kProgressKillsSmall; break;
    case 4: case 5: case 7: case 14: case 15: case 17: entry = kProgressKillsLarge; break;
    case 12: entry = kProgressKillsType12; break;
    default: break;
    }
    if (entry >= 0 && profileSlotValid(g_saveSlot))
        ++g_profileProgress[g_saveSlot - 1][entry];
}

void finishDeath(int n)
{
    countKill(g_enemyType[n]);
    g_enemyFrame[n] = 0;
    g_enemyState[n] = 0;
    g_enemyX[n] = 0;
    g_enemyY[n] = 0;
    ++g_enemiesKilled;
    g_kestraneMeleeTarget[n] = -1;
}

void rise(int n, SplitterEntry entry, int32_t* formFlag)
{
    g_enemyState[n] = 1;
    g_enemyFlash[n] = 254;
    g_enemyHp[n] = familyHitPoints(entry, kNoCap);
    g_enemySlowTimer[n] = 0;
    g_enemyDotTicks[n] = 0;
    formFlag[n] = 1;
}

// A waiting companion comes into play.
void startWalking(int n, int32_t* childFlag, int32_t* formFlag)
{
    g_enemyState[n] = 1;
    childFlag[n] = 0;
    formFlag[n] = 0;
}

struct Companion {
    int type;
    int state;
    int32_t* childFlag;
    int32_t* formFlag;
    int sound;  // played once per companion; -1 none
};

// The parent walks on at once as its new type; up to two companions take
// the first free slots, with the parent's place and step.
void split(int n, int newType, int hp, const Companion& c)
{
    g_enemyState[n] = 1;
    g_enemyFlash[n] = 254;
    g_enemyFrame[n] = 9;
    g_enemyHp[n] = hp;
    g_enemySlowTimer[n] = 0;
    g_enemyDotTicks[n] = 0;
    g_enemyType[n] = newType;
    int made = 0;
    for (int k = 0; k < kWorkingSlots && made < 2; ++k) {
        if (g_enemyState[k] != 0)
            continue;
        ++made;
        g_enemyFlash[k] = 254;
        g_enemyHp[k] = hp;
        g_enemyHpScale[k] = g_enemyHpScale[n];
        g_enemyFrame[k] = 9;
        g_enemySlowTimer[k] = 0;
        g_enemyDotTicks[k] = 0;
        g_enemyType[k] = c.type;
        g_enemyX[k] = g_enemyX[n];
        g_enemyY[k] = g_enemyY[n];
        g_enemySheetRow[k] = g_enemySheetRow[n];
        g_enemyWalkDir[k] = g_enemyWalkDir[n];
        g_enemyStepLeft[k] = g_enemyStepLeft[n];
        g_enemySpeed[k] = g_enemySpeed[n];
        g_enemyPathLength[k] = g_enemyPathLength[n];
        g_enemyNeedsPath[k] = 1;
        g_enemyCarriesStar[k] = 0;
        c.childFlag[k] = 1;
        c.formFlag[k] = 1;
        g_enemyState[k] = c.state;
        if (c.sound >= 0)
            simulationSound(c.sound);
    }
}

bool is(int n, int state, int type)
{
    return g_enemyState[n] == state && g_enemyType[n] == type;
}

// Moves a waiting enemy one stage on, one change per countdown.
void stageChange(int n)
{
    if (g_formChangeCountdown != 0)
        return;
    const int state = g_enemyState[n];
    if (state == 8) {
        g_enemyState[n] = 7;
    } else if (state == 9) {
        g_enemyState[n] = 8;
    } else if (state == 10) {
        g_enemyState[n] = 9;
        const int type = g_enemyType[n];
        if (type == 8 || type == 15)
            g_enemyFrame[n] = 0;
        if (type == 15)
            simulationSound(111);
    } else {
        return;
    }
    g_formChangeCountdown = kStageWait;
}

void visitWaiting(int n)
{
    if (g_enemyState[n] == 2)
        finishDeath(n);
    if (is(n, 9, 8))
        rise(n, Of8, g_enemyFormFlag8);
    if (is(n, 9, 15))
        rise(n, Of15, g_enemyFormFlag15);
    if (is(n, 7, 16) && g_enemyChildFlag16[n] == 1) {
        startWalking(n, g_enemyChildFlag16, g_enemyFormFlag16);
        g_enemyType[n] = 1;
    }
    int r = randomInt(0, 3);
    if (is(n, 10, 16))
        split(n, 1, familyHitPoints(Of16, kNoCap), {16, 9, g_enemyChildFlag16, g_enemyFormFlag16, -1});
    if (is(n, 8, 2) && g_enemyChildFlag2[n] == 1) {
        startWalking(n, g_enemyChildFlag2, g_enemyFormFlag10);
        simulationSound(163 + r);
    }
    r = randomInt(0, 3);
    if (is(n, 10, 9))
        split(n, 2, familyHitPoints(Of10, kNoCap), {2, 10, g_enemyChildFlag2, g_enemyFormFlag10, 163 + r});
    if (is(n, 8, 10) && g_enemyChildFlag2[n] == 1) {
        startWalking(n, g_enemyChildFlag2, g_enemyFormFlag10);
        simulationSound(169 + r);
    }
    if (is(n, 10, 11))
        split(n, 10, familyHitPoints(Of11, kNoCap), {10, 10, g_enemyChildFlag2, g_enemyFormFlag10, 169 + r});
    r = randomInt(0, 3);
    if (is(n, 7, 18) && g_enemyChildFlag18[n] == 1) {
        startWalking(n, g_enemyChildFlag18, g_enemyFormFlag18);
        g_enemyType[n] = 14;
        simulationSound(120 + r);
    }
    if (is(n, 10, 18))
        split(n, 14, familyHitPoints(Of18, 800), {18, 9, g_enemyChildFlag18, g_enemyFormFlag18, 120 + r});
    if (g_formChangeCountdown > 0)
        --g_formChangeCountdown;
    stageChange(n);
    if (g_enemyState[n] == 3) {
        g_enemyState[n] = 10;
        g_enemyFrame[n] = 9;
        g_formChangeCountdown = kStageWait;
    }
}

}  // namespace

void gameDeathStep()
{
    for (int n = 0; n < kWorkingSlots; ++n) {
        if (animating(n)) {
            ++g_enemyFrame[n];
            continue;
        }
        if (g_enemyState[n] > 1)
            visitWaiting(n);
    }
}
