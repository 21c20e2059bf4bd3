// PNG pictures to and from 32-bit ARGB pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, row by row
};

// Decodes a PNG held in memory; false for anything that is not a decodable picture.
bool sysDecodePng(const uint8_t* data, size_t size, ArgbImage& out);
// Encodes a picture as a PNG in memory.
bool sysEncodePng(const ArgbImage& image, std::vector<uint8_t>& out);
bool sysWritePngFile(const std::string& path, const ArgbImage& image);
// The pixels of an ARGB8888 surface, row by row without padding.
ArgbImage sysSurfacePixels(const SDL_Surface& surface);
