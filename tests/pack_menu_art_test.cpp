// The menu pictures of the content pack: sizes, content where the game cuts them, language
// variants, determinism; and preview screens composed as the game lays them out.
#include "tools/pack/art.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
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

// The largest right and bottom edge of any rectangle the game cuts from each picture; the story
// pictures are laid out as whole screens.
constexpr Extent kExtents[] = {
    {"MG.png", 1024, 768},       {"MG_eng.png", 1024, 768},     {"IG.png", 1024, 768},
    {"IG_eng.png", 1024, 768},   {"m1.png", 1024, 768},         {"m1_eng.png", 1024, 768},
    {"UM-HG.png", 1024, 768},    {"splash_lb.png", 1024, 900},  {"MapK.png", 1024, 768},
    {"m1_sky.png", 1024, 453},   {"mm.png", 1024, 768},         {"intro.png", 955, 634},
    {"bossende1.png", 955, 632}, {"bossende2.png", 906, 637},   {"hilfe1.png", 1024, 768},
    {"hilfe2.png", 1024, 768},   {"hilfe3.png", 1024, 768},     {"FiBi.png", 968, 702},
    {"Shop.png", 960, 750},      {"levcompl.png", 386, 430},    {"newenemy.png", 249, 344},
    {"newkestrane.png", 249, 344}, {"branding\\publisher.png", 1024, 768},
};

