/*
 * Holds two borrowed pointers, null at first, which sdlSetContext replaces together; nothing here
 * creates or destroys the objects.
 */
#include "platform/sys/sdl_context.h"

namespace {
SDL_Window* g_sdlWindow = nullptr;
SDL_Renderer* g_sdlRenderer = nullptr;
} // namespace

SDL_Window* sdlWindow()
{
    return g_sdlWindow;
}

SDL_Renderer* sdlRenderer()
{
    return g_sdlRenderer;
}

void sdlSetContext(SDL_Window* window, SDL_Renderer* renderer)
{
    g_sdlWindow = window;
    g_sdlRenderer = renderer;
}
