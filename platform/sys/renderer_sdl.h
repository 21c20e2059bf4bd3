// The renderer over an SDL renderer: the window's, or a software one drawing to a surface.
#pragma once
#include "platform/sys/renderer.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct ArgbImage;

// How the logical screen meets the SDL renderer's output: pixel for pixel (a canvas of its
// own size), or letterboxed into whatever size the output really has (the window).
enum class OutputFit { OneToOne, Letterboxed };

// How a software SDL renderer draws scaled, coloured and turned sprites: by the renderer's own
// paths (cells scaled and coloured ahead, turned sprites rasterised in one pass), or all by
// SDL's own calls as on a GPU. GPU renderers always use SDL's calls.
enum class SoftwareSprites { Own, BySdl };

// owns: the SDL renderer is destroyed with the returned one. surface: the surface a software
// renderer made for a surface draws into (a window's software renderer finds its own).
std::unique_ptr<Renderer> sysMakeSdlRenderer(SDL_Renderer* renderer, bool owns, OutputFit fit = OutputFit::OneToOne,
                                             SoftwareSprites sprites = SoftwareSprites::Own,
                                             SDL_Surface* surface = nullptr);

// Called by the event pump for SDL's render-reset events: the render targets were reset,
// or the whole device was (its textures are gone).
void sdlNoteRenderReset(bool texturesLost);

// The window's pixels as drawn so far in this frame, the whole output with any letterbox
// bars, read before the frame is presented; false while the game draws through the
// recording renderer or when the read fails.
bool sysReadWindowPixels(ArgbImage& out);
