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

namespace {

Surface pictureSurface(const std::string& name)
{
    auto found = pictures().find(name);
    return found == pictures().end() ? nullptr : decode(found->second);
}

// Draws the source rectangle (l, t)-(r, b) of a picture at (x, y) as the game's sprites do.
void sprite(cairo_t* cr, const std::string& picture, double l, double t, double r, double b, double x, double y,
            double alpha = 1.0, double scale = 1.0)
{
    Surface src = pictureSurface(picture);
    ASSERT_TRUE(src) << picture;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, r - l, b - t);
    cairo_clip(cr);
    cairo_set_source_surface(cr, src.get(), -l, -t);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void fullScreen(cairo_t* cr, const std::string& picture)
{
    sprite(cr, picture, 0, 0, 1024, 768, 0, 0);
}

// A caption as the game's fonts would draw it, for judging the layout.
void caption(cairo_t* cr, const char* text, double x, double top, double size, double r, double g, double b)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size * 0.8);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, top + size * 0.75);
    cairo_show_text(cr, text);
}

struct Screen {
    Surface surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768)};
    cairo_t* cr = cairo_create(surface.get());
    ~Screen() { cairo_destroy(cr); }

    void save(const char* name)
    {
        cairo_surface_flush(surface.get());
        cairo_surface_write_to_png(surface.get(), (previewFolder() / name).c_str());
    }
    int transparentPixels()
    {
        cairo_surface_flush(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        int count = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24 != 0xFF) ++count;
        return count;
    }
};

void menuBackdrop(cairo_t* cr, const std::string& background)
{
    sprite(cr, "m1_sky.png", 0, 0, 1024, 453, 0, 0);
    sprite(cr, "mm.png", 680, 500, 1024, 650, 60, 40);
    sprite(cr, "mm.png", 750, 650, 1024, 768, 420, 150);
    fullScreen(cr, background);
}

} // namespace

TEST(MenuArtPreview, MainMenuBackdropCoversTheScreen)
{
    Screen screen;
    cairo_t* cr = screen.cr;
    menuBackdrop(cr, "m1_eng.png");
    EXPECT_EQ(screen.transparentPixels(), 0);
    sprite(cr, "mm.png", 0, 650, 150, 700, 116, 149);
    for (int layer = 0; layer < 3; ++layer) sprite(cr, "mm.png", 150.0 * layer, 619, 150.0 * layer + 150, 650, 286, 464, 0.7);
    screen.save("screen_main_menu.png");
    sprite(cr, "mm.png", 500, 5, 574, 79, 938, 9);
    sprite(cr, "mm.png", 0, 545, 250, 620, 654, 288);
    sprite(cr, "mm.png", 0, 0, 250, 300, 57, 341);
    sprite(cr, "mm.png", 275, 300, 550, 545, 549, 452);
    sprite(cr, "mm.png", 0, 300, 275, 545, 278, 483);
    sprite(cr, "mm.png", 250, 0, 500, 300, 779, 347);
    caption(cr, "Trophies", 340, 703, 35, 1, 1, 1);
    caption(cr, "Profile", 85, 638, 35, 1, 1, 1);
    caption(cr, "Help", 670, 696, 35, 1, 1, 1);
    caption(cr, "Shop", 860, 639, 35, 1, 1, 1);
    screen.save("screen_main_menu_lit.png");
}

namespace {
constexpr double kBrown[] = {0.26, 0.11, 0.02};

void brownCaption(cairo_t* cr, const char* text, double x, double top, double size)
{
    caption(cr, text, x, top, size, kBrown[0], kBrown[1], kBrown[2]);
}

// Digits of the strip style that cuts 39-px cells from the row at y 59 of the menu atlas.
void stripDigits(cairo_t* cr, const std::string& picture, const std::string& digits, double x, double y, double scale,
                 double advance)
{
    for (char c : digits) {
        const double column = c == '/' ? 19 : c - '0';
        sprite(cr, picture, 39 * column, 59, 39 * column + 39, 118, x, y, 1.0, scale);
        x += advance;
    }
}
} // namespace

