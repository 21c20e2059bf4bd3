#include "tools/pack/art.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// A decoded picture as straight ARGB pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // premultiplied, as cairo keeps them

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int alpha(int x, int y) const { return at(x, y) >> 24; }
};

struct PngReader {
    const std::vector<uint8_t>* data;
    size_t offset;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->offset + length > reader->data->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Decodes PNG bytes; an undecodable file gives an empty image.
Image decode(const std::vector<uint8_t>& png)
{
    PngReader reader{&png, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    Image image;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_t* argb =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(argb);
        image.width = cairo_image_surface_get_width(argb);
        image.height = cairo_image_surface_get_height(argb);
        const int stride = cairo_image_surface_get_stride(argb);
        const unsigned char* bytes = cairo_image_surface_get_data(argb);
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y)
            std::memcpy(&image.pixels[static_cast<size_t>(y) * image.width], bytes + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(image.width) * 4);
        cairo_surface_destroy(argb);
    }
    cairo_surface_destroy(surface);
    return image;
}

struct Box {
    int left, top, right, bottom;
};

// Pixels of the box with any coverage.
int coveredPixels(const Image& image, Box box)
{
    int count = 0;
    for (int y = std::max(0, box.top); y < std::min(image.height, box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(image.width, box.right); ++x)
            if (image.alpha(x, y) > 0) ++count;
    return count;
}

// Mean absolute difference of two equally sized boxes, over the four channels, 0..255.
double difference(const Image& a, Box boxA, const Image& b, Box boxB)
{
    double sum = 0;
    const int w = boxA.right - boxA.left, h = boxA.bottom - boxA.top;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = a.at(boxA.left + x, boxA.top + y);
            const uint32_t q = b.at(boxB.left + x, boxB.top + y);
            for (int shift = 0; shift < 32; shift += 8)
                sum += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff));
        }
    return sum / (4.0 * w * h);
}

Box cell(int column, int row)
{
    return {102 * column, 102 * row, 102 * column + 102, 102 * row + 102};
}

// Covered pixels on the outermost ring of a cell: a figure cut off by its cell's edge.
int edgePixels(const Image& image, Box b)
{
    return coveredPixels(image, {b.left, b.top, b.right, b.top + 1}) +
           coveredPixels(image, {b.left, b.bottom - 1, b.right, b.bottom}) +
           coveredPixels(image, {b.left, b.top, b.left + 1, b.bottom}) +
           coveredPixels(image, {b.right - 1, b.top, b.right, b.bottom});
}

// Hand-made playfields: a winding sand path from the left edge to the right edge, and special
// ground in some levels.
std::vector<art::LevelGrid> testLevels()
{
    std::vector<art::LevelGrid> levels;
    for (int n = 0; n < 21; ++n) {
        art::LevelGrid grid{};
        int row = n % 9;
        for (int c = 0; c < 14; ++c) {
            grid[c * 9 + row] = -1;
            if (c % 4 == 3) {
                const int next = (row + 3 + n) % 9;
                for (int r = std::min(row, next); r <= std::max(row, next); ++r) grid[c * 9 + r] = -1;
                row = next;
            }
        }
        grid[0 * 9 + n % 9] = -3;
        grid[13 * 9 + row] = -3;
        if (n >= 10) grid[6 * 9 + (row + 4) % 9] = n % 2 ? -4 : -6;
        levels.push_back(grid);
    }
    return levels;
}

std::string kestraneSheet(int type, int level)
{
    static const char* const kSuffix[4] = {"_A", "_b", "_c", "_d"};
    char name[16];
    std::snprintf(name, sizeof name, "W%d%s.png", type, kSuffix[level]);
    return name;
}

// A picture's cell laid on the scene as the game draws sprites: scaled about its top-left corner.
void blit(cairo_t* cr, const PackFile& file, Box source, double x, double y, double scale)
{
    PngReader reader{&file.data, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, source.right - source.left, source.bottom - source.top);
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface, -source.left, -source.top);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

class LevelPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_files = new std::vector<PackFile>;
        paintLevelPictures(testLevels(), *s_files);
        const std::filesystem::path preview = std::filesystem::path(KESTRANES_TEST_DATA).parent_path() / "art-preview";
        std::filesystem::create_directories(preview);
        for (const PackFile& file : *s_files) {
            std::ofstream(preview / file.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data.data()), static_cast<std::streamsize>(file.data.size()));
        }
        writeScene(preview / "scene-level.png");
        writeZoom(preview / "zoom-figures.png");
        for (const char* name : {"blitz.png", "zusatz.png", "LB.png", "hud-01.png", "mouse.png", "mouse_eng.png",
                                 "feuerwkompl.png", "font.png", "Map5_1.png"})
            writeOnGrey(*find(name), preview / (std::string("grey-") + name));
    }
    // First cells of every Kestrane and enemy sheet, twice their size, on meadow.
    static void writeZoom(const std::filesystem::path& path)
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8 * 204, 7 * 204);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.42, 0.68, 0.30);
        cairo_paint(cr);
        for (int type = 1; type <= 7; ++type)
            for (int level = 0; level < 4; ++level)
                blit(cr, *find(kestraneSheet(type, level)), cell(type <= 4 ? 3 : 0, type <= 4 ? 1 : 0), 204 * level,
                     204 * (type - 1), 2);
        int i = 0;
        for (const char* name : {"E1_A1.png", "E2_A1.png", "E2_A2.png", "E3_A1.png", "E4_A1.png", "E5_A1.png",
                                 "E6_A1.png", "E7_A1.png", "E8_A1.png", "E12_A1.png", "E14_A1.png", "E15_A1.png",
                                 "E16_A1.png", "E17_A1.png"}) {
            blit(cr, *find(name), cell(2, 2), 816 + 204 * (i % 4), 204 * (i / 4), 2);
            ++i;
        }
        cairo_destroy(cr);
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
    }

    // An atlas over mid grey, to see its transparent parts.
    static void writeOnGrey(const PackFile& file, const std::filesystem::path& path)
    {
        const Image& picture = image(file.name);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.52);
        cairo_paint(cr);
        blit(cr, file, {0, 0, picture.width, picture.height}, 0, 0, 1);
        cairo_destroy(cr);
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
    }

    // A level as the game shows it: playfield, Kestranes of every type and level, enemies of
    // every type at their own scales. Written beside the pictures for a look.
    static void writeScene(const std::filesystem::path& path)
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
        cairo_t* cr = cairo_create(surface);
        if (const PackFile* map = find("Map1.png")) {
            blit(cr, *map, {0, 0, 1024, 768}, 0, 0, 1);
        } else {
            cairo_set_source_rgb(cr, 0.42, 0.68, 0.30);
            cairo_paint(cr);
        }
        for (int type = 1; type <= 7; ++type)
            for (int level = 0; level < 4; ++level) {
                const double x = 66.0 * (type - 1), y = 66.0 * level;
                if (type <= 4)
                    blit(cr, *find(kestraneSheet(type, level)), cell(type - 1, level % 4), x + 56, y + 46, 0.8);
                else
                    blit(cr, *find(kestraneSheet(type, level)), cell(level, 0), x + 46, y + 36, 1.0);
            }
        static const struct { const char* sheet; int type; double scale; int offset; } kEnemies[] = {
            {"E1_A1.png", 1, 0.6, 0},  {"E2_A1.png", 2, 0.6, 0},   {"E3_A1.png", 3, 0.6, 0},  {"E4_A1.png", 4, 0.9, 16},
            {"E5_A1.png", 5, 0.9, 16}, {"E6_A1.png", 6, 0.9, 16},  {"E7_A1.png", 7, 0.9, 16}, {"E8_A1.png", 8, 0.6, 0},
            {"E2_A1.png", 9, 0.6, 0},  {"E2_A1.png", 10, 0.9, 16}, {"E2_A2.png", 11, 1.0, 21}, {"E12_A1.png", 12, 0.6, 0},
            {"E3_A1.png", 13, 1.0, 21}, {"E14_A1.png", 14, 0.9, 16}, {"E15_A1.png", 15, 0.9, 16}, {"E16_A1.png", 16, 0.9, 16},
            {"E17_A1.png", 17, 1.1, 26}, {"E18_A1.png", 18, 0.9, 16},
        };
        int i = 0;
        for (const auto& e : kEnemies) {
            const double x = 66.0 * (i % 9 + 4), y = 66.0 * (4 + i / 9);
            blit(cr, *find(e.sheet), cell(i % 10, (i / 2) % 4), x + 66 - e.offset, y + 66 - e.offset, e.scale);
            blit(cr, *find(e.sheet), cell(4, 4), x + 66 - e.offset, 66.0 * 7 + 66 - e.offset + 66 * (i / 9), e.scale);
            ++i;
        }
        writeInterface(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
    }

    // Digits from a strip as the game's strip text lays them.
    static void digits(cairo_t* cr, const PackFile& strip, const std::string& text, int x, int y, int cellWidth,
                       int top, int bottom, int step)
    {
        for (char ch : text) {
            const int d = ch - '0';
            blit(cr, strip, {cellWidth * d, top, cellWidth * d + cellWidth, bottom}, x, y, 1);
            x += step;
        }
    }

    // The level interface over the scene: build bar with prices, HUD, abilities, an info panel,
    // a warning, the halted sign and the cursor.
    static void writeInterface(cairo_t* cr)
    {
        const PackFile& lb = *find("LB.png");
        const PackFile& hud = *find("hud-01.png");
        const PackFile& mouse = *find("mouse_eng.png");
        static const int kButton[7][4] = {{0, 220, 253, 279},   {94, 321, 355, 380},  {186, 423, 456, 482},
                                          {278, 518, 551, 577}, {370, 620, 653, 679}, {462, 722, 755, 781},
                                          {554, 824, 857, 883}};
        static const char* const kPrice[7] = {"10", "15", "18", "25", "30", "40", "80"};
        for (int t = 0; t < 7; ++t) {
            const int lit = t == 2 ? 69 : 0;
            blit(cr, lb, {kButton[t][0], lit, kButton[t][0] + 91, lit + 69}, kButton[t][1], 687, 1);
            blit(cr, lb, {69, 170, 99, 200}, kButton[t][2], 693, 0.7);
            digits(cr, hud, kPrice[t], kButton[t][3], 695, 17, 225, 245, 10);
        }
        blit(cr, lb, {67, 168, 100, 203}, 270, 8, 1);
        digits(cr, lb, "125", 305, 13, 17, 748, 768, 17);
        blit(cr, lb, {36, 168, 66, 203}, 518, 8, 1);
        digits(cr, lb, "3", 570, 13, 17, 748, 768, 17);
        blit(cr, lb, {170, 747, 187, 769}, 590, 13, 1);
        digits(cr, lb, "12", 607, 13, 17, 748, 768, 17);
        blit(cr, lb, {4, 168, 33, 203}, 720, 8, 1);
        digits(cr, lb, "20", 755, 13, 17, 748, 768, 17);
        blit(cr, lb, {100, 168, 133, 203}, 847, 8, 1);
        digits(cr, lb, "4570", 885, 13, 17, 748, 768, 17);
        for (int a = 0; a < 3; ++a) {
            const int left = 697 + 102 * a, y = 68 + 64 * a;
            blit(cr, lb, {left, 404, left + 100, 504}, 5, y, 0.5);
            blit(cr, lb, {921, 149, 971, 174}, 16, y + 45, 0.7);
            blit(cr, lb, {69, 170, 99, 200}, 4, y + 42, 0.7);
            digits(cr, hud, a == 1 ? "222" : "66", a == 1 ? 20 : 23, y + 45, 17, 225, 245, 10);
        }
        // Info panel of the Kestrane at column 1, row 1.
        const int x = 66, y = 66;
        blit(cr, lb, {845, 0, 1023, 76}, x, y - 60, 1);
        digits(cr, lb, "27", x + 75, y - 20, 17, 748, 768, 17);
        blit(cr, lb, {400, 150, 511, 272}, x + 150, y + 10, 1);
        blit(cr, lb, {140, 167, 226, 202}, x + 165, y + 134, 1);
        digits(cr, lb, "1", x + 203, y + 142, 17, 748, 768, 17);
        digits(cr, lb, "65", x + 195, y + 100, 17, 748, 768, 17);
        blit(cr, lb, {264, 150, 378, 272}, x - 70, y + 10, 1);
        digits(cr, lb, "27", x - 25, y + 100, 17, 748, 768, 17);
        blit(cr, lb, {0, 405, 380, 580}, 350, 50, 1);
        blit(cr, *find("E5_A1.png"), {0, 0, 102, 102}, 370, 90, 1);
        blit(cr, *find("blitz.png"), {843, 0, 1024, 181}, 66 * 9 - 10 - 181, 66 * 5, 1);
        blit(cr, mouse, {0, 136, 394, 338}, 5, 500, 1);
        blit(cr, mouse, {831, 79, 884, 133}, 600, 400, 0.5);
    }

    static void TearDownTestSuite()
    {
        delete s_files;
        s_files = nullptr;
    }

    static const PackFile* find(const std::string& name)
    {
        for (const PackFile& file : *s_files)
            if (file.name == name) return &file;
        return nullptr;
    }

    static const Image& image(const std::string& name)
    {
        static std::map<std::string, Image> decoded;
        auto it = decoded.find(name);
        if (it == decoded.end()) {
            const PackFile* file = find(name);
            it = decoded.emplace(name, file ? decode(file->data) : Image{}).first;
        }
        return it->second;
    }

    static std::vector<PackFile>* s_files;
};

