// Enemy walking: the walk animation, the path search at every cell centre
// (to the nearer of two exits), the steps between cells, exits and lives.
#pragma once

// Walk animation of enemy slot i: frames 0..9 while walking and not slowed.
void enemyWalkAnimation(int i);

// Walks enemy slot i by one spawn-and-walk step.
void enemyWalk(int i);
