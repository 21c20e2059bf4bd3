/*
 * Writes the pack's pictures out one by one and then has the level and menu screens composed from
 * them. Both screen writers share one PictureShelf, which decodes a PNG on first request and notes
 * names it cannot supply. That set fills only while screens are drawn, so writePreviews reports it
 * after both have run.
 */
#include "tools/pack/preview.h"

#include "tools/pack/pack_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace preview {

namespace {

struct ByteReader {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<ByteReader*>(closure);
    // Cairo asks for exact lengths, so a request past the end means a truncated picture and fails
    // the decoding.
    if (reader->offset + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decode(const std::vector<uint8_t>& png)
{
    ByteReader reader{&png, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    // Cairo returns a surface object even on failure, and it is released like any other.
    cairo_surface_destroy(surface);
    return nullptr;
}

} // namespace

// Keeps a reference, so the vector must outlive the shelf and stay unchanged.
PictureShelf::PictureShelf(const std::vector<PackFile>& pictures) : m_pictures(pictures) {}

PictureShelf::~PictureShelf()
{
    for (auto& [name, surface] : m_decoded)
        if (surface) cairo_surface_destroy(surface);
}

const PackFile* PictureShelf::file(const std::string& name) const
{
    for (const PackFile& picture : m_pictures)
        if (picture.name == name) return &picture;
    return nullptr;
}

// The shelf owns the returned surface; callers must not destroy it.
cairo_surface_t* PictureShelf::surface(const std::string& name)
{
    auto cached = m_decoded.find(name);
    if (cached == m_decoded.end()) {
        const PackFile* picture = file(name);
        // A failure is cached as null too, so a bad picture is not decoded again.
        cached = m_decoded.emplace(name, picture ? decode(picture->data) : nullptr).first;
    }
    if (!cached->second) m_missing.insert(name);
    return cached->second;
}

void sprite(cairo_t* cr, PictureShelf& shelf, const std::string& picture, double l, double t, double r, double b,
            double x, double y, double alpha, double scale)
{
    cairo_surface_t* source = shelf.surface(picture);
    if (!source) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, r - l, b - t);
    cairo_clip(cr);
    // Shifts the picture so that (l, t) falls on the clip's corner: with l = 64, its column 64 is
    // drawn at x.
    cairo_set_source_surface(cr, source, -l, -t);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

bool save(const art::Canvas& canvas, const std::string& path)
{
    return pack::writeIfChanged(path, canvas.toPng(path).data);
}

} // namespace preview

bool writePreviews(const std::vector<PackFile>& pictures, const std::string& dir)
{
    const std::filesystem::path root(dir);
    bool ok = true;
    for (const PackFile& picture : pictures) {
        std::string name = picture.name;
        // Flattens archive paths into one folder: branding\publisher.png becomes
        // branding_publisher.png.
        std::replace(name.begin(), name.end(), '\\', '_');
        ok = pack::writeIfChanged((root / "pictures" / name).string(), picture.data) && ok;
    }
    std::error_code error;
    std::filesystem::create_directories(root / "level", error);
    std::filesystem::create_directories(root / "menu", error);
    preview::PictureShelf shelf(pictures);
    ok = preview::writeLevelPreviews(shelf, (root / "level").string());
    ok = preview::writeMenuPreviews(shelf, (root / "menu").string()) && ok;
    if (!ok) std::fprintf(stderr, "kestranes-pack: previews cannot be written into %s\n", dir.c_str());
    for (const std::string& name : shelf.missing())
        std::fprintf(stderr, "kestranes-pack: the previews need %s, which is missing\n", name.c_str());
    return ok && shelf.missing().empty();
}