std::vector<PackFile>* LevelPictures::s_files = nullptr;

TEST_F(LevelPictures, NoPictureIsPaintedTwice)
{
    std::map<std::string, int> seen;
    for (const PackFile& file : *s_files) EXPECT_EQ(++seen[file.name], 1) << file.name;
}

TEST_F(LevelPictures, PaintingIsDeterministic)
{
    std::vector<PackFile> again;
    paintLevelPictures(testLevels(), again);
    ASSERT_EQ(again.size(), s_files->size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, (*s_files)[i].name);
        EXPECT_TRUE(again[i].data == (*s_files)[i].data) << again[i].name;
    }
}

TEST_F(LevelPictures, KestraneSheetsHaveEveryCellTheGameCuts)
{
    for (int type = 1; type <= 7; ++type)
        for (int level = 0; level < 4; ++level) {
            const std::string name = kestraneSheet(type, level);
            const Image& sheet = image(name);
            const int columns = type <= 4 ? 8 : 6;
            const int rows = type <= 4 ? 4 : (type == 5 ? 3 : 2);
            ASSERT_GE(sheet.width, 102 * columns) << name;
            ASSERT_GE(sheet.height, 102 * rows) << name;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const Box b = cell(c, r);
                    EXPECT_GT(coveredPixels(sheet, b), 1500) << name << " cell " << c << "," << r;
                    EXPECT_EQ(edgePixels(sheet, b), 0) << name << " cell " << c << "," << r << " is cut off";
                }
        }
}

