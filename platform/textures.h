// Texture slots and sprite drawing.
#pragma once
#include "platform/sys/renderer.h"
#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

// A picture loaded for drawing; owned by the slot that holds it. Source rectangles
// address picture pixels; pixels outside the picture are transparent.
struct Texture {
    std::unique_ptr<RenderTexture> render;
    const Renderer* owner = nullptr; // the renderer that made `render`
    int width = 0;
    int height = 0;
    std::string name; // as loaded, so the picture can be made again after a device loss
    bool fromArchive = true;
    Color colourKey = 0;
};

// Opaque pixels of exactly this colour (red 0, green 255, blue 100) load as transparent black.
constexpr Color kTextureColourKey = 0xFF00FF64u;

// Loads the picture `name` into `*slot`, releasing what the slot held first.
// fromArchive reads the archive entry of that name, else the loose file at that path;
// quiet suppresses the error box. True when the slot holds the new picture.
bool pngLoadFileTex(Texture** slot, const char* name, bool fromArchive, bool quiet);

// The factory beneath pngLoadFileTex: decodes the picture `name` (archive entry or loose
// file), turns opaque pixels of `colourKey` transparent and makes it a texture of the
// current renderer. `*out` is untouched on failure.
bool gobCreateTextureEx(const char* name, Color colourKey, Texture** out, bool fromArchive);

// Pictures of the archive decoded all at once on worker threads, for the loads that follow in
// their own order: while it lives, a load of one of these names with the usual colour key takes
// its decoded picture, and the loads and their failures come as if each picture were decoded
// then. Pictures not loaded by its end are dropped. One at a time.
class PicturesDecodedAhead {
public:
    explicit PicturesDecodedAhead(const std::vector<std::string>& archiveNames);
    ~PicturesDecodedAhead();
    PicturesDecodedAhead(const PicturesDecodedAhead&) = delete;
    PicturesDecodedAhead& operator=(const PicturesDecodedAhead&) = delete;
};

// Empties a slot, releasing its picture.
void textureRelease(Texture** slot);

// Lets go of every picture's texture before its renderer goes; the slots keep their
// pictures, which draw nothing until texturesRecreate.
void texturesForgetRenderer();

// Makes every loaded picture again for the current renderer (after the device lost its
// textures, or when the renderer was replaced). Pictures that no longer load become empty.
void texturesRecreate();

// Draws `source` of `texture`: scaled about its top-left corner (nullptr = (1, 1)), turned by
// `rotation` radians about `rotationCentre` (nullptr = (0, 0); positive turns counter-clockwise
// on screen), moved by `position`, and modulated by `colour`. A null texture draws nothing.
// A source whose right lies left of its left (or bottom above top) is laid leftwards (upwards)
// from the position, unmirrored.
void drawSprite(const Texture* texture, const Rect& source, const Vec2* scaling, const Vec2* rotationCentre,
                float rotation, const Vec2& position, Color colour);

// The sprite transform: source pixel (u, v) from the rectangle's corner lands at transform(u, v).
Affine2D spriteTransform(const Vec2* scaling, const Vec2* rotationCentre, float rotation, const Vec2& position);
