// The menu pictures of the built content pack: sizes, content where the game cuts them,
// language variants, determinism, and screens put together as the game draws them.
#include "platform/gob.h"
#include "tools/pack/art.h"
#include "tools/pack/preview.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lets unique_ptr drop the one reference that cairo's create function hands out. unique_ptr skips
// the call for a null pointer.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Read position in a PNG held in memory. The vector is borrowed and must outlive the decoding.
struct ByteReader {
    const std::vector<uint8_t>* bytes;
    size_t offset = 0;
};

// Called by cairo for each piece of the PNG. The full length has to be delivered, so a request
// past the end is a read error and copies nothing.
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
    // On bad data cairo returns a surface in an error state, not null, so the status has to be
    // asked for. Returning nullptr here also releases that error surface, and callers can test for
    // failure with a plain null check.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

// The least size a picture must have; a larger one passes as well.
struct Extent {
    const char* name;
    int width, height;
};

// The largest right and bottom edge of any rectangle the game cuts from each picture; the story
// pictures are laid out as whole screens.
// clang-format off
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
// clang-format on

constexpr const char* kPublisherPicture = "branding\\publisher.png";

// The menu pictures of the built pack: the archive's entries read through the game's archive,
// and the publisher picture beside it.
const std::map<std::string, std::vector<uint8_t>>& pictures()
{
    // Built on the first call and kept until the process ends, so the tests share one read of the
    // archive and may hold references into the map.
    static const std::map<std::string, std::vector<uint8_t>> byName = [] {
        std::map<std::string, std::vector<uint8_t>> out;
        GobArchive* archive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
        // A name the archive lacks is left out without a failure here; the tests notice it by the
        // map's size or by a failed lookup. The publisher picture is in kExtents too, so it is
        // also asked for, and the separate file read below replaces whatever was found.
        for (const Extent& e : kExtents) {
            std::vector<uint8_t> bytes;
            if (gobReadEntry(archive, e.name, bytes)) out[e.name] = std::move(bytes);
        }
        gobClose(archive);
        std::ifstream publisher(KESTRANES_TEST_DATA "/branding/publisher.png", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(publisher), std::istreambuf_iterator<char>()};
        // A file that could not be opened gives an empty vector, which is treated as a missing
        // picture.
        if (!bytes.empty()) out[kPublisherPicture] = std::move(bytes);
        return out;
    }();
    return byName;
}

} // namespace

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

// The pack generator painted once; painting again gives the same bytes, and no picture the
// table above lacks.
TEST(MenuArt, PaintingTwiceGivesTheSameBytes)
{
    std::vector<PackFile> again;
    paintMenuPictures(again);
    // The count catches a picture that is no longer painted, the lookup below one that the built
    // pack does not have. The lookup is case-sensitive, so painted names must be spelled as in
    // kExtents.
    EXPECT_EQ(again.size(), std::size(kExtents));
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
    // The cache owns the surfaces: callers borrow the pointer and must not destroy it. A missing
    // or undecodable picture is stored as null, so it is not tried again.
    static std::map<std::string, Surface> decoded;
    auto cached = decoded.find(name);
    if (cached != decoded.end()) return cached->second.get();
    auto found = pictures().find(name);
    Surface surface = found == pictures().end() ? nullptr : decode(found->second);
    return decoded.emplace(name, std::move(surface)).first->second.get();
}

// Pixels of a finished canvas that are not fully opaque.
int transparentPixels(const art::Canvas& canvas)
{
    cairo_surface_t* surface = cairo_get_target(canvas.cr());
    // Drawing may still be pending in cairo; the flush brings the memory up to date before it is
    // read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are found by the stride in bytes, since cairo may pad a row beyond width times four.
    const int stride = cairo_image_surface_get_stride(surface);
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24 != 0xFF) ++count;
    return count;
}

} // namespace

