/*
 * Composes preview pictures of a level out of sheet cuts, all drawn with cairo on a canvas of
 * their own and then saved. writeLevelPreviews runs the three kinds in turn: the mock game scene,
 * the enlarged figures and the atlases on grey. Everything is painted back to front, so the order
 * of the sprite calls decides what covers what. The shelf passes through every call as the source
 * of pictures, and each writer hands back a success flag that the caller gathers.
 */
#include "tools/pack/preview.h"

#include <cstdio>

namespace preview {

namespace {

constexpr int kCell = 102; // sheet cell of the Kestrane and enemy figures

// The level indexes four suffixes, so it must be 0 to 3. Type 2 at level 0 gives "W2_A.png", with
// a capital only in the first suffix.
std::string kestraneSheet(int type, int level)
{
    static const char* const kSuffix[4] = {"_A", "_b", "_c", "_d"};
    char name[16];
    std::snprintf(name, sizeof name, "W%d%s.png", type, kSuffix[level]);
    return name;
}

// A sheet cell at (x, y), scaled about its top-left corner.
void figure(cairo_t* cr, PictureShelf& shelf, const std::string& sheet, int column, int row, double x, double y,
            double scale)
{
    // Cell (3, 1) is cut from (306, 102) to (408, 204).
    sprite(cr, shelf, sheet, kCell * column, kCell * row, kCell * column + kCell, kCell * row + kCell, x, y, 1.0,
           scale);
}

// First cells of every Kestrane and enemy sheet, twice their size, on meadow.
bool writeZoom(PictureShelf& shelf, const std::string& path)
{
    // A cell at twice its size is 204 px: four columns for the Kestrane levels, four for the
    // enemies, and a row for each of the seven types.
    art::Canvas canvas(8 * 204, 7 * 204);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.42, 0.68, 0.30);
    cairo_paint(cr);
    // Types up to 4 show cell (3, 1) of their sheet, the others cell (0, 0).
    for (int type = 1; type <= 7; ++type)
        for (int level = 0; level < 4; ++level)
            figure(cr, shelf, kestraneSheet(type, level), type <= 4 ? 3 : 0, type <= 4 ? 1 : 0, 204 * level,
                   204 * (type - 1), 2);
    int i = 0;
    for (const char* name :
         {"E1_A1.png", "E2_A1.png", "E2_A2.png", "E3_A1.png", "E4_A1.png", "E5_A1.png", "E6_A1.png", "E7_A1.png",
          "E8_A1.png", "E12_A1.png", "E14_A1.png", "E15_A1.png", "E16_A1.png", "E17_A1.png"}) {
        // The enemies start at 816, right of the four Kestrane columns. Index 5 lands at (1020,
        // 204).
        figure(cr, shelf, name, 2, 2, 816 + 204 * (i % 4), 204 * (i / 4), 2);
        ++i;
    }
    return save(canvas, path);
}

// An atlas over mid grey, to see its transparent parts.
bool writeOnGrey(PictureShelf& shelf, const std::string& name, const std::string& path)
{
    cairo_surface_t* picture = shelf.surface(name);
    // A picture the shelf can't give counts as success, so it leaves no file and doesn't spoil the
    // overall result.
    if (!picture) return true;
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    art::Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.52);
    cairo_paint(cr);
    sprite(cr, shelf, name, 0, 0, width, height, 0, 0);
    return save(canvas, path);
}

// Digits from a strip as the game's strip text lays them.
void digits(cairo_t* cr, PictureShelf& shelf, const std::string& strip, const std::string& text, int x, int y,
            int cellWidth, int top, int bottom, int step)
{
    // Each character picks its cell by its distance from '0', so the text may hold digits only.
    // The step is separate from the cell width: the price digits are 17 px wide but set 10 px
    // apart, so their cells overlap.
    for (char ch : text) {
        const int d = ch - '0';
        sprite(cr, shelf, strip, cellWidth * d, top, cellWidth * d + cellWidth, bottom, x, y);
        x += step;
    }
}