TEST(MenuArt, EveryPictureDecodesAtTheSizeTheGameCutsIt)
{
    EXPECT_EQ(pictures().size(), std::size(kExtents));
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

// Each picture decoded once; null when the pack has no such picture.
cairo_surface_t* pictureSurface(const std::string& name)
{
    static std::map<std::string, Surface> decoded;
    auto cached = decoded.find(name);
    if (cached != decoded.end()) return cached->second.get();
    auto found = pictures().find(name);
    Surface surface = found == pictures().end() ? nullptr : decode(found->second);
    return decoded.emplace(name, std::move(surface)).first->second.get();
}

// Draws the source rectangle (l, t)-(r, b) of a picture at (x, y) as the game's sprites do.
void sprite(cairo_t* cr, const std::string& picture, double l, double t, double r, double b, double x, double y,
            double alpha = 1.0, double scale = 1.0)
{
    cairo_surface_t* src = pictureSurface(picture);
    ASSERT_TRUE(src) << picture;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, r - l, b - t);
    cairo_clip(cr);
    cairo_set_source_surface(cr, src, -l, -t);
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

namespace {
void helpTabRow(cairo_t* cr, const std::string& atlas, int current)
{
    const double shortTabs[][4] = {{207, 149, 325, 267}, {325, 149, 443, 267}, {443, 149, 561, 267}, {456, 416, 515, 534}};
    const double tallTabs[][4] = {{207, 267, 325, 412}, {325, 267, 443, 412}, {443, 267, 561, 412}, {515, 416, 575, 561}};
    const double xs[] = {545, 670, 795, 922};
    for (int tab = 0; tab < 4; ++tab) {
        const auto& r = tab == current ? tallTabs[tab] : shortTabs[tab];
        sprite(cr, atlas, r[0], r[1], r[2], r[3], xs[tab], 0);
    }
}
} // namespace

TEST(MenuArtPreview, HelpScreensLayOutAsTheGameDrawsThem)
{
    const char* pages[][8] = {
        {"hilfe1.png", "The playfield", "Special abilities", "Important:", "Stars", "Coins", "Round", "Lives"},
        {"hilfe2.png", "Building", "Place a Kestrane:", "Kinds of ground:", "Upgrade menu:", "", "", ""},
        {"hilfe3.png", "Dangerous monsters", "Especially strong:", "Flying danger:", "Piggy bank:", "Respawn:",
         "Fast danger:", "Flash resistant:"},
    };
    const double positions[][6][2] = {
        {{52, 198}, {46, 600}, {452, 142}, {560, 142}, {680, 142}, {775, 142}},
        {{158, 142}, {158, 323}, {635, 142}, {0, 0}, {0, 0}, {0, 0}},
        {{31, 142}, {31, 345}, {31, 545}, {556, 142}, {556, 345}, {556, 515}},
    };
    for (int page = 0; page < 3; ++page) {
        Screen screen;
        cairo_t* cr = screen.cr;
        fullScreen(cr, pages[page][0]);
        EXPECT_EQ(screen.transparentPixels(), 0) << pages[page][0];
        helpTabRow(cr, "MG_eng.png", 0);
        brownCaption(cr, pages[page][1], 34, 70, 41);
        for (int i = 0; i < 6; ++i)
            if (*pages[page][2 + i]) caption(cr, pages[page][2 + i], positions[page][i][0], positions[page][i][1], 24, 0, 0, 0);
        if (page < 2) sprite(cr, "MG.png", 214, 540, 274, 600, 600, 670, 0.75);
        if (page > 0) sprite(cr, "MG.png", 214, 606, 274, 664, 400, 670, 0.75);
        screen.save(("screen_help" + std::to_string(page + 1) + ".png").c_str());
    }
    Screen screen;
    cairo_t* cr = screen.cr;
    menuBackdrop(cr, "UM-HG.png");
    caption(cr, "Monsters", 75, 65, 59, kBrown[0], kBrown[1], kBrown[2]);
    for (double y : {279, 419, 559}) sprite(cr, "IG.png", 252, 250, 643, 292, 83, y);
    for (int n = 0; n < 9; ++n) {
        const int type = n + 1;
        const double l = 121.0 * ((type - 1) % 8);
        const double t = 351 + 117.0 * ((type - 1) / 8);
        sprite(cr, "FiBi.png", l, t, l + 121, t + 117, 75 + 135 * (n % 3), 179 + 140 * (n / 3));
    }
    sprite(cr, "FiBi.png", 363, 351, 484, 468, 535, 290);
    sprite(cr, "FiBi.png", 363, 351, 484, 468, 535, 535, 1.0, 1.2);
    sprite(cr, "MG.png", 214, 540, 274, 600, 250, 650, 0.4);
    helpTabRow(cr, "MG_eng.png", 2);
    screen.save("screen_enemy_encyclopedia.png");
}

namespace {

struct Box {
    int left, top, right, bottom;
};

// Read access to the pixels of a decoded picture (premultiplied ARGB, as cairo keeps them).
class Pixels {
public:
    explicit Pixels(const std::string& name)
    {
        cairo_surface_t* surface = pictureSurface(name);
        if (!surface) return;
        cairo_surface_flush(surface);
        m_width = cairo_image_surface_get_width(surface);
        m_height = cairo_image_surface_get_height(surface);
        m_stride = cairo_image_surface_get_stride(surface);
        m_data = cairo_image_surface_get_data(surface);
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool valid() const { return m_data != nullptr; }
    bool contains(const Box& b) const { return b.left >= 0 && b.top >= 0 && b.right <= m_width && b.bottom <= m_height; }
    uint32_t at(int x, int y) const { return reinterpret_cast<const uint32_t*>(m_data + y * m_stride)[x]; }
    // Share of the box's pixels that are at least half opaque.
    double coverage(const Box& b) const
    {
        int shown = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) shown += (at(x, y) >> 24) >= 128;
        return double(shown) / ((b.right - b.left) * (b.bottom - b.top));
    }
    bool anyVisible(const Box& b) const
    {
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                if (at(x, y) >> 24) return true;
        return false;
    }
    bool sameAs(const Pixels& other, const Box& b) const
    {
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                if (at(x, y) != other.at(x, y)) return false;
        return true;
    }

private:
    int m_width = 0, m_height = 0, m_stride = 0;
    const unsigned char* m_data = nullptr;
};

struct CutRect {
    std::string picture;
    Box box;
    std::string use;
};

// Every rectangle the game cuts from the menu pictures, copied from the content inventory.
std::vector<CutRect> cutRects()
{
    std::ifstream in(std::string(KESTRANES_SOURCE_DIR) + "/tests/data/menu_art_rects.csv");
    std::vector<CutRect> rects;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (int i = 0; i < 5; ++i) {
            const size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        std::string picture = fields[0];
        if (picture.size() > 1 && picture.front() == '"') picture = picture.substr(1, picture.size() - 2);
        rects.push_back({picture, {std::stoi(fields[1]), std::stoi(fields[2]), std::stoi(fields[3]), std::stoi(fields[4])},
                         line.substr(start)});
    }
    return rects;
}

// The archive finds names without regard to case ("um-hg.png" is "UM-HG.png"); the language
// variants are cut by the same rectangles.
std::vector<std::string> picturesCutAs(const std::string& name)
{
    std::vector<std::string> names;
    for (const auto& [packName, bytes] : pictures()) {
        std::string a = packName, b = name;
        for (char& c : a) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : b) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::string english = b.substr(0, b.size() - 4) + "_eng.png";
        if (a == b || a == english) names.push_back(packName);
    }
    return names;
}

} // namespace

