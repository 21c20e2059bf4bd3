#include "platform/sys/png_codec.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// Larger pictures than any the game uses are refused rather than allocated.
constexpr uint32_t kMaxSide = 8192;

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

// A PNG held in memory, read by the decoder; reading past its end is an error of the picture.
struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep out, size_t count)
{
    auto* stream = static_cast<MemoryStream*>(png_get_io_ptr(png));
    if (count > stream->size - stream->at) png_error(png, "the picture ends early");
    std::memcpy(out, stream->data + stream->at, count);
    stream->at += count;
}

void appendToBytes(png_structp png, png_bytep data, size_t count)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + count);
}

// Errors end the decoding or encoding at its setjmp; neither errors nor warnings print.
[[noreturn]] void failQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The decoder takes its memory from SDL, as everything that loads the game's files does.
png_voidp allocate(png_structp, png_alloc_size_t size)
{
    return SDL_malloc(size);
}

void release(png_structp, png_voidp block)
{
    SDL_free(block);
}

struct ReadStructs {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning, nullptr,
                                               allocate, release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct WriteStructs {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~WriteStructs() { png_destroy_write_struct(&png, &info); }
};

// Every colour type and depth read as 8-bit blue, green, red, alpha: 0xAARRGGBB in memory.
void requestArgb(png_structp png, png_infop info)
{
    const png_byte colourType = png_get_color_type(png, info);
    png_set_expand(png); // palettes, grey below 8 bits and transparency chunks
    png_set_strip_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
}

// Turns the key's pixels of a row transparent; true when every pixel of it is opaque.
bool keyRow(uint32_t* row, size_t width, uint32_t colourKey)
{
    uint32_t alphas = 0xFF000000u;
    for (size_t x = 0; x < width; ++x) {
        if (row[x] == colourKey) row[x] = 0;
        alphas &= row[x];
    }
    return alphas == 0xFF000000u;
}

// Decodes into `out`; an error of the picture jumps back to decodeInto's setjmp, so nothing
// here may need destroying.
bool readPicture(png_structp png, png_infop info, MemoryStream& stream, uint32_t colourKey, DecodedPicture& out)
{
    png_set_read_fn(png, &stream, readFromMemory);
    png_read_info(png, info);
    requestArgb(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || png_get_rowbytes(png, info) != width * 4)
        return false;
    out.argb.reset(static_cast<uint32_t*>(SDL_malloc(size_t{width} * height * 4)));
    if (!out.argb) return false;
    bool opaque = true;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            uint32_t* row = out.argb.get() + size_t{y} * width;
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
            if (pass == passes - 1) opaque = keyRow(row, width, colourKey) && opaque;
        }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.opaque = opaque;
    return true;
}

bool decodeInto(png_structp png, png_infop info, MemoryStream& stream, uint32_t colourKey, DecodedPicture& out)
{
    if (setjmp(png_jmpbuf(png))) return false;
    return readPicture(png, info, stream, colourKey, out);
}

// Encodes into `out`; an error jumps back to encodeInto's setjmp, so nothing here may need
// destroying.
void writePicture(png_structp png, png_infop info, const ArgbImage& image, png_bytepp rows, bool opaque,
                  std::vector<uint8_t>& out)
{
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER); // the alpha byte is left out
    png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, info);
}

bool encodeInto(png_structp png, png_infop info, const ArgbImage& image, png_bytepp rows, bool opaque,
                std::vector<uint8_t>& out)
{
    if (setjmp(png_jmpbuf(png))) return false;
    writePicture(png, info, image, rows, opaque, out);
    return true;
}

} // namespace

void PixelBlockFree::operator()(uint32_t* block) const
{
    SDL_free(block);
}

DecodedPicture sysDecodePngKeyed(const uint8_t* data, size_t size, uint32_t colourKey)
{
    DecodedPicture picture;
    if (!data || !hasAcceptableHeader(data, size) || !chunksEndInside(data, size)) return picture;
    ReadStructs decoder;
    MemoryStream stream{data, size, 0};
    if (!decoder.info || !decodeInto(decoder.png, decoder.info, stream, colourKey, picture)) return DecodedPicture{};
    picture.decoded = true;
    return picture;
}

std::vector<DecodedPicture> sysDecodePngsKeyed(const std::vector<std::vector<uint8_t>>& files, uint32_t colourKey)
{
    std::vector<DecodedPicture> pictures(files.size());
    // Each worker takes the next file not yet taken and writes only that file's result.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++)
            pictures[i] = sysDecodePngKeyed(files[i].data(), files[i].size(), colourKey);
    };
    const size_t workers = std::min<size_t>(files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> threads;
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return pictures;
}

bool sysDecodePng(const uint8_t* data, size_t size, ArgbImage& out)
{
    // Key 0 leaves every pixel as it is: a transparent black pixel stays one.
    const DecodedPicture picture = sysDecodePngKeyed(data, size, 0);
    if (!picture.decoded) return false;
    out.width = picture.width;
    out.height = picture.height;
    out.pixels.assign(picture.argb.get(), picture.argb.get() + size_t(picture.width) * size_t(picture.height));
    return true;
}

bool sysEncodePng(const ArgbImage& image, std::vector<uint8_t>& out)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return false;
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(image.pixels.data() + y * size_t(image.width)));
    const bool opaque =
        std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return p >> 24 == 0xFFu; });
    WriteStructs encoder;
    out.clear();
    if (!encoder.info || !encodeInto(encoder.png, encoder.info, image, rows.data(), opaque, out)) {
        out.clear();
        return false;
    }
    return true;
}

bool sysWritePngFile(const std::string& path, const ArgbImage& image)
{
    std::vector<uint8_t> bytes;
    if (!sysEncodePng(image, bytes)) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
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
