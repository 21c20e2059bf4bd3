// A renderer that draws nothing and keeps every call of a frame: the renderer of
// tests and headless runs. A recorded frame can be rasterised for a screenshot.
#pragma once
#include "platform/sys/renderer.h"

#include <memory>
#include <vector>

// The pixels of a recorded texture, shared with every draw call that used it.
struct RecordedImage {
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::vector<uint32_t> argb;
};

class RecordedTexture : public RenderTexture {
public:
    explicit RecordedTexture(std::shared_ptr<const RecordedImage> image)
        : RenderTexture(image->width, image->height, image->opaque), m_image(std::move(image))
    {}
    const std::shared_ptr<const RecordedImage>& image() const { return m_image; }

private:
    std::shared_ptr<const RecordedImage> m_image;
};

struct DrawCall {
    const RenderTexture* texture = nullptr; // identity only: it may be released after the frame
    std::shared_ptr<const RecordedImage> image;
    Rect source;
    Affine2D transform;
    Color colour = 0;
};

struct RecordedFrame {
    Color clearColour = 0xFF000000u;
    std::vector<DrawCall> draws;
};

class RecordingRenderer : public Renderer {
public:
    using Renderer::createTexture;
    std::unique_ptr<RenderTexture> createTexture(int width, int height, const uint32_t* argb, bool opaque) override;
    void beginFrame() override;
    void clear(Color colour) override;
    void drawQuad(const RenderTexture& texture, const Rect& source, const Affine2D& transform, Color colour) override;
    void present() override;
    DeviceState deviceState() override { return m_state; }
    ResetResult reset() override;

    // The frame being drawn and the last one presented.
    const RecordedFrame& current() const { return m_current; }
    const RecordedFrame& presented() const { return m_presented; }
    int presentCount() const { return m_presentCount; }
    int resetCount() const { return m_resetCount; }

    // Test controls: the device state reported, and how many resets fail before one succeeds.
    void setDeviceState(DeviceState state) { m_state = state; }
    void failNextResets(int count) { m_failingResets = count; }
    // The next successful reset comes back without the textures made before it.
    void loseTexturesOnReset() { m_losesTextures = true; }

private:
    RecordedFrame m_current;
    RecordedFrame m_presented;
    DeviceState m_state = DeviceState::Usable;
    int m_presentCount = 0;
    int m_resetCount = 0;
    int m_failingResets = 0;
    bool m_losesTextures = false;
};
