#include "platform/sys/renderer_sdl.h"

#include "platform/sys/letterbox.h"
#include "platform/sys/png_codec.h"
#include "platform/sys/screen_size.h"
#include "platform/sys/sdl_context.h"
#include "platform/sys/software_sprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

bool g_resetPending = false;
bool g_texturesLostPending = false;

constexpr Color kBarColour = 0xFF000000u;

// The size the renderer really draws to, which follows the window through every mode switch.
bool outputSize(SDL_Renderer* renderer, int& width, int& height)
{
    return SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0;
}

void setDrawColour(SDL_Renderer* renderer, Color colour)
{
    SDL_SetRenderDrawColor(renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24);
}

constexpr Color kWhite = 0xFFFFFFFFu;

// A cell of a texture as drawn: its source, the size it is drawn at and the colour on it.
struct CellKey {
    Rect source;
    int width = 0;
    int height = 0;
    Color colour = 0;
    bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
    size_t operator()(const CellKey& k) const
    {
        size_t h = 0;
        for (const int32_t v : {k.source.left, k.source.top, k.source.right, k.source.bottom, k.width, k.height,
                                static_cast<int32_t>(k.colour)})
            h = h * 1000003u ^ static_cast<uint32_t>(v);
        return h;
    }
};

// Pixels of cells one texture keeps at most; past them its cells are let go and made anew.
constexpr size_t kCellPixelsPerTexture = size_t{4} << 20;

class SdlTexture : public RenderTexture {
public:
    SdlTexture(SDL_Texture* handle, int width, int height, bool opaque, TexelRows texels)
        : RenderTexture(width, height, opaque), m_handle(handle), m_texels(texels)
    {}
    ~SdlTexture() override
    {
        dropCells();
        SDL_DestroyTexture(m_handle);
    }
    SDL_Texture* handle() const { return m_handle; }
    // The texels, readable while the renderer draws in software; empty on a GPU.
    TexelRows texels() const { return m_texels; }

    SDL_Texture* cell(const CellKey& key) const
    {
        const auto found = m_cells.find(key);
        return found == m_cells.end() ? nullptr : found->second;
    }
    void keepCell(const CellKey& key, SDL_Texture* cell) const
    {
        const size_t pixels = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
        if (m_cellPixels + pixels > kCellPixelsPerTexture) dropCells();
        m_cells.emplace(key, cell);
        m_cellPixels += pixels;
    }

private:
    void dropCells() const
    {
        for (const auto& [key, cell] : m_cells) SDL_DestroyTexture(cell);
        m_cells.clear();
        m_cellPixels = 0;
    }

    SDL_Texture* m_handle;
    TexelRows m_texels;
    // Cells scaled and tinted ahead, drawn as plain copies (software only).
    mutable std::unordered_map<CellKey, SDL_Texture*, CellKeyHash> m_cells;
    mutable size_t m_cellPixels = 0;
};

// The texels of a software texture: the SDL software renderer keeps a texture's pixels in a
// surface of its own that stays in place, so a streaming texture's lock shows them for good.
TexelRows lockedTexels(SDL_Texture* handle)
{
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(handle, nullptr, &pixels, &pitch) != 0) return {};
    SDL_UnlockTexture(handle);
    return {static_cast<const uint32_t*>(pixels), pitch / 4};
}

bool drawsInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// D3D-style pixel coverage: the pixel whose left edge is x is covered by a quad edge at e when x >= e.
int coverStart(float edge)
{
    return static_cast<int>(std::ceil(edge));
}

// The software renderer cuts vertex positions and texel coordinates to whole numbers; a
// position a rounding error below a whole pixel is put back on it, and texel coordinates
// are kept a hair above their texel edge so that the cut lands on the intended texel.
constexpr float kTexelBias = 1.0f / 256.0f;

float onGrid(float v)
{
    return std::round(v * 256.0f) / 256.0f;
}

// D3D samples a pixel at its integer corner, which for a sprite on whole pixels lies on a
// texel corner and takes the texel after it. Moving the quad by half a pixel less half a
// texel puts each pixel centre on the middle of that texel, so the same texel shows here.
Affine2D d3dSampling(const Affine2D& m)
{
    Affine2D shifted = m;
    shifted.dx += 0.5f - (m.m11 + m.m21) * 0.5f;
    shifted.dy += 0.5f - (m.m12 + m.m22) * 0.5f;
    return shifted;
}

