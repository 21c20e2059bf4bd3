#include "platform/sys/renderer.h"

namespace {
Renderer* g_activeRenderer = nullptr;
} // namespace

Renderer* sysRenderer()
{
    return g_activeRenderer;
}

void sysSetRenderer(Renderer* renderer)
{
    g_activeRenderer = renderer;
}
