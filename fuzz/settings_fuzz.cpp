// The settings reader and writer on any file: reads of keys, then a write that must read
// back as written.
#include "fuzz/fuzz_support.h"
#include "platform/ini.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_userFolder = fuzzScratch().path() + "/";
    fuzzWriteScratch("pack_v2.ini", data, size);
    for (const char* key : {"APR", "PRO1", "LVPR1", "OLD", "SLVPR1", "Star0_1"}) {
        iniReadInt(key, -7);
    }
    char text[64];
    iniReadString("PrName1", text, "none", sizeof text);
    iniReadString("PrName2", text, "", 1);
    if (iniWriteInt("LVPR1", 17) && iniReadInt("LVPR1", -1) != 17) std::abort();
    if (iniWriteString("PrName1", "Fuzz\nname")) {
        iniReadString("PrName1", text, "", sizeof text);
        if (std::string(text) != "Fuzz") std::abort();
    }
    return 0;
}
