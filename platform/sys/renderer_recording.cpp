/*
 * Collects draw calls into a current frame instead of rasterising them; presenting hands that
 * frame over and starts an empty one. Each call shares ownership of its texture's pixels, so a
 * frame can still be drawn after its textures are released. Resets play out the failures and
 * texture loss set beforehand.
 */
#include "platform/sys/renderer_recording.h"

#include <algorithm>
#include <utility>

std::unique_ptr<RenderTexture> RecordingRenderer::createTexture(int width, int height, const uint32_t* argb,
                                                                bool opaque)
{
    if (width <= 0 || height <= 0 || !argb) return nullptr;
    auto image = std::make_shared<RecordedImage>();
    image->width = width;
    image->height = height;
    image->argb.assign(argb, argb + static_cast<size_t>(width) * static_cast<size_t>(height));
    image->opaque = opaque;
    return std::make_unique<RecordedTexture>(std::move(image));
}

// The call list keeps its capacity from frame to frame.
void RecordingRenderer::beginFrame()
{
    m_current.clearColour = RecordedFrame{}.clearColour;
    m_current.draws.clear();
}

void RecordingRenderer::clear(Color colour)
{
    m_current.clearColour = colour;
    m_current.draws.clear();
}

void RecordingRenderer::drawQuad(const RenderTexture& texture, const Rect& source, const Affine2D& transform,
                                 Color colour)
{
    // The cast is unchecked, so the texture must come from a recording renderer.
    const auto& recorded = static_cast<const RecordedTexture&>(texture);
    m_current.draws.push_back(DrawCall{&texture, recorded.image(), source, transform, colour});
}

void RecordingRenderer::present()
{
    // The swap leaves the older frame in m_current, which beginFrame must then empty.
    std::swap(m_presented, m_current);
    beginFrame();
    ++m_presentCount;
}

Renderer::ResetResult RecordingRenderer::reset()
{
    ++m_resetCount;
    // With two failures set, two calls return Failed and leave the state alone; the third
    // succeeds.
    if (m_failingResets > 0) {
        --m_failingResets;
        return ResetResult::Failed;
    }
    m_state = DeviceState::Usable;
    const bool lost = m_losesTextures;
    m_losesTextures = false;
    return lost ? ResetResult::TexturesLost : ResetResult::Done;
}
