// The letterbox of the 1024 × 768 screen in the outputs a full-screen window meets, and the
// mouse read back through it.
#include "platform/sys/letterbox.h"

#include "platform/sys/screen_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

void PrintTo(const LogicalPixel& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

struct LetterboxCase {
    int outputWidth;
    int outputHeight;
    float scale;
    Rect area;
};

std::string caseName(const ::testing::TestParamInfo<LetterboxCase>& info)
{
    return "Output" + std::to_string(info.param.outputWidth) + "x" + std::to_string(info.param.outputHeight);
}

// Scaled by the side that fills first, centred, the rest black bars.
constexpr LetterboxCase kCases[] = {
    {1024, 768, 1.0f, {0, 0, 1024, 768}},         // the window itself
    {1280, 1024, 1.25f, {0, 32, 1280, 992}},      // 5:4, bars above and below
    {1920, 1080, 1.40625f, {240, 0, 1680, 1080}}, // 16:9, bars left and right
    {800, 600, 0.78125f, {0, 0, 800, 600}},       // 4:3 and smaller than the screen
    {1366, 768, 1.0f, {171, 0, 1195, 768}},       // an odd width of bars: the extra pixel on the right
};

class Letterboxing : public ::testing::TestWithParam<LetterboxCase> {
protected:
    Letterbox box() const { return sysLetterboxFor(GetParam().outputWidth, GetParam().outputHeight); }
};

TEST_P(Letterboxing, ScalesAndCentresTheScreenInTheOutput)
{
    const Letterbox b = box();
    EXPECT_FLOAT_EQ(b.scale, GetParam().scale);
    EXPECT_EQ(b.area, GetParam().area);
}

TEST_P(Letterboxing, TakesTheScreensCornersToTheAreasCorners)
{
    const Letterbox b = box();
    const Affine2D m = sysLetterboxed(b, Affine2D{});
    EXPECT_EQ(m.apply({0.0f, 0.0f}), Vec2(static_cast<float>(b.area.left), static_cast<float>(b.area.top)));
    EXPECT_EQ(m.apply({kScreenWidth, kScreenHeight}),
              Vec2(static_cast<float>(b.area.right), static_cast<float>(b.area.bottom)));
}

TEST_P(Letterboxing, MapsTheAreasCornerPixelsToTheScreensCornerPixels)
{
    const Letterbox b = box();
    const Rect& a = b.area;
    const LogicalPixel last{kScreenWidth - 1, kScreenHeight - 1};
    EXPECT_EQ(sysLogicalPixelAt(b, a.left, a.top), (LogicalPixel{0, 0}));
    EXPECT_EQ(sysLogicalPixelAt(b, a.right - 1, a.top), (LogicalPixel{last.x, 0}));
    EXPECT_EQ(sysLogicalPixelAt(b, a.left, a.bottom - 1), (LogicalPixel{0, last.y}));
    EXPECT_EQ(sysLogicalPixelAt(b, a.right - 1, a.bottom - 1), last);
    EXPECT_EQ(sysLogicalPixelAt(b, GetParam().outputWidth / 2, GetParam().outputHeight / 2),
              (LogicalPixel{kScreenWidth / 2, kScreenHeight / 2}));
}

TEST_P(Letterboxing, KeepsACursorOnTheBarsAtTheNearestEdgeOfTheScreen)
{
    const Letterbox b = box();
    const int w = GetParam().outputWidth;
    const int h = GetParam().outputHeight;
    EXPECT_EQ(sysLogicalPixelAt(b, 0, 0), (LogicalPixel{0, 0}));
    EXPECT_EQ(sysLogicalPixelAt(b, w - 1, h - 1), (LogicalPixel{kScreenWidth - 1, kScreenHeight - 1}));
    EXPECT_EQ(sysLogicalPixelAt(b, -50, h + 50), (LogicalPixel{0, kScreenHeight - 1}));
    EXPECT_EQ(sysLogicalPixelAt(b, w + 50, -50), (LogicalPixel{kScreenWidth - 1, 0}));
}

// The mouse reads back the pixel a scaled picture shows: every output pixel whose centre lies
// within a logical pixel's square maps back to it, and scaled up every logical pixel has one.
TEST_P(Letterboxing, ReadsEveryDrawnPixelBackAsTheLogicalPixelDrawnThere)
{
    const Letterbox b = box();
    const Affine2D m = sysLetterboxed(b, Affine2D{});
    // The output pixels whose centres lie in [from, to).
    const auto centresIn = [](float from, float to) {
        return std::pair{static_cast<int>(std::ceil(from - 0.5f)), static_cast<int>(std::ceil(to - 0.5f))};
    };
    int wrong = 0;
    int unshown = 0;
    for (int x = 0; x < kScreenWidth; ++x) {
        const auto [first, end] =
            centresIn(m.apply({static_cast<float>(x), 0.0f}).x, m.apply({static_cast<float>(x + 1), 0.0f}).x);
        unshown += first == end;
        for (int px = first; px < end; ++px) wrong += sysLogicalPixelAt(b, px, b.area.top).x != x;
    }
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto [first, end] =
            centresIn(m.apply({0.0f, static_cast<float>(y)}).y, m.apply({0.0f, static_cast<float>(y + 1)}).y);
        unshown += first == end;
        for (int py = first; py < end; ++py) wrong += sysLogicalPixelAt(b, b.area.left, py).y != y;
    }
    EXPECT_EQ(wrong, 0);
    if (b.scale >= 1.0f) {
        EXPECT_EQ(unshown, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, Letterboxing, ::testing::ValuesIn(kCases), caseName);

TEST(Letterbox, AnOutputOfNoSizeDrawsThePlainScreen)
{
    const Letterbox b = sysLetterboxFor(0, 0);
    EXPECT_FLOAT_EQ(b.scale, 1.0f);
    EXPECT_EQ(b.area, (Rect{0, 0, kScreenWidth, kScreenHeight}));
}

} // namespace
