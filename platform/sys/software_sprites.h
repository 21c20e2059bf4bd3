// The pixel work of the software renderer's own sprite paths: cells scaled and tinted ahead,
// translucent cells blended as they are scaled, and sprites turned by any angle blended in the
// same pass, straight alpha as SDL's blitters blend it.
#pragma once
#include "platform/sys/renderer.h"

#include <cstdint>

// ARGB pixels row by row; `pitch` counts pixels.
struct PixelRows {
    uint32_t* pixels = nullptr;
    int pitch = 0;
};

struct TexelRows {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
};

// A texel modulated by `colour` as SDL's blitters modulate: each channel times the colour's,
// divided by 255 and cut.
uint32_t swModulate(uint32_t texel, Color colour);

// A pixel blended over `under` by its alpha as SDL's blitters blend.
uint32_t swBlend(uint32_t pixel, uint32_t under);

// `source` of the texels sampled to width × height as SDL's nearest scaling samples (each
// output pixel takes the texel under the middle of its step) and modulated by `colour`.
void swScaleCell(TexelRows texels, const Rect& source, int width, int height, Color colour, PixelRows out);

// The same cell blended onto the screen with its top-left corner at `at`, only where it
// overlaps `clip`; `screen` holds the screen's pixels from (0, 0).
void swBlendCell(TexelRows texels, const Rect& source, const Rect& at, Color colour, const Rect& clip,
                 PixelRows screen);

// `source` of the texels turned and scaled by `m` (which maps its local pixel (u, v) to the
// screen) and modulated by `colour`, blended onto the screen inside `clip`: each pixel whose
// centre maps inside the source takes the texel there.
void swTurnSprite(TexelRows texels, const Rect& source, const Affine2D& m, Color colour, const Rect& clip,
                  PixelRows screen);