// The level interface over the scene: build bar with prices, HUD, abilities, an info panel,
// a warning, the halted sign and the cursor.
void drawInterface(cairo_t* cr, PictureShelf& shelf)
{
    const std::string lb = "LB.png", hud = "hud-01.png", mouse = "mouse_eng.png";
    // Each row holds the button's left edge in the atlas, then the screen x of the button, of the
    // small icon and of the first price digit.
    static const int kButton[7][4] = {{0, 220, 253, 279},   {94, 321, 355, 380},  {186, 423, 456, 482},
                                      {278, 518, 551, 577}, {370, 620, 653, 679}, {462, 722, 755, 781},
                                      {554, 824, 857, 883}};
    static const char* const kPrice[7] = {"10", "15", "18", "25", "30", "40", "80"};
    for (int t = 0; t < 7; ++t) {
        // The third button is cut 69 px lower, from the second row of button pictures, so that
        // both looks appear.
        const int lit = t == 2 ? 69 : 0;
        sprite(cr, shelf, lb, kButton[t][0], lit, kButton[t][0] + 91, lit + 69, kButton[t][1], 687);
        sprite(cr, shelf, lb, 69, 170, 99, 200, kButton[t][2], 693, 1.0, 0.7);
        digits(cr, shelf, hud, kPrice[t], kButton[t][3], 695, 17, 225, 245, 10);
    }
    sprite(cr, shelf, lb, 67, 168, 100, 203, 270, 8);
    digits(cr, shelf, lb, "125", 305, 13, 17, 748, 768, 17);
    sprite(cr, shelf, lb, 36, 168, 66, 203, 518, 8);
    digits(cr, shelf, lb, "3", 570, 13, 17, 748, 768, 17);
    sprite(cr, shelf, lb, 170, 747, 187, 769, 590, 13);
    digits(cr, shelf, lb, "12", 607, 13, 17, 748, 768, 17);
    sprite(cr, shelf, lb, 4, 168, 33, 203, 720, 8);
    digits(cr, shelf, lb, "20", 755, 13, 17, 748, 768, 17);
    sprite(cr, shelf, lb, 100, 168, 133, 203, 847, 8);
    digits(cr, shelf, lb, "4570", 885, 13, 17, 748, 768, 17);
    for (int a = 0; a < 3; ++a) {
        // The second pass cuts from x 799 and draws at y 132, with the 100 px picture halved to
        // 50.
        const int left = 697 + 102 * a, y = 68 + 64 * a;
        sprite(cr, shelf, lb, left, 404, left + 100, 504, 5, y, 1.0, 0.5);
        sprite(cr, shelf, lb, 921, 149, 971, 174, 16, y + 45, 1.0, 0.7);
        sprite(cr, shelf, lb, 69, 170, 99, 200, 4, y + 42, 1.0, 0.7);
        // Three digits start 3 px further left than two.
        digits(cr, shelf, hud, a == 1 ? "222" : "66", a == 1 ? 20 : 23, y + 45, 17, 225, 245, 10);
    }
    // Info panel of the Kestrane at column 1, row 1.
    const int x = 66, y = 66;
    // The panel parts hang on the corner (66, 66), so changing x and y moves them together.
    sprite(cr, shelf, lb, 845, 0, 1023, 76, x, y - 60);
    digits(cr, shelf, lb, "27", x + 75, y - 20, 17, 748, 768, 17);
    sprite(cr, shelf, lb, 400, 150, 511, 272, x + 150, y + 10);
    sprite(cr, shelf, lb, 140, 167, 226, 202, x + 165, y + 134);
    digits(cr, shelf, lb, "1", x + 203, y + 142, 17, 748, 768, 17);
    digits(cr, shelf, lb, "65", x + 195, y + 100, 17, 748, 768, 17);
    sprite(cr, shelf, lb, 264, 150, 378, 272, x - 70, y + 10);
    digits(cr, shelf, lb, "27", x - 25, y + 100, 17, 748, 768, 17);
    sprite(cr, shelf, lb, 0, 405, 380, 580, 350, 50);
    sprite(cr, shelf, "E5_A1.png", 0, 0, 102, 102, 370, 90);
    // The picture is 181 px wide, so its right edge lands at 584, 10 px short of column 9.
    sprite(cr, shelf, "blitz.png", 843, 0, 1024, 181, 66 * 9 - 10 - 181, 66 * 5);
    sprite(cr, shelf, mouse, 0, 136, 394, 338, 5, 500);
    sprite(cr, shelf, mouse, 831, 79, 884, 133, 600, 400, 1.0, 0.5);
}

