#include "platform/sys/software_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// x / 255 cut, exact for every product of two bytes.
constexpr uint32_t div255(uint32_t x)
{
    return (x + 1 + (x >> 8)) >> 8;
}

// The same for two such products at once, in the low and high half of the word.
constexpr uint32_t div255Pair(uint32_t x)
{
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// A colour split into its channels, for modulating many texels by it.
struct Tint {
    uint32_t a, r, g, b;
    bool white;

    explicit Tint(Color c)
        : a(c >> 24), r((c >> 16) & 0xFFu), g((c >> 8) & 0xFFu), b(c & 0xFFu), white(c == 0xFFFFFFFFu)
    {}

    uint32_t operator()(uint32_t t) const { return white ? t : apply(t); }
    uint32_t apply(uint32_t t) const
    {
        return div255((t >> 24) * a) << 24 | div255(((t >> 16) & 0xFFu) * r) << 16 |
               div255(((t >> 8) & 0xFFu) * g) << 8 | div255((t & 0xFFu) * b);
    }
};

// 16.16 steps through `length` source texels for `count` output pixels, starting half a step in.
uint32_t scaleStep(int length, int count)
{
    return (static_cast<uint32_t>(length) << 16) / static_cast<uint32_t>(count);
}

// Narrows [from, to) to the pixels x whose coordinate c + x·dc lies in [0, size); perStep is 1 / dc.
void narrowToInside(float c, float dc, float perStep, float size, float& from, float& to)
{
    if (dc == 0.0f) {
        if (!(c >= 0.0f && c < size)) to = from;
        return;
    }
    const float a = -c * perStep;
    const float b = (size - c) * perStep;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
}

// Each channel c of the result is c·a/255 + under·(255 − a)/255, both cut, and the alpha
// a + under's·(255 − a)/255, as SDL's blitters blend; red and blue go together. Without
// branches (alpha 255 gives the pixel exactly, alpha 0 what lies under it), so that a row of
// them compiles to vector code.
inline uint32_t blend(uint32_t pixel, uint32_t under)
{
    const uint32_t a = pixel >> 24;
    const uint32_t rest = 255u - a;
    const uint32_t redBlue = div255Pair((pixel & 0x00FF00FFu) * a) + div255Pair((under & 0x00FF00FFu) * rest);
    const uint32_t green = div255(((pixel >> 8) & 0xFFu) * a) + div255(((under >> 8) & 0xFFu) * rest);
    return (a + div255((under >> 24) * rest)) << 24 | green << 8 | redBlue;
}

// Four pixels' channels in 16-bit lanes (byte order: blue, green, red, alpha), wide enough for
// the product of two bytes. The code is written once; the compiler makes it SSE2 or AVX2.
typedef uint16_t Channels __attribute__((vector_size(32)));
typedef uint8_t PixelBytes __attribute__((vector_size(16)));

// The vector helpers are always inlined, so no vector crosses a call between the two targets
// (GCC warns of the ABI at the end of the file, hence the warning is off to its end).
#pragma GCC diagnostic ignored "-Wpsabi"

[[gnu::always_inline]] inline Channels div255Lanes(Channels x)
{
    return (x + 1 + (x >> 8)) >> 8;
}

// Tint and blend() for four pixels at once: the pixel's alpha lane takes 255 for the product,
// so that the same steps give a + under's·(255 − a)/255 there.
[[gnu::always_inline]] inline PixelBytes blend4(PixelBytes pixels, PixelBytes under, Channels tint, bool white)
{
    Channels p = __builtin_convertvector(pixels, Channels);
    if (!white) p = div255Lanes(p * tint);
    const Channels a = __builtin_shufflevector(p, p, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const Channels alphaLanes = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    const Channels u = __builtin_convertvector(under, Channels);
    return __builtin_convertvector(div255Lanes((p | alphaLanes) * a) + div255Lanes(u * (255 - a)), PixelBytes);
}

// Sprite pixels are gathered a run at a time, then tinted and blended in one straight pass.
constexpr int kRun = 256;

// Leading and trailing texels of alpha 0 leave the screen as it is (as they would blended, tint
// or not); the run is narrowed to the texels between them.
bool trimClear(const uint32_t* texels, int& first, int& last)
{
    while (first < last && texels[first] >> 24 == 0) ++first;
    while (last > first && texels[last - 1] >> 24 == 0) --last;
    return first < last;
}

[[gnu::always_inline]] inline void blendPixels(const uint32_t* texels, uint32_t* screen, size_t bytes, Channels tint,
                                               bool white)
{
    PixelBytes pixels{}, under{};
    std::memcpy(&pixels, texels, bytes);
    std::memcpy(&under, screen, bytes);
    const PixelBytes blended = blend4(pixels, under, tint, white);
    std::memcpy(screen, &blended, bytes);
}

// Four pixels at a time; the last one to three through a copy of four.
[[gnu::always_inline]] inline void blendRange(const uint32_t* texels, uint32_t* screen, int first, int last,
                                              const Tint& colour)
{
    const auto b = static_cast<uint16_t>(colour.b), g = static_cast<uint16_t>(colour.g);
    const auto r = static_cast<uint16_t>(colour.r), a = static_cast<uint16_t>(colour.a);
    const Channels tint = {b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a};
    const bool white = colour.white;
    int i = first;
    for (; i + 4 <= last; i += 4) blendPixels(texels + i, screen + i, 16, tint, white);
    if (i < last) blendPixels(texels + i, screen + i, static_cast<size_t>(last - i) * 4, tint, white);
}

void blendRangeBase(const uint32_t* texels, uint32_t* screen, int first, int last, const Tint& tint)
{
    blendRange(texels, screen, first, last, tint);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void blendRangeAvx2(const uint32_t* texels, uint32_t* screen, int first, int last,
                                                    const Tint& tint)
{
    blendRange(texels, screen, first, last, tint);
}

bool hasAvx2()
{
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
#endif

void tintAndBlendRun(const uint32_t* texels, const Tint& tint, uint32_t* screen, int count)
{
    int first = 0, last = count;
    if (!trimClear(texels, first, last)) return;
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx2()) return blendRangeAvx2(texels, screen, first, last, tint);
#endif
    blendRangeBase(texels, screen, first, last, tint);
}

// One screen row's walk through a turned sprite: pixel x of the row takes the texel at
// (u + x·du, v + x·dv), cut to whole texels and kept inside the sprite's w × h.
struct TurnedRow {
    const uint32_t* corner;
    int pitch;
    float u, v, du, dv;
    int w, h;
};

void gatherTurnedScalar(const TurnedRow& r, int x, int count, uint32_t* run)
{
    for (int i = 0; i < count; ++i) {
        const float fx = static_cast<float>(x + i);
        const int tu = std::clamp(static_cast<int>(r.u + fx * r.du), 0, r.w - 1);
        const int tv = std::clamp(static_cast<int>(r.v + fx * r.dv), 0, r.h - 1);
        run[i] = r.corner[static_cast<ptrdiff_t>(tv) * r.pitch + tu];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same eight pixels at a time, with the very float steps of the scalar walk; `run` holds
// `count` rounded up to eight.
__attribute__((target("avx2"))) void gatherTurnedAvx2(const TurnedRow& r, int x, int count, uint32_t* run)
{
    const __m256 steps = _mm256_setr_ps(0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f);
    const __m256 u = _mm256_set1_ps(r.u), v = _mm256_set1_ps(r.v);
    const __m256 du = _mm256_set1_ps(r.du), dv = _mm256_set1_ps(r.dv);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lastU = _mm256_set1_epi32(r.w - 1), lastV = _mm256_set1_epi32(r.h - 1);
    const __m256i pitch = _mm256_set1_epi32(r.pitch);
    // Texels past `count` are taken too (clamped inside the sprite) and land in the run's spare room.
    for (int i = 0; i < count; i += 8) {
        const __m256 fx = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(x + i)), steps);
        const __m256i tu = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_cvttps_epi32(_mm256_add_ps(u, _mm256_mul_ps(fx, du))), zero), lastU);
        const __m256i tv = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_mul_ps(fx, dv))), zero), lastV);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(tv, pitch), tu);
        const __m256i texels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.corner), at, 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(run + i), texels);
    }
}
#endif

