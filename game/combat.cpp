/*
 * Runs the timed damage and attack animation steps over the unit and enemy slots. Enemy data is
 * indexed by the enemy's slot, including the close-combat mark in g_kestraneMeleeTarget. The steps
 * use up ticks, marks and targets set elsewhere, and pass deaths on to gameKillEnemy.
 */
#include "game/combat.h"

#include "game/rewards.h"
#include "game/simulation_sound.h"
#include "world/level_tables.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

namespace {

// The enemy table keeps no level of its own; ticks and close-combat hits use
// the level of the last shot fired from the unit slot with the enemy's number.
int hitLevel(int e)
{
    const int level = g_shotLevel[e];
    return level < 0 ? 0 : level > 3 ? 3 : level;
}

void animateCloseCombatUnit(int i)
{
    if (g_kestraneState[i] != kKestranePlaced || g_kestraneType[i] != kKestraneAxe) return;
    if (g_kestraneFrame[i] < kAxeLastFrame) {
        ++g_kestraneFrame[i];
    } else if (g_kestraneAttacking[i] == 0) {
        // An idle unit loops from here to kAxeLastFrame. A pending attack restarts at frame 0
        // instead and clears its request, so one request plays one run.
        g_kestraneFrame[i] = kAxeFirstIdleFrame;
    } else {
        g_kestraneFrame[i] = 0;
        g_kestraneAttacking[i] = 0;
    }
}

void closeCombatHit(int e)
{
    if (g_kestraneMeleeTarget[e] == -1 || g_enemyState[e] != kEnemyWalking) return;
    const int damage = 2 * hitLevel(e) + 1;
    // Levels 0 to 3 deal 1, 3, 5 or 7. Damage equal to the hit points leaves 0, and the next hit
    // kills.
    if (g_enemyHp[e] >= damage) {
        g_enemyHp[e] -= damage;
        g_enemyFlash[e] = 254;
    } else {
        gameKillEnemy(e, KillPlace::CloseCombatHit);
    }
    // Clearing the mark keeps the same hit from being dealt again in the next step.
    g_kestraneMeleeTarget[e] = -1;
}

// Frames 0..11 once per target, then the unit chooses anew.
void animateAttack(int unitType)
{
    for (int i = 0; i < kWorkingSlots; ++i) {
        if (g_kestraneState[i] != kKestranePlaced || g_kestraneType[i] != unitType) continue;
        if (g_kestraneTarget[i] == -1) {
            g_kestraneFrame[i] = 0;
        } else if (g_kestraneFrame[i] < 11) {
            ++g_kestraneFrame[i];
        } else {
            g_kestraneFrame[i] = 0;
            g_kestraneTarget[i] = -1;
        }
    }
}

} // namespace

void gameDamageOverTimeStep()
{
    for (int e = 0; e < kWorkingSlots; ++e) {
        if (g_enemyDotTicks[e] <= 0) continue;
        --g_enemyDotTicks[e];
        // A tick either hurts or kills: at level 1 an enemy with 2 hit points drops to 0 now and
        // dies on its next tick, if one is left.
        if (g_enemyHp[e] > 0) {
            g_enemyHp[e] -= 1 + hitLevel(e);
            g_enemyFlash[e] = 254;
        } else if (g_enemyState[e] == kEnemyWalking) {
            gameKillEnemy(e, KillPlace::DamageTick);
        }
    }
}

void gameCloseCombatStep()
{
    for (int i = 0; i < kWorkingSlots; ++i) {
        animateCloseCombatUnit(i);
        closeCombatHit(i);
    }
}

void gameVolleyAnimationStep()
{
    animateAttack(kKestraneVolley);
}

void gameLongRangeAnimationStep()
{
    animateAttack(kKestraneMortar);
}