// Scaled and turned, perhaps mirrored: orthogonal axes of non-zero length.
bool isTurnedAndScaled(const Affine2D& m)
{
    const float area = std::fabs(m.m11 * m.m22 - m.m12 * m.m21);
    const float skew = m.m11 * m.m21 + m.m12 * m.m22;
    return area > 0.0f && std::fabs(skew) <= 1e-4f * area;
}

bool isQuarterTurns(double degrees)
{
    return std::fabs(degrees - std::round(degrees / 90.0) * 90.0) < 1e-3;
}

// A float quarter turn is a hair off 90°; SDL then resamples the whole picture at an angle.
double quarterTurnsExact(double degrees)
{
    return isQuarterTurns(degrees) ? std::round(degrees / 90.0) * 90.0 : degrees;
}

float texCoord(float texel, float size)
{
    return std::min(1.0f, (texel + kTexelBias) / size);
}

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, bool owns, OutputFit fit, SoftwareSprites sprites, SDL_Surface* surface)
        : m_renderer(renderer),
          m_owns(owns),
          m_fit(fit),
          m_ownSprites(sprites == SoftwareSprites::Own && drawsInSoftware(renderer)),
          m_surface(surface)
    {}
    ~SdlRenderer() override
    {
        if (!m_owns) return;
        if (sdlRenderer() == m_renderer) sdlSetContext(sdlWindow(), nullptr);
        SDL_DestroyRenderer(m_renderer);
    }

    using Renderer::createTexture;
    std::unique_ptr<RenderTexture> createTexture(int width, int height, const uint32_t* argb, bool opaque) override
    {
        if (width <= 0 || height <= 0 || !argb) return nullptr;
        // In software the texels stay readable for the renderer's own sprite paths.
        SDL_Texture* handle =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                              m_ownSprites ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
        if (!handle) return nullptr;
        if (SDL_UpdateTexture(handle, nullptr, argb, width * 4) != 0) {
            SDL_DestroyTexture(handle);
            return nullptr;
        }
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeNearest);
        const TexelRows texels = m_ownSprites ? lockedTexels(handle) : TexelRows{};
        return std::make_unique<SdlTexture>(handle, width, height, opaque, texels);
    }

    // The letterbox is taken afresh each frame from the output's present size, so a mode
    // switch, a resize or a move to another display shows from the next frame on.
    void beginFrame() override
    {
        if (m_fit != OutputFit::Letterboxed) return;
        int width = 0;
        int height = 0;
        if (!outputSize(m_renderer, width, height)) return;
        m_box = sysLetterboxFor(width, height);
        m_bars = m_box.area != Rect{0, 0, width, height};
        SDL_RenderSetViewport(m_renderer, nullptr);
        const SDL_Rect clip{m_box.area.left, m_box.area.top, m_box.area.right - m_box.area.left,
                            m_box.area.bottom - m_box.area.top};
        SDL_RenderSetClipRect(m_renderer, &clip);
    }

    // SDL clears the whole output, bars included; the bars stay black and the colour fills the screen.
    void clear(Color colour) override
    {
        if (!m_bars) {
            setDrawColour(m_renderer, colour);
            SDL_RenderClear(m_renderer);
            return;
        }
        setDrawColour(m_renderer, kBarColour);
        SDL_RenderClear(m_renderer);
        setDrawColour(m_renderer, colour);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        const SDL_Rect screen{m_box.area.left, m_box.area.top, m_box.area.right - m_box.area.left,
                              m_box.area.bottom - m_box.area.top};
        SDL_RenderFillRect(m_renderer, &screen);
    }

    void drawQuad(const RenderTexture& texture, const Rect& source, const Affine2D& logical, Color colour) override
    {
        const Affine2D m = sysLetterboxed(m_box, logical);
        const auto& sdlTexture = static_cast<const SdlTexture&>(texture);
        SDL_Texture* handle = sdlTexture.handle();
        const Uint8 a = colour >> 24;
        SDL_SetTextureBlendMode(handle, texture.opaque() && a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (m.m12 == 0.0f && m.m21 == 0.0f && m.m11 > 0.0f && m.m22 > 0.0f)
            copyAxisAligned(sdlTexture, source, m, colour);
        else if (!isTurnedAndScaled(m))
            drawGeometry(texture, handle, source, m, colour);
        else if (!turnInSoftware(sdlTexture, source, m, colour))
            copyTurned(handle, source, m, colour);
    }

    void present() override { SDL_RenderPresent(m_renderer); }

    DeviceState deviceState() override { return g_resetPending ? DeviceState::NeedsReset : DeviceState::Usable; }

    ResetResult reset() override
    {
        const bool lost = g_texturesLostPending;
        g_resetPending = false;
        g_texturesLostPending = false;
        return lost ? ResetResult::TexturesLost : ResetResult::Done;
    }

private:
    static void setModulation(SDL_Texture* handle, Color colour)
    {
        SDL_SetTextureColorMod(handle, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
        SDL_SetTextureAlphaMod(handle, colour >> 24);
    }

    // An unrotated sprite: a plain copy, stretched only when scaled, modulated only when coloured.
    // In software a scaled or coloured sprite is a plain copy of its cell scaled and coloured ahead.
    void copyAxisAligned(const SdlTexture& texture, const Rect& s, const Affine2D& m, Color colour)
    {
        const int w = s.right - s.left;
        const int h = s.bottom - s.top;
        const int x0 = coverStart(m.dx);
        const int y0 = coverStart(m.dy);
        const int x1 = coverStart(m.dx + m.m11 * static_cast<float>(w));
        const int y1 = coverStart(m.dy + m.m22 * static_cast<float>(h));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        const bool plain = dst.w == w && dst.h == h && colour == kWhite;
        if (m_ownSprites && texture.texels().pixels && !plain && copyCellInSoftware(texture, s, dst, colour)) return;
        setModulation(texture.handle(), colour);
        const SDL_Rect src{s.left, s.top, w, h};
        SDL_RenderCopy(m_renderer, texture.handle(), &src, &dst);
    }

    // A cell of a fixed colour is scaled and coloured once and kept; a translucent one (which
    // fades from frame to frame) is blended onto the screen as it is scaled.
    bool copyCellInSoftware(const SdlTexture& texture, const Rect& s, const SDL_Rect& dst, Color colour)
    {
        if (colour >> 24 != 0xFFu) {
            PixelRows screen;
            Rect clip;
            if (!softwareScreen(screen, clip)) return false;
            swBlendCell(texture.texels(), s, {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h}, colour, clip, screen);
            return true;
        }
        const CellKey key{s, dst.w, dst.h, colour};
        SDL_Texture* cell = texture.cell(key);
        if (!cell) cell = makeCell(texture, key);
        if (!cell) return false;
        SDL_RenderCopy(m_renderer, cell, nullptr, &dst);
        return true;
    }

    SDL_Texture* makeCell(const SdlTexture& texture, const CellKey& key)
    {
        if (static_cast<size_t>(key.width) * static_cast<size_t>(key.height) > kCellPixelsPerTexture) return nullptr;
        SDL_Texture* cell =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
        if (!cell) return nullptr;
        std::vector<uint32_t> pixels(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
        swScaleCell(texture.texels(), key.source, key.width, key.height, key.colour, {pixels.data(), key.width});
        if (SDL_UpdateTexture(cell, nullptr, pixels.data(), key.width * 4) != 0) {
            SDL_DestroyTexture(cell);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cell, texture.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        texture.keepCell(key, cell);
        return cell;
    }

    // In software, a sprite turned by other than whole quarter turns (and not mirrored) is
    // blended onto the screen by the renderer's own pixel work; false leaves it to SDL.
    bool turnInSoftware(const SdlTexture& texture, const Rect& s, const Affine2D& m, Color colour)
    {
        if (!m_ownSprites || !texture.texels().pixels || m.m11 * m.m22 - m.m12 * m.m21 < 0.0f) return false;
        if (isQuarterTurns(std::atan2(-m.m12, m.m11) * (180.0 / 3.14159265358979323846))) return false;
        PixelRows screen;
        Rect clip;
        if (!softwareScreen(screen, clip)) return false;
        swTurnSprite(texture.texels(), s, d3dSampling(m), colour, clip, screen);
        return true;
    }

    // The pixels the software renderer draws into, with everything queued so far drawn, and
    // the part of them drawing may touch; false when they cannot be written directly.
    bool softwareScreen(PixelRows& screen, Rect& clip)
    {
        SDL_Window* window = SDL_RenderGetWindow(m_renderer);
        SDL_Surface* surface = m_surface ? m_surface : window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
            surface->format->Rmask != 0x00FF0000u || surface->format->Gmask != 0x0000FF00u ||
            surface->format->Bmask != 0x000000FFu)
            return false;
        SDL_RenderFlush(m_renderer);
        screen = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4};
        clip = {0, 0, surface->w, surface->h};
        if (m_fit == OutputFit::Letterboxed)
            clip = {std::max(clip.left, m_box.area.left), std::max(clip.top, m_box.area.top),
                    std::min(clip.right, m_box.area.right), std::min(clip.bottom, m_box.area.bottom)};
        return true;
    }

    // A sprite scaled, turned and perhaps mirrored: SDL's rotated copy, which the GPU renderers
    // draw as two textured triangles and the software renderer rotates texel-exactly.
    void copyTurned(SDL_Texture* handle, const Rect& s, const Affine2D& m, Color colour)
    {
        const bool mirrored = m.m11 * m.m22 - m.m12 * m.m21 < 0.0f;
        const float w = std::hypot(m.m11, m.m12) * static_cast<float>(s.right - s.left);
        const float h = std::hypot(m.m21, m.m22) * static_cast<float>(s.bottom - s.top);
        if (w <= 0.0f || h <= 0.0f) return;
        // A mirrored quad is the picture flipped left to right, ending at the corner, then turned.
        const double radians = mirrored ? std::atan2(m.m12, -m.m11) : std::atan2(-m.m12, m.m11);
        const Vec2 corner = d3dSampling(m).apply({0.0f, 0.0f});
        setModulation(handle, colour);
        const SDL_Rect src{s.left, s.top, s.right - s.left, s.bottom - s.top};
        const SDL_FRect dst{onGrid(corner.x - (mirrored ? w : 0.0f)), onGrid(corner.y), w, h};
        const SDL_FPoint pivot{mirrored ? w : 0.0f, 0.0f};
        // SDL turns clockwise on screen; a positive sprite rotation turns counter-clockwise.
        SDL_RenderCopyExF(m_renderer, handle, &src, &dst,
                          -quarterTurnsExact(radians * (180.0 / 3.14159265358979323846)), &pivot,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }

    // A sheared quad (no sprite makes one): two textured triangles.
    void drawGeometry(const RenderTexture& texture, SDL_Texture* handle, const Rect& s, const Affine2D& m, Color colour)
    {
        const Affine2D shifted = d3dSampling(m);
        const float w = static_cast<float>(s.right - s.left);
        const float h = static_cast<float>(s.bottom - s.top);
        const float tw = static_cast<float>(texture.width());
        const float th = static_cast<float>(texture.height());
        const SDL_Color tint{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                             static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24)};
        const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = shifted.apply(corners[i]);
            vertices[i].position = {onGrid(p.x), onGrid(p.y)};
            vertices[i].color = tint;
            vertices[i].tex_coord = {texCoord(static_cast<float>(s.left) + corners[i].x, tw),
                                     texCoord(static_cast<float>(s.top) + corners[i].y, th)};
        }
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        setModulation(handle, 0xFFFFFFFFu);
        SDL_RenderGeometry(m_renderer, handle, vertices, 4, kIndices, 6);
    }

    SDL_Renderer* m_renderer;
    bool m_owns;
    OutputFit m_fit;
    bool m_ownSprites;      // software: scaled, coloured and turned sprites by the renderer's own paths
    SDL_Surface* m_surface; // the surface a renderer made for one draws into
    Letterbox m_box{1.0f, {0, 0, kScreenWidth, kScreenHeight}};
    bool m_bars = false;
};

} // namespace

std::unique_ptr<Renderer> sysMakeSdlRenderer(SDL_Renderer* renderer, bool owns, OutputFit fit, SoftwareSprites sprites,
                                             SDL_Surface* surface)
{
    if (!renderer) return nullptr;
    return std::make_unique<SdlRenderer>(renderer, owns, fit, sprites, surface);
}

void sdlNoteRenderReset(bool texturesLost)
{
    g_resetPending = true;
    g_texturesLostPending = g_texturesLostPending || texturesLost;
}

bool sysReadWindowPixels(ArgbImage& out)
{
    SDL_Renderer* renderer = sdlRenderer();
    int width = 0;
    int height = 0;
    if (!renderer || !outputSize(renderer, width, height)) return false;
    ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    // The viewport is the whole output, so the read takes it all.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), width * 4) != 0)
        return false;
    out = std::move(image);
    return true;
}
