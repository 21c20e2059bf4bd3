// Waves and spawning: the 35-ms spawn-and-walk step, which serves the entry
// points 1, 2, 3 in turn from the wave tables and walks every enemy.
#pragma once

// One spawn-and-walk step (the frame loop runs it while no round countdown is left).
void gameSpawnAndWalk();

// Hit points of a new enemy of a group with hit-point scale s, after the
// casual-mode reductions.
int spawnHitPoints(int hpScale);