void gatherTurned(const TurnedRow& r, int x, int count, uint32_t* run)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx2()) return gatherTurnedAvx2(r, x, count, run);
#endif
    gatherTurnedScalar(r, x, count, run);
}

} // namespace

uint32_t swModulate(uint32_t texel, Color colour)
{
    return Tint(colour)(texel);
}

uint32_t swBlend(uint32_t pixel, uint32_t under)
{
    return blend(pixel, under);
}

void swScaleCell(TexelRows texels, const Rect& source, int width, int height, Color colour, PixelRows out)
{
    const Tint tint(colour);
    const uint32_t stepX = scaleStep(source.right - source.left, width);
    const uint32_t stepY = scaleStep(source.bottom - source.top, height);
    uint32_t v = stepY / 2;
    for (int y = 0; y < height; ++y, v += stepY) {
        const uint32_t* row =
            texels.pixels + static_cast<ptrdiff_t>(source.top + static_cast<int>(v >> 16)) * texels.pitch + source.left;
        uint32_t* to = out.pixels + static_cast<ptrdiff_t>(y) * out.pitch;
        uint32_t u = stepX / 2;
        for (int x = 0; x < width; ++x, u += stepX) to[x] = tint(row[u >> 16]);
    }
}

void swBlendCell(TexelRows texels, const Rect& source, const Rect& at, Color colour, const Rect& clip, PixelRows screen)
{
    const Tint tint(colour);
    const uint32_t stepX = scaleStep(source.right - source.left, at.right - at.left);
    const uint32_t stepY = scaleStep(source.bottom - source.top, at.bottom - at.top);
    const int left = std::max(at.left, clip.left), right = std::min(at.right, clip.right);
    const int top = std::max(at.top, clip.top), bottom = std::min(at.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) {
        const uint32_t v = stepY / 2 + stepY * static_cast<uint32_t>(y - at.top);
        const uint32_t* row =
            texels.pixels + static_cast<ptrdiff_t>(source.top + static_cast<int>(v >> 16)) * texels.pitch + source.left;
        uint32_t* to = screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch;
        uint32_t u = stepX / 2 + stepX * static_cast<uint32_t>(left - at.left);
        uint32_t run[kRun];
        for (int x = left; x < right; x += kRun) {
            const int count = std::min(kRun, right - x);
            for (int i = 0; i < count; ++i, u += stepX) run[i] = row[u >> 16];
            tintAndBlendRun(run, tint, to + x, count);
        }
    }
}

