// The level pictures of the built content pack: sheets with every cell the game cuts, figures
// that differ where they must, playfields true to their grids, atlases clear where cuts meet.
#include "platform/gob.h"
#include "tools/pack/art.h"
#include "tools/pack/level_source.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// A decoded picture as straight ARGB pixels.
struct Image {
    // Zero by default, so a picture that is absent or fails to decode has width 0; the tests check
    // for that before they read pixels.
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // premultiplied, as cairo keeps them

    // Does no range check, so callers must keep x and y inside the picture. The cast comes first
    // so that the index is computed as size_t; in a picture 10 wide, (2, 1) is pixel 12.
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int alpha(int x, int y) const { return at(x, y) >> 24; }
};

// The reading position in bytes that someone else owns: the vector must outlive the cairo call
// that reads through it.
struct PngReader {
    const std::vector<uint8_t>* data;
    size_t offset;
};

// Cairo expects each call to deliver exactly length bytes or an error. A request past the end
// copies nothing and reports a read error, so a truncated PNG leaves cairo an error surface and
// decode() returns an empty image.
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
        // Cairo picks the surface format from the PNG, so a picture without alpha may arrive as
        // RGB24. Painting it onto a fresh, fully clear ARGB32 surface gives one layout for all,
        // with alpha 255 where the source has none.
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                                           cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixel memory is read directly; drawing still pending
        // might not be there yet.
        cairo_surface_flush(argb);
        image.width = cairo_image_surface_get_width(argb);
        image.height = cairo_image_surface_get_height(argb);
        const int stride = cairo_image_surface_get_stride(argb);
        const unsigned char* bytes = cairo_image_surface_get_data(argb);
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        // Copied row by row because cairo may pad its rows: stride can exceed width * 4, while
        // pixels is packed tightly.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(&image.pixels[static_cast<size_t>(y) * image.width], bytes + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(image.width) * 4);
        cairo_surface_destroy(argb);
    }
    // Runs on failure too; cairo returns an error surface rather than null, and destroying that is
    // allowed.
    cairo_surface_destroy(surface);
    return image;
}

// Half-open: right and bottom lie just outside the box, so its width is right - left. {102, 0,
// 204, 102} covers columns 102 to 203 and rows 0 to 101.
struct Box {
    int left, top, right, bottom;
};

// Pixels of the box with any coverage.
int coveredPixels(const Image& image, Box box)
{
    // The box is clipped to the picture, so it may reach past the edges, and a box wholly outside,
    // or on an empty image, counts 0. difference() and meanColour() do not clip.
    int count = 0;
    for (int y = std::max(0, box.top); y < std::min(image.height, box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(image.width, box.right); ++x)
            if (image.alpha(x, y) > 0) ++count;
    return count;
}

// Mean absolute difference of two equally sized boxes, over the four channels, 0..255.
double difference(const Image& a, Box boxA, const Image& b, Box boxB)
{
    // Both boxes must lie inside their pictures and hold at least one pixel. The size comes from
    // boxA alone. If a quarter of the pixels differ by 40 in every channel and the rest agree, the
    // result is 10; it is 0 only when every pixel matches.
    double sum = 0;
    const int w = boxA.right - boxA.left, h = boxA.bottom - boxA.top;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = a.at(boxA.left + x, boxA.top + y);
            const uint32_t q = b.at(boxB.left + x, boxB.top + y);
            // Each channel is cast to int before subtracting, as an unsigned difference would wrap
            // round when q is the larger.
            for (int shift = 0; shift < 32; shift += 8)
                sum += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff));
        }
    return sum / (4.0 * w * h);
}

// Figure sheets are a grid of 102-pixel squares counted from 0: cell(2, 1) is {204, 102, 306,
// 204}.
Box cell(int column, int row)
{
    return {102 * column, 102 * row, 102 * column + 102, 102 * row + 102};
}