// The sky and the clouds show through the main menu picture; together they leave no pixel of
// the screen uncovered, in either language.
TEST(MenuArt, MainMenuBackdropCoversTheScreen)
{
    std::vector<PackFile> files;
    // at() throws for a missing picture, which fails the test before anything is drawn.
    for (const char* name : {"m1_sky.png", "mm.png", "m1.png", "m1_eng.png"})
        files.push_back({name, pictures().at(name)});
    preview::PictureShelf shelf(files);
    for (const char* picture : {"m1.png", "m1_eng.png"}) {
        // Each language gets its own canvas, so that what the first picture painted cannot hide a
        // gap in the second.
        art::Canvas screen(1024, 768);
        preview::menuBackdrop(screen.cr(), shelf, picture);
        ASSERT_TRUE(shelf.missing().empty());
        EXPECT_EQ(transparentPixels(screen), 0) << picture;
    }
}

namespace {

// Right and bottom lie one past the last pixel: {177, 410, 180, 599} covers columns 177 to 179 and
// rows 410 to 598.
struct Box {
    int left, top, right, bottom;
};

// Read access to the pixels of a decoded picture (premultiplied ARGB, as cairo keeps them).
class Pixels {
public:
    // For a missing picture the size stays zero and the data null, so valid() has to be checked
    // before a pixel is read. The memory belongs to pictureSurface's cache, which makes a Pixels
    // object a cheap view without ownership.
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
    // Edges equal to the size are accepted because they are exclusive: {0, 0, 1024, 768} fits a
    // 1024 by 768 picture exactly.
    bool contains(const Box& b) const
    {
        return b.left >= 0 && b.top >= 0 && b.right <= m_width && b.bottom <= m_height;
    }
    // Alpha is the top byte of the returned value. Nothing is checked against the size, so callers
    // pass boxes that fit; this holds for the scanning methods below too.
    uint32_t at(int x, int y) const { return reinterpret_cast<const uint32_t*>(m_data + y * m_stride)[x]; }
    // Share of the box's pixels that are at least half opaque.
    double coverage(const Box& b) const
    {
        // Each comparison adds 0 or 1. The box must not be empty, as its area is the divisor.
        int shown = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) shown += (at(x, y) >> 24) >= 128;
        return double(shown) / ((b.right - b.left) * (b.bottom - b.top));
    }
    // Stricter than coverage: a single pixel with alpha 1 is enough.
    bool anyVisible(const Box& b) const
    {
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                if (at(x, y) >> 24) return true;
        return false;
    }
    // Compares the stored values exactly, alpha included. The box must fit both pictures.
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

// One line of the rectangle table. The use is free text that appears in failure messages.
struct CutRect {
    std::string picture;
    Box box;
    std::string use;
};

// Every rectangle the game cuts from the menu pictures, copied from the content inventory.
std::vector<CutRect> cutRects()
{
    // If the file cannot be opened the loop below never runs and the result is empty, which
    // EveryRectangleTheGameCutsShowsArt catches by its minimum count.
    std::ifstream in(std::string(KESTRANES_SOURCE_DIR) + "/tests/data/menu_art_rects.csv");
    std::vector<CutRect> rects;
    std::string line;
    // The first line holds column titles and is dropped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        size_t start = 0;
        // Cuts off the picture name and four numbers; what follows the fifth comma is the use and
        // may contain commas itself. For MG.png,0,5,39,59,a, b the fields end with 59 and the use
        // is "a, b".
        for (int i = 0; i < 5; ++i) {
            const size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        std::string picture = fields[0];
        // Strips the quotes around a quoted name, so that "MG.png" in quotes and without them find
        // the same picture.
        if (picture.size() > 1 && picture.front() == '"') picture = picture.substr(1, picture.size() - 2);
        rects.push_back({picture,
                         {std::stoi(fields[1]), std::stoi(fields[2]), std::stoi(fields[3]), std::stoi(fields[4])},
                         line.substr(start)});
    }
    return rects;
}

// The archive finds names without regard to case ("um-hg.png" is "UM-HG.png"); the language
// variants are cut by the same rectangles.
std::vector<std::string> picturesCutAs(const std::string& name)
{
    // Names are returned as the pack spells them, because pictures() is looked up
    // case-sensitively.
    std::vector<std::string> names;
    for (const auto& [packName, bytes] : pictures()) {
        std::string a = packName, b = name;
        for (char& c : a) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : b) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Swaps the four characters of ".png" for the language ending: MG.png becomes mg_eng.png.
        // A name that already carries the ending therefore matches just itself.
        const std::string english = b.substr(0, b.size() - 4) + "_eng.png";
        if (a == b || a == english) names.push_back(packName);
    }
    return names;
}

} // namespace