void swTurnSprite(TexelRows texels, const Rect& source, const Affine2D& m, Color colour, const Rect& clip,
                  PixelRows screen)
{
    const Tint tint(colour);
    const int w = source.right - source.left;
    const int h = source.bottom - source.top;
    const float det = m.m11 * m.m22 - m.m12 * m.m21;
    // The inverse map: a step right on the screen moves (du, dv) in the source, a step down (eu, ev).
    const float du = m.m22 / det, dv = -m.m12 / det;
    const float eu = -m.m21 / det, ev = m.m11 / det;
    const float perU = du != 0.0f ? 1.0f / du : 0.0f, perV = dv != 0.0f ? 1.0f / dv : 0.0f;
    // The rows the quad's corners span, within the clip.
    float top = 1e9f, bottom = -1e9f;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{static_cast<float>(w), 0}, Vec2{0, static_cast<float>(h)},
                              Vec2{static_cast<float>(w), static_cast<float>(h)}}) {
        top = std::min(top, m.apply(corner).y);
        bottom = std::max(bottom, m.apply(corner).y);
    }
    const int firstRow = std::max(clip.top, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(clip.bottom, static_cast<int>(std::ceil(bottom)));
    for (int y = firstRow; y < lastRow; ++y) {
        // The source point under the centre of the clip's first pixel of the row.
        const float px = static_cast<float>(clip.left) + 0.5f - m.dx;
        const float py = static_cast<float>(y) + 0.5f - m.dy;
        const float u = px * du + py * eu;
        const float v = px * dv + py * ev;
        // The pixels whose centres map inside the source: one run of the row.
        float from = 0.0f, to = static_cast<float>(clip.right - clip.left);
        narrowToInside(u, du, perU, static_cast<float>(w), from, to);
        narrowToInside(v, dv, perV, static_cast<float>(h), from, to);
        const int span = clip.right - clip.left;
        const int first = std::clamp(static_cast<int>(std::ceil(from)), 0, span);
        const int last = std::clamp(static_cast<int>(std::ceil(to)), first, span);
        uint32_t* row = screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch + clip.left;
        const TurnedRow walk{texels.pixels + static_cast<ptrdiff_t>(source.top) * texels.pitch + source.left,
                             texels.pitch,
                             u,
                             v,
                             du,
                             dv,
                             w,
                             h};
        uint32_t run[kRun];
        for (int x = first; x < last; x += kRun) {
            const int count = std::min(kRun, last - x);
            gatherTurned(walk, x, count, run);
            tintAndBlendRun(run, tint, row + x, count);
        }
    }
}