// Covered pixels on the outermost ring of a cell: a figure cut off by its cell's edge.
int edgePixels(const Image& image, Box b)
{
    // Adds four strips one pixel thick. A corner pixel lies in two of them and counts twice, which
    // does no harm while callers only compare the sum with 0.
    return coveredPixels(image, {b.left, b.top, b.right, b.top + 1}) +
           coveredPixels(image, {b.left, b.bottom - 1, b.right, b.bottom}) +
           coveredPixels(image, {b.left, b.top, b.left + 1, b.bottom}) +
           coveredPixels(image, {b.right - 1, b.top, b.right, b.bottom});
}

// level indexes the suffix array unchecked and must be 0 to 3. The suffixes mix upper and lower
// case, and find() compares names exactly: kestraneSheet(3, 2) is W3_c.png.
std::string kestraneSheet(int type, int level)
{
    static const char* const kSuffix[4] = {"_A", "_b", "_c", "_d"};
    char name[16];
    std::snprintf(name, sizeof name, "W%d%s.png", type, kSuffix[level]);
    return name;
}

// rows is the least number of 102-pixel rows the sheet must have; a taller sheet passes too.
struct EnemySheetCase {
    const char* name;
    int rows;
};

// Each entry needs at least four rows, since EnemiesWalkAndFaceTheirDirection reads rows 0 to 3 of
// every sheet without checking its height.
constexpr EnemySheetCase kEnemySheets[] = {
    {"E1_A1.png", 5},  {"E2_A1.png", 6},  {"E2_A2.png", 6},  {"E3_A1.png", 5},  {"E4_A1.png", 5},
    {"E5_A1.png", 5},  {"E6_A1.png", 5},  {"E7_A1.png", 5},  {"E8_A1.png", 7},  {"E12_A1.png", 5},
    {"E14_A1.png", 5}, {"E15_A1.png", 7}, {"E16_A1.png", 6}, {"E17_A1.png", 5}, {"E18_A1.png", 6},
};

// Every picture the level painter makes: Kestrane and enemy sheets, playfields with their
// scenery atlases, and the in-level atlases.
std::vector<std::string> levelPictureNames()
{
    // Yields 28 Kestrane sheets, 15 enemy sheets, two pictures per level file and 9 atlases, so 52
    // + 2 * kLevelFiles names. PaintingIsDeterministic holds the painter to that number: a new
    // picture must be added here as well.
    std::vector<std::string> names;
    for (int type = 1; type <= 7; ++type)
        for (int level = 0; level < 4; ++level) names.push_back(kestraneSheet(type, level));
    for (const EnemySheetCase& c : kEnemySheets) names.push_back(c.name);
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        names.push_back("Map" + std::to_string(n) + ".png");
        names.push_back("Map" + std::to_string(n) + "_1.png");
    }
    for (const char* atlas : {"blitz.png", "zusatz.png", "feuerwkompl.png", "LB.png", "hud-01.png", "mouse.png",
                              "mouse_eng.png", "font.png", "font2.png"})
        names.push_back(atlas);
    return names;
}

// Entries of the built pack, read through the game's archive; empty when missing.
std::vector<uint8_t> packEntry(const std::string& name)
{
    std::vector<uint8_t> bytes;
    GobArchive* archive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
    gobReadEntry(archive, name.c_str(), bytes);
    gobClose(archive);
    return bytes;
}

// The playfields of the pack's level files (grids and gates), as the pack painted them from.
std::vector<art::Playfield> packPlayfields()
{
    std::vector<art::Playfield> fields;
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        levels::LevelFile level;
        // One undecodable level discards the whole list rather than skipping a place, since index
        // n must stay the level of Map n. Callers compare the size with kLevelFiles and stop
        // there.
        if (!levels::LevelFile::decode(packEntry(levels::levelEntryName(n)), level)) return {};
        fields.push_back(levels::levelPlayfield(level));
    }
    return fields;
}

