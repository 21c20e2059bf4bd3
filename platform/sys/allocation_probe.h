// For tests: the largest single block SDL and the libraries it drives (the picture decoder
// among them) ask for while a probe lives. One probe at a time.
#pragma once
#include <cstddef>

class SdlAllocationProbe {
public:
    SdlAllocationProbe();
    ~SdlAllocationProbe();
    SdlAllocationProbe(const SdlAllocationProbe&) = delete;
    SdlAllocationProbe& operator=(const SdlAllocationProbe&) = delete;

    size_t largest() const;
};
