// Value types shared by the backend, the platform layer and the game: 2D vectors,
// 32-bit ARGB colours, float colours and inclusive-exclusive rectangles.
#pragma once
#include <algorithm>
#include <cstdint>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
};

// 32-bit colour, 0xAARRGGBB.
using Color = uint32_t;

constexpr Color makeArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

// A rectangle of pixels: left and top inside, right and bottom just outside.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    constexpr bool operator==(const Rect&) const = default;
};

// Four float channels, 1 = full.
struct ColorF {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr ColorF() = default;
    constexpr ColorF(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    static constexpr ColorF fromArgb(Color c)
    {
        return {((c >> 16) & 0xFFu) / 255.0f, ((c >> 8) & 0xFFu) / 255.0f, (c & 0xFFu) / 255.0f,
                ((c >> 24) & 0xFFu) / 255.0f};
    }
    // Clamped to 0..1, times 255, plus 0.5, truncated.
    constexpr Color toArgb() const { return makeArgb(toByte(a), toByte(r), toByte(g), toByte(b)); }
    constexpr ColorF modulate(const ColorF& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr ColorF lerp(const ColorF& from, const ColorF& to, float s)
    {
        return {from.r + s * (to.r - from.r), from.g + s * (to.g - from.g), from.b + s * (to.b - from.b),
                from.a + s * (to.a - from.a)};
    }
    constexpr bool operator==(const ColorF&) const = default;

private:
    static constexpr uint32_t toByte(float v)
    {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};