// The level pictures of the built pack; painting them once per test process would cost
// seconds each, so only the determinism test paints.
class LevelPictures : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite. An entry that cannot be read
    // is left out without failing here; find() then returns null for it, and
    // EveryLevelPictureIsInThePack reports its name.
    static void SetUpTestSuite()
    {
        s_files = new std::vector<PackFile>;
        GobArchive* archive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
        for (const std::string& name : levelPictureNames()) {
            PackFile file{name, {}};
            if (gobReadEntry(archive, name.c_str(), file.data)) s_files->push_back(std::move(file));
        }
        gobClose(archive);
    }

    static void TearDownTestSuite()
    {
        delete s_files;
        s_files = nullptr;
    }

    // The pointer stays good until TearDownTestSuite, because the vector no longer changes after
    // set-up.
    static const PackFile* find(const std::string& name)
    {
        for (const PackFile& file : *s_files)
            if (file.name == name) return &file;
        return nullptr;
    }

    static const Image& image(const std::string& name)
    {
        // Each picture is decoded once per process and kept, and so is the empty image that stands
        // for an absent one. A std::map does not move its elements when it grows, so tests can
        // hold references to several pictures while further ones are decoded.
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

TEST_F(LevelPictures, EveryLevelPictureIsInThePack)
{
    for (const std::string& name : levelPictureNames()) EXPECT_NE(find(name), nullptr) << name;
}

// Painting again, in this process, gives the bytes the pack generator painted: each picture
// once, none the list above lacks.
TEST_F(LevelPictures, PaintingIsDeterministic)
{
    const std::vector<art::Playfield> fields = packPlayfields();
    ASSERT_EQ(fields.size(), size_t(levels::kLevelFiles));
    std::vector<PackFile> again;
    paintLevelPictures(fields, again);
    // Three checks together make the two sets of names equal: the same count, no name painted
    // twice, and each painted name present among the packed files.
    EXPECT_EQ(again.size(), levelPictureNames().size());
    std::map<std::string, int> seen;
    for (const PackFile& file : again) {
        EXPECT_EQ(++seen[file.name], 1) << file.name << " is painted twice";
        const PackFile* packed = find(file.name);
        ASSERT_NE(packed, nullptr) << file.name;
        // Compares the encoded files, not their pixels, so a change in PNG compression alone fails
        // as well.
        EXPECT_TRUE(packed->data == file.data) << file.name;
    }
}

TEST_F(LevelPictures, KestraneSheetsHaveEveryCellTheGameCuts)
{
    for (int type = 1; type <= 7; ++type)
        for (int level = 0; level < 4; ++level) {
            const std::string name = kestraneSheet(type, level);
            const Image& sheet = image(name);
            // Types 1 to 4 need 8 by 4 cells (816 by 408 pixels), type 5 needs 6 by 3 (612 by
            // 306), and types 6 and 7 need 6 by 2 (612 by 204).
            const int columns = type <= 4 ? 8 : 6;
            const int rows = type <= 4 ? 4 : (type == 5 ? 3 : 2);
            ASSERT_GE(sheet.width, 102 * columns) << name;
            ASSERT_GE(sheet.height, 102 * rows) << name;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const Box b = cell(c, r);
                    // A cell has 10404 pixels, so a figure must cover more than about a seventh of
                    // it.
                    EXPECT_GT(coveredPixels(sheet, b), 1500) << name << " cell " << c << "," << r;
                    EXPECT_EQ(edgePixels(sheet, b), 0) << name << " cell " << c << "," << r << " is cut off";
                }
        }
}

