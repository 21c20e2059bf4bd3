#include "platform/textures.h"

#include "platform/gob.h"
#include "platform/sys/files.h"
#include "platform/sys/png_codec.h"
#include "platform/utilities.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Every texture that exists, so that a device that lost its textures can have them made again.
std::unordered_set<Texture*> g_liveTextures;

bool readPicture(const std::string& name, bool fromArchive, std::vector<uint8_t>& bytes)
{
    return fromArchive ? gobReadEntry(name.c_str(), bytes) : sysReadFile(name, bytes);
}

std::unique_ptr<RenderTexture> textureOf(const DecodedPicture& picture, int& width, int& height)
{
    Renderer* renderer = sysRenderer();
    if (!renderer || !picture.decoded) return nullptr;
    width = picture.width;
    height = picture.height;
    return renderer->createTexture(picture.width, picture.height, picture.argb.get(), picture.opaque);
}

// Decodes the picture and makes it a texture of the current renderer; null on any failure.
std::unique_ptr<RenderTexture> makeRenderTexture(const Texture& t, int& width, int& height)
{
    std::vector<uint8_t> bytes;
    if (!sysRenderer() || !readPicture(t.name, t.fromArchive, bytes)) return nullptr;
    return textureOf(sysDecodePngKeyed(bytes.data(), bytes.size(), t.colourKey), width, height);
}

// Archive pictures decoded ahead with the loader's colour key, by name, with the loads still to
// take each.
struct DecodedAhead {
    DecodedPicture picture;
    int loadsLeft = 0;
};
std::unordered_map<std::string, DecodedAhead> g_decodedAhead;

// Makes the texture of `t` from its picture decoded ahead; false when there is none for it.
bool takeDecodedAhead(Texture& t)
{
    const auto ahead =
        t.fromArchive && t.colourKey == kTextureColourKey ? g_decodedAhead.find(t.name) : g_decodedAhead.end();
    if (ahead == g_decodedAhead.end()) return false;
    t.render = textureOf(ahead->second.picture, t.width, t.height);
    if (--ahead->second.loadsLeft == 0) g_decodedAhead.erase(ahead);
    return true;
}

// A transform with no infinities or absurd sizes, so the renderer never converts them to pixels.
bool isDrawable(const Affine2D& m)
{
    constexpr float kLimit = 1.0e6f;
    for (float v : {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy})
        if (!(std::fabs(v) <= kLimit)) return false;
    return true;
}

} // namespace

bool gobCreateTextureEx(const char* name, Color colourKey, Texture** out, bool fromArchive)
{
    if (!name || !out) return false;
    auto texture = std::make_unique<Texture>();
    texture->name = name;
    texture->fromArchive = fromArchive;
    texture->colourKey = colourKey;
    if (!takeDecodedAhead(*texture)) texture->render = makeRenderTexture(*texture, texture->width, texture->height);
    if (!texture->render) return false;
    texture->owner = sysRenderer();
    *out = texture.release();
    g_liveTextures.insert(*out);
    return true;
}

PicturesDecodedAhead::PicturesDecodedAhead(const std::vector<std::string>& archiveNames)
{
    std::vector<std::string> names;
    std::vector<std::vector<uint8_t>> files;
    for (const std::string& name : archiveNames) {
        const auto [ahead, first] = g_decodedAhead.try_emplace(name);
        ++ahead->second.loadsLeft;
        if (!first) continue;
        names.push_back(name);
        files.emplace_back();
        readPicture(name, true, files.back()); // a picture that cannot be read fails to decode
    }
    std::vector<DecodedPicture> pictures = sysDecodePngsKeyed(files, kTextureColourKey);
    for (size_t i = 0; i < names.size(); ++i) g_decodedAhead[names[i]].picture = std::move(pictures[i]);
}

PicturesDecodedAhead::~PicturesDecodedAhead()
{
    g_decodedAhead.clear();
}

bool pngLoadFileTex(Texture** slot, const char* name, bool fromArchive, bool quiet)
{
    if (!slot || !name) return false;
    textureRelease(slot);
    if (gobCreateTextureEx(name, kTextureColourKey, slot, fromArchive)) return true;
    if (!quiet) mainErrorBox("pngLoadFileTex (" + std::string(name) + ") fehlgeschlagen");
    return false;
}

void textureRelease(Texture** slot)
{
    if (!slot || !*slot) return;
    g_liveTextures.erase(*slot);
    delete *slot;
    *slot = nullptr;
}

void texturesForgetRenderer()
{
    for (Texture* t : g_liveTextures) {
        t->render.reset();
        t->owner = nullptr;
    }
}

void texturesRecreate()
{
    for (Texture* t : g_liveTextures) {
        t->render.reset();
        t->render = makeRenderTexture(*t, t->width, t->height);
        t->owner = t->render ? sysRenderer() : nullptr;
    }
}

Affine2D spriteTransform(const Vec2* scaling, const Vec2* rotationCentre, float rotation, const Vec2& position)
{
    const Vec2 s = scaling ? *scaling : Vec2{1.0f, 1.0f};
    const Vec2 c = rotationCentre ? *rotationCentre : Vec2{};
    const float cosA = rotation == 0.0f ? 1.0f : std::cos(rotation);
    const float sinA = rotation == 0.0f ? 0.0f : std::sin(rotation);
    Affine2D m;
    m.m11 = s.x * cosA;
    m.m12 = -s.x * sinA;
    m.m21 = s.y * sinA;
    m.m22 = s.y * cosA;
    m.dx = c.x - c.x * cosA - c.y * sinA + position.x;
    m.dy = c.y + c.x * sinA - c.y * cosA + position.y;
    return m;
}

void drawSprite(const Texture* texture, const Rect& source, const Vec2* scaling, const Vec2* rotationCentre,
                float rotation, const Vec2& position, Color colour)
{
    Renderer* renderer = sysRenderer();
    if (!texture || !texture->render || !renderer || texture->owner != renderer) return;

    // The quad spans right − left by bottom − top from the position; a reversed edge pair
    // lays it leftwards (upwards) with the texels still running from left to right.
    const int64_t left = std::min<int64_t>(source.left, source.right);
    const int64_t right = std::max<int64_t>(source.left, source.right);
    const int64_t top = std::min<int64_t>(source.top, source.bottom);
    const int64_t bottom = std::max<int64_t>(source.top, source.bottom);

    // Only the part inside the picture draws; the rest is transparent.
    const int64_t clipLeft = std::max<int64_t>(left, 0);
    const int64_t clipTop = std::max<int64_t>(top, 0);
    const int64_t clipRight = std::min<int64_t>(right, texture->width);
    const int64_t clipBottom = std::min<int64_t>(bottom, texture->height);
    if (clipRight <= clipLeft || clipBottom <= clipTop) return;

    // Where the drawn part's corner lies in the quad's local pixels.
    const float offsetX = static_cast<float>(clipLeft - source.left);
    const float offsetY = static_cast<float>(clipTop - source.top);
    Affine2D m = spriteTransform(scaling, rotationCentre, rotation, position);
    if (!isDrawable(m)) return;
    const Vec2 corner = m.apply({offsetX, offsetY});
    m.dx = corner.x;
    m.dy = corner.y;

    const Rect drawn{static_cast<int32_t>(clipLeft), static_cast<int32_t>(clipTop), static_cast<int32_t>(clipRight),
                     static_cast<int32_t>(clipBottom)};
    renderer->drawQuad(*texture->render, drawn, m, colour);
}
