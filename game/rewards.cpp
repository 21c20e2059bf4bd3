/*
 * Turns a kill into its effects: gold and points, sounds, the enemy's next state and the credit
 * for a carried star. gameKillEnemy leads the way, looking up the reward by enemy type and killing
 * place, then letting types with a first form fall instead of die. The enemy's type must be read
 * for reward and death sound before the change of form, which may replace it. A smite click pays
 * like a crossbow impact but makes no sound here and collects no star.
 */
#include "game/rewards.h"

#include <string>

#include "game/simulation_sound.h"
#include "game/tutorial.h"
#include "platform/ini.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/profiles.h"
#include "world/unit_types.h"

namespace {

constexpr int kRewardColumns = 6;
// Pays nothing, and its false paid flag also keeps the death sound silent, unlike a paid reward.
constexpr Reward kNone{0, 0, false};

// Columns: crossbow impact and smite click, volley, cannon, mortar,
// damage-over-time tick, close-combat hit. The thief is paid apart.
constexpr Reward R(int gold, int points)
{
    return Reward{gold, points, true};
}
// Row is the enemy type minus 1, column comes from rewardColumn. Type 4 killed by Kind2Impact
// reads row 3, column 2, which is kNone. Row 11 stays empty because killReward answers for the
// thief before it reaches the table.
constexpr Reward kRewards[kEnemyTypes][kRewardColumns] = {
    {R(3, 5), R(3, 5), R(3, 5), R(3, 5), R(3, 5), R(3, 5)},
    {R(2, 8), R(2, 8), R(2, 8), R(2, 8), R(2, 8), R(2, 8)},
    {R(4, 10), R(4, 10), R(4, 10), R(4, 10), R(4, 10), R(4, 10)},
    {R(3, 10), R(4, 10), kNone, R(2, 6), R(2, 6), kNone},
    {R(4, 8), R(3, 6), kNone, R(2, 6), R(2, 8), kNone},
    {R(2, 6), R(2, 8), R(3, 8), R(3, 7), R(4, 10), R(3, 8)},
    {R(4, 8), kNone, R(2, 6), R(3, 8), kNone, kNone},
    {R(2, 3), R(2, 3), R(2, 3), R(2, 3), R(2, 3), R(2, 3)},
    {R(4, 3), R(4, 3), R(4, 3), R(4, 3), R(4, 3), R(4, 3)},
    {R(4, 3), R(4, 3), R(4, 3), R(4, 3), R(4, 3), R(4, 3)},
    {R(4, 4), R(4, 4), R(4, 4), R(4, 4), R(4, 4), R(4, 4)},
    {kNone, kNone, kNone, kNone, kNone, kNone},
    {R(5, 8), R(5, 8), R(5, 8), R(5, 8), R(5, 8), R(5, 8)},
    {R(5, 8), R(5, 8), R(5, 8), R(5, 8), R(5, 8), R(5, 8)},
    {R(10, 8), R(10, 8), kNone, R(10, 8), R(10, 8), kNone},
    {R(10, 16), R(10, 16), R(10, 16), R(10, 16), kNone, R(10, 16)},
    {R(11, 17), R(11, 17), R(11, 17), R(11, 17), R(11, 17), R(11, 17)},
    {R(10, 16), R(10, 8), R(10, 16), R(10, 16), R(10, 16), R(10, 16)},
};

int rewardColumn(KillPlace place)
{
    switch (place) {
    case KillPlace::Kind1Impact:
    case KillPlace::SmiteClick: return 0;
    case KillPlace::VolleyImpact: return 1;
    case KillPlace::Kind2Impact: return 2;
    case KillPlace::Kind7Impact: return 3;
    case KillPlace::DamageTick: return 4;
    case KillPlace::CloseCombatHit: return 5;
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return 0;
}

void playDeathSound(int type, int r2, int r3)
{
    const int sound = soundOf(enemyTraits(type).deathSound, r2, r3);
    if (sound != kSoundNone) simulationSound(sound);
}

struct FirstFormFlag {
    int type;
    int32_t* flag; // per slot: 0 while the enemy has not yet come back, changed form or split
};
// Slime and slime king share one flag array. A type without an entry has no second form.
const FirstFormFlag kFirstFormFlags[] = {
    {kEnemySkeleton, g_enemyFormFlag8}, {kEnemySlime, g_enemyFormFlag10},  {kEnemySlimeKing, g_enemyFormFlag10},
    {kEnemyMummy, g_enemyFormFlag15},   {kEnemySpider, g_enemyFormFlag16}, {kEnemyBatKing, g_enemyFormFlag18},
};

const int32_t* firstFormFlag(int type)
{
    for (const FirstFormFlag& f : kFirstFormFlags)
        if (f.type == type) return f.flag;
    return nullptr;
}

// The types that come back, change form or split on their first kill go to
// the killed state instead of dying.
void changeFormOnKill(int e, int r, bool withSound)
{
    // Type and traits are taken before g_enemyType may change, so the sound below belongs to the
    // form that fell, not to the one that follows.
    const int type = g_enemyType[e];
    const int32_t* flag = firstFormFlag(type);
    if (flag == nullptr) return;
    const EnemyTraits& traits = enemyTraits(type);
    const bool first = flag[e] == 0;
    // The flag is only read here. On a first kill the enemy takes its next type, if it has one,
    // and kEnemyKilled replaces the dying state set by the caller. On a later kill the dying state
    // stands and only the last fall sound is left to play.
    if (first) {
        if (traits.changesInto != kEnemyNone) g_enemyType[e] = traits.changesInto;
        g_enemyState[e] = kEnemyKilled;
    }
    const int sound = soundOf(first ? traits.fallSound : traits.lastFallSound, r, r);
    if (withSound && sound != kSoundNone) simulationSound(sound);
}

constexpr int kStarFlyerFirst = 58;
constexpr Rect kStarSprite{464, 210, 511, 255};

// The star flies from the enemy to the star counter of the head-up display.
void launchStarFlyer(int e)
{
    // Picks a shot slot from 58 to 60. With 58 in use and 59 free the star takes 59; with 59 in
    // use it takes 60.
    int f = kStarFlyerFirst;
    if (g_shotActive[kStarFlyerFirst] != kShotNone) f = kStarFlyerFirst + 1;
    if (g_shotActive[kStarFlyerFirst + 1] != kShotNone) f = kStarFlyerFirst + 2;
    g_shotKind[f] = kShotKindStar;
    g_shotActive[f] = kShotFlying;
    motionPathInit(g_shotPaths[f], g_enemyX[e] + kCellPixels, g_enemyY[e] + kCellPixels, 70, 5, 350.0, 1.0,
                   &kStarSprite);
}

void collectStar(int e)
{
    // Cleared first, so the same star is not credited twice.
    g_enemyCarriesStar[e] = 0;
    // The star total is the shop's currency: it is stored at once, so no
    // later game over or unimproved replay can lose it.
    if (profileSlotValid(g_currentProfile)) {
        const int p = g_currentProfile;
        g_starComplete[p - 1] = addUpTo(g_starComplete[p - 1], 1);
        iniWriteInt(("StarKomplett" + std::to_string(p)).c_str(), g_starComplete[p - 1]);
        tutorialStarCredited(g_starComplete[p - 1]);
    }
    // This is the level's own count, kept apart from the profile's total. It rises even when no
    // valid profile is selected.
    g_starsCollected = addUpTo(g_starsCollected, 1, kLevelCounterLimit);
    launchStarFlyer(e);
}

} // namespace

Reward killReward(int enemyType, KillPlace place)
{
    // The thief pays the same at each place and gives no points: a bonus of 25 makes 85 gold.
    if (enemyType == kEnemyThief) return Reward{g_type12Bonus + 60, 0, true};
    // Keeps the row index inside the table; a type out of range earns nothing.
    if (enemyType < kEnemyBeetle || enemyType > kEnemyTypes) return kNone;
    return kRewards[enemyType - 1][rewardColumn(place)];
}

void gameKillEnemy(int e, KillPlace place)
{
    const bool smite = place == KillPlace::SmiteClick;
    int r2 = 0;
    int r3 = 0;
    // A smite draws no random numbers; its values stay 0.
    if (!smite) {
        r2 = randomInt(0, 2);
        r3 = randomInt(0, 3);
    }
    const Reward reward = killReward(g_enemyType[e], place);
    g_money = addUpTo(g_money, reward.gold, kLevelCounterLimit);
    g_points = addUpTo(g_points, reward.points, kLevelCounterLimit);
    if (!smite && reward.paid) playDeathSound(g_enemyType[e], r2, r3);
    // Must come before changeFormOnKill, which overwrites the state with kEnemyKilled for a first
    // form. Set afterwards, it would undo the change and the enemy would simply die.
    g_enemyState[e] = kEnemyDying;
    g_enemyFrame[e] = 0;
    const int r = smite ? 0 : randomInt(0, 3);
    changeFormOnKill(e, r, !smite);
    if (!smite && g_enemyCarriesStar[e] == 1) collectStar(e);
}