TEST_F(LevelPictures, KestraneTypesLookDifferentAndLevelsAddParts)
{
    for (int type = 1; type <= 7; ++type) {
        for (int other = type + 1; other <= 7; ++other)
            EXPECT_GT(difference(image(kestraneSheet(type, 0)), cell(0, 0), image(kestraneSheet(other, 0)), cell(0, 0)),
                      8)
                << type << " against " << other;
        // Each level is compared with the one just below. The margin of 0.5 is small: 21 pixels
        // turning from clear to opaque white give 21 * 1020 / 41616, about 0.51. Coverage may stay
        // equal but must not shrink.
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
    // Stops at type 4 because the aims use rows 1 to 3, and the sheets of types 5 to 7 are only
    // required to have three rows or two.
    for (int type = 1; type <= 4; ++type) {
        const Image& sheet = image(kestraneSheet(type, 0));
        // Aiming right, down, left and up.
        const Box aims[4] = {cell(1, 0), cell(0, 1), cell(0, 2), cell(0, 3)};
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                EXPECT_GT(difference(sheet, aims[i], sheet, aims[j]), 1.0)
                    << "type " << type << " aims " << i << "," << j;
    }
}

TEST_F(LevelPictures, EnemySheetsHaveEveryRowTheirStatesReach)
{
    for (const EnemySheetCase& c : kEnemySheets) {
        const Image& sheet = image(c.name);
        // 1020 is ten frames of 102 pixels; every row is checked for all ten.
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
        // Only the first four rows are compared as directions; the rows after them are checked for
        // coverage alone, in the test above.
        for (int r = 0; r < 4; ++r) {
            // Frame 0 against frame 2 of the same row: a row that repeats one picture gives 0 and
            // fails.
            EXPECT_GT(difference(sheet, cell(0, r), sheet, cell(2, r)), 0.6)
                << c.name << " row " << r << " stands still";
            for (int other = r + 1; other < 4; ++other)
                EXPECT_GT(difference(sheet, cell(0, r), sheet, cell(0, other)), 0.6)
                    << c.name << " rows " << r << " and " << other << " face alike";
        }
    }
}

TEST_F(LevelPictures, EnemyTypesWithOwnSheetsLookDifferent)
{
    // The strcmp test lets each pair through once and never a sheet against itself, which makes
    // 105 comparisons for 15 sheets.
    for (const EnemySheetCase& a : kEnemySheets)
        for (const EnemySheetCase& b : kEnemySheets)
            if (std::strcmp(a.name, b.name) < 0) {
                EXPECT_GT(difference(image(a.name), cell(0, 0), image(b.name), cell(0, 0)), 4)
                    << a.name << " " << b.name;
            }
}

} // namespace

namespace {

// Rectangles the game cuts from the level pictures, with the screen place of each scenery piece.
struct CutRect {
    std::string picture;
    Box box;
    // More than a label for failure messages: sceneryPieces() reads the screen place out of it,
    // and CursorAtlasesDifferOnlyInTheirWords looks for words in it. Rewording the CSV can
    // therefore change what is tested.
    std::string use;
};

std::vector<CutRect> cutRects()
{
    std::ifstream in(std::string(KESTRANES_SOURCE_DIR) + "/tests/data/level_picture_rects.csv");
    std::vector<CutRect> rects;
    std::string line;
    // Drops the header line. Every later line must be picture,left,top,right,bottom,use; std::stoi
    // throws on a blank line or a field that is not a number.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        CutRect rect;
        std::string value[5];
        for (std::string& v : value) std::getline(fields, v, ',');
        // Reads without a delimiter, so the last field keeps any commas it contains.
        std::getline(fields, rect.use);
        rect.picture = value[0];
        rect.box = {std::stoi(value[1]), std::stoi(value[2]), std::stoi(value[3]), std::stoi(value[4])};
        rects.push_back(rect);
    }
    return rects;
}

// source is the box in the scenery atlas; x and y are where its top left corner lies on the
// playfield picture.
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
        // The use text of a scenery row must contain " at " followed by two numbers parted by a
        // space: text ending in " at 120 340" puts the piece at x 120, y 340.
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

// Ignores alpha and does not clip, so the box must lie inside the picture and hold a pixel. Values
// are premultiplied, so see-through pixels would pull the mean towards black; the tests use it on
// playfields, which must be opaque.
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
    // An unreadable CSV gives an empty list, and the loop below would then pass without checking
    // anything.
    ASSERT_GT(rects.size(), 200u);
    for (const CutRect& rect : rects) {
        const Image& picture = image(rect.picture);
        ASSERT_GT(picture.width, 0) << rect.picture << " is missing or does not decode";
        // right and bottom are exclusive, so a rectangle may end exactly at the picture's edge.
        // The sizes are checked apart from coverage because coveredPixels() clips and would accept
        // a rectangle that is only partly inside.
        EXPECT_GE(picture.width, rect.box.right) << rect.picture << " " << rect.use;
        EXPECT_GE(picture.height, rect.box.bottom) << rect.picture << " " << rect.use;
        EXPECT_GT(coveredPixels(picture, rect.box), 0) << rect.picture << " " << rect.use;
    }
}

