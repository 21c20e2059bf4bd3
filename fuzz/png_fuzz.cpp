// The picture path on any file: decoding, the colour key and the texture, from a loose
// file, then released again.
#include "fuzz/fuzz_support.h"
#include "platform/textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzDrawWithoutWindow();
    const std::string path = fuzzWriteScratch("picture.png", data, size);
    Texture* texture = nullptr;
    if (pngLoadFileTex(&texture, path.c_str(), false, true)) {
        drawSprite(texture, Rect{0, 0, texture->width, texture->height}, nullptr, nullptr, 0.5f, Vec2{3, 4},
                   0xFFFFFFFFu);
    }
    textureRelease(&texture);
    return 0;
}
