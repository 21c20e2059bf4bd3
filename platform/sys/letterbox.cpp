#include "platform/sys/letterbox.h"

#include "platform/sys/screen_size.h"

#include <algorithm>
#include <cmath>

namespace {

// The output pixels a logical length covers: a pixel is covered when its left edge is at or
// past the picture's edge, as the renderer fills quads.
int coveredLength(int logical, float scale)
{
    return static_cast<int>(std::ceil(static_cast<float>(logical) * scale));
}

// A scaled picture shows at each output pixel the texel under the pixel's centre.
int logicalCoordinate(int output, int origin, float scale, int size)
{
    const float centre = static_cast<float>(output - origin) + 0.5f;
    const int logical = static_cast<int>(std::floor(centre / scale));
    return std::clamp(logical, 0, size - 1);
}

} // namespace

Letterbox sysLetterboxFor(int outputWidth, int outputHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0) return {1.0f, {0, 0, kScreenWidth, kScreenHeight}};
    // The side that fills first decides the scale; the other gets the bars.
    const bool widthFills =
        static_cast<long long>(outputWidth) * kScreenHeight <= static_cast<long long>(outputHeight) * kScreenWidth;
    const float scale =
        widthFills ? static_cast<float>(outputWidth) / kScreenWidth : static_cast<float>(outputHeight) / kScreenHeight;
    const int width = std::min(outputWidth, coveredLength(kScreenWidth, scale));
    const int height = std::min(outputHeight, coveredLength(kScreenHeight, scale));
    const int left = (outputWidth - width) / 2;
    const int top = (outputHeight - height) / 2;
    return {scale, {left, top, left + width, top + height}};
}

Affine2D sysLetterboxed(const Letterbox& box, const Affine2D& m)
{
    const float s = box.scale;
    return {m.m11 * s,
            m.m12 * s,
            m.m21 * s,
            m.m22 * s,
            m.dx * s + static_cast<float>(box.area.left),
            m.dy * s + static_cast<float>(box.area.top)};
}

LogicalPixel sysLogicalPixelAt(const Letterbox& box, int outputX, int outputY)
{
    return {logicalCoordinate(outputX, box.area.left, box.scale, kScreenWidth),
            logicalCoordinate(outputY, box.area.top, box.scale, kScreenHeight)};
}
