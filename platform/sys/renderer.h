// The renderer seam: one frame of textured quads in call order, straight alpha.
// The SDL implementation draws to the window (or to an offscreen surface); the
// recording implementation keeps every draw call for tests and headless runs.
#pragma once
#include "platform/sys/types.h"

#include <cstdint>
#include <memory>

// A 2D affine map in row-vector form, as the sprite transform is built:
// x' = m11·u + m21·v + dx,  y' = m12·u + m22·v + dy.
struct Affine2D {
    float m11 = 1.0f, m12 = 0.0f;
    float m21 = 0.0f, m22 = 1.0f;
    float dx = 0.0f, dy = 0.0f;

    constexpr Vec2 apply(Vec2 p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
    constexpr bool operator==(const Affine2D&) const = default;
};

// A picture the renderer can draw from; made by the renderer that draws it.
class RenderTexture {
public:
    RenderTexture(int width, int height, bool opaque) : m_width(width), m_height(height), m_opaque(opaque) {}
    virtual ~RenderTexture() = default;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Every pixel has alpha 255.
    bool opaque() const { return m_opaque; }

private:
    int m_width;
    int m_height;
    bool m_opaque;
};

enum class DeviceState { Usable, Lost, NeedsReset };

class Renderer {
public:
    virtual ~Renderer() = default;

    // A texture of width × height ARGB pixels (row by row, no padding); null when it cannot be made.
    std::unique_ptr<RenderTexture> createTexture(int width, int height, const uint32_t* argb);
    // The same for pixels already known to be all opaque (every alpha 255) or not.
    virtual std::unique_ptr<RenderTexture> createTexture(int width, int height, const uint32_t* argb, bool opaque) = 0;

    virtual void beginFrame() = 0;
    virtual void clear(Color colour) = 0;
    // Draws `source` of `texture` (a normalised rectangle inside the picture) with the quad's
    // local pixel (u, v) relative to the rectangle's top-left corner mapped by `transform`,
    // the texels modulated by `colour` and blended by their alpha over what is drawn.
    virtual void drawQuad(const RenderTexture& texture, const Rect& source, const Affine2D& transform,
                          Color colour) = 0;
    virtual void present() = 0;

    virtual DeviceState deviceState() = 0;
    // Makes a device that needs a reset usable again. TexturesLost: the device came back
    // without its textures, which must be made again from their pictures.
    enum class ResetResult { Failed, Done, TexturesLost };
    virtual ResetResult reset() = 0;
};

// The renderer the game draws with; null until the graphics device is made.
Renderer* sysRenderer();
// Installs a renderer (nullptr removes it). The caller keeps ownership.
void sysSetRenderer(Renderer* renderer);
