// Refuses level files that cannot be played: bad values, entry points without a route for the
// enemies they send, waves on entry points the grid does not have.
#pragma once
#include "tools/pack/level_source.h"

#include <string>
#include <vector>

namespace levels {

// Waves the level plays before it is complete, in the given difficulty (casual shortens the
// first two campaign levels).
int wavesToPlay(const LevelFile& level, int levelIndex, bool casual);

// Every reason the level of this index cannot be played; empty for a playable level.
std::vector<std::string> validateLevel(const LevelFile& level, int levelIndex);

// The enemy types in the order their first enemies enter (random types left out).
std::vector<int> firstSpawnOrder(const LevelFile& level, int levelIndex);

// Sum of the hit points of every enemy the level sends in normal play.
long totalHitPoints(const LevelFile& level, int levelIndex);

} // namespace levels
