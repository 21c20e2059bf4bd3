#include "platform/sys/allocation_probe.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The functions in force before the probe; the probe's own pass every call on to them, so
// blocks taken before, during and after the probe all go back to the allocator they came from.
SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;
size_t g_largest = 0;

void note(size_t size)
{
    g_largest = std::max(g_largest, size);
}

void* SDLCALL probeMalloc(size_t size)
{
    note(size);
    return g_malloc(size);
}

void* SDLCALL probeCalloc(size_t count, size_t size)
{
    note(count * size);
    return g_calloc(count, size);
}

void* SDLCALL probeRealloc(void* block, size_t size)
{
    note(size);
    return g_realloc(block, size);
}

} // namespace

SdlAllocationProbe::SdlAllocationProbe()
{
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    g_largest = 0;
    SDL_SetMemoryFunctions(probeMalloc, probeCalloc, probeRealloc, g_free);
}

SdlAllocationProbe::~SdlAllocationProbe()
{
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
}

size_t SdlAllocationProbe::largest() const
{
    return g_largest;
}