TEST(MenuArt, EveryRectangleTheGameCutsShowsArt)
{
    const std::vector<CutRect> rects = cutRects();
    ASSERT_GT(rects.size(), 150u);
    for (const CutRect& r : rects) {
        const std::vector<std::string> names = picturesCutAs(r.picture);
        ASSERT_FALSE(names.empty()) << r.picture;
        for (const std::string& name : names) {
            SCOPED_TRACE(name + ": " + r.use);
            Pixels pixels(name);
            ASSERT_TRUE(pixels.valid());
            ASSERT_TRUE(pixels.contains(r.box));
            EXPECT_GT(pixels.coverage(r.box), 0.04);
        }
    }
}

TEST(MenuArt, FullScreenPicturesAreOpaque)
{
    const std::pair<const char*, Box> screens[] = {
        {"UM-HG.png", {0, 0, 1024, 768}},     {"MapK.png", {0, 0, 1024, 768}},   {"hilfe1.png", {0, 0, 1024, 768}},
        {"hilfe2.png", {0, 0, 1024, 768}},    {"hilfe3.png", {0, 0, 1024, 768}}, {"splash_lb.png", {0, 0, 1024, 768}},
        {"m1_sky.png", {0, 0, 1024, 453}},    {"branding\\publisher.png", {0, 0, 1024, 768}},
    };
    for (const auto& [name, box] : screens) {
        Pixels pixels(name);
        ASSERT_TRUE(pixels.valid()) << name;
        EXPECT_EQ(pixels.coverage(box), 1.0) << name;
    }
}

TEST(MenuArt, StripsThatNeighbouringCutsShareStayClear)
{
    struct Clear {
        const char* picture;
        Box box;
        const char* why;
    };
    const Clear clear[] = {
        {"IG.png", {177, 410, 180, 599}, "START and the map buttons share three columns"},
        {"IG.png", {70, 673, 140, 676}, "the tutorial cuts the idle pause button two rows into the lit one"},
        {"IG.png", {102, 244, 103, 277}, "the level button and the level-map star share a column"},
        {"mm.png", {0, 619, 300, 620}, "the play highlight and the pulsing layers share a row"},
        {"Shop.png", {120, 250, 125, 500}, "items 8 and 9 share five columns"},
        {"intro.png", {746, 362, 940, 364}, "the third and fourth opening panels share two rows"},
        {"FiBi.png", {0, 113, 968, 121}, "hint and tutorial cuts reach 4 px across the cell rows"},
        {"FiBi.png", {0, 347, 968, 355}, "hint cuts start 4 px above the enemy rows"},
        {"FiBi.png", {0, 464, 968, 472}, "hint cuts are shifted 4 px from the enemy rows"},
        {"FiBi.png", {0, 581, 968, 589}, "hint cuts end 4 px below the enemy rows"},
        {"FiBi.png", {604, 0, 606, 117}, "the type-5 hint cut reaches one column into the next cell"},
        {"FiBi.png", {242, 117, 968, 234}, "no entry uses these cells"},
        {"FiBi.png", {0, 234, 604, 351}, "no entry uses these cells"},
        {"FiBi.png", {242, 585, 968, 702}, "no entry uses these cells"},
    };
    for (const Clear& c : clear) {
        for (const std::string& name : picturesCutAs(c.picture)) {
            Pixels pixels(name);
            ASSERT_TRUE(pixels.valid()) << name;
            EXPECT_FALSE(pixels.anyVisible(c.box)) << name << ": " << c.why;
        }
    }
}

