#include "platform/sys/png_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

// Larger pictures than any the game uses are refused rather than allocated.
constexpr uint32_t kMaxSide = 8192;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr wrapImage(const ArgbImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return nullptr;
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888));
}

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Deflate turns one byte into at most about 1032, so a file can never decode to more raw
// bytes than this many times its own size.
constexpr uint64_t kDeflateMaxRatio = 1032;

// Samples per pixel of a PNG colour type; 0 for a type that does not exist.
uint64_t samplesPerPixel(uint8_t colourType)
{
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // red, green, blue
    case 3: return 1; // palette index
    case 4: return 2; // grey, alpha
    case 6: return 4; // red, green, blue, alpha
    default: return 0;
    }
}

// The raw bytes of the rows a header claims (a filter byte and the packed samples per row),
// the least a decoder has to inflate for a picture of that size.
uint64_t rawBytesClaimed(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType)
{
    const uint64_t bitsPerRow = uint64_t{width} * samplesPerPixel(colourType) * bitDepth;
    return uint64_t{height} * ((bitsPerRow + 7) / 8 + 1);
}

// The signature and a header of a size we accept, read before the decoder allocates anything:
// a picture no larger than kMaxSide a side whose rows the data can hold at all, so a damaged
// header cannot make the decoder allocate a huge picture it will never fill.
bool hasAcceptableHeader(const uint8_t* data, size_t size)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr size_t kHeaderEnd = 26; // signature, chunk length and type, width, height, depth, colour type
    if (size < kHeaderEnd || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    const uint32_t width = bigEndian32(data + 16);
    const uint32_t height = bigEndian32(data + 20);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
    return rawBytesClaimed(width, height, data[24], data[25]) / kDeflateMaxRatio <= size;
}

// Whether every chunk from the header on lies inside the data, up to an IEND chunk. The
// decoder's stream ignores short reads, so a chunk cut off by the end of the data would be
// read again and again without end.
bool chunksEndInside(const uint8_t* data, size_t size)
{
    constexpr size_t kFirstChunk = 8, kChunkFrame = 12; // length, type, checksum
    for (size_t at = kFirstChunk; size >= at && size - at >= kChunkFrame;) {
        const size_t length = bigEndian32(data + at);
        if (length > size - at - kChunkFrame) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += kChunkFrame + length;
    }
    return false;
}

} // namespace

bool sysDecodePng(const uint8_t* data, size_t size, ArgbImage& out)
{
    if (!data || size > static_cast<size_t>(std::numeric_limits<int>::max()) || !hasAcceptableHeader(data, size) ||
        !chunksEndInside(data, size))
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, "PNG"));
    if (!decoded) return false;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return false;
    if (SDL_MUSTLOCK(argb.get())) SDL_LockSurface(argb.get());
    out = sysSurfacePixels(*argb);
    if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
    return true;
}

bool sysEncodePng(const ArgbImage& image, std::vector<uint8_t>& out)
{
    SurfacePtr surface = wrapImage(image);
    if (!surface) return false;
    // A growing memory stream: SDL's memory streams are fixed, so write through a dynamic one.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    out.clear();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* ptr, size_t size, size_t num) -> size_t {
        auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(ptr);
        bytes->insert(bytes->end(), p, p + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return IMG_SavePNG_RW(surface.get(), rw, 1) == 0 && !out.empty();
}

bool sysWritePngFile(const std::string& path, const ArgbImage& image)
{
    SurfacePtr surface = wrapImage(image);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

ArgbImage sysSurfacePixels(const SDL_Surface& surface)
{
    ArgbImage image;
    image.width = surface.w;
    image.height = surface.h;
    image.pixels.resize(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h));
    const auto* row = static_cast<const uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y, row += surface.pitch)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * static_cast<size_t>(surface.w)], row,
                    static_cast<size_t>(surface.w) * 4);
    return image;
}
