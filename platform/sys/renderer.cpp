/*
 * Holds the one active renderer pointer and the shared texture entry that works out opacity before
 * handing over to the virtual overload.
 */
#include "platform/sys/renderer.h"

#include <algorithm>

namespace {
Renderer* g_activeRenderer = nullptr;
} // namespace

std::unique_ptr<RenderTexture> Renderer::createTexture(int width, int height, const uint32_t* argb)
{
    if (width <= 0 || height <= 0 || !argb) return nullptr;
    const uint32_t* end = argb + static_cast<size_t>(width) * static_cast<size_t>(height);
    // A single pixel such as 0xFEFFFFFF makes the whole picture count as not opaque.
    return createTexture(width, height, argb, std::all_of(argb, end, [](uint32_t p) { return p >> 24 == 0xFFu; }));
}

Renderer* sysRenderer()
{
    return g_activeRenderer;
}

void sysSetRenderer(Renderer* renderer)
{
    g_activeRenderer = renderer;
}
