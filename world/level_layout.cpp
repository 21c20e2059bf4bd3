// Writing level files value by value.
#include "world/level_layout.h"

#include <algorithm>

// Builds a level file in memory for the reader to decode: blank first, then value by value.
std::vector<uint8_t> blankLevelFile()
{
    std::vector<uint8_t> file(kLevelFileBytes, static_cast<uint8_t>(kLevelCodeBase));
    for (int r = 0; r < kLevelFileRows; ++r) {
        std::copy_n("@\r\n", kLevelFileRowBytes - kLevelFileValues, file.begin() + levelFileByte(r, kLevelFileValues));
    }
    return file;
}

// Only -192..63 survive the round trip: 64 becomes byte 128, which reads back as -192.
void setLevelFileValue(std::vector<uint8_t>& file, int row, int column, int32_t v)
{
    file[levelFileByte(row, column)] = static_cast<uint8_t>(v + kLevelCodeBase);
}
