// The level file's layout: 35 rows of 83 bytes. Each row holds 80 values, every byte read as a
// signed 8-bit number minus 64, then 3 bytes the reader skips. The grid fills rows 0..8, the
// start values row 15, and each wave table a block of one row per entry point. The reader, the
// pack's level compiler and validator and the tests' level writers all place values through here.
#pragma once
#include "world/level_tables.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kLevelFileRows = 35;
constexpr int kLevelFileRowBytes = 83;
constexpr int kLevelFileValues = 80;                                    // value bytes at the start of each row
constexpr size_t kLevelFileBytes = kLevelFileRows * kLevelFileRowBytes; // 2905
constexpr int kLevelCodeBase = 64;                                      // a value v is stored as the byte v + 64

// Rows of the file. A wave table is a block of one row per entry point: entry point p's
// (0-based) values are in the block's first row + p.
namespace levelRow {
constexpr int grid = 0; // grid cell (c, r) is the value in row grid + r, column c
constexpr int spawnGap = 11;
constexpr int startValues = 15;
constexpr int enemyType = 16;
constexpr int enemyCount = 20;
constexpr int starFlag = 24;
constexpr int hpScale = 28;
constexpr int speed = 32;
} // namespace levelRow

// Columns of the start-value row.
namespace startColumn {
constexpr int round = 0;        // the round counter at the start
constexpr int roundsByFive = 1; // rounds of the level / 5
constexpr int livesByFive = 2;
constexpr int goldTens = 3;       // base gold / 10
constexpr int goldUnits = 4;      // base gold % 10
constexpr int firstUnitFlag = 10; // unit types 4..7 may be built: flags in columns 10..13
} // namespace startColumn
constexpr int kLevelUnitFlags = 4;

// Wave w (1..39) sends its first group from column w of the wave rows, its second from w + 39.
constexpr int kMaxWavesPerLevel = kSecondGroupOffset;
constexpr int kFirstWaveColumn = 1;
constexpr int kLastWaveColumn = 2 * kSecondGroupOffset;

// Values of the grid rows beyond the cell codes; each marker cell becomes kCellEndpoint.
constexpr int32_t kMarkerA = 43;
constexpr int32_t kMarkerB = 44;
constexpr int32_t kMarkerC = 45;
constexpr int32_t kMarkerAB = 46; // entry points A and B on one cell
constexpr int32_t kMarkerBC = 47; // entry points B and C on one cell
constexpr int32_t kMarkerD = 49;  // exit D
constexpr int32_t kMarkerE = 55;  // exit E, the second exit

// Enemy type codes of the type rows beyond the types 1..18.
constexpr int32_t kRandomHighType = 25; // a random type 10..17 per enemy
constexpr int32_t kRandomLowType = 26;  // a random type 1..8 per enemy

// Value ranges the game plays.
constexpr int kMaxEnemySpeed = 66;
constexpr int kMaxHpScale = 26;

// The column of wave w's first or second group.
constexpr int levelWaveColumn(int wave, bool secondGroup)
{
    return secondGroup ? wave + kSecondGroupOffset : wave;
}

// The waves a level plays: one for each round from its start round up to its round count.
constexpr int levelWavesToPlay(int32_t startRound, int32_t roundCount)
{
    return roundCount - startRound + 1;
}

// Whether a column of the wave rows holds a group of one of the first `waves` waves.
constexpr bool levelColumnPlayed(int column, int waves)
{
    const int wave = column > kSecondGroupOffset ? column - kSecondGroupOffset : column;
    return column >= kFirstWaveColumn && column <= kLastWaveColumn && wave <= waves;
}

// Index of the byte of (row, column) in the file.
constexpr size_t levelFileByte(int row, int column)
{
    return static_cast<size_t>(row) * kLevelFileRowBytes + static_cast<size_t>(column);
}
constexpr int32_t levelFileValue(uint8_t byte, int32_t codeBase = kLevelCodeBase)
{
    return static_cast<int8_t>(byte) - codeBase;
}

// A level file with every value 0, each row ending in the skipped bytes "@\r\n".
std::vector<uint8_t> blankLevelFile();
// Stores v at (row, column) of a file of at least kLevelFileBytes bytes.
void setLevelFileValue(std::vector<uint8_t>& file, int row, int column, int32_t v);