// A level as the game shows it: playfield, Kestranes of every type and level, enemies of
// every type at their own scales, and the interface over them.
bool writeScene(PictureShelf& shelf, const std::string& path)
{
    art::Canvas canvas(1024, 768);
    cairo_t* cr = canvas.cr();
    sprite(cr, shelf, "Map1.png", 0, 0, 1024, 768, 0, 0);
    for (int type = 1; type <= 7; ++type)
        for (int level = 0; level < 4; ++level) {
            // The field is a grid of 66 px. The two pairs of offsets below give both scales the
            // same centre: 56 + 81.6 / 2 and 46 + 102 / 2 are both about 97.
            const double x = 66.0 * (type - 1), y = 66.0 * level;
            if (type <= 4)
                figure(cr, shelf, kestraneSheet(type, level), type - 1, level % 4, x + 56, y + 46, 0.8);
            else
                figure(cr, shelf, kestraneSheet(type, level), level, 0, x + 46, y + 36, 1.0);
        }
    // The offset grows with the scale to keep figures centred on one spot: 61.2 / 2 - 0, 91.8 / 2
    // - 16 and 102 / 2 - 21 all come to about 30.
    static const struct {
        const char* sheet;
        double scale;
        int offset;
    } kEnemies[] = {
        {"E1_A1.png", 0.6, 0},   {"E2_A1.png", 0.6, 0},   {"E3_A1.png", 0.6, 0},   {"E4_A1.png", 0.9, 16},
        {"E5_A1.png", 0.9, 16},  {"E6_A1.png", 0.9, 16},  {"E7_A1.png", 0.9, 16},  {"E8_A1.png", 0.6, 0},
        {"E2_A1.png", 0.6, 0},   {"E2_A1.png", 0.9, 16},  {"E2_A2.png", 1.0, 21},  {"E12_A1.png", 0.6, 0},
        {"E3_A1.png", 1.0, 21},  {"E14_A1.png", 0.9, 16}, {"E15_A1.png", 0.9, 16}, {"E16_A1.png", 0.9, 16},
        {"E17_A1.png", 1.1, 26}, {"E18_A1.png", 0.9, 16},
    };
    int i = 0;
    for (const auto& e : kEnemies) {
        // Nine enemies fill a row from column 4 on, so index 10 stands at column 5, row 5.
        const double x = 66.0 * (i % 9 + 4), y = 66.0 * (4 + i / 9);
        // Column and row vary with the index to show different cells: index 13 takes cell (3, 2).
        // The second figure is cell (4, 4) throughout, three rows further down.
        figure(cr, shelf, e.sheet, i % 10, (i / 2) % 4, x + 66 - e.offset, y + 66 - e.offset, e.scale);
        figure(cr, shelf, e.sheet, 4, 4, x + 66 - e.offset, 66.0 * 7 + 66 - e.offset + 66 * (i / 9), e.scale);
        ++i;
    }
    // Comes last, because the interface has to cover the figures.
    drawInterface(cr, shelf);
    return save(canvas, path);
}

} // namespace

bool writeLevelPreviews(PictureShelf& shelf, const std::string& dir)
{
    bool ok = writeScene(shelf, dir + "/scene-level.png");
    // The call stands left of && so that it runs even after an earlier failure.
    ok = writeZoom(shelf, dir + "/zoom-figures.png") && ok;
    for (const char* name : {"blitz.png", "zusatz.png", "LB.png", "hud-01.png", "mouse.png", "mouse_eng.png",
                             "feuerwkompl.png", "font.png", "Map5_1.png"})
        ok = writeOnGrey(shelf, name, dir + "/grey-" + name) && ok;
    return ok;
}

} // namespace preview