TEST_F(LevelPictures, KestraneTypesLookDifferentAndLevelsAddParts)
{
    for (int type = 1; type <= 7; ++type) {
        for (int other = type + 1; other <= 7; ++other)
            EXPECT_GT(difference(image(kestraneSheet(type, 0)), cell(0, 0), image(kestraneSheet(other, 0)), cell(0, 0)), 8)
                << type << " against " << other;
        for (int level = 1; level < 4; ++level) {
            const Image& lower = image(kestraneSheet(type, level - 1));
            const Image& upper = image(kestraneSheet(type, level));
            EXPECT_GT(difference(lower, cell(0, 0), upper, cell(0, 0)), 0.5) << type << " level " << level;
            EXPECT_GE(coveredPixels(upper, cell(0, 0)), coveredPixels(lower, cell(0, 0))) << type << " level " << level;
        }
    }
}

TEST_F(LevelPictures, AimedKestranesTurnWithTheirTarget)
{
    for (int type = 1; type <= 4; ++type) {
        const Image& sheet = image(kestraneSheet(type, 0));
        // Aiming right, down, left and up.
        const Box aims[4] = {cell(1, 0), cell(0, 1), cell(0, 2), cell(0, 3)};
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                EXPECT_GT(difference(sheet, aims[i], sheet, aims[j]), 1.0) << "type " << type << " aims " << i << "," << j;
    }
}

struct EnemySheetCase {
    const char* name;
    int rows;
};

constexpr EnemySheetCase kEnemySheets[] = {
    {"E1_A1.png", 5},  {"E2_A1.png", 6},  {"E2_A2.png", 6},  {"E3_A1.png", 5},  {"E4_A1.png", 5},
    {"E5_A1.png", 5},  {"E6_A1.png", 5},  {"E7_A1.png", 5},  {"E8_A1.png", 7},  {"E12_A1.png", 5},
    {"E14_A1.png", 5}, {"E15_A1.png", 7}, {"E16_A1.png", 6}, {"E17_A1.png", 5}, {"E18_A1.png", 6},
};

