/*
 * Moves launched shots and volley projectiles along their motion paths and settles what they do on
 * arrival. Projectile keys are walked first, then shot entries, which share their index with the
 * unit that fired; a path whose progress reaches 1.0 goes to its landing routine. That routine
 * scans the enemy slots around the target point, except for the mortar, which strikes one stored
 * target. Both passes measure time from g_lastUpdateTime, so the stamp may move only after them.
 */
#include "game/shot_flights.h"

#include <cmath>

#include "game/rewards.h"
#include "game/simulation_sound.h"
#include "game/targeting.h"
#include "platform/sys/clock.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/particle_effects.h"
#include "world/unit_types.h"

namespace {

constexpr int kLastShotEntry = 60;
constexpr int kNoDamage = -1;

// Base damage by enemy type for the crossbow, cannon, mortar and volley shots.
constexpr int kBaseDamage[kEnemyTypes][4] = {
    {16, 20, 50, 200}, {15, 19, 40, 200},       {14, 18, 30, 100}, {13, kNoDamage, 80, 100}, {12, kNoDamage, 80, 80},
    {11, 17, 70, 200}, {10, 16, 70, kNoDamage}, {9, 14, 70, 80},   {8, 12, 50, 80},          {6, 10, 50, 80},
    {6, 8, 50, 80},    {6, 6, 40, 80},          {4, 4, 30, 180},   {4, 4, 30, 180},          {4, kNoDamage, 50, 180},
    {8, 10, 50, 180},  {7, 11, 50, 180},        {8, 10, 50, 180},
};

// Indexed by type minus one; 0 means lightning leaves no ticks, as for types 7 and 16.
constexpr int kDotTicks[kEnemyTypes] = {25, 25, 15, 15, 15, 20, 0, 20, 15, 15, 15, 25, 30, 30, 35, 0, 35, 70};

bool validType(int type)
{
    return type >= kEnemyBeetle && type <= kEnemyTypes;
}

bool walking(int e)
{
    return g_enemyState[e] == kEnemyWalking;
}

// A hit the enemy can absorb costs hit points and lights its health bar;
// otherwise the enemy is killed at the place.
void hit(int e, int damage, bool survivesAtEqual, KillPlace place)
{
    // Negative damage means the type is immune; without this exit the subtraction below would add
    // a hit point.
    if (damage < 0) return;
    // With 16 hit points and 16 damage, survivesAtEqual leaves the enemy walking at 0 until the
    // next hit; without it the enemy dies at once.
    const bool survives = survivesAtEqual ? g_enemyHp[e] >= damage : g_enemyHp[e] > damage;
    if (survives) {
        g_enemyHp[e] -= damage;
        g_enemyFlash[e] = 255;
    } else {
        gameKillEnemy(e, place);
    }
}

void landProjectile(int key)
{
    g_bombActive[key] = kShotNone;
    const MotionPath& path = g_bombPaths[key];
    g_shotImpactX[key] = path.targetX;
    g_shotImpactY[key] = path.targetY;
    for (int e = 0; e < kWorkingSlots; ++e) {
        const int type = g_enemyType[e];
        if (!inImpactArea(g_enemyX[e], g_enemyY[e], path.targetX, path.targetY) || !walking(e) ||
            !unitFights(kKestraneVolley, type))
            continue;
        g_bombKind[key] = -1;
        hit(e, shotDamage(kKestraneVolley, g_bombLevel[key], type), !enemyTraits(type).volleyKillsAtEqualHp,
            KillPlace::VolleyImpact);
        // One projectile hurts one enemy: the lowest slot in the area that walks and that the
        // volley can fight.
        break;
    }
}

void flyProjectiles(uint32_t now)
{
    for (int key = 0; key < kBombKeyLimit; ++key) {
        if (g_bombActive[key] != kShotFlying) continue;
        MotionPath& path = g_bombPaths[key];
        path.scale = 1.0;
        motionPathUpdate(path, now, g_lastUpdateTime);
        if (path.progress >= 1.0) landProjectile(key);
    }
}

// Cannon shots swell towards the middle of their flight; crossbow shots fly small.
double shotScale(int s, double progress)
{
    switch (g_kestraneType[s]) {
    case kKestraneCrossbow: return 0.7;
    // Progress 0, 0.5 and 1 give 1.0, 1.7 and 1.0.
    case kKestraneCannon: return 1.0 + 0.7 * (1.0 - 2.0 * std::fabs(0.5 - progress));
    default: return 1.0;
    }
}

// The shot's kind doubles as its spent mark: setting it to -1 sends the rest of landShot's scan to
// the default case. Crossbow and lightning therefore stop at one enemy, while cannon and wind go
// on to the others in the area.
void applyImpact(int s, int e, int x, int y)
{
    if (!walking(e) || !inImpactArea(g_enemyX[e], g_enemyY[e], x, y)) return;
    const int type = g_enemyType[e];
    const int level = g_shotLevel[s];
    switch (g_shotKind[s]) {
    case kKestraneCrossbow:
        hit(e, shotDamage(kKestraneCrossbow, level, type), true, KillPlace::Kind1Impact);
        g_shotKind[s] = -1;
        break;
    case kKestraneCannon:
        // The types the cannon cannot hurt have no base damage for it.
        hit(e, shotDamage(kKestraneCannon, level, type), true, KillPlace::Kind2Impact);
        break;
    case kKestraneWind:
        // A slow still running is not renewed. Level 0 gives 8, level 3 gives 14.
        if (g_enemySlowTimer[e] == 0 && unitFights(kKestraneWind, type)) g_enemySlowTimer[e] = 2 * level + 8;
        break;
    case kKestraneLightning:
        if (dotTicksFor(type) > 0) g_enemyDotTicks[e] = dotTicksFor(type);
        g_shotKind[s] = -1;
        break;
    default: break;
    }
}

void landShot(int s)
{
    g_shotActive[s] = kShotFinished;
    const MotionPath& path = g_shotPaths[s];
    g_shotImpactX[s] = path.targetX;
    g_shotImpactY[s] = path.targetY;
    for (int e = 0; e < kWorkingSlots; ++e) applyImpact(s, e, path.targetX, path.targetY);
    // The cannon case leaves the kind alone, so the burst shows even when no enemy was hit.
    if (g_shotKind[s] == kKestraneCannon && g_particleSystem != nullptr) {
        const Vec2 at(static_cast<float>(path.targetX - 20), static_cast<float>(path.targetY));
        g_particleSystem->spawnHitBurst(&at, 5, 500);
    }
}

void endLongRangeShot(int s)
{
    g_shotActive[s] = kShotFinished;
    g_shotHitState[s] = -1;
}

// Kind 7 climbs above its unit, then strikes down on its one target.
void longRangeLegEnds(int s)
{
    const int target = g_shotTarget[s];
    if (target < 0 || target >= kWorkingSlots || !walking(target)) {
        endLongRangeShot(s);
        return;
    }
    const int level = g_shotLevel[s];
    // State 1 ends the climb: the second leg starts at the climb's end point and aims where the
    // target stands now.
    if (g_shotHitState[s] == 1) {
        const Rect sprite = level == 3 ? Rect{678, 65, 742, 132} : Rect{432, 93, 496, 127};
        motionPathInit(g_shotPaths[s], g_shotFlightTargetX[s], g_shotFlightTargetY[s], g_enemyX[target] + 96,
                       g_enemyY[target] + 96, 650.0, 1.0, &sprite);
        g_shotEnemyX[s] = g_enemyX[target];
        g_shotEnemyY[s] = g_enemyY[target];
        g_shotHitState[s] = 2;
        return;
    }
    // Read before endLongRangeShot resets the state. The strike has no area test, so a target that
    // walked on is still hit.
    const bool striking = g_shotHitState[s] == 2;
    endLongRangeShot(s);
    if (striking) hit(target, shotDamage(kKestraneMortar, level, g_enemyType[target]), true, KillPlace::Kind7Impact);
}

void flyShots(uint32_t now)
{
    for (int s = 0; s <= kLastShotEntry; ++s) {
        if (g_shotActive[s] != kShotFlying) continue;
        MotionPath& path = g_shotPaths[s];
        path.scale = shotScale(s, path.progress);
        motionPathUpdate(path, now, g_lastUpdateTime);
        if (path.progress < 1.0) continue;
        if (g_shotKind[s] == kKestraneMortar)
            longRangeLegEnds(s);
        else
            landShot(s);
    }
}

} // namespace

