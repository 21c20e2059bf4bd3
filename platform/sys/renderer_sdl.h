// The renderer over an SDL renderer: the window's, or a software one drawing to a surface.
#pragma once
#include "platform/sys/renderer.h"

#include <memory>

struct SDL_Renderer;

// owns: the SDL renderer is destroyed with the returned one.
std::unique_ptr<Renderer> sysMakeSdlRenderer(SDL_Renderer* renderer, bool owns);

// Called by the event pump for SDL's render-reset events: the render targets were reset,
// or the whole device was (its textures are gone).
void sdlNoteRenderReset(bool texturesLost);
