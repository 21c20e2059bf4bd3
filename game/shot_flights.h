// The flight step: every shot, star flyer and volley projectile moves by the
// real time elapsed, and what lands applies its effect at its impact point.
#pragma once

// Runs once in every frame in which the level simulation runs.
void gameFlightStep();

// Damage of a hit by shot kind (1, 2, 7 or 6 for the volley) at upgrade
// level L on an enemy type; -1 when the kind does no damage to that type.
int shotDamage(int kind, int level, int enemyType);

// Damage-over-time ticks that a kind-4 shot gives an enemy of the type (0 none).
int dotTicksFor(int enemyType);

// Whether an enemy at (ex, ey) lies in the area of an impact at (x, y).
bool inImpactArea(int ex, int ey, int x, int y);