TEST_F(LevelPictures, EnemySheetsHaveEveryRowTheirStatesReach)
{
    for (const EnemySheetCase& c : kEnemySheets) {
        const Image& sheet = image(c.name);
        ASSERT_GE(sheet.width, 1020) << c.name;
        ASSERT_GE(sheet.height, 102 * c.rows) << c.name;
        for (int r = 0; r < c.rows; ++r)
            for (int f = 0; f < 10; ++f) {
                const Box b = cell(f, r);
                EXPECT_GT(coveredPixels(sheet, b), 400) << c.name << " frame " << f << " row " << r;
                EXPECT_EQ(edgePixels(sheet, b), 0) << c.name << " frame " << f << " row " << r << " is cut off";
            }
    }
}

TEST_F(LevelPictures, EnemiesWalkAndFaceTheirDirection)
{
    for (const EnemySheetCase& c : kEnemySheets) {
        const Image& sheet = image(c.name);
        for (int r = 0; r < 4; ++r) {
            EXPECT_GT(difference(sheet, cell(0, r), sheet, cell(2, r)), 0.6) << c.name << " row " << r << " stands still";
            for (int other = r + 1; other < 4; ++other)
                EXPECT_GT(difference(sheet, cell(0, r), sheet, cell(0, other)), 0.6)
                    << c.name << " rows " << r << " and " << other << " face alike";
        }
    }
}

TEST_F(LevelPictures, EnemyTypesWithOwnSheetsLookDifferent)
{
    for (const EnemySheetCase& a : kEnemySheets)
        for (const EnemySheetCase& b : kEnemySheets)
            if (std::strcmp(a.name, b.name) < 0) {
                EXPECT_GT(difference(image(a.name), cell(0, 0), image(b.name), cell(0, 0)), 4) << a.name << " " << b.name;
            }
}

} // namespace

namespace {

// Rectangles the game cuts from the level pictures, with the screen place of each scenery piece.
struct CutRect {
    std::string picture;
    Box box;
    std::string use;
};

std::vector<CutRect> cutRects()
{
    std::ifstream in(std::string(KESTRANES_SOURCE_DIR) + "/tests/data/level_picture_rects.csv");
    std::vector<CutRect> rects;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        CutRect rect;
        std::string value[5];
        for (std::string& v : value) std::getline(fields, v, ',');
        std::getline(fields, rect.use);
        rect.picture = value[0];
        rect.box = {std::stoi(value[1]), std::stoi(value[2]), std::stoi(value[3]), std::stoi(value[4])};
        rects.push_back(rect);
    }
    return rects;
}

struct ScreenPiece {
    Box source;
    int x, y;
};

std::vector<ScreenPiece> sceneryPieces(int n)
{
    std::vector<ScreenPiece> pieces;
    const std::string name = "Map" + std::to_string(n) + "_1.png";
    for (const CutRect& rect : cutRects()) {
        if (rect.picture != name) continue;
        std::stringstream at(rect.use.substr(rect.use.find(" at ") + 4));
        ScreenPiece piece{rect.box, 0, 0};
        at >> piece.x >> piece.y;
        pieces.push_back(piece);
    }
    return pieces;
}

struct Mean {
    double r, g, b;
};

Mean meanColour(const Image& image, Box box)
{
    Mean m{0, 0, 0};
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t p = image.at(x, y);
            m.r += (p >> 16) & 0xff;
            m.g += (p >> 8) & 0xff;
            m.b += p & 0xff;
            ++count;
        }
    return {m.r / count, m.g / count, m.b / count};
}

} // namespace

TEST_F(LevelPictures, EveryCutRectangleShowsSomething)
{
    const std::vector<CutRect> rects = cutRects();
    ASSERT_GT(rects.size(), 200u);
    for (const CutRect& rect : rects) {
        const Image& picture = image(rect.picture);
        ASSERT_GT(picture.width, 0) << rect.picture << " is missing or does not decode";
        EXPECT_GE(picture.width, rect.box.right) << rect.picture << " " << rect.use;
        EXPECT_GE(picture.height, rect.box.bottom) << rect.picture << " " << rect.use;
        EXPECT_GT(coveredPixels(picture, rect.box), 0) << rect.picture << " " << rect.use;
    }
}