TEST(MenuArtPreview, SubScreensLayOutAsTheGameDrawsThem)
{
    {
        Screen screen;
        cairo_t* cr = screen.cr;
        menuBackdrop(cr, "UM-HG.png");
        EXPECT_EQ(screen.transparentPixels(), 0);
        brownCaption(cr, "Options", 90, 65, 59);
        sprite(cr, "MG.png", 12, 437, 111, 529, 78, 223);
        sprite(cr, "MG.png", 212, 471, 267, 526, 185, 237, 0.75);
        sprite(cr, "MG.png", 0, 534, 92, 596, 185, 231, 1.0, 0.75);
        sprite(cr, "MG.png", 123, 335, 200, 426, 78, 376);
        sprite(cr, "MG.png", 212, 471, 267, 526, 185, 390, 0.75);
        sprite(cr, "MG.png", 0, 534, 92, 596, 185, 383, 1.0, 0.75);
        sprite(cr, "MG.png", 211, 605, 275, 663, 285, 390, 0.8);
        sprite(cr, "MG.png", 211, 540, 275, 600, 825, 390);
        sprite(cr, "MG.png", 560, 631, 1017, 680, 355, 395);
        sprite(cr, "MG.png", 525, 625, 555, 690, 589, 388);
        sprite(cr, "MG.png", 212, 471, 267, 526, 430, 557, 0.75);
        sprite(cr, "MG.png", 212, 471, 267, 526, 630, 557, 0.75);
        sprite(cr, "MG.png", 565, 149, 609, 188, 959, 679);
        screen.save("screen_options.png");
    }
    {
        Screen screen;
        cairo_t* cr = screen.cr;
        menuBackdrop(cr, "UM-HG.png");
        sprite(cr, "MG.png", 568, 690, 1024, 767, 568, 39);
        caption(cr, "Stars", 665, 62, 29, 1, 1, 1);
        sprite(cr, "IG.png", 103, 244, 138, 277, 810, 55, 1.0, 1.2);
        for (int item = 0; item < 12; ++item) {
            const int c = item % 3;
            const int r = item / 3;
            sprite(cr, "IG.png", 142, 250, 247, 344, 80 + 150 * c, 105 + 180 * r);
            const double rows[] = {155, 335, 525, 708};
            stripDigits(cr, "MG_eng.png", "0/2", 105 + 150 * c, rows[r], 0.5, 20);
        }
        sprite(cr, "MG.png", 290, 122, 705, 125, 550, 231);
        sprite(cr, "MG.png", 290, 122, 705, 125, 550, 468);
        sprite(cr, "MG.png", 0, 674, 95, 768, 800, 372, 1.0, 0.95);
        sprite(cr, "MG_eng.png", 0, 603, 207, 674, 655, 490, 1.0, 0.95);
        brownCaption(cr, "Gold blessing 1", 550, 200, 29);
        stripDigits(cr, "MG.png", "25", 890, 407, 1.1, 33);
        screen.save("screen_shop.png");
    }
    {
        Screen screen;
        cairo_t* cr = screen.cr;
        fullScreen(cr, "MapK.png");
        sprite(cr, "IG_eng.png", 0, 410, 89, 500, 75, 610);
        sprite(cr, "IG_eng.png", 0, 345, 315, 374, 210, 62);
        for (int i = 1; i <= 20; ++i) {
            const double x0 = 110 * ((i - 1) % 5 + 1) - 10;
            const double y0 = 210 + 100 * ((i - 1) / 5);
            sprite(cr, "IG.png", 0, 244, 103, 344, x0, y0);
            if (i > 12) continue;
            stripDigits(cr, "MG.png", std::to_string(i), x0 + (i < 10 ? 39 : 25), y0 + 15, 0.75, 20);
            sprite(cr, "IG.png", 102, 244, 138, 277, x0 - 1, y0 + 48);
            if (i % 3 != 0) sprite(cr, "IG.png", 102, 244, 138, 277, x0 + 34, y0 + 62);
            if (i % 2 != 0) sprite(cr, "IG.png", 102, 244, 138, 277, x0 + 67, y0 + 48);
        }
        sprite(cr, "IG.png", 270, 418, 361, 493, 400, 330, 1.0, 0.6);
        screen.save("screen_level_map.png");
    }
    {
        Screen screen;
        cairo_t* cr = screen.cr;
        fullScreen(cr, "MapK.png");
        cairo_rectangle(cr, 150, 200, 410, 307);
        cairo_set_source_rgb(cr, 0.42, 0.68, 0.30);
        cairo_fill(cr);
        sprite(cr, "MG.png", 210, 470, 270, 528, 220, 513);
        sprite(cr, "MG.png", 210, 470, 270, 528, 430, 513);
        brownCaption(cr, "Casual", 200, 575, 23);
        brownCaption(cr, "Normal", 430, 575, 23);
        sprite(cr, "MG.png", 0, 530, 96, 598, 425, 513);
        sprite(cr, "IG.png", 0, 507, 89, 599, 75, 610);
        brownCaption(cr, "Start", 330, 645, 44);
        sprite(cr, "IG.png", 177, 498, 267, 585, 490, 626);
        sprite(cr, "IG.png", 0, 374, 300, 404, 220, 62);
        brownCaption(cr, "Level 3", 380, 165, 29);
        sprite(cr, "IG.png", 0, 603, 70, 673, 18, 688);
        screen.save("screen_briefing.png");
    }
    {
        Screen screen;
        cairo_t* cr = screen.cr;
        fullScreen(cr, "MapK.png");
        sprite(cr, "mm.png", 594, 31, 1016, 390, 301, 134);
        brownCaption(cr, "Menu", 460, 164, 35);
        const double rowIcons[][4] = {{456, 410, 527, 495}, {0, 0, 71, 85}, {281, 410, 352, 495}, {367, 410, 444, 495}};
        const char* rows[] = {"Continue", "Options", "Restart", "Main menu"};
        for (int r = 0; r < 4; ++r) {
            sprite(cr, "IG.png", rowIcons[r][0], rowIcons[r][1], rowIcons[r][2], rowIcons[r][3], 331, 194 + 70 * r, 1.0, 0.8);
            brownCaption(cr, rows[r], 401, 194 + 70 * r + 20, 26);
        }
        screen.save("screen_pause.png");
    }
    {
        Screen screen;
        cairo_t* cr = screen.cr;
        fullScreen(cr, "MapK.png");
        sprite(cr, "levcompl.png", 0, 0, 386, 430, 322, 167);
        brownCaption(cr, "Level", 374, 232, 32);
        stripDigits(cr, "MG.png", "7", 485, 232, 0.55, 18);
        brownCaption(cr, "finished!", 374, 268, 25);
        brownCaption(cr, "Enemies defeated", 374, 355, 25);
        stripDigits(cr, "MG.png", "231", 615, 355, 0.43, 15);
        brownCaption(cr, "Kestranes", 374, 445, 25);
        stripDigits(cr, "MG.png", "15/15", 585, 445, 0.43, 15);
        sprite(cr, "IG.png", 103, 245, 137, 276, 557, 179);
        sprite(cr, "IG.png", 103, 245, 137, 276, 601, 214);
        sprite(cr, "IG.png", 103, 278, 137, 309, 647, 247);
        sprite(cr, "IG.png", 445, 410, 540, 495, 588, 492);
        sprite(cr, "IG.png", 367, 507, 443, 595, 482, 492);
        sprite(cr, "IG.png", 270, 410, 365, 495, 355, 492);
        sprite(cr, "IG_eng.png", 548, 413, 904, 539, 345, 55);
        screen.save("screen_level_end.png");
    }
}
