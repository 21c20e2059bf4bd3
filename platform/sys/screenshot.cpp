/*
 * Replays a recorded frame through a software SDL renderer into a memory surface, then reads the
 * surface back as an image or writes it as a PNG. The canvas owns both surface and renderer, and
 * its renderer may be used only once valid() holds.
 */
#include "platform/sys/screenshot.h"

#include "platform/sys/renderer_sdl.h"
#include "platform/sys/screen_size.h"

#include <SDL.h>

#include <unordered_map>

struct SoftwareCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
};

SoftwareCanvas::SoftwareCanvas(int width, int height, SoftwareSprites sprites) : m_impl(std::make_unique<Impl>())
{
    m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_impl->surface) return;
    m_impl->sdl = SDL_CreateSoftwareRenderer(m_impl->surface);
    // A null SDL renderer gives a null result here, which leaves the canvas invalid.
    m_impl->renderer = sysMakeSdlRenderer(m_impl->sdl, true, OutputFit::OneToOne, sprites, m_impl->surface);
}

SoftwareCanvas::~SoftwareCanvas()
{
    // The renderer goes first because it draws into the surface.
    m_impl->renderer.reset();
    SDL_FreeSurface(m_impl->surface);
}

bool SoftwareCanvas::valid() const
{
    return m_impl->renderer != nullptr;
}

Renderer& SoftwareCanvas::renderer()
{
    return *m_impl->renderer;
}

void SoftwareCanvas::flush() const
{
    if (m_impl->sdl) SDL_RenderFlush(m_impl->sdl);
}

ArgbImage SoftwareCanvas::pixels() const
{
    if (!m_impl->surface || !m_impl->sdl) return {};
    // SDL may still hold queued draws, which must reach the surface before it is read.
    flush();
    return sysSurfacePixels(*m_impl->surface);
}

bool sysRasteriseFrame(const RecordedFrame& frame, int width, int height, ArgbImage& out)
{
    SoftwareCanvas canvas(width, height);
    if (!canvas.valid()) return false;
    Renderer& renderer = canvas.renderer();
    // Declared after the canvas, so the textures are destroyed before their SDL renderer.
    std::unordered_map<const RecordedImage*, std::unique_ptr<RenderTexture>> uploaded;
    renderer.beginFrame();
    renderer.clear(frame.clearColour);
    for (const DrawCall& call : frame.draws) {
        if (!call.image) continue;
        // Calls sharing one image upload it once; a failed upload stays null and is tried again at
        // the next call.
        auto& texture = uploaded[call.image.get()];
        if (!texture) texture = renderer.createTexture(call.image->width, call.image->height, call.image->argb.data());
        if (texture) renderer.drawQuad(*texture, call.source, call.transform, call.colour);
    }
    out = canvas.pixels();
    return true;
}

bool sysSaveScreenshot(const RecordedFrame& frame, const std::string& path)
{
    ArgbImage image;
    return sysRasteriseFrame(frame, kScreenWidth, kScreenHeight, image) && sysWritePngFile(path, image);
}
