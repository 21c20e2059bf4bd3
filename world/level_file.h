// Reading level files (world/level_layout.h) into the level tables: the grid with its markers,
// the waves and the start values.
#pragma once
#include "world/level_layout.h"

#include <cstddef>
#include <cstdint>

// Reads the file of level index `level` (-1 the tutorial, 0..19) from the archive into
// the level tables. False, with the tables unchanged, when the entry is missing, short
// or holds values the game cannot play.
bool gameLoadLevel(int level);
// The same on the bytes of a level file.
bool gameLoadLevelData(const uint8_t* data, size_t size);
// Whether casual mode reads the file of `level` shorter (fewer rounds and waves), so that a
// change of difficulty must read it again.
bool levelCutForCasual(int level);
// The start gold from the level's base gold, the difficulty and the shop's start-gold level.
void gameComputeStartMoney();
