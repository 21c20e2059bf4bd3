/*
 * Takes enemy slots that are no longer walking through their death. A dying enemy plays its
 * frames, is counted and frees its slot; a killed one passes through waiting stages in which,
 * depending on its type, it rises or splits and walks again. gameDeathStep either advances a
 * slot's frame or hands the slot to visitWaiting. The waiting slots share one countdown, so the
 * order and number of visits decide when a stage changes.
 */
#include "game/enemy_death.h"

#include "game/simulation_sound.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

namespace {

constexpr int kStageWait = 20;

// The entry point 1..3 of the latest spawn of the type, 0 when another type spawned since.
int latestSpawnPoint(int type)
{
    for (int k = 0; k < kSplitterTypes; ++k)
        if (kSplitterSpawnTypes[k] == type) return g_splitterSpawnPoint[k];
    return 0;
}

// Hit points of a risen enemy or of a split: from the first group of the
// current wave at the entry point of the latest spawn of the family's type.
int familyHitPoints(int familyType, int cap)
{
    const int p = latestSpawnPoint(familyType);
    int h = 0;
    if (p >= 1 && p <= 3 && g_waveIndex >= 0 && g_waveIndex < kWaveColumns) h = 100 * g_waveHpScale[p - 1][g_waveIndex];
    // The cap applies before the base of 100 is added. A wave scale of 9 gives 900, which a cap of
    // 800 turns into 900 in total; without a cap it gives 1000. With no known spawn point or wave
    // the result is 100.
    if (h > cap) h = cap;
    return h + 100;
}

constexpr int kNoCap = 1 << 30;
constexpr int kBatKingFamilyCap = 800;

constexpr int kLastFrame = kEnemyFrames - 1;

// The second stage animates the rising types and the spider's companions.
bool animating(int n)
{
    const int state = g_enemyState[n];
    const int type = g_enemyType[n];
    const bool secondStageAnimates = enemyTraits(type).rises || type == kEnemySpider;
    return g_enemyFrame[n] < kLastFrame &&
           (state == kEnemyDying || state == kEnemyKilled || (state == kEnemySecondStage && secondStageAnimates));
}

void countKill(int type)
{
    const int entry = enemyTraits(type).killStatistic;
    // The slot number becomes a row index below, so it is checked first. A negative statistic
    // marks a type that is not counted.
    if (entry >= 0 && profileSlotValid(g_saveSlot)) {
        int32_t& kills = g_profileProgress[g_saveSlot - 1][entry];
        kills = addUpTo(kills, 1);
    }
}

void finishDeath(int n)
{
    countKill(g_enemyType[n]);
    g_enemyFrame[n] = 0;
    g_enemyState[n] = kEnemyFree;
    g_enemyX[n] = 0;
    g_enemyY[n] = 0;
    g_enemiesKilled = addUpTo(g_enemiesKilled, 1, kLevelCounterLimit);
    // A mark left here would make closeCombatHit strike the next enemy that takes this slot.
    g_kestraneMeleeTarget[n] = -1;
}

void rise(int n, int32_t* formFlag)
{
    g_enemyState[n] = kEnemyWalking;
    g_enemyFlash[n] = 254;
    g_enemyHp[n] = familyHitPoints(g_enemyType[n], kNoCap);
    g_enemySlowTimer[n] = 0;
    g_enemyDotTicks[n] = 0;
    formFlag[n] = 1;
}

// A waiting companion comes into play.
void startWalking(int n, int32_t* childFlag, int32_t* formFlag)
{
    g_enemyState[n] = kEnemyWalking;
    childFlag[n] = 0;
    formFlag[n] = 0;
}

// What split gives its companions. Both flag arrays are indexed by enemy slot; childFlag marks a
// companion that still waits, and visitWaiting tests it before letting the slot walk.
struct Companion {
    int type;
    int state;
    int32_t* childFlag;
    int32_t* formFlag;
    int sound; // played once per companion; kSoundNone for none
};

// The parent walks on at once as its new type; up to two companions take
// the first free slots, with the parent's place and step.
void split(int n, int hp, const Companion& c)
{
    g_enemyState[n] = kEnemyWalking;
    g_enemyFlash[n] = 254;
    g_enemyFrame[n] = kLastFrame;
    g_enemyHp[n] = hp;
    g_enemySlowTimer[n] = 0;
    g_enemyDotTicks[n] = 0;
    // The caller has already worked out hp from the old type, which is lost here.
    g_enemyType[n] = enemyTraits(g_enemyType[n]).splitsInto;
    int made = 0;
    // The parent is walking by now, so its own slot is not taken. With fewer than two free slots,
    // fewer companions or none appear.
    for (int k = 0; k < kWorkingSlots && made < 2; ++k) {
        if (g_enemyState[k] != kEnemyFree) continue;
        ++made;
        g_enemyFlash[k] = 254;
        g_enemyHp[k] = hp;
        g_enemyHpScale[k] = g_enemyHpScale[n];
        // At the last frame animating is false, so the companion's waiting stages begin to count
        // without a death animation.
        g_enemyFrame[k] = kLastFrame;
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
        // The companion first finishes the step copied from the parent, then needs a route of its
        // own.
        g_enemyNeedsPath[k] = 1;
        g_enemyCarriesStar[k] = 0;
        c.childFlag[k] = 1;
        c.formFlag[k] = 1;
        g_enemyState[k] = c.state;
        if (c.sound != kSoundNone) simulationSound(c.sound);
    }
}

bool is(int n, int state, int type)
{
    return g_enemyState[n] == state && g_enemyType[n] == type;
}

// Split companions walk in with a spawn sound of the type they walk as; all such types have three.
int companionSound(int type, int threeWay)
{
    return soundOf(enemyTraits(type).spawnSound, threeWay, threeWay);
}

// Moves a waiting enemy one stage on, one change per countdown.
void stageChange(int n)
{
    if (g_formChangeCountdown != 0) return;
    const int state = g_enemyState[n];
    if (state == kEnemyThirdStage) {
        g_enemyState[n] = kEnemyLastStage;
    } else if (state == kEnemySecondStage) {
        g_enemyState[n] = kEnemyThirdStage;
    } else if (state == kEnemyFirstStage) {
        g_enemyState[n] = kEnemySecondStage;
        const int type = g_enemyType[n];
        // Restarting the frames makes animating hold the slot in the second stage until the rising
        // animation has played; only then does visitWaiting see it and let it rise.
        if (enemyTraits(type).rises) g_enemyFrame[n] = 0;
        if (type == kEnemyMummy) simulationSound(kSoundMummyRises);
    } else {
        return;
    }
    g_formChangeCountdown = kStageWait;
}

void visitWaiting(int n)
{
    if (g_enemyState[n] == kEnemyDying) finishDeath(n);
    // Rising is tested before stageChange, because other slots may have run the countdown to 0
    // meanwhile and the enemy would be moved on to the third stage instead.
    if (is(n, kEnemySecondStage, kEnemySkeleton)) rise(n, g_enemyFormFlag8);
    if (is(n, kEnemySecondStage, kEnemyMummy)) rise(n, g_enemyFormFlag15);
    if (is(n, kEnemyLastStage, kEnemySpider) && g_enemyChildFlag16[n] == 1) {
        startWalking(n, g_enemyChildFlag16, g_enemyFormFlag16);
        g_enemyType[n] = enemyTraits(kEnemySpider).splitsInto;
    }
    // Drawn on every visit, even when no sound follows; moving the draw into a branch would change
    // how many random numbers a visit uses.
    int r = randomInt(0, 3);
    // The companions keep the parent's old type but start in the second stage, since a spider in
    // the first stage would split again here. The bat king below works the same way.
    if (is(n, kEnemyFirstStage, kEnemySpider))
        split(n, familyHitPoints(kEnemySpider, kNoCap),
              {kEnemySpider, kEnemySecondStage, g_enemyChildFlag16, g_enemyFormFlag16,
               companionSound(enemyTraits(kEnemySpider).splitsInto, r)});
    if (is(n, kEnemyThirdStage, kEnemySmallSlime) && g_enemyChildFlag2[n] == 1) {
        startWalking(n, g_enemyChildFlag2, g_enemyFormFlag10);
        simulationSound(companionSound(kEnemySmallSlime, r));
    }
    r = randomInt(0, 3);
    if (is(n, kEnemyFirstStage, kEnemyMiddleSlime))
        split(n, familyHitPoints(kEnemySlime, kNoCap),
              {kEnemySmallSlime, kEnemyFirstStage, g_enemyChildFlag2, g_enemyFormFlag10,
               companionSound(kEnemySmallSlime, r)});
    if (is(n, kEnemyThirdStage, kEnemySlime) && g_enemyChildFlag2[n] == 1) {
        startWalking(n, g_enemyChildFlag2, g_enemyFormFlag10);
        simulationSound(companionSound(kEnemySlime, r));
    }
    if (is(n, kEnemyFirstStage, kEnemySlimeKing))
        split(n, familyHitPoints(kEnemySlimeKing, kNoCap),
              {kEnemySlime, kEnemyFirstStage, g_enemyChildFlag2, g_enemyFormFlag10, companionSound(kEnemySlime, r)});
    r = randomInt(0, 3);
    if (is(n, kEnemyLastStage, kEnemyBatKing) && g_enemyChildFlag18[n] == 1) {
        startWalking(n, g_enemyChildFlag18, g_enemyFormFlag18);
        g_enemyType[n] = enemyTraits(kEnemyBatKing).splitsInto;
        simulationSound(companionSound(kEnemyBat, r));
    }
    if (is(n, kEnemyFirstStage, kEnemyBatKing))
        split(n, familyHitPoints(kEnemyBatKing, kBatKingFamilyCap),
              {kEnemyBatKing, kEnemySecondStage, g_enemyChildFlag18, g_enemyFormFlag18,
               companionSound(enemyTraits(kEnemyBatKing).splitsInto, r)});
    // Each visited slot takes one off the shared countdown. A lone waiting slot brings 20 to 0 on
    // its 20th visit, while four slots need only 5 steps; just the slot visited at 0 changes
    // stage, and the countdown starts over.
    if (g_formChangeCountdown > 0) --g_formChangeCountdown;
    stageChange(n);
    // Tested after stageChange, so a killed enemy enters the first stage now and is first handled
    // there on a later visit. Restarting the countdown also delays the other waiting slots.
    if (g_enemyState[n] == kEnemyKilled) {
        g_enemyState[n] = kEnemyFirstStage;
        g_enemyFrame[n] = kLastFrame;
        g_formChangeCountdown = kStageWait;
    }
}

} // namespace

void gameDeathStep()
{
    for (int n = 0; n < kWorkingSlots; ++n) {
        // The step that reaches the last frame only advances it; visitWaiting follows one step
        // later.
        if (animating(n)) {
            ++g_enemyFrame[n];
            continue;
        }
        if (g_enemyState[n] > kEnemyWalking) visitWaiting(n);
    }
}
