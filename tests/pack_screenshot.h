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

// A headless program that draws from the content pack's archive; every picture slot loaded by
// the test is released after it.
class PackScreenshotTest : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        archive.reset();
        g_gobArchive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
        ASSERT_NE(g_gobArchive, nullptr);
    }
    void TearDown() override
    {
        texturesReleaseAllSlots();
        gobClose(g_gobArchive);
        g_gobArchive = nullptr;
        HeadlessProgramTest::TearDown();
    }
    // The next frame drawn and rasterised.
    ArgbImage screenshot()
    {
        clock.advance(1);
        gameRenderFrame();
        ArgbImage shot;
        EXPECT_TRUE(sysRasteriseFrame(recorder().presented(), 1024, 768, shot));
        return shot;
    }
};

// Calls visit(u, v, sx, sy) for each texel (u, v) of `source` drawn unscaled with its top-left
// corner at (x, y) whose screen pixel (sx, sy) lies inside `visible` (right and bottom exclusive).
template <typename Visit>
void forEachVisibleTexel(const Rect& source, int x, int y, const Rect& visible, Visit visit)
{
    for (int v = source.top; v < source.bottom; ++v)
        for (int u = source.left; u < source.right; ++u) {
            const int sx = x + u - source.left;
            const int sy = y + v - source.top;
            if (sx >= visible.left && sx < visible.right && sy >= visible.top && sy < visible.bottom) visit(u, v, sx, sy);
        }
}

// Every opaque texel of `source` of the pack picture `name`, drawn unscaled with its top-left
// corner at (x, y), shows on the screen inside `visible`.
inline void expectShown(const ArgbImage& shot, const char* name, const Rect& source, int x, int y,
                        const Rect& visible = {0, 0, 1024, 768})
{
    const ArgbImage picture = archivePicture(name);
    int opaque = 0, shown = 0;
    forEachVisibleTexel(source, x, y, visible, [&](int u, int v, int sx, int sy) {
        if (u >= picture.width || v >= picture.height || pixelAt(picture, u, v) >> 24 != 0xFFu) return;
        ++opaque;
        shown += pixelAt(shot, sx, sy) == pixelAt(picture, u, v);
    });
    EXPECT_GT(opaque, 50) << name;
    EXPECT_EQ(shown, opaque) << name;
}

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
