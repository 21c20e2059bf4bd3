// The software renderer's own paths for unturned sprites against SDL's calls alone: scaled and
// coloured cells and translucent ones, each on its own over a background, agree within the
// tolerance the real-window test allows (each channel within 8 on 98 % of the pixels the sprite
// covers), and cells of a fixed colour take SDL's very texels (within the blend's rounding).
// Turned sprites are drawn as a GPU draws them; the real-window test compares them there.
#include "platform/sys/screenshot.h"
#include "platform/sys/software_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBackground = 0xFF183048u;
constexpr int kSide = 256;

// A sheet of 64 × 64 cells with soft, ragged alpha edges and colour varying by texel.
std::vector<uint32_t> sheet(int width, int height)
{
    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int cx = x % 64 - 32, cy = y % 64 - 32;
            const int d = static_cast<int>(std::sqrt(static_cast<double>(cx * cx + cy * cy)));
            const uint32_t alpha = d < 20 ? 255u : d < 30 ? static_cast<uint32_t>(255 - (d - 20) * 25) : 0u;
            argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                alpha << 24 | static_cast<uint32_t>(x * 4 % 256) << 16 | static_cast<uint32_t>(y * 4 % 256) << 8 |
                static_cast<uint32_t>((x + y) % 256);
        }
    return argb;
}

struct Sprite {
    std::string name;
    Rect source;
    Affine2D transform;
    Color colour;
    bool exact; // a cell of a fixed colour: SDL's texels, blended within 2
};

Affine2D placed(float scale, float turn, float x, float y)
{
    Affine2D m;
    m.m11 = scale * std::cos(turn);
    m.m12 = -scale * std::sin(turn);
    m.m21 = scale * std::sin(turn);
    m.m22 = scale * std::cos(turn);
    m.dx = x;
    m.dy = y;
    return m;
}

ArgbImage drawn(SoftwareSprites sprites, const std::vector<uint32_t>& pixels, const Sprite& sprite)
{
    SoftwareCanvas canvas(kSide, kSide, sprites);
    EXPECT_TRUE(canvas.valid());
    auto texture = canvas.renderer().createTexture(128, 128, pixels.data());
    EXPECT_NE(texture, nullptr);
    canvas.renderer().beginFrame();
    canvas.renderer().clear(kBackground);
    canvas.renderer().drawQuad(*texture, sprite.source, sprite.transform, sprite.colour);
    return canvas.pixels();
}

bool within(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > tolerance)
            return false;
    return true;
}

} // namespace

TEST(SoftwareSprites, DrawAsSdlsOwnCallsDrawWithinTheRealWindowTolerance)
{
    const std::vector<uint32_t> pixels = sheet(128, 128);
    const Rect cell{64, 0, 128, 64};
    const std::vector<Sprite> sprites = {
        {"scaled 0.6", cell, placed(0.6f, 0.0f, 40, 50), 0xFFFFFFFF, true},
        {"scaled 1.1", cell, placed(1.1f, 0.0f, 30, 20), 0xFFFFFFFF, true},
        {"scaled 2.3", {0, 64, 64, 128}, placed(2.3f, 0.0f, 10, 5), 0xFFFFFFFF, true},
        {"scaled 0.9 and tinted", cell, placed(0.9f, 0.0f, 100, 90), 0xFFC080FF, true},
        {"tinted", cell, placed(1.0f, 0.0f, 100, 90), 0xFF80FF40, true},
        {"scaled past the edge", cell, placed(1.5f, 0.0f, 200, -20), 0xFFFFFFFF, true},
        {"translucent", cell, placed(1.0f, 0.0f, 60, 70), 0x80FFFFFF, false},
        {"translucent, scaled and tinted", cell, placed(0.7f, 0.0f, 60, 70), 0xC8FF8040, false},
        {"translucent past the edge", cell, placed(1.2f, 0.0f, -30, 210), 0xA0FFFFFF, false},
    };
    for (const Sprite& sprite : sprites) {
        const ArgbImage own = drawn(SoftwareSprites::Own, pixels, sprite);
        const ArgbImage sdl = drawn(SoftwareSprites::BySdl, pixels, sprite);
        ASSERT_EQ(own.pixels.size(), sdl.pixels.size());
        int covered = 0, matching = 0, equal = 0;
        for (size_t i = 0; i < sdl.pixels.size(); ++i) {
            const bool touched = sdl.pixels[i] != kBackground || own.pixels[i] != kBackground;
            covered += touched;
            matching += touched && within(own.pixels[i], sdl.pixels[i], 8);
            equal += touched && within(own.pixels[i], sdl.pixels[i], 2);
        }
        EXPECT_GT(covered, 200) << sprite.name << " draws";
        EXPECT_GE(matching, covered * 98 / 100) << sprite.name << ": " << matching << " of " << covered;
        if (sprite.exact) {
            EXPECT_EQ(equal, covered) << sprite.name;
        }
    }
}