int shotDamage(int kind, int level, int enemyType)
{
    if (!validType(enemyType)) return kNoDamage;
    int column = 0;
    int factor = 0;
    switch (kind) {
    case kKestraneCrossbow:
        column = 0;
        factor = 3;
        break;
    case kKestraneCannon:
        column = 1;
        factor = 10;
        break;
    case kKestraneMortar:
        column = 2;
        factor = 30;
        break;
    case kKestraneVolley:
        column = 3;
        factor = 50;
        break;
    default: return kNoDamage;
    }
    const int base = kBaseDamage[enemyType - 1][column];
    // The marker is tested before scaling, or a level 1 cannon would turn -1 into 9. A level 2
    // cannon against type 1 does 10 * 2 + 20 = 40.
    return base == kNoDamage ? kNoDamage : factor * level + base;
}

int dotTicksFor(int enemyType)
{
    return validType(enemyType) ? kDotTicks[enemyType - 1] : 0;
}

bool inImpactArea(int ex, int ey, int x, int y)
{
    // Limits count as inside: an enemy at x 100 is hit from 160 to 280.
    return ex + 60 <= x && x <= ex + 180 && ey + 60 <= y && y <= ey + 180;
}

void gameFlightStep()
{
    const uint32_t now = sysClock().timerMs();
    flyProjectiles(now);
    flyShots(now);
    g_lastUpdateTime = now;
}