TEST(MenuArt, LanguageVariantsDifferInTheirWordsOnly)
{
    struct Region {
        Box box;
        bool hasWords;
    };
    struct Variant {
        const char* german;
        const char* english;
        std::vector<Region> regions;
    };
    const Variant variants[] = {
        {"MG.png", "MG_eng.png",
         {{{207, 149, 561, 412}, true},  {{290, 548, 494, 765}, true},  {{0, 603, 207, 674}, true},
          {{0, 0, 1024, 145}, false},    {{12, 335, 200, 529}, false},  {{0, 449, 280, 600}, false},
          {{525, 625, 1017, 690}, false}, {{568, 690, 1024, 767}, false}, {{0, 674, 95, 768}, false}}},
        {"IG.png", "IG_eng.png",
         {{{0, 345, 315, 404}, true},   {{0, 410, 267, 599}, true},    {{548, 413, 904, 539}, true},
          {{915, 0, 1024, 768}, false}, {{546, 340, 827, 410}, false}, {{270, 410, 540, 595}, false},
          {{0, 0, 161, 182}, false},    {{0, 603, 140, 743}, false},   {{714, 545, 915, 768}, false}}},
        {"m1.png", "m1_eng.png",
         {{{700, 282, 870, 350}, true}, {{0, 0, 690, 768}, false}, {{880, 90, 1024, 768}, false}}},
    };
    for (const Variant& v : variants) {
        Pixels german(v.german);
        Pixels english(v.english);
        ASSERT_TRUE(german.valid() && english.valid()) << v.german;
        for (const Region& r : v.regions) {
            EXPECT_NE(german.sameAs(english, r.box), r.hasWords)
                << v.german << " (" << r.box.left << ", " << r.box.top << ")";
        }
    }
}

TEST(MenuArt, NoPictureShowsTheTransparencyKeyColour)
{
    for (const auto& entry : pictures()) {
        const std::string& name = entry.first;
        Pixels pixels(name);
        ASSERT_TRUE(pixels.valid()) << name;
        const Box whole{0, 0, pixels.width(), pixels.height()};
        bool keyed = false;
        for (int y = whole.top; y < whole.bottom && !keyed; ++y)
            for (int x = whole.left; x < whole.right && !keyed; ++x) keyed = pixels.at(x, y) == 0xFF00FF64u;
        EXPECT_FALSE(keyed) << name;
    }
}

TEST(MenuArtPreview, HintCardsLayOutAsTheGameDrawsThem)
{
    Screen screen;
    cairo_t* cr = screen.cr;
    fullScreen(cr, "hilfe2.png");
    sprite(cr, "newenemy.png", 0, 0, 249, 344, 250, 120);
    sprite(cr, "newkestrane.png", 0, 0, 249, 344, 540, 120);
    sprite(cr, "Shop.png", 0, 625, 120, 750, 235, 100);
    sprite(cr, "Shop.png", 0, 500, 120, 625, 715, 100);
    caption(cr, "New monster", 325, 157, 17, kBrown[0], kBrown[1], kBrown[2]);
    caption(cr, "Who attacks it", 575, 157, 17, kBrown[0], kBrown[1], kBrown[2]);
    sprite(cr, "FiBi.png", 363, 351, 484, 468, 320, 195, 1.0, 1.2);
    caption(cr, "Flies over the road.", 320, 340, 17, kBrown[0], kBrown[1], kBrown[2]);
    const double kestranes[][6] = {{0, 0, 121, 121, 545, 190}, {121, 0, 242, 121, 615, 190},
                                   {242, 0, 363, 121, 685, 190}, {484, 0, 606, 121, 615, 270}};
    for (const auto& k : kestranes) sprite(cr, "FiBi.png", k[0], k[1], k[2], k[3], k[4], k[5], 1.0, 0.8);
    sprite(cr, "MG.png", 288, 449, 368, 539, 640, 205, 1.0, 0.8);
    sprite(cr, "MG.png", 288, 449, 368, 539, 640, 285, 1.0, 0.8);
    screen.save("screen_hint_cards.png");
    EXPECT_EQ(screen.transparentPixels(), 0);
}

