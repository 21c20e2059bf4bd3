// The DIF reader on any text.
#include "platform/dif_reader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DifTable table;
    CDifReader::read(std::string_view(reinterpret_cast<const char*>(data), size), table);
    return 0;
}