namespace {

// Where the game writes the texts of the help pages: each text's rectangle from its left and
// top, one 24-px line high; a caption written without a right edge as wide as a short word.
struct HelpText {
    // The page counts from 0, while the picture names count from 1. A right edge of 0 marks a
    // caption without a given width, which gets kShortCaption instead.
    int page;
    int left, top, right;
};

constexpr int kShortCaption = 90;
constexpr int kLineHeight = 24;
constexpr Box kHeadline{34, 70, 434, 110}; // the same on every page

constexpr HelpText kHelpTexts[] = {
    {0, 52, 198, 0},    {0, 52, 250, 429},  {0, 46, 600, 0},     {0, 46, 625, 876},  {0, 452, 142, 0},
    {0, 560, 142, 0},   {0, 680, 142, 0},   {0, 775, 142, 0},    {0, 865, 142, 0},   {0, 361, 557, 0},
    {0, 490, 557, 0},   {0, 610, 557, 810}, {0, 855, 557, 1000}, {1, 158, 142, 0},   {1, 158, 167, 478},
    {1, 158, 323, 0},   {1, 158, 350, 505}, {1, 158, 505, 505},  {1, 635, 142, 0},   {1, 635, 167, 977},
    {1, 635, 285, 977}, {1, 635, 339, 977}, {1, 635, 400, 977},  {1, 635, 455, 977}, {1, 635, 545, 977},
    {2, 31, 142, 0},    {2, 31, 228, 466},  {2, 31, 345, 0},     {2, 31, 430, 466},  {2, 31, 545, 0},
    {2, 31, 630, 466},  {2, 556, 142, 0},   {2, 556, 228, 997},  {2, 556, 345, 0},   {2, 556, 430, 997},
    {2, 556, 515, 0},   {2, 556, 600, 997},
};

// Share of the box's pixels that equal the other picture's.
double sameShare(const Pixels& a, const Pixels& b, const Box& box)
{
    // Needs a box that is not empty and fits both pictures, since neither is checked here.
    int same = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) same += a.at(x, y) == b.at(x, y);
    return double(same) / ((box.right - box.left) * (box.bottom - box.top));
}

} // namespace

// The help pages are the sub-screen board with pictures beside the texts: where the game writes
// a text, the page shows the bare board.
TEST(MenuArt, HelpPagesLeaveThePlacesOfTheirTextsBare)
{
    const Pixels board("UM-HG.png");
    ASSERT_TRUE(board.valid());
    for (int page = 0; page < 3; ++page) {
        const std::string name = "hilfe" + std::to_string(page + 1) + ".png";
        const Pixels help(name);
        ASSERT_TRUE(help.valid()) << name;
        // The whole page is 786,432 pixels, so at least 23,593 of them must differ from the board.
        // Without this a plain copy of the board would pass the checks that follow.
        EXPECT_LT(sameShare(help, board, {0, 0, 1024, 768}), 0.97) << name << " shows no pictures";
        // Comparing a double with 1.0 is exact here: when each pixel matches, a number is divided
        // by itself.
        EXPECT_EQ(sameShare(help, board, kHeadline), 1.0) << name << " headline";
        for (const HelpText& text : kHelpTexts) {
            if (text.page != page) continue;
            // The entry {0, 52, 198, 0} becomes the box {52, 198, 142, 222}: 52 plus 90 wide, 198
            // plus 24 high.
            const Box line{text.left, text.top, text.right ? text.right : text.left + kShortCaption,
                           text.top + kLineHeight};
            EXPECT_EQ(sameShare(help, board, line), 1.0) << name << " text at " << text.left << ", " << text.top;
        }
    }
}