TEST(MenuArtPreview, ProfilesScreenLaysOutAsTheGameDrawsIt)
{
    Screen screen;
    cairo_t* cr = screen.cr;
    menuBackdrop(cr, "UM-HG.png");
    brownCaption(cr, "Profiles", 90, 65, 59);
    const double createY[] = {145, 280, 419};
    const double deleteY[] = {150, 290, 430};
    const double nameY[] = {166, 304, 445};
    const double iconY[] = {171, 309, 450};
    const double scoreY[] = {230, 368, 509};
    const bool used[] = {true, true, false};
    for (int slot = 0; slot < 3; ++slot) {
        sprite(cr, "MG_eng.png", 290, 662, 389, 759, 671, createY[slot], used[slot] ? 0.63 : 1.0);
        sprite(cr, "MG_eng.png", 406, 662, 494, 765, 837, deleteY[slot], used[slot] ? 1.0 : 0.63);
        caption(cr, used[slot] ? "ANNA" : "free", 220, nameY[slot], 59, kBrown[0], kBrown[1], kBrown[2]);
        if (!used[slot]) continue;
        sprite(cr, "MG.png", 210, 469, 267, 527, 105, iconY[slot]);
        stripDigits(cr, "MG.png", "1250", 395, scoreY[slot], 0.5, 18);
        if (slot == 0) sprite(cr, "MG.png", 105, 537, 155, 594, 850, 180);
    }
    sprite(cr, "MG_eng.png", 290, 548, 389, 661, 671, 419);
    sprite(cr, "MG.png", 0, 534, 92, 596, 94, 160);
    screen.save("screen_profiles.png");
    EXPECT_EQ(screen.transparentPixels(), 0);
}

TEST(MenuArtPreview, TrophiesScreenLaysOutAsTheGameDrawsIt)
{
    Screen screen;
    cairo_t* cr = screen.cr;
    menuBackdrop(cr, "UM-HG.png");
    brownCaption(cr, "Trophies", 50, 55, 59);
    struct Trophy {
        double frameX, frameY, titleX, titleY, l, t, r, b, picX, picY, medalX, medalY;
    };
    const Trophy trophies[] = {
        {144, 134, 75, 308, 915, 327, 1024, 436, 191, 166, 214, 259},
        {100, 372, 125, 560, 915, 218, 1024, 327, 147, 404, 170, 497},
        {415, 250, 480, 430, 915, 0, 1024, 109, 462, 282, 485, 375},
        {653, 458, 720, 640, 915, 654, 1024, 763, 700, 490, 723, 583},
        {543, 39, 760, 120, 915, 545, 1024, 654, 590, 71, 613, 164},
        {722, 216, 775, 395, 915, 436, 1024, 545, 769, 248, 792, 341},
        {345, 514, 435, 690, 740, 4, 853, 115, 391, 545, 415, 639},
        {322, 22, 360, 200, 915, 109, 1024, 218, 369, 54, 392, 148},
    };
    for (const Trophy& t : trophies) sprite(cr, "IG.png", 714, 590, 915, 768, t.frameX, t.frameY);
    for (int n = 0; n < 8; ++n) {
        const Trophy& t = trophies[n];
        if (n == 3) continue;
        brownCaption(cr, "Master builder", t.titleX, t.titleY, 23);
        sprite(cr, "IG.png", t.l, t.t, t.r, t.b, t.picX, t.picY);
        const double medal = 743 + 56 * (n % 3);
        sprite(cr, "IG.png", medal, 545, medal + 56, 589, t.medalX, t.medalY);
    }
    screen.save("screen_trophies.png");
    EXPECT_EQ(screen.transparentPixels(), 0);
}

