// Screenshot checks against the content pack's own pictures: a rasterised frame must show the
// texels of a picture's cut where it was drawn.
#pragma once
#include "platform/gob.h"
#include "platform/sys/png_codec.h"
#include "platform/sys/screenshot.h"
#include "platform/texture_slots.h"
#include "platform/types.h"
#include "tests/graphics_fixture.h"
#include "tests/program_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

// Every texel of `source` with some cover shows blended over the black screen (to within the
// rounding of the blend) inside `visible`, its alpha scaled by `alphaScale` / 255, and the texels
// without cover leave it black.
inline void expectBlendedOverBlack(const ArgbImage& shot, const char* name, const Rect& source, int x, int y,
                                   const Rect& visible, uint32_t alphaScale = 255)
{
    const ArgbImage picture = archivePicture(name);
    int covered = 0, shown = 0;
    forEachVisibleTexel(source, x, y, visible, [&](int u, int v, int sx, int sy) {
        const uint32_t texel = pixelAt(picture, u, v);
        const uint32_t alpha = (texel >> 24) * alphaScale / 255u;
        if (alpha == 0) {
            EXPECT_EQ(pixelAt(shot, sx, sy), 0xFF000000u) << sx << ", " << sy;
            return;
        }
        ++covered;
        bool same = true;
        for (int shift : {0, 8, 16}) {
            const int want = static_cast<int>(((texel >> shift) & 0xFFu) * alpha / 255u);
            const int got = static_cast<int>((pixelAt(shot, sx, sy) >> shift) & 0xFFu);
            same = same && std::abs(want - got) <= 2;
        }
        shown += same;
    });
    EXPECT_GT(covered, 50) << name;
    EXPECT_EQ(shown, covered) << name;
}