TEST(MenuArt, EveryRectangleTheGameCutsShowsArt)
{
    const std::vector<CutRect> rects = cutRects();
    // Guards against a table that is missing or cut short, with which the loop would prove little
    // or nothing.
    ASSERT_GT(rects.size(), 150u);
    for (const CutRect& r : rects) {
        const std::vector<std::string> names = picturesCutAs(r.picture);
        ASSERT_FALSE(names.empty()) << r.picture;
        for (const std::string& name : names) {
            SCOPED_TRACE(name + ": " + r.use);
            Pixels pixels(name);
            ASSERT_TRUE(pixels.valid());
            // Has to come before coverage, which would read outside the picture for a box that
            // does not fit.
            ASSERT_TRUE(pixels.contains(r.box));
            // A 100 by 100 cut needs more than 400 pixels of at least half opacity. The low limit
            // leaves room for thin shapes such as glyphs, yet an empty cut fails.
            EXPECT_GT(pixels.coverage(r.box), 0.04);
        }
    }
}

TEST(MenuArt, FullScreenPicturesAreOpaque)
{
    // The boxes may be smaller than the picture: for splash_lb.png the top 768 rows are checked,
    // although kExtents asks for 900.
    const std::pair<const char*, Box> screens[] = {
        {"UM-HG.png", {0, 0, 1024, 768}},  {"MapK.png", {0, 0, 1024, 768}},
        {"hilfe1.png", {0, 0, 1024, 768}}, {"hilfe2.png", {0, 0, 1024, 768}},
        {"hilfe3.png", {0, 0, 1024, 768}}, {"splash_lb.png", {0, 0, 1024, 768}},
        {"m1_sky.png", {0, 0, 1024, 453}}, {"branding\\publisher.png", {0, 0, 1024, 768}},
    };
    for (const auto& [name, box] : screens) {
        Pixels pixels(name);
        ASSERT_TRUE(pixels.valid()) << name;
        EXPECT_EQ(pixels.coverage(box), 1.0) << name;
    }
}

// Where two cuts overlap, paint belonging to one would also appear at the edge of the other. These
// overlaps, and cells without an entry, must not hold even a faint pixel.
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
        // The German name stands for both languages, so an IG.png row is checked in IG_eng.png
        // too.
        for (const std::string& name : picturesCutAs(c.picture)) {
            Pixels pixels(name);
            ASSERT_TRUE(pixels.valid()) << name;
            EXPECT_FALSE(pixels.anyVisible(c.box)) << name << ": " << c.why;
        }
    }
}