TEST_F(LevelPictures, PlayfieldsAreOpaqueAndShowTheirCells)
{
    const std::vector<art::Playfield> fields = packPlayfields();
    ASSERT_EQ(fields.size(), size_t(levels::kLevelFiles));
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        const Image& map = image("Map" + std::to_string(n) + ".png");
        // These sizes are asserted, not just expected, because the loops below read fixed
        // coordinates without range checks.
        ASSERT_EQ(map.width, 1024);
        ASSERT_EQ(map.height, 768);
        int seeThrough = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) seeThrough += map.alpha(x, y) != 255;
        EXPECT_EQ(seeThrough, 0) << n;
        for (int c = 0; c < 14; ++c)
            for (int r = 0; r < 9; ++r) {
                // The grid is stored by column, nine rows each: column 2, row 3 is index 21.
                const int code = fields[n].grid[c * 9 + r];
                // Averages the middle 30 by 30 pixels of a 66-pixel cell, leaving 18 pixels on
                // each side so that its borders do not count. For column 2, row 3 that is x 216 to
                // 245 and y 282 to 311.
                const Mean m =
                    meanColour(map, {66 + 66 * c + 18, 66 + 66 * r + 18, 66 + 66 * c + 48, 66 + 66 * r + 48});
                // Codes without a branch here go unchecked. Code -3 covers both kinds of gate, so
                // the gates array has to tell entry from exit.
                if (code == 0) {
                    EXPECT_GT(m.g, m.r + 20) << "meadow at " << n << ":" << c << "," << r;
                }
                if (code == -1) {
                    EXPECT_GT(m.r, m.g) << "sand at " << n << ":" << c << "," << r;
                }
                if (code == -3 && fields[n].gates[c * 9 + r] == art::Gate::Entry) {
                    EXPECT_GT(m.b, m.g + 30) << "entry portal at " << n << ":" << c << "," << r;
                }
                if (code == -3 && fields[n].gates[c * 9 + r] == art::Gate::Exit) {
                    EXPECT_LT(std::abs(m.r - m.b), 25) << "stone gatehouse at " << n << ":" << c << "," << r;
                }
                if (code == -4 || code == -6) {
                    EXPECT_LT(std::abs(m.r - m.g), 25) << "slate at " << n << ":" << c << "," << r;
                    EXPECT_GE(m.b, m.r) << "slate at " << n << ":" << c << "," << r;
                }
            }
    }
}

namespace {

// The screen box of a playfield cell by its grid index (column-major, as the grid).
Box playfieldCell(int index)
{
    // Undoes c * 9 + r: index 21 is column 2, row 3, which gives {198, 264, 264, 330}.
    const int c = index / 9, r = index % 9;
    return {66 + 66 * c, 66 + 66 * r, 132 + 66 * c, 132 + 66 * r};
}

double colourDistance(Mean a, Mean b)
{
    // Straight-line distance in RGB, from 0 to about 441. A gap of 15 in each channel gives about
    // 26, just over the limit of 25 the gate test sets.
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

double luminance(uint32_t p)
{
    // The weights add up to 1, so the result stays within 0 to 255; alpha is ignored.
    return 0.30 * ((p >> 16) & 0xff) + 0.59 * ((p >> 8) & 0xff) + 0.11 * (p & 0xff);
}

// Mean difference of two boxes' light and dark patterns, each taken against its own mean
// brightness: how far their shapes differ, whatever their colours.
double shapeDifference(const Image& image, Box a, Box b)
{
    // Taking off each box's own mean cancels an even change in brightness. A box half 50 and half
    // 150 against its exact reverse has means of 100 and deviations of 50 with opposite signs, so
    // the result is 100. Both boxes must have a's size and lie inside the picture.
    const int w = a.right - a.left, h = a.bottom - a.top;
    double meanA = 0, meanB = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            meanA += luminance(image.at(a.left + x, a.top + y));
            meanB += luminance(image.at(b.left + x, b.top + y));
        }
    meanA /= w * h;
    meanB /= w * h;
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum += std::abs((luminance(image.at(a.left + x, a.top + y)) - meanA) -
                            (luminance(image.at(b.left + x, b.top + y)) - meanB));
    return sum / (w * h);
}

} // namespace

