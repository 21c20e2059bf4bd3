// PNG pictures to and from 32-bit ARGB pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, row by row
};

struct PixelBlockFree {
    void operator()(uint32_t* block) const;
};

// A picture decoded for a texture: its ARGB pixels, row by row, in a block of their own, and
// whether every pixel is opaque.
struct DecodedPicture {
    bool decoded = false; // false: not a decodable picture, the rest is empty
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::unique_ptr<uint32_t[], PixelBlockFree> argb;
};

// Decodes a PNG held in memory; false for anything that is not a decodable picture.
bool sysDecodePng(const uint8_t* data, size_t size, ArgbImage& out);
// Decodes a PNG straight into ARGB pixels, turning every pixel of exactly `colourKey` into
// transparent black and telling whether the picture is opaque, all in the one pass.
DecodedPicture sysDecodePngKeyed(const uint8_t* data, size_t size, uint32_t colourKey);
// Decodes every file as sysDecodePngKeyed does, on worker threads; the results in the order of
// the files. Every thread has ended when it returns.
std::vector<DecodedPicture> sysDecodePngsKeyed(const std::vector<std::vector<uint8_t>>& files, uint32_t colourKey);
// Encodes a picture as a PNG in memory: red, green and blue only when every pixel is opaque, and
// the rows unfiltered, which decodes fastest and packs the game's flat-coloured art smallest.
bool sysEncodePng(const ArgbImage& image, std::vector<uint8_t>& out);
bool sysWritePngFile(const std::string& path, const ArgbImage& image);
// The pixels of an ARGB8888 surface, row by row without padding.
ArgbImage sysSurfacePixels(const SDL_Surface& surface);
