// The level file reader on any bytes.
#include "world/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gameLoadLevelData(data, size);
    return 0;
}