TEST_F(LevelPictures, EntriesAndExitsLookDifferentOnEveryPlayfield)
{
    const std::vector<art::Playfield> fields = packPlayfields();
    ASSERT_EQ(fields.size(), size_t(levels::kLevelFiles));
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        const Image& map = image("Map" + std::to_string(n) + ".png");
        ASSERT_EQ(map.width, 1024);
        std::vector<int> entries, exits;
        for (int i = 0; i < kGridCells; ++i) {
            if (fields[n].gates[i] == art::Gate::Entry) entries.push_back(i);
            if (fields[n].gates[i] == art::Gate::Exit) exits.push_back(i);
        }
        // Without these two checks a playfield lacking either kind of gate would pass, as the pair
        // loop would never run.
        ASSERT_FALSE(entries.empty()) << n;
        ASSERT_FALSE(exits.empty()) << n;
        // Two gates painted alike still differ through the roads around them, by about 10 in
        // mean colour and 18 in shape; an entry and an exit must differ well beyond that.
        for (int entry : entries)
            for (int exit : exits) {
                const Box a = playfieldCell(entry), b = playfieldCell(exit);
                EXPECT_GT(colourDistance(meanColour(map, a), meanColour(map, b)), 25)
                    << "Map" << n << " entry cell " << entry << " and exit cell " << exit << " share a colour";
                EXPECT_GT(shapeDifference(map, a, b), 35)
                    << "Map" << n << " entry cell " << entry << " and exit cell " << exit << " share a shape";
            }
    }
}

TEST_F(LevelPictures, SceneryPiecesShowWhatThePlayfieldShowsThere)
{
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        const Image& atlas = image("Map" + std::to_string(n) + "_1.png");
        const Image& map = image("Map" + std::to_string(n) + ".png");
        ASSERT_GT(atlas.width, 0) << n;
        const std::vector<ScreenPiece> pieces = sceneryPieces(n);
        ASSERT_FALSE(pieces.empty()) << n;
        for (const ScreenPiece& piece : pieces) {
            int solid = 0, matching = 0;
            for (int y = piece.source.top; y < piece.source.bottom; ++y)
                for (int x = piece.source.left; x < piece.source.right; ++x) {
                    // Only fully opaque pixels can be compared: a translucent one holds the piece
                    // alone in the atlas, but the piece mixed with the ground on the playfield.
                    if (atlas.alpha(x, y) != 255) continue;
                    ++solid;
                    matching +=
                        atlas.at(x, y) == map.at(piece.x + x - piece.source.left, piece.y + y - piece.source.top);
                }
            // With no opaque pixel the check below would be 0 >= 0 and pass, so this one is needed
            // too.
            EXPECT_GT(solid, 0) << n;
            // Integer division rounds the limit down: of 150 opaque pixels 148 must match exactly,
            // so two may differ.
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
        const bool worded =
            rect.use.find("halted") != std::string::npos || rect.use.find("name dialog") != std::string::npos;
        // The boxes come from the rows for mouse.png and are applied to both atlases. The sum adds
        // whole numbers, so comparing with exactly 0.0 is sound: it holds only when every channel
        // of every pixel agrees.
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
        // Digit 3 has the cell of columns 51 to 67: it must draw within 51 to 61 and leave 62 to
        // 67 clear.
        EXPECT_GT(coveredPixels(hud, {17 * d, 225, 17 * d + 11, 245}), 20) << d;
        EXPECT_EQ(coveredPixels(hud, {17 * d + 11, 225, 17 * d + 17, 245}), 0) << d;
    }
    const Image& lb = image("LB.png");
    for (int d = 0; d < 10; ++d) EXPECT_GT(coveredPixels(lb, {17 * d, 748, 17 * d + 17, 768}), 20) << d;
    const Image& font = image("font.png");
    // The loop variable hides the cell() function here; these cells are 12 by 14 pixels, not
    // 102-pixel squares.
    for (int cell = 0; cell < 37; ++cell) EXPECT_GT(coveredPixels(font, {12 * cell, 0, 12 * cell + 12, 14}), 8) << cell;
    for (int d = 0; d < 10; ++d)
        for (int other = d + 1; other < 10; ++other)
            EXPECT_GT(difference(lb, {17 * d, 748, 17 * d + 17, 768}, lb, {17 * other, 748, 17 * other + 17, 768}), 2)
                << d << " and " << other << " look alike";
}

