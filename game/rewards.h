// The kill procedure: gold, points, death sound, the hand-over to the death
// step and a carried star, by the place that killed.
#pragma once

enum class KillPlace {
    VolleyImpact,
    Kind1Impact,
    Kind2Impact,
    Kind7Impact,
    DamageTick,
    CloseCombatHit,
    SmiteClick,
};

struct Reward {
    int gold;
    int points;
    bool paid; // false: the place has no row for the type
};

// Gold and points for killing an enemy of the type at the place; type 12
// pays its bonus on top of 60 gold.
Reward killReward(int enemyType, KillPlace place);

// Kills the walking enemy in slot e (0..68).
void gameKillEnemy(int e, KillPlace place);