TEST_F(LevelPictures, PlayfieldsAreOpaqueAndShowTheirCells)
{
    const std::vector<art::LevelGrid> levels = testLevels();
    for (int n = 0; n < 21; ++n) {
        const Image& map = image("Map" + std::to_string(n) + ".png");
        ASSERT_EQ(map.width, 1024);
        ASSERT_EQ(map.height, 768);
        int seeThrough = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) seeThrough += map.alpha(x, y) != 255;
        EXPECT_EQ(seeThrough, 0) << n;
        for (int c = 0; c < 14; ++c)
            for (int r = 0; r < 9; ++r) {
                const int code = levels[n][c * 9 + r];
                const Mean m = meanColour(map, {66 + 66 * c + 18, 66 + 66 * r + 18, 66 + 66 * c + 48, 66 + 66 * r + 48});
                if (code == 0) {
                    EXPECT_GT(m.g, m.r + 20) << "meadow at " << n << ":" << c << "," << r;
                }
                if (code == -1) {
                    EXPECT_GT(m.r, m.g) << "sand at " << n << ":" << c << "," << r;
                }
                if (code == -3) {
                    EXPECT_GT(m.b, m.g + 30) << "gate at " << n << ":" << c << "," << r;
                }
                if (code == -4 || code == -6) {
                    EXPECT_LT(std::abs(m.r - m.g), 25) << "slate at " << n << ":" << c << "," << r;
                    EXPECT_GE(m.b, m.r) << "slate at " << n << ":" << c << "," << r;
                }
            }
    }
}

TEST_F(LevelPictures, SceneryPiecesShowWhatThePlayfieldShowsThere)
{
    for (int n = 0; n < 21; ++n) {
        const Image& atlas = image("Map" + std::to_string(n) + "_1.png");
        const Image& map = image("Map" + std::to_string(n) + ".png");
        ASSERT_GT(atlas.width, 0) << n;
        const std::vector<ScreenPiece> pieces = sceneryPieces(n);
        ASSERT_FALSE(pieces.empty()) << n;
        for (const ScreenPiece& piece : pieces) {
            int solid = 0, matching = 0;
            for (int y = piece.source.top; y < piece.source.bottom; ++y)
                for (int x = piece.source.left; x < piece.source.right; ++x) {
                    if (atlas.alpha(x, y) != 255) continue;
                    ++solid;
                    matching += atlas.at(x, y) == map.at(piece.x + x - piece.source.left, piece.y + y - piece.source.top);
                }
            EXPECT_GT(solid, 0) << n;
            EXPECT_GE(matching, solid * 99 / 100) << "Map" << n << " piece at " << piece.x << "," << piece.y;
        }
        // Outside the pieces the atlas is clear.
        for (int y = 0; y < atlas.height; y += 3)
            for (int x = 0; x < atlas.width; x += 3) {
                bool inPiece = false;
                for (const ScreenPiece& piece : pieces)
                    inPiece = inPiece || (x >= piece.source.left && x < piece.source.right && y >= piece.source.top &&
                                          y < piece.source.bottom);
                if (!inPiece) {
                    ASSERT_EQ(atlas.alpha(x, y), 0) << "Map" << n << "_1 at " << x << "," << y;
                }
            }
    }
}

TEST_F(LevelPictures, TexelBoxesFindOpaqueWhiteInBothCursorAtlases)
{
    for (const char* name : {"mouse.png", "mouse_eng.png"}) {
        const Image& mouse = image(name);
        ASSERT_GT(mouse.width, 412) << name;
        EXPECT_EQ(mouse.at(412, 606), 0xffffffffu) << name;
    }
}

TEST_F(LevelPictures, CursorAtlasesDifferOnlyInTheirWords)
{
    const Image& german = image("mouse.png");
    const Image& english = image("mouse_eng.png");
    ASSERT_EQ(german.width, english.width);
    ASSERT_EQ(german.height, english.height);
    for (const CutRect& rect : cutRects()) {
        if (rect.picture != "mouse.png") continue;
        const bool worded = rect.use.find("halted") != std::string::npos || rect.use.find("name dialog") != std::string::npos;
        const double d = difference(german, rect.box, english, rect.box);
        if (worded) {
            EXPECT_GT(d, 0.1) << rect.use;
        } else {
            EXPECT_EQ(d, 0.0) << rect.use;
        }
    }
}

