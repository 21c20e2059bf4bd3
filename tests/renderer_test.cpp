/*
 * Checks the drawing back ends and the PNG codec on tiny pictures whose pixels are known. The
 * recording renderer is tested for what it keeps: draws collect in the current frame, and present
 * moves them to the presented one. The software canvas is read back pixel by pixel, and a recorded
 * frame is then rasterised and held to the same colours. The codec tests encode a picture in
 * memory, decode it again and compare, with damaged bytes and a colour key as variations. Colours
 * are 32-bit values with alpha in the top byte.
 */
#include "platform/sys/renderer_recording.h"
#include "platform/sys/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

std::vector<uint32_t> solid(int w, int h, uint32_t argb)
{
    return std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
}

// Pixels are stored row by row, so (x, y) is at y * width + x. There is no range check; callers
// must stay inside the picture.
uint32_t at(const ArgbImage& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

// Sets only the offset and leaves the rest of the matrix at its defaults, which the
// pixel-for-pixel test below needs to be the identity.
Affine2D translation(float x, float y)
{
    Affine2D m;
    m.dx = x;
    m.dy = y;
    return m;
}

} // namespace

TEST(RecordingRenderer, KeepsTheDrawsOfAFrameInCallOrderUntilPresented)
{
    RecordingRenderer r;
    const auto pixels = solid(2, 2, 0xFFFFFFFF);
    auto a = r.createTexture(2, 2, pixels.data());
    auto b = r.createTexture(2, 2, pixels.data());
    r.beginFrame();
    r.clear(0xFF000000);
    r.drawQuad(*a, {0, 0, 2, 2}, translation(1, 2), 0xFFFFFFFF);
    r.drawQuad(*b, {0, 0, 1, 1}, translation(3, 4), 0x80FFFFFF);
    ASSERT_EQ(r.current().draws.size(), 2u);
    EXPECT_EQ(r.presentCount(), 0);
    r.present();
    ASSERT_EQ(r.presented().draws.size(), 2u);
    EXPECT_EQ(r.presented().draws[0].texture, a.get());
    EXPECT_EQ(r.presented().draws[1].texture, b.get());
    EXPECT_EQ(r.presented().draws[1].source, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(r.presented().draws[1].colour, 0x80FFFFFFu);
    // Presenting hands the frame over, so the current one starts empty again.
    EXPECT_TRUE(r.current().draws.empty());
    EXPECT_EQ(r.presentCount(), 1);
}

TEST(RecordingRenderer, ClearDropsWhatWasDrawnBefore)
{
    RecordingRenderer r;
    const auto pixels = solid(1, 1, 0xFFFFFFFF);
    auto t = r.createTexture(1, 1, pixels.data());
    r.beginFrame();
    r.drawQuad(*t, {0, 0, 1, 1}, translation(0, 0), 0xFFFFFFFF);
    // A clear covers the whole target, so earlier draws could not be seen and are dropped from the
    // record.
    r.clear(0xFF102030);
    EXPECT_TRUE(r.current().draws.empty());
    EXPECT_EQ(r.current().clearColour, 0xFF102030u);
}

TEST(RecordingRenderer, RefusesEmptyOrMissingPixels)
{
    RecordingRenderer r;
    const auto pixels = solid(1, 1, 0xFFFFFFFF);
    // Each call has one bad argument and is otherwise valid: zero width, negative height, no
    // pixels.
    EXPECT_EQ(r.createTexture(0, 1, pixels.data()), nullptr);
    EXPECT_EQ(r.createTexture(1, -1, pixels.data()), nullptr);
    EXPECT_EQ(r.createTexture(1, 1, nullptr), nullptr);
}

TEST(RecordingRenderer, TellsOpaquePicturesFromTranslucentOnes)
{
    RecordingRenderer r;
    // The pixel vector is a temporary that is gone after this statement, so the texture cannot
    // rely on it later.
    auto opaque = r.createTexture(1, 2, solid(1, 2, 0xFF123456).data());
    // One texel below alpha 255 is enough to make the picture translucent.
    std::vector<uint32_t> mixed{0xFF123456, 0x7F123456};
    auto translucent = r.createTexture(1, 2, mixed.data());
    EXPECT_TRUE(opaque->opaque());
    EXPECT_FALSE(translucent->opaque());
}

TEST(RecordingRenderer, ResetsAfterTheFailuresItWasToldOf)
{
    RecordingRenderer r;
    r.setDeviceState(DeviceState::NeedsReset);
    // The first two resets fail and leave the device needing one; the third succeeds. Failed
    // attempts count too, hence 3.
    r.failNextResets(2);
    EXPECT_EQ(r.reset(), Renderer::ResetResult::Failed);
    EXPECT_EQ(r.reset(), Renderer::ResetResult::Failed);
    EXPECT_EQ(r.deviceState(), DeviceState::NeedsReset);
    EXPECT_EQ(r.reset(), Renderer::ResetResult::Done);
    EXPECT_EQ(r.deviceState(), DeviceState::Usable);
    EXPECT_EQ(r.resetCount(), 3);
}

TEST(SoftwareCanvas, CopiesAnUnrotatedQuadPixelForPixel)
{
    SoftwareCanvas canvas(16, 16);
    ASSERT_TRUE(canvas.valid());
    // Two rows of two: red and green above blue and white. Four different colours reveal a flipped
    // or swapped axis.
    std::vector<uint32_t> pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    auto t = canvas.renderer().createTexture(2, 2, pixels.data());
    ASSERT_NE(t, nullptr);
    canvas.renderer().clear(0xFF000000);
    canvas.renderer().drawQuad(*t, {0, 0, 2, 2}, translation(5, 7), 0xFFFFFFFF);
    const ArgbImage out = canvas.pixels();
    EXPECT_EQ(at(out, 5, 7), 0xFFFF0000u);
    EXPECT_EQ(at(out, 6, 7), 0xFF00FF00u);
    EXPECT_EQ(at(out, 5, 8), 0xFF0000FFu);
    EXPECT_EQ(at(out, 6, 8), 0xFFFFFFFFu);
    // The pixels just outside the quad keep the clear colour, so nothing is smeared over its
    // edges.
    EXPECT_EQ(at(out, 4, 7), 0xFF000000u);
    EXPECT_EQ(at(out, 7, 8), 0xFF000000u);
    EXPECT_EQ(at(out, 5, 9), 0xFF000000u);
}

TEST(SoftwareCanvas, BlendsByTheModulatedAlpha)
{
    SoftwareCanvas canvas(4, 4);
    ASSERT_TRUE(canvas.valid());
    auto t = canvas.renderer().createTexture(1, 1, solid(1, 1, 0xFFFFFFFF).data());
    canvas.renderer().clear(0xFF000000);
    canvas.renderer().drawQuad(*t, {0, 0, 1, 1}, translation(1, 1), 0x80FFFFFF);
    const uint32_t p = at(canvas.pixels(), 1, 1);
    // White at alpha 0x80 over black gives 255 * 128 / 255 = 128; the margin of 2 allows for
    // rounding.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 2);
}

TEST(Screenshot, RasterisesARecordedFrameAsTheSoftwareRendererDrawsIt)
{
    RecordingRenderer recorder;
    // Opaque red, a fully transparent texel, opaque blue and half-transparent white, in row order.
    std::vector<uint32_t> pixels{0xFFFF0000, 0x00000000, 0xFF0000FF, 0x80FFFFFF};
    auto t = recorder.createTexture(2, 2, pixels.data());
    recorder.beginFrame();
    recorder.clear(0xFF204060);
    recorder.drawQuad(*t, {0, 0, 2, 2}, translation(10, 20), 0xFFFFFFFF);
    recorder.present();
    t.reset(); // the frame keeps the pixels it drew with

    ArgbImage shot;
    ASSERT_TRUE(sysRasteriseFrame(recorder.presented(), 1024, 768, shot));
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    EXPECT_EQ(at(shot, 0, 0), 0xFF204060u);
    EXPECT_EQ(at(shot, 10, 20), 0xFFFF0000u);
    EXPECT_EQ(at(shot, 11, 20), 0xFF204060u); // fully transparent texel
    EXPECT_EQ(at(shot, 10, 21), 0xFF0000FFu);

    // Here the file only has to exist and hold something; it is removed again at the end.
    const auto path = std::filesystem::temp_directory_path() / "kestranes_screenshot_test.png";
    ASSERT_TRUE(sysSaveScreenshot(recorder.presented(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

TEST(PngCodec, RefusesDamagedAndOversizedPictures)
{
    std::vector<uint8_t> good;
    ASSERT_TRUE(sysEncodePng(ArgbImage{3, 2, solid(3, 2, 0x80FF0000)}, good));
    ArgbImage out;
    // The undamaged bytes must decode first, so that the refusals below come from the changes made
    // to them.
    ASSERT_TRUE(sysDecodePng(good.data(), good.size(), out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.pixels, solid(3, 2, 0x80FF0000));

    // Overwrites the size in the PNG header: width in bytes 16 to 19, height in 20 to 23, highest
    // byte first. 100000 becomes 00 01 86 A0.
    auto withSize = [&good](uint32_t w, uint32_t h) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
        return bytes;
    };
    // In order: no bytes, a cut inside the header, half a file, a size of ten thousand million
    // pixels, zero width, and filler with no PNG signature.
    const std::vector<uint8_t> cases[] = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 20),
        std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
        withSize(100000, 100000),
        withSize(0, 2),
        std::vector<uint8_t>(good.size(), 0x41),
    };
    for (const auto& bytes : cases) EXPECT_FALSE(sysDecodePng(bytes.data(), bytes.size(), out)) << bytes.size();
}

namespace {

// Every value a channel can take, with alpha 255 or every alpha from 0 up.
std::vector<uint32_t> rampPixels(bool opaque)
{
    std::vector<uint32_t> pixels(256 * 3);
    for (uint32_t i = 0; i < pixels.size(); ++i) {
        const uint32_t alpha = opaque ? 0xFFu : i % 256;
        // Red rises, green falls and blue steps by 7, which still reaches all 256 values because 7
        // is odd. Pixel 1 is 0x0101FE07, or 0xFF01FE07 when opaque. Pixel 0 of the translucent
        // ramp has alpha 0 and full green, so colour under zero alpha has to survive encoding.
        pixels[i] = alpha << 24 | (i % 256) << 16 | (255 - i % 256) << 8 | (i * 7 % 256);
    }
    return pixels;
}

} // namespace

TEST(PngCodec, EncodesEveryPixelExactlyAndOpaquePicturesWithoutAlpha)
{
    // The signature takes 8 bytes, chunk length and type 8, width and height 8 and the bit depth
    // 1, which puts the colour type at index 25.
    constexpr size_t kColourTypeByte = 25;
    for (const bool opaque : {true, false}) {
        const ArgbImage picture{256, 3, rampPixels(opaque)};
        std::vector<uint8_t> png;
        ASSERT_TRUE(sysEncodePng(picture, png));
        ASSERT_GT(png.size(), kColourTypeByte);
        EXPECT_EQ(png[kColourTypeByte], opaque ? 2 : 6) << "red, green, blue (2) or with alpha (6)";
        ArgbImage decoded;
        ASSERT_TRUE(sysDecodePng(png.data(), png.size(), decoded));
        EXPECT_EQ(decoded.width, 256);
        EXPECT_EQ(decoded.height, 3);
        EXPECT_EQ(decoded.pixels, picture.pixels) << (opaque ? "opaque" : "translucent");
    }
}

TEST(PngCodec, KeyedDecodingClearsTheKeyAndTellsOpaquePictures)
{
    constexpr uint32_t kKey = 0xFF00FF64u;
    // The cases are: no key present; the key cleared to 0; two near misses, one blue step off and
    // the same colour at alpha 0x7F, both kept; and a pixel transparent from the start. The opaque
    // flag describes the result after keying.
    const struct {
        std::vector<uint32_t> pixels;
        std::vector<uint32_t> keyed;
        bool opaque;
    } cases[] = {
        {{0xFF102030, 0xFF405060}, {0xFF102030, 0xFF405060}, true},
        {{0xFF102030, kKey}, {0xFF102030, 0}, false},
        {{0xFF00FF65, 0x7F00FF64}, {0xFF00FF65, 0x7F00FF64}, false},
        {{0x00000000, 0xFFFFFFFF}, {0x00000000, 0xFFFFFFFF}, false},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> png;
        ASSERT_TRUE(sysEncodePng(ArgbImage{2, 1, c.pixels}, png));
        const DecodedPicture picture = sysDecodePngKeyed(png.data(), png.size(), kKey);
        ASSERT_TRUE(picture.decoded);
        ASSERT_EQ(picture.width, 2);
        ASSERT_EQ(picture.height, 1);
        EXPECT_EQ(std::vector<uint32_t>(picture.argb.get(), picture.argb.get() + 2), c.keyed)
            << std::hex << c.pixels[1];
        EXPECT_EQ(picture.opaque, c.opaque) << std::hex << c.pixels[1];
    }
}

// Many pictures, some damaged or empty, decoded on the worker threads: each result is the one
// decoding that file alone gives, in the order of the files.
TEST(PngCodec, DecodingManyAtOnceGivesEachFileItsOwnResultInOrder)
{
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < 40; ++i) {
        std::vector<uint8_t> png;
        // Width and colour both depend on i, so results that change places would be noticed.
        ASSERT_TRUE(sysEncodePng(ArgbImage{1 + i, 2, solid(1 + i, 2, 0xFF000000u | static_cast<uint32_t>(i))}, png));
        // Files 3, 10, 17 and so on are cut in half, and 5, 16, 27 and 38 are emptied. 38 meets
        // both conditions and ends up empty.
        if (i % 7 == 3) png.resize(png.size() / 2);
        if (i % 11 == 5) png.clear();
        files.push_back(png);
    }
    const std::vector<DecodedPicture> pictures = sysDecodePngsKeyed(files, 0xFF000005u);
    ASSERT_EQ(pictures.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const DecodedPicture alone = sysDecodePngKeyed(files[i].data(), files[i].size(), 0xFF000005u);
        // Stops the test on a mismatch, because the comparisons below read both results.
        ASSERT_EQ(pictures[i].decoded, alone.decoded) << i;
        EXPECT_EQ(pictures[i].decoded, i % 7 != 3 && i % 11 != 5) << i;
        // A refused file has no pixels to compare.
        if (!alone.decoded) continue;
        ASSERT_EQ(pictures[i].width, alone.width) << i;
        ASSERT_EQ(pictures[i].height, alone.height) << i;
        EXPECT_EQ(pictures[i].opaque, alone.opaque) << i;
        const size_t count = static_cast<size_t>(alone.width) * static_cast<size_t>(alone.height);
        EXPECT_TRUE(std::equal(alone.argb.get(), alone.argb.get() + count, pictures[i].argb.get())) << i;
    }
    // No files give an empty list.
    EXPECT_TRUE(sysDecodePngsKeyed({}, 0).empty());
}
