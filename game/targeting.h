// The 85-ms targeting step: every placed Kestrane takes, keeps or drops a
// target, turns towards it, reloads and fires (aimed shots, close-combat
// marks, volleys, long-range shots).
#pragma once

// One targeting step over every pair of enemy slot and unit slot.
void gameTargetingStep();

// Whether a unit of the type attacks an enemy of the type at all.
bool unitFights(int unitType, int enemyType);

// Whether (ex, ey) lies in the square of reach r around (kx, ky), bounds included.
bool withinReach(int kx, int ky, int ex, int ey, int reach);