TEST_F(LevelPictures, InfoPanelButtonsShowTheirFacesWhereTheyAreClicked)
{
    const Image& lb = image("LB.png");
    // For each button, rows 150 to 209 must be clear and the face fills rows 213 to 271. That part
    // has 110 * 59 = 6490 pixels, so nearly half must be covered.
    for (int left : {264, 400, 529, 659}) {
        EXPECT_EQ(coveredPixels(lb, {left, 150, left + 110, 150 + 60}), 0) << left;
        EXPECT_GT(coveredPixels(lb, {left, 150 + 63, left + 110, 272}), 3000) << left;
    }
}

TEST_F(LevelPictures, BuildButtonsLightUp)
{
    const Image& lb = image("LB.png");
    // The same button is compared in two states, one 69 pixels below the other. The left edges are
    // listed because their spacing is uneven: 94 first, then 92.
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
    // Each colour has its own band of 280 rows; for the third the box spans rows 700 to 816. The
    // height needs no assertion, because a picture that is too short counts 0 and fails.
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
            // Skips dark and greyish pixels. (200, 150, 140) has a spread of 60, under 0.35 * 200
            // = 70, and is left out; (200, 100, 50) counts. It also keeps hi - lo above zero for
            // the divisions below.
            if (hi < 0.3 || hi - lo < 0.35 * hi) continue;
            double hue = 0;
            // Adding 6 before fmod turns negative angles into the 300 to 360 range: (200, 50, 100)
            // gives -0.33, then 5.67, so 340 degrees and bin 22. (200, 100, 50) gives 20 degrees
            // and bin 1.
            if (hi == r)
                hue = 60 * std::fmod((g - b) / (hi - lo) + 6, 6.0);
            else if (hi == g)
                hue = 60 * ((b - r) / (hi - lo) + 2);
            else
                hue = 60 * ((r - g) / (hi - lo) + 4);
            ++bins[static_cast<int>(hue / 15) % 24];
        }
    // On a tie the lowest bin wins, and a box with no strongly coloured pixel returns 0, the same
    // as a red one.
    return static_cast<int>(std::max_element(bins, bins + 24) - bins);
}

} // namespace

TEST_F(LevelPictures, KestranesKeepTheirHueThroughTheirLevels)
{
    for (int type = 1; type <= 7; ++type) {
        // Level 0 sets the bin and the other levels must hit exactly that one. Bins have hard
        // borders, so hues of 14 and 16 degrees count as different though they are close.
        const int hue = dominantHue(image(kestraneSheet(type, 0)), cell(0, 0));
        for (int level = 1; level < 4; ++level)
            EXPECT_EQ(dominantHue(image(kestraneSheet(type, level)), cell(0, 0)), hue) << type << " at level " << level;
    }
}

TEST_F(LevelPictures, NoPixelTakesTheColourKey)
{
    // Opaque (0, 255, 100) turns transparent when the game loads a picture.
    for (const std::string& name : levelPictureNames()) {
        const Image& picture = image(name);
        // An empty picture has no pixels to count and would otherwise pass.
        ASSERT_GT(picture.width, 0) << name;
        int keyed = 0;
        // 0x64 is 100. At alpha 255 premultiplied and straight values are equal, so the stored
        // pixel can be compared directly; a translucent pixel of that colour does not match.
        for (uint32_t p : picture.pixels) keyed += p == 0xff00ff64u;
        EXPECT_EQ(keyed, 0) << name;
    }
}