TEST(MenuArtPreview, StoryScreensLayOutAsTheGameDrawsThem)
{
    struct Story {
        const char* picture;
        std::vector<std::array<double, 4>> panels;
    };
    const Story stories[] = {
        {"intro.png", {{72, 51, 365, 361}, {408, 54, 701, 362}, {746, 53, 940, 364}, {71, 362, 955, 634}}},
        {"bossende1.png", {{55, 50, 952, 272}, {53, 307, 274, 632}, {306, 307, 955, 632}}},
        {"bossende2.png", {{52, 52, 906, 637}}},
    };
    for (const Story& story : stories) {
        Screen screen;
        cairo_t* cr = screen.cr;
        fullScreen(cr, "UM-HG.png");
        for (size_t i = 0; i < story.panels.size(); ++i) {
            const auto& p = story.panels[i];
            sprite(cr, story.picture, p[0], p[1], p[2], p[3], p[0], p[1], i + 1 == story.panels.size() ? 0.3 : 1.0);
        }
        caption(cr, "Deep in the green valley the Kestranes lived in peace.", 70, 654, 24, 0, 0, 0);
        screen.save((std::string("screen_story_") + story.picture).c_str());
        EXPECT_EQ(screen.transparentPixels(), 0) << story.picture;
    }
}

TEST(MenuArt, StripGlyphsKeepToTheWidthTheTextStepsBy)
{
    // Level numbers step 20 px at scale 0.75, so a digit may be at most 26 px wide; letters are
    // typed names at half size with a 19-px step.
    for (const char* name : {"MG.png", "MG_eng.png"}) {
        Pixels pixels(name);
        ASSERT_TRUE(pixels.valid()) << name;
        for (int d = 0; d < 10; ++d) {
            EXPECT_TRUE(pixels.anyVisible({39 * d, 60, 39 * d + 26, 118})) << name << " digit " << d;
            EXPECT_FALSE(pixels.anyVisible({39 * d + 27, 59, 39 * d + 39, 118})) << name << " digit " << d;
            EXPECT_TRUE(pixels.anyVisible({17 * d + 1, 118, 17 * d + 17, 144})) << name << " small digit " << d;
            EXPECT_FALSE(pixels.anyVisible({17 * d, 118, 17 * d + 1, 144})) << name << " small digit " << d;
        }
        // The letter row and the digit row below it meet at y 59; descenders must not cross it.
        EXPECT_FALSE(pixels.anyVisible({0, 58, 1014, 61})) << name;
        for (int letter = 0; letter < 26; ++letter) {
            EXPECT_TRUE(pixels.anyVisible({39 * letter, 0, 39 * letter + 37, 59})) << name << " letter " << letter;
            EXPECT_FALSE(pixels.anyVisible({39 * letter + 38, 0, 39 * letter + 39, 59})) << name << " letter " << letter;
        }
    }
}

TEST(MenuArt, AtlasesPaintNothingOutsideTheRectanglesTheGameCuts)
{
    const std::vector<CutRect> rects = cutRects();
    for (const char* atlas : {"MG.png", "MG_eng.png", "IG.png", "IG_eng.png", "mm.png", "Shop.png", "FiBi.png"}) {
        Pixels pixels(atlas);
        ASSERT_TRUE(pixels.valid()) << atlas;
        std::vector<bool> cut(size_t(pixels.width()) * pixels.height(), false);
        auto mark = [&](const Box& b) {
            for (int y = b.top; y < b.bottom; ++y)
                for (int x = b.left; x < b.right; ++x) cut[size_t(y) * pixels.width() + x] = true;
        };
        for (const CutRect& r : rects)
            for (const std::string& name : picturesCutAs(r.picture))
                if (name == atlas) mark(r.box);
        // The style-10 digits and the underscore follow the letters in the top row.
        if (std::string(atlas).starts_with("MG")) mark({1014, 0, 1443, 59});
        int stray = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (!cut[size_t(y) * pixels.width() + x] && (pixels.at(x, y) >> 24) > 8) ++stray;
        EXPECT_EQ(stray, 0) << atlas;
    }
}
