#include "game/rewards.h"

#include <string>

#include "game/simulation_sound.h"
#include "platform/ini.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/profiles.h"

namespace {

constexpr int kRewardColumns = 6;
constexpr Reward kNone{0, 0, false};

// Columns: kind-1 impact and smite click, volley, kind 2, kind 7,
// damage-over-time tick, close-combat hit. Type 12 is paid apart.
constexpr Reward R(int gold, int points) { return Reward{gold, points, true}; }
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
    return 0;
}

// Death sound: a base id and which random variant is added to it.
enum class Variant { None, R2, R3 };
struct DeathSound {
    int base;  // -1: silent
    Variant variant;
};
constexpr DeathSound kDeathSounds[kEnemyTypes] = {
    {51, Variant::R2},  {160, Variant::R3}, {63, Variant::R2},  {68, Variant::None},
    {147, Variant::R3}, {141, Variant::R3}, {83, Variant::None}, {-1, Variant::None},
    {-1, Variant::None}, {167, Variant::R2}, {174, Variant::R2}, {88, Variant::None},
    {99, Variant::R2},  {123, Variant::R2}, {-1, Variant::None}, {127, Variant::R2},
    {131, Variant::R3}, {181, Variant::R2},
};

void playDeathSound(int type, int r2, int r3)
{
    if (type < 1 || type > kEnemyTypes)
        return;
    const DeathSound& s = kDeathSounds[type - 1];
    if (s.base < 0)
        return;
    simulationSound(s.base + (s.variant == Variant::R2 ? r2 : s.variant == Variant::R3 ? r3 : 0));
}

// The types that come back, change form or split on their first kill go to
// state 3 instead of dying.
void changeFormOnKill(int e, int r, bool withSound)
{
    auto sound = [withSound](int id) {
        if (withSound)
            simulationSound(id);
    };
    switch (g_enemyType[e]) {
    case 8:
        if (g_enemyFormFlag8[e] == 0) {
            g_enemyState[e] = 3;
            sound(91 + r);
        } else {
            sound(94);
        }
        break;
    case 10:
        if (g_enemyFormFlag10[e] == 0) {
            g_enemyType[e] = 9;
            g_enemyState[e] = 3;
        }
        break;
    case 11:
        if (g_enemyFormFlag10[e] == 0)
            g_enemyState[e] = 3;
        break;
    case 15:
        if (g_enemyFormFlag15[e] == 0) {
            g_enemyState[e] = 3;
            sound(105 + r);
        } else {
            sound(108 + r);
        }
        break;
    case 16:
        if (g_enemyFormFlag16[e] == 0)
            g_enemyState[e] = 3;
        break;
    case 18:
        if (g_enemyFormFlag18[e] == 0)
            g_enemyState[e] = 3;
        break;
    default: break;
    }
}

constexpr int kStarFlyerFirst = 58;
constexpr Rect kStarSprite{464, 210, 511, 255};

// The star flies from the enemy to the star counter of the head-up display.
void launchStarFlyer(int e)
{
    int f = kStarFlyerFirst;
    if (g_shotActive[58] != 0)
        f = 59;
    if (g_shotActive[59] != 0)
        f = 60;
    g_shotKind[f] = 9;
    g_shotActive[f] = 1;
    motionPathInit(g_shotPaths[f], g_enemyX[e] + 66, g_enemyY[e] + 66, 70, 5, 350.0, 1.0, &kStarSprite);
}

void collectStar(int e)
{
    g_enemyCarriesStar[e] = 0;
    // The star total is the shop's currency: it is stored at once, so no
    // later game over or unimproved replay can lose it.
    if (profileSlotValid(g_currentProfile)) {
        const int p = g_currentProfile;
        ++g_starComplete[p - 1];
        iniWriteInt(("StarKomplett" + std::to_string(p)).c_str(), g_starComplete[p - 1]);
    }
    ++g_starsCollected;
    launchStarFlyer(e);
}

}  // namespace

Reward killReward(int enemyType, KillPlace place)
{
    if (enemyType == 12)
        return Reward{g_type12Bonus + 60, 0, true};
    if (enemyType < 1 || enemyType > kEnemyTypes)
        return kNone;
    return kRewards[enemyType - 1][rewardColumn(place)];
}

void gameKillEnemy(int e, KillPlace place)
{
    const bool smite = place == KillPlace::SmiteClick;
    int r2 = 0;
    int r3 = 0;
    if (!smite) {
        r2 = randomInt(0, 2);
        r3 = randomInt(0, 3);
    }
    const Reward reward = killReward(g_enemyType[e], place);
    g_money += reward.gold;
    g_points += reward.points;
    if (!smite && reward.paid)
        playDeathSound(g_enemyType[e], r2, r3);
    g_enemyState[e] = 2;
    g_enemyFrame[e] = 0;
    const int r = smite ? 0 : randomInt(0, 3);
    changeFormOnKill(e, r, !smite);
    if (!smite && g_enemyCarriesStar[e] == 1)
        collectStar(e);
}
