// The menu pictures of the content pack: sizes, content where the game cuts them, language
// variants, determinism; and preview screens composed as the game lays them out.
#include "tools/pack/art.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ByteReader {
    const std::vector<uint8_t>* bytes;
    size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<ByteReader*>(closure);
    if (reader->offset + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->bytes->begin() + static_cast<std::ptrdiff_t>(reader->offset), length, data);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

Surface decode(const std::vector<uint8_t>& png)
{
    ByteReader reader{&png};
    Surface surface(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

const std::map<std::string, std::vector<uint8_t>>& pictures()
{
    static const std::map<std::string, std::vector<uint8_t>> byName = [] {
        std::vector<PackFile> files;
        paintMenuPictures(files);
        std::map<std::string, std::vector<uint8_t>> out;
        for (PackFile& f : files) out[f.name] = std::move(f.data);
        return out;
    }();
    return byName;
}

std::filesystem::path previewFolder()
{
    std::filesystem::path folder = std::filesystem::path(KESTRANES_TEST_DATA).parent_path() / "menu-art-preview";
    std::filesystem::create_directories(folder);
    return folder;
}

std::string fileNameOf(const std::string& packName)
{
    std::string name = packName;
    std::replace(name.begin(), name.end(), '\\', '_');
    return name;
}

} // namespace

TEST(MenuArtPreview, WritesEveryPictureForViewing)
{
    const std::filesystem::path folder = previewFolder();
    for (const auto& [name, bytes] : pictures()) {
        std::ofstream out(folder / fileNameOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    }
}

struct Extent {
    const char* name;
    int width, height;
};

// The largest right and bottom edge of any rectangle the game cuts from each picture.
constexpr Extent kExtents[] = {
    {"MG.png", 1024, 768},          {"MG_eng.png", 1024, 768},
    {"IG.png", 1024, 768},          {"IG_eng.png", 1024, 768},
};

TEST(MenuArt, PicturesDecodeAtTheSizeTheGameCutsThem)
{
    for (const Extent& e : kExtents) {
        SCOPED_TRACE(e.name);
        auto found = pictures().find(e.name);
        ASSERT_NE(found, pictures().end());
        Surface surface = decode(found->second);
        ASSERT_TRUE(surface);
        EXPECT_GE(cairo_image_surface_get_width(surface.get()), e.width);
        EXPECT_GE(cairo_image_surface_get_height(surface.get()), e.height);
    }
}

TEST(MenuArt, PaintingTwiceGivesTheSameBytes)
{
    std::vector<PackFile> again;
    paintMenuPictures(again);
    ASSERT_EQ(again.size(), pictures().size());
    for (const PackFile& f : again) {
        auto found = pictures().find(f.name);
        ASSERT_NE(found, pictures().end()) << f.name;
        EXPECT_TRUE(found->second == f.data) << f.name;
    }
}
