// Damage over time, close combat and the firing animations of the volley
// and long-range units: four timed steps after the flight step.
#pragma once

// 200 ms: one damage-over-time tick for every enemy that has ticks left.
void gameDamageOverTimeStep();

// 80 ms: animates close-combat units and deals the marked close-combat hits.
void gameCloseCombatStep();

// 200 ms each: the attack animation of type-6 and of type-7 units.
void gameVolleyAnimationStep();
void gameLongRangeAnimationStep();
