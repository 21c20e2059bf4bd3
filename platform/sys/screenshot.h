// Rasterising with SDL's software renderer into memory: screenshots of recorded
// frames, and real pixels for tests.
#pragma once
#include "platform/sys/png_codec.h"
#include "platform/sys/renderer.h"
#include "platform/sys/renderer_recording.h"
#include "platform/sys/renderer_sdl.h"

#include <memory>
#include <string>

// A software renderer drawing into a width × height ARGB surface of its own; `sprites` tells
// how it draws scaled, coloured and turned sprites (SDL's calls alone draw as on a GPU).
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height, SoftwareSprites sprites = SoftwareSprites::Own);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False when SDL could not make the surface or the renderer.
    bool valid() const;
    // The renderer drawing to the surface (valid canvases only).
    Renderer& renderer();
    // Finishes the drawing queued so far.
    void flush() const;
    // The surface's pixels as they stand, queued drawing finished.
    ArgbImage pixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Draws a recorded frame through the software renderer into a picture of the logical screen.
bool sysRasteriseFrame(const RecordedFrame& frame, int width, int height, ArgbImage& out);
// The same, written to a PNG file.
bool sysSaveScreenshot(const RecordedFrame& frame, const std::string& path);
