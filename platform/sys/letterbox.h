// Where the logical screen lies in the pixels a renderer really draws to: scaled by one
// factor to fit the output whole and centred, with black bars on the sides the aspect leaves
// over. The window's renderer draws through it and the mouse is read back through it.
#pragma once
#include "platform/sys/renderer.h"
#include "platform/sys/types.h"

struct Letterbox {
    float scale = 1.0f; // output pixels per logical pixel
    Rect area;          // the output pixels the logical screen covers
};

// The letterbox of the logical screen in an output of width × height pixels.
Letterbox sysLetterboxFor(int outputWidth, int outputHeight);

// A transform onto the logical screen carried on into output pixels.
Affine2D sysLetterboxed(const Letterbox& box, const Affine2D& logical);

struct LogicalPixel {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const LogicalPixel&) const = default;
};

// The logical pixel under the centre of output pixel (x, y), the one a scaled picture shows
// there; a pixel on a bar gives the nearest pixel of the screen's edge, so the cursor never
// leaves the logical screen.
LogicalPixel sysLogicalPixelAt(const Letterbox& box, int outputX, int outputY);