TEST_F(LevelPictures, DigitStripsFitTheirPenSteps)
{
    // Style 3 steps 10 px through 17-px cells, so each digit stays within the cell's first 11 columns.
    const Image& hud = image("hud-01.png");
    for (int d = 0; d < 10; ++d) {
        EXPECT_GT(coveredPixels(hud, {17 * d, 225, 17 * d + 11, 245}), 20) << d;
        EXPECT_EQ(coveredPixels(hud, {17 * d + 11, 225, 17 * d + 17, 245}), 0) << d;
    }
    const Image& lb = image("LB.png");
    for (int d = 0; d < 10; ++d) EXPECT_GT(coveredPixels(lb, {17 * d, 748, 17 * d + 17, 768}), 20) << d;
    const Image& font = image("font.png");
    for (int cell = 0; cell < 37; ++cell) EXPECT_GT(coveredPixels(font, {12 * cell, 0, 12 * cell + 12, 14}), 8) << cell;
    for (int d = 0; d < 10; ++d)
        for (int other = d + 1; other < 10; ++other)
            EXPECT_GT(difference(lb, {17 * d, 748, 17 * d + 17, 768}, lb, {17 * other, 748, 17 * other + 17, 768}), 2)
                << d << " and " << other << " look alike";
}

TEST_F(LevelPictures, InfoPanelButtonsShowTheirFacesWhereTheyAreClicked)
{
    const Image& lb = image("LB.png");
    for (int left : {264, 400, 529, 659}) {
        EXPECT_EQ(coveredPixels(lb, {left, 150, left + 110, 150 + 60}), 0) << left;
        EXPECT_GT(coveredPixels(lb, {left, 150 + 63, left + 110, 272}), 3000) << left;
    }
}

TEST_F(LevelPictures, BuildButtonsLightUp)
{
    const Image& lb = image("LB.png");
    for (int left : {0, 94, 186, 278, 370, 462, 554})
        EXPECT_GT(difference(lb, {left, 0, left + 90, 69}, lb, {left, 69, left + 90, 138}), 3) << left;
}

TEST_F(LevelPictures, SharedRowsOfTheLightningAtlasStayClear)
{
    // The damage-over-time strip starts inside the last exit-strike row; both leave those rows empty.
    EXPECT_EQ(coveredPixels(image("blitz.png"), {0, 665, 450, 673}), 0);
}

TEST_F(LevelPictures, FireworksReachTheLastFrame)
{
    const Image& fireworks = image("feuerwkompl.png");
    ASSERT_GE(fireworks.width, 1077);
    for (int colour = 0; colour < 3; ++colour)
        EXPECT_GT(coveredPixels(fireworks, {960, 280 * colour + 140, 1077, 280 * colour + 257}), 0) << colour;
}

namespace {

// The most common hue, in 15-degree steps, among the strongly coloured opaque pixels of a box:
// the colour a player reads a figure by, whatever its outline and grey parts.
int dominantHue(const Image& image, Box box)
{
    int bins[24] = {};
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t p = image.at(x, y);
            if ((p >> 24) < 250) continue;
            const double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0, b = (p & 0xff) / 255.0;
            const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
            if (hi < 0.3 || hi - lo < 0.35 * hi) continue;
            double hue = 0;
            if (hi == r) hue = 60 * std::fmod((g - b) / (hi - lo) + 6, 6.0);
            else if (hi == g) hue = 60 * ((b - r) / (hi - lo) + 2);
            else hue = 60 * ((r - g) / (hi - lo) + 4);
            ++bins[static_cast<int>(hue / 15) % 24];
        }
    return static_cast<int>(std::max_element(bins, bins + 24) - bins);
}

} // namespace

TEST_F(LevelPictures, KestranesKeepTheirHueThroughTheirLevels)
{
    for (int type = 1; type <= 7; ++type) {
        const int hue = dominantHue(image(kestraneSheet(type, 0)), cell(0, 0));
        for (int level = 1; level < 4; ++level)
            EXPECT_EQ(dominantHue(image(kestraneSheet(type, level)), cell(0, 0)), hue) << type << " at level " << level;
    }
}

TEST_F(LevelPictures, NoPixelTakesTheColourKey)
{
    // Opaque (0, 255, 100) turns transparent when the game loads a picture.
    for (const PackFile& file : *s_files) {
        const Image& picture = image(file.name);
        int keyed = 0;
        for (uint32_t p : picture.pixels) keyed += p == 0xff00ff64u;
        EXPECT_EQ(keyed, 0) << file.name;
    }
}
