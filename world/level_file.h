// Level files: 35 rows of 83 bytes (80 values, each byte - 64, and 3 skipped
// bytes) giving the grid with its markers, the waves and the start values.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kLevelFileRows = 35;
constexpr int kLevelFileRowBytes = 83;
constexpr int kLevelFileValues = 80;
constexpr size_t kLevelFileBytes = kLevelFileRows * kLevelFileRowBytes;  // 2905
constexpr int kMaxWavesPerLevel = 39;
constexpr int kMaxEnemySpeed = 66;
constexpr int kMaxHpScale = 26;

// Reads the file of level index `level` (-1 the tutorial, 0..19) from the archive into
// the level tables. False, with the tables unchanged, when the entry is missing, short
// or holds values the game cannot play.
bool gameLoadLevel(int level);
// The same on the bytes of a level file.
bool gameLoadLevelData(const uint8_t* data, size_t size);
// The start gold from the level's base gold, the difficulty and the shop's start-gold level.
void gameComputeStartMoney();