TEST(MenuArt, LanguageVariantsDifferInTheirWordsOnly)
{
    // With hasWords set the two languages must differ somewhere in the box; without it they must
    // match pixel for pixel.
    struct Region {
        Box box;
        bool hasWords;
    };
    struct Variant {
        const char* german;
        const char* english;
        std::vector<Region> regions;
    };
    // clang-format off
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
    // clang-format on
    for (const Variant& v : variants) {
        Pixels german(v.german);
        Pixels english(v.english);
        ASSERT_TRUE(german.valid() && english.valid()) << v.german;
        for (const Region& r : v.regions) {
            // The two flags have to be opposites: a box with words passes when sameAs is false,
            // one without words when it is true. One differing pixel is enough to decide either
            // case.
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
        // Ends both loops at the first hit. The compared value has full alpha, so a translucent
        // pixel of a similar colour does not count.
        bool keyed = false;
        for (int y = whole.top; y < whole.bottom && !keyed; ++y)
            for (int x = whole.left; x < whole.right && !keyed; ++x) keyed = pixels.at(x, y) == 0xFF00FF64u;
        EXPECT_FALSE(keyed) << name;
    }
}

TEST(MenuArt, StripGlyphsKeepToTheWidthTheTextStepsBy)
{
    // Level numbers step 20 px at scale 0.75, so a digit may be at most 26 px wide; letters are
    // typed names at half size with a 19-px step.
    for (const char* name : {"MG.png", "MG_eng.png"}) {
        Pixels pixels(name);
        ASSERT_TRUE(pixels.valid()) << name;
        // Digits stand in cells of 39 px. For digit 2, columns 78 to 103 must show something and
        // 105 to 116 must be empty; column 104 is left open. At scale 0.75 a width of 26 px comes
        // to 19.5, just inside the 20-px step. The small digits have 17-px cells whose first
        // column is empty: for digit 3, column 51 is clear and the glyph is looked for in 52 to
        // 67.
        for (int d = 0; d < 10; ++d) {
            EXPECT_TRUE(pixels.anyVisible({39 * d, 60, 39 * d + 26, 118})) << name << " digit " << d;
            EXPECT_FALSE(pixels.anyVisible({39 * d + 27, 59, 39 * d + 39, 118})) << name << " digit " << d;
            EXPECT_TRUE(pixels.anyVisible({17 * d + 1, 118, 17 * d + 17, 144})) << name << " small digit " << d;
            EXPECT_FALSE(pixels.anyVisible({17 * d, 118, 17 * d + 1, 144})) << name << " small digit " << d;
        }
        // The letter row and the digit row below it meet at y 59; descenders must not cross it.
        EXPECT_FALSE(pixels.anyVisible({0, 58, 1014, 61})) << name;
        // Letters use the same 39-px cells but may fill more of them. For letter 1, columns 39 to
        // 75 must show something and column 77, the last of the cell, must be empty, so
        // neighbouring letters do not run together.
        for (int letter = 0; letter < 26; ++letter) {
            EXPECT_TRUE(pixels.anyVisible({39 * letter, 0, 39 * letter + 37, 59})) << name << " letter " << letter;
            EXPECT_FALSE(pixels.anyVisible({39 * letter + 38, 0, 39 * letter + 39, 59}))
                << name << " letter " << letter;
        }
    }
}

// The reverse of EveryRectangleTheGameCutsShowsArt: the cuts are joined into a mask, and paint
// outside it is counted. A picture drawn out of place, or without a row in the table, shows up
// here.
TEST(MenuArt, AtlasesPaintNothingOutsideTheRectanglesTheGameCuts)
{
    const std::vector<CutRect> rects = cutRects();
    for (const char* atlas : {"MG.png", "MG_eng.png", "IG.png", "IG_eng.png", "mm.png", "Shop.png", "FiBi.png"}) {
        Pixels pixels(atlas);
        ASSERT_TRUE(pixels.valid()) << atlas;
        // One flag per pixel, row after row. The cast makes the product a size_t from the start.
        std::vector<bool> cut(size_t(pixels.width()) * pixels.height(), false);
        // Does not clip, so a box must lie within the picture; a right edge past the width would
        // mark the start of the next row. The extra MG box below reaches to x 1443, so those two
        // pictures must be at least that wide, more than kExtents asks for.
        auto mark = [&](const Box& b) {
            for (int y = b.top; y < b.bottom; ++y)
                for (int x = b.left; x < b.right; ++x) cut[size_t(y) * pixels.width() + x] = true;
        };
        for (const CutRect& r : rects)
            for (const std::string& name : picturesCutAs(r.picture))
                if (name == atlas) mark(r.box);
        // The style-10 digits and the underscore follow the letters in the top row.
        if (std::string(atlas).starts_with("MG")) mark({1014, 0, 1443, 59});
        // Alpha up to 8 is tolerated as nearly invisible; counting starts at 9.
        int stray = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (!cut[size_t(y) * pixels.width() + x] && (pixels.at(x, y) >> 24) > 8) ++stray;
        EXPECT_EQ(stray, 0) << atlas;
    }
}