// The blend and modulation take SDL's integer steps exactly, for every alpha.
TEST(SoftwareSprites, BlendAndModulateAsSdlsBlittersDo)
{
    for (uint32_t a = 0; a < 256; ++a)
        for (const uint32_t under : {0xFF000000u, 0xFFFFFFFFu, 0x80336699u, 0x00FF00FFu})
            for (const uint32_t colour : {0x00102030u, 0x00FFFFFFu, 0x00F0800Au}) {
                const uint32_t pixel = a << 24 | colour;
                uint32_t want = (a + (255 - a) * (under >> 24) / 255) << 24;
                for (int shift : {0, 8, 16}) {
                    const uint32_t s = (pixel >> shift) & 0xFFu, d = (under >> shift) & 0xFFu;
                    want |= (s * a / 255 + (255 - a) * d / 255) << shift;
                }
                ASSERT_EQ(swBlend(pixel, under), want) << std::hex << pixel << " over " << under;
                const uint32_t tint = (255 - a) << 24 | colour;
                uint32_t modulated = 0;
                for (int shift : {0, 8, 16, 24})
                    modulated |= ((pixel >> shift) & 0xFFu) * ((tint >> shift) & 0xFFu) / 255 << shift;
                ASSERT_EQ(swModulate(pixel, tint), modulated) << std::hex << pixel << " by " << tint;
            }
}

// A row blended a run at a time gives each pixel exactly the single blend of its modulated
// texel, whatever the row's length, offset, alpha (clear, partial, full) and colour.
TEST(SoftwareSprites, RowsBlendPixelByPixelExactly)
{
    std::srand(7);
    const auto random = [] { return static_cast<uint32_t>(std::rand()) << 16 ^ static_cast<uint32_t>(std::rand()); };
    constexpr int kWidth = 37, kHeight = 3;
    std::vector<uint32_t> texels(kWidth * kHeight);
    for (uint32_t& t : texels) {
        const uint32_t pick = random() % 4;
        t = (random() & 0x00FFFFFFu) | (pick == 0 ? 0u : pick == 1 ? 0xFF000000u : random() << 24);
    }
    for (const Color colour : {0xFFFFFFFFu, 0x80FFFFFFu, 0xC0F0800Au, 0xFF3366CCu}) {
        std::vector<uint32_t> screen(kWidth * kHeight);
        for (uint32_t& p : screen) p = random();
        std::vector<uint32_t> want = screen;
        for (size_t i = 0; i < want.size(); ++i) want[i] = swBlend(swModulate(texels[i], colour), want[i]);
        for (int left = 0; left < 5; ++left) {
            std::vector<uint32_t> got = screen;
            const Rect clip{left, 0, kWidth, kHeight};
            swBlendCell({texels.data(), kWidth}, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, colour, clip,
                        {got.data(), kWidth});
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const size_t i = static_cast<size_t>(y * kWidth + x);
                    ASSERT_EQ(got[i], x < left ? screen[i] : want[i]) << std::hex << colour << " at " << x;
                }
        }
    }
}
