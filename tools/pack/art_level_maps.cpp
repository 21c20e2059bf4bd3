/*
 * Paints each of the 21 levels twice over: a full playfield picture, and an atlas of the scenery
 * pieces that the game lays on top of it. For each level the pieces' scenery is painted once on a
 * transparent layer in screen coordinates; the layer is then composited over the ground for the
 * playfield and cut into the atlas, so both show the same drawing. The ground is built up in
 * layers from the level's grid: surroundings, meadow, grid lines, road, special cells and gates,
 * then the frame. Variety comes from a hash of level, place and purpose instead of a random
 * generator, so a rebuild repeats the pictures.
 */
#include "platform/sys/screen_size.h"
#include "tools/pack/art_level.h"
#include "tools/pack/art_style.h"
#include "world/level_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

namespace {

// One grid cell in pixels, which is also the margin left and above the grid.
constexpr int kCell = kCellPixels;
// The playfield starts one cell in from the screen's top-left corner.
constexpr double kGridLeft = kCell, kGridTop = kCell, kGridRight = kCell + kCell * kGridColumns,
                 kGridBottom = kCell + kCell * kGridRows;

// A scenery piece: its rectangle in the level's scenery atlas and the screen point the game lays
// its top-left corner on.
struct Piece {
    // Right and bottom are exclusive, so the size is right - left by bottom - top. The first piece
    // of level 1, {632, 0, 758, 196, 301, 280}, is 126 by 196 px and covers the screen from (301,
    // 280) to (427, 476).
    int left, top, right, bottom, x, y;
};

// Every piece a level cuts, under the Kestranes and in the foreground; the tutorial uses the
// places of level 1.
// clang-format off
const std::vector<Piece> kPieces[21] = {
    {{632, 0, 758, 196, 301, 280}, {632, 233, 761, 386, 589, 401}, {194, 19, 322, 208, 0, 204}, {377, 0, 570, 138, 261, 0}, {69, 23, 179, 190, 914, 446}, {479, 229, 566, 333, 0, 592}},
    {{632, 0, 758, 196, 301, 280}, {632, 233, 761, 386, 589, 401}, {194, 19, 322, 208, 0, 204}, {377, 0, 570, 138, 261, 0}, {69, 23, 179, 190, 914, 446}, {479, 229, 566, 333, 0, 592}},
    {{56, 79, 187, 328, 0, 289}, {289, 0, 516, 120, 385, 0}, {621, 94, 724, 269, 921, 459}},
    {{124, 0, 254, 131, 232, 0}, {244, 251, 443, 410, 528, 609}, {613, 81, 722, 243, 915, 199}, {644, 290, 691, 344, 46, 638}},
    {{0, 122, 134, 345, 0, 221}, {197, 0, 412, 116, 73, 0}, {514, 139, 711, 325, 605, 266}, {266, 309, 360, 392, 18, 634}},
    {{465, 209, 537, 320, 90, 500}, {0, 130, 130, 318, 0, 297}, {208, 244, 380, 410, 211, 602}, {713, 164, 820, 368, 917, 384}, {385, 0, 443, 107, 595, 0}},
    {{0, 42, 132, 229, 0, 193}, {241, 0, 392, 116, 287, 0}, {724, 12, 820, 183, 928, 266}, {127, 257, 811, 410, 168, 615}},
    {{0, 0, 150, 190, 0, 76}, {175, 0, 328, 240, 0, 485}, {383, 0, 550, 229, 857, 20}, {591, 0, 756, 232, 859, 476}, {26, 250, 112, 357, 659, 613}},
    {{30, 0, 261, 128, 113, 0}, {284, 0, 550, 131, 678, 0}, {0, 155, 135, 406, 0, 372}, {316, 175, 524, 383, 542, 276}, {674, 262, 761, 369, 913, 582}},
    {{0, 170, 107, 373, 0, 281}, {123, 0, 227, 136, 110, 0}, {648, 36, 748, 330, 924, 363}, {325, 73, 379, 199, 270, 187}, {450, 67, 553, 220, 472, 361}},
    {{48, 26, 175, 151, 239, 403}, {254, 17, 355, 178, 677, 368}, {285, 249, 532, 401, 436, 616}, {509, 0, 662, 91, 416, 0}, {147, 243, 269, 372, 27, 620}},
    {{0, 9, 160, 153, 0, 8}, {0, 180, 137, 370, 0, 240}, {504, 94, 703, 364, 781, 314}},
    {{0, 242, 142, 398, 0, 500}, {639, 94, 730, 325, 933, 429}, {0, 9, 251, 231, 0, 0}, {343, 243, 412, 368, 37, 270}},
    {{423, 15, 514, 148, 384, 260}, {25, 0, 192, 205, 77, 0}, {208, 173, 370, 410, 84, 531}, {576, 19, 809, 194, 788, 19}, {423, 15, 514, 146, 384, 260}},
    {{29, 0, 283, 158, 496, 0}, {654, 135, 767, 269, 911, 171}, {322, 112, 526, 333, 128, 213}},
    {{0, 23, 155, 256, 0, 103}, {158, 187, 410, 410, 58, 545}, {404, 0, 572, 195, 599, 0}, {635, 126, 784, 401, 839, 45}, {464, 311, 585, 410, 890, 608}, {218, 5, 351, 30, 418, 377}},
    {{676, 3, 819, 210, 456, 216}, {0, 120, 292, 410, 732, 458}, {293, 94, 508, 410, 24, 452}, {510, 149, 658, 410, 320, 310}, {47, 23, 99, 94, 869, 166}},
    {{201, 4, 454, 259, 0, 404}, {521, 283, 634, 410, 694, 573}, {387, 276, 488, 400, 46, 49}, {502, 9, 701, 269, 816, 42}, {0, 0, 190, 262, 405, 0}, {724, 272, 820, 399, 928, 367}, {218, 289, 366, 400, 446, 571}},
    {{676, 188, 819, 392, 59, 58}, {182, 0, 459, 258, 187, 209}, {0, 1, 155, 240, 54, 426}, {471, 0, 670, 259, 667, 185}, {0, 263, 123, 410, 888, 553}, {163, 271, 500, 410, 341, 85}},
    {{0, 0, 188, 116, 74, 52}, {202, 0, 388, 115, 799, 61}, {639, 2, 810, 390, 835, 292}, {6, 143, 317, 392, 368, 0}, {331, 153, 476, 346, 480, 249}, {427, 6, 486, 70, 396, 374}, {533, 0, 622, 116, 39, 590}},
    {{575, 279, 690, 354, 303, 60}, {349, 202, 566, 374, 33, 289}, {575, 0, 677, 211, 922, 153}, {695, 0, 797, 234, 922, 364}, {0, 4, 549, 183, 42, 501}, {0, 188, 347, 367, 591, 501}},
};
// clang-format on

struct Area {
    // A rectangle given by its edges. It may be inside out after an intersection, so test it
    // before drawing.
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // Anything thinner than a pixel counts as empty, and so does a negative size.
    bool empty() const { return right - left < 1 || bottom - top < 1; }
};

// Areas that do not meet give a result with left beyond right or top beyond bottom. Spans 0 to 10
// and 20 to 30, for instance, give 20 to 10, a width of -10, which empty() and the size test in
// paintBand both catch.
Area intersect(Area a, Area b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The season of a level's surroundings: spring for the first chapter, autumn, then frost.
enum class Season { Spring, Autumn, Frost };

Season seasonOf(int n)
{
    // The tutorial, level 0, counts as spring. Autumn starts at 8 and frost at 15.
    return n <= 7 ? Season::Spring : (n <= 14 ? Season::Autumn : Season::Frost);
}

// A repeatable number in [0, 1) for a level, a place and a purpose.
double hashUnit(int n, int a, int b, int k)
{
    // The four numbers are mixed in one after another, so their order matters: swapping a and b
    // gives an unrelated result. The products are meant to wrap, which unsigned arithmetic does by
    // definition.
    uint32_t h = 2166136261u;
    for (int v : {n, a, b, k}) {
        h ^= static_cast<uint32_t>(v);
        h *= 16777619u;
        h ^= h >> 13;
    }
    h *= 0x9e3779b1u;
    // The upper 24 bits divided by 2^24 stay below 1. Callers rely on that: hash * 4 cut to an
    // integer is 0 to 3 and never 4.
    return (h >> 8) / 16777216.0;
}

// Every ground colour goes through here, so meadow, road and surroundings shift together with the
// season. Spring leaves the colour as it is.
Rgb groundTint(Rgb c, Season season)
{
    if (season == Season::Autumn) return mix(c, {0.80, 0.66, 0.30}, 0.25);
    if (season == Season::Frost) return mix(c, {0.86, 0.92, 0.98}, 0.35);
    return c;
}

// The variant, from 0 to 1, picks a tone between the season's two greens or reds, so neighbouring
// trees differ.
Rgb foliageOf(Season season, double variant)
{
    switch (season) {
    case Season::Spring: return mix({0.22, 0.55, 0.20}, {0.35, 0.66, 0.22}, variant);
    case Season::Autumn: return mix({0.85, 0.45, 0.12}, {0.78, 0.25, 0.12}, variant);
    case Season::Frost: return mix({0.16, 0.40, 0.34}, {0.22, 0.46, 0.40}, variant);
    }
    return palette::meadowDark;
}

// Gives 0 for a place outside the grid, so callers may ask for the neighbours of an edge cell
// without checking bounds first.
int cellCode(const LevelGrid& grid, int c, int r)
{
    if (c < 0 || c >= kGridColumns || r < 0 || r >= kGridRows) return 0;
    return grid[gridIndex(c, r)];
}

// Special cells do not count as walkable here, so they get no sand and no bridge from the road.
bool walkable(int code)
{
    return code == kCellPath || code == kCellEndpoint;
}

// The left edge of a column. Passing kGridColumns gives the right edge of the grid, which
// paintPiece uses for its last corner.
double cellX(int c)
{
    return kGridLeft + kCell * c;
}
double cellY(int r)
{
    return kGridTop + kCell * r;
}

// ---------------------------------------------------------------- ground

void paintSurroundings(cairo_t* cr, int n, Season season)
{
    const Rgb floor = groundTint(darker(palette::meadowDark, 0.25), season);
    setColour(cr, floor);
    // Covers the whole canvas, so it has to come before everything else on it.
    cairo_paint(cr);
    // Each property of a fleck uses its own second number, 1 to 5, so that place, size and shade
    // vary independently.
    for (int i = 0; i < 420; ++i) {
        const double x = hashUnit(n, i, 1, 0) * kScreenWidth, y = hashUnit(n, i, 2, 0) * kScreenHeight;
        ellipse(cr, x, y, 3 + hashUnit(n, i, 3, 0) * 6, 2 + hashUnit(n, i, 4, 0) * 3);
        setColour(cr, hashUnit(n, i, 5, 0) < 0.5 ? darker(floor, 0.15) : lighter(floor, 0.08), 0.6);
        cairo_fill(cr);
    }
}

void paintMeadowCell(cairo_t* cr, int n, int c, int r, Season season)
{
    // Alternating cells take a slightly darker green by the parity of c + r, which shows the grid
    // as a faint chequerboard.
    const Rgb base =
        groundTint((c + r) % 2 ? palette::meadow : mix(palette::meadow, palette::meadowDark, 0.18), season);
    cairo_rectangle(cr, cellX(c), cellY(r), kCell, kCell);
    setColour(cr, base);
    cairo_fill(cr);
    // Five tufts of three blades per cell. The height swaps c and r and shifts k by 9, which keeps
    // it from following the sideways position.
    for (int k = 0; k < 5; ++k) {
        const double x = cellX(c) + 8 + hashUnit(n, c, r, k) * 50, y = cellY(r) + 10 + hashUnit(n, r, c, k + 9) * 48;
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x - 1, y - 6);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1, y - 8);
        cairo_move_to(cr, x + 3, y);
        cairo_line_to(cr, x + 4, y - 5);
        setColour(cr, darker(base, 0.22));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // About three cells in ten also get a flower. The numbers from 31 up stay clear of those used
    // for the tufts.
    if (hashUnit(n, c, r, 31) < 0.3) {
        const double x = cellX(c) + 14 + hashUnit(n, c, r, 32) * 38, y = cellY(r) + 14 + hashUnit(n, c, r, 33) * 38;
        const Rgb petal = season == Season::Frost ? Rgb{0.92, 0.96, 1.0}
                                                  : (season == Season::Autumn ? palette::gold : palette::cream);
        // All petals are gathered in one path and filled together; the gold centre goes over them.
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            ellipse(cr, x + 2.5 * std::cos(a), y + 2.5 * std::sin(a), 2, 2);
        }
        setColour(cr, petal);
        cairo_fill(cr);
        ellipse(cr, x, y, 1.4, 1.4);
        setColour(cr, palette::gold);
        cairo_fill(cr);
    }
}

// Sand for every walkable cell with bridges to walkable neighbours, so paths read as one road.
void addPathShape(cairo_t* cr, const LevelGrid& grid, double grow)
{
    // The road keeps 7 px from the cell's edge, and grow pushes that edge outwards. Only the path
    // is built here; colour and fill are left to the caller.
    constexpr double inset = 7;
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) {
            if (!walkable(cellCode(grid, c, r))) continue;
            roundedRect(cr, cellX(c) + inset - grow, cellY(r) + inset - grow, kCell - 2 * inset + 2 * grow,
                        kCell - 2 * inset + 2 * grow, 14 + grow);
            // Each cell looks only right and down, so every pair of neighbours is bridged once. A
            // bridge runs from the middle of one cell to the middle of the next and so covers the
            // rounded corners between them.
            if (walkable(cellCode(grid, c + 1, r)))
                cairo_rectangle(cr, cellX(c) + kCell / 2.0, cellY(r) + inset - grow, kCell,
                                kCell - 2 * inset + 2 * grow);
            if (walkable(cellCode(grid, c, r + 1)))
                cairo_rectangle(cr, cellX(c) + inset - grow, cellY(r) + kCell / 2.0, kCell - 2 * inset + 2 * grow,
                                kCell);
        }
}

void paintPaths(cairo_t* cr, int n, const LevelGrid& grid, Season season)
{
    // Bridges overlap the cells they join, and under the even-odd rule those overlaps would turn
    // into holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The whole road is filled first 3 px larger in the dark tone and then at its own size in
    // sand. Doing this cell by cell would leave dark rims across the road at each joint.
    addPathShape(cr, grid, 3);
    setColour(cr, groundTint(darker(palette::sandDark, 0.1), season));
    cairo_fill(cr);
    addPathShape(cr, grid, 0);
    setColour(cr, groundTint(palette::sand, season));
    cairo_fill(cr);
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) {
            // Pebbles are strewn only on cells whose code is exactly -1.
            if (cellCode(grid, c, r) != -1) continue;
            for (int k = 0; k < 4; ++k) {
                // Bases 40, 50, 60 and 70 leave room for the four pebbles, so no two properties
                // share a number.
                const double x = cellX(c) + 14 + hashUnit(n, c, r, 40 + k) * 38;
                const double y = cellY(r) + 14 + hashUnit(n, c, r, 50 + k) * 38;
                ellipse(cr, x, y, 2 + hashUnit(n, c, r, 60 + k) * 2, 1.5 + hashUnit(n, c, r, 70 + k));
                setColour(cr, palette::sandDark, 0.8);
                cairo_fill(cr);
            }
        }
}

void paintSpecialCell(cairo_t* cr, int n, int c, int r, int code)
{
    // The kind open to all gets light slabs without cracks; the other gets darker slabs and a
    // glowing crack.
    const bool open = code == kCellSpecialAll;
    const Rgb stone = open ? palette::slate : palette::slateDark;
    for (int i = 0; i < 4; ++i) {
        // Four slabs of 30 px in two rows, at 2 and 34 px from the cell's corner, leaving a 2 px
        // joint. Slab 3 is the lower right one.
        const double x = cellX(c) + 2 + (i % 2) * 32, y = cellY(r) + 2 + (i / 2) * 32;
        roundedRect(cr, x, y, 30, 30, 4);
        fillShaded(cr, lighter(stone, 0.12 + 0.08 * hashUnit(n, c, r, i)), darker(stone, 0.12), y, y + 30, 1.5);
    }
    if (!open) {
        // Cracks glowing faintly: ground only some walkers can cross. Each cell turns its crack
        // its own way, so a field of them does not repeat.
        cairo_save(cr);
        cairo_translate(cr, cellX(c) + kCell / 2.0, cellY(r) + kCell / 2.0);
        // Gives 0 to 3 quarter turns, so the crack keeps its place within the cell.
        cairo_rotate(cr, static_cast<int>(hashUnit(n, c, r, 90) * 4) * M_PI / 2);
        // Shifts the middle joints by up to 5 px either way: one moves sideways and the other up
        // or down.
        const double bend = hashUnit(n, c, r, 91) * 10 - 5;
        cairo_move_to(cr, -21, -13);
        cairo_line_to(cr, -5 + bend, -3);
        cairo_line_to(cr, 3, 11 - bend);
        cairo_line_to(cr, 21, 17);
        // Half of these cells get a side crack, starting from the first joint so that it stays
        // attached.
        if (hashUnit(n, c, r, 92) < 0.5) {
            cairo_move_to(cr, -5 + bend, -3);
            cairo_line_to(cr, 8, -18);
        }
        // A path keeps the positions it was built with, so it can still be stroked after the
        // restore. That call only undoes the shift and the turn, which would otherwise carry over
        // to the next cell.
        cairo_restore(cr);
        setColour(cr, {0.60, 0.80, 1.0}, 0.75);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The swirl of an entry portal, from its bright heart to its deep rim.
constexpr Rgb kPortalHeart{0.97, 0.88, 1.0}, kPortalGlow{0.72, 0.38, 0.96}, kPortalRim{0.28, 0.08, 0.50};
// The iron of an exit's portcullis and the dark behind it.
constexpr Rgb kIron{0.52, 0.53, 0.58}, kGateDark{0.10, 0.08, 0.12};

// Two chevrons on the road beside a portal, pointing the way the enemies walk from it.
void paintWayOut(cairo_t* cr, double cx, double cy, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The chevrons are drawn as if pointing right, with tips 41 and 50 px from the portal's
    // centre, beyond its ring of stones; the rotation then turns them towards the road.
    for (double d : {38.0, 47.0}) {
        cairo_move_to(cr, d - 4, -7);
        cairo_line_to(cr, d + 3, 0);
        cairo_line_to(cr, d - 4, 7);
    }
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 6);
    // One path stroked twice, 6 px dark and then 3 px violet, gives both chevrons a 1.5 px rim.
    cairo_stroke_preserve(cr);
    setColour(cr, kPortalGlow);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Where enemies come in: an open portal, a glowing violet swirl in a ring of rune stones with a
// halo on the sand, and chevrons on each road leading away from it.
void paintEntryPortal(cairo_t* cr, const LevelGrid& grid, int c, int r)
{
    // Painted from back to front about the cell's centre: halo, chevrons, swirl, spiral arms, then
    // the stones that cover the swirl's edge.
    const double cx = cellX(c) + kCell / 2.0, cy = cellY(r) + kCell / 2.0;
    glow(cr, cx, cy, kCell / 2.0, kPortalGlow, 0.7);
    // The four neighbours, turning clockwise from the right as the chevrons' angle does.
    constexpr int kSides[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Only plain path cells get chevrons; a neighbouring endpoint or the outside of the grid does
    // not. Because y grows downwards, a quarter turn points down, which matches the second entry
    // of the table.
    for (int i = 0; i < 4; ++i)
        if (cellCode(grid, c + kSides[i][0], r + kSides[i][1]) == kCellPath) paintWayOut(cr, cx, cy, i * M_PI / 2);
    // The bright inner circle lies 3 px up and left of the centre, so the light seems to come from
    // there. The outer radius of 21 equals the disc's, which puts the darkest tone right at the
    // rim.
    cairo_pattern_t* swirl = cairo_pattern_create_radial(cx - 3, cy - 3, 2, cx, cy, 21);
    cairo_pattern_add_color_stop_rgb(swirl, 0, kPortalHeart.r, kPortalHeart.g, kPortalHeart.b);
    cairo_pattern_add_color_stop_rgb(swirl, 0.55, kPortalGlow.r, kPortalGlow.g, kPortalGlow.b);
    cairo_pattern_add_color_stop_rgb(swirl, 1, kPortalRim.r, kPortalRim.g, kPortalRim.b);
    ellipse(cr, cx, cy, 21, 21);
    cairo_set_source(cr, swirl);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(swirl);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // Three arcs of 2.4 radians at radii 7, 12 and 17, each starting 2.1 further round. Each
        // is stroked before the next begins, because cairo would join them with a straight line.
        cairo_arc(cr, cx, cy, 7 + i * 5, i * 2.1, i * 2.1 + 2.4);
        setColour(cr, kPortalHeart, 0.75);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        // Eight stones at radius 25. The offset of 22.5 degrees puts gaps, not stones, on the four
        // axes where the chevrons point.
        const double a = i * M_PI / 4 + M_PI / 8, x = cx + 25 * std::cos(a), y = cy + 25 * std::sin(a);
        roundedRect(cr, x - 5, y - 5, 10, 10, 3);
        fillShaded(cr, lighter(palette::slate, 0.2), palette::slateDark, y - 5, y + 5, 1.5);
        ellipse(cr, x, y, 1.8, 1.8);
        setColour(cr, kPortalHeart);
        cairo_fill(cr);
    }
}

// The arch of an exit's gatehouse, as the current path.
void addGateArch(cairo_t* cr, double x, double y)
{
    // The opening is 22 px wide with a half circle of radius 11 on top, so its crown lies at y +
    // 28. The path is left for the caller to fill and clip to.
    cairo_move_to(cr, x + 22, y + 61);
    cairo_line_to(cr, x + 22, y + 39);
    cairo_arc(cr, x + 33, y + 39, 11, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 44, y + 61);
    cairo_close_path(cr);
}

// An iron portcullis filling the current clip: three bars down, two across.
void paintPortcullis(cairo_t* cr, double x, double y)
{
    // The first pass draws all bars wide and dark, the second thin and in iron. Finishing the dark
    // pass first lets crossing bars meet without a dark line between them.
    for (int pass = 0; pass < 2; ++pass) {
        for (double bx : {27.0, 33.0, 39.0}) {
            cairo_move_to(cr, x + bx, y + 26);
            cairo_line_to(cr, x + bx, y + 62);
        }
        for (double by : {43.0, 53.0}) {
            cairo_move_to(cr, x + 20, y + by);
            cairo_line_to(cr, x + 46, y + by);
        }
        setColour(cr, pass ? kIron : palette::outline);
        cairo_set_line_width(cr, pass ? 2.2 : 4.2);
        cairo_stroke(cr);
    }
}

// One tower of a gatehouse with its red pointed roof.
void paintGateTower(cairo_t* cr, double left, double y)
{
    // The body is 14 px wide and the roof overhangs it by 3 px on each side, with its peak at left
    // + 7. The roof comes second and hides the top of the wall.
    cairo_rectangle(cr, left, y + 24, 14, 38);
    fillShaded(cr, palette::stone, palette::stoneDark, y + 24, y + 62, 2);
    cairo_move_to(cr, left - 3, y + 26);
    cairo_line_to(cr, left + 7, y + 9);
    cairo_line_to(cr, left + 17, y + 26);
    cairo_close_path(cr);
    fillShaded(cr, palette::danger, darker(palette::danger, 0.3), y + 9, y + 26, 2);
}

// Where enemies leave and must be stopped: the kingdom's gatehouse, red-roofed towers either
// side of a crenellated wall whose arch is shut by an iron portcullis, a gold pennant above.
void paintExitGate(cairo_t* cr, int c, int r)
{
    const double x = cellX(c), y = cellY(r);
    groundShadow(cr, x + 35, y + 61, 32, 6, 0.45);
    cairo_move_to(cr, x + 14, y + 62);
    cairo_line_to(cr, x + 14, y + 20);
    // Each step cuts a notch 5 px wide and 6 px deep into the top of the wall, the first from x +
    // 19 to x + 24.
    for (double m : {19.0, 29.0, 39.0}) {
        cairo_line_to(cr, x + m, y + 20);
        cairo_line_to(cr, x + m, y + 26);
        cairo_line_to(cr, x + m + 5, y + 26);
        cairo_line_to(cr, x + m + 5, y + 20);
    }
    cairo_line_to(cr, x + 52, y + 20);
    cairo_line_to(cr, x + 52, y + 62);
    cairo_close_path(cr);
    fillShaded(cr, palette::stone, palette::stoneDark, y + 20, y + 62, 2);
    addGateArch(cr, x, y);
    setColour(cr, kGateDark);
    cairo_fill_preserve(cr);
    // The bars are longer than the opening, so the clip trims them to the arch. The restore lifts
    // it again before the towers, which lie outside the arch.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    paintPortcullis(cr, x, y);
    cairo_restore(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The towers cover both ends of the wall and stand evenly about the arch's middle at x + 33:
    // one spans 3 to 17, the other 49 to 63.
    paintGateTower(cr, x + 3, y);
    paintGateTower(cr, x + 49, y);
    // The pole starts at the peak of the right tower's roof, x + 49 + 7, so moving that tower
    // means moving the pennant with it.
    cairo_move_to(cr, x + 56, y + 9);
    cairo_line_to(cr, x + 56, y + 1);
    cairo_line_to(cr, x + 64, y + 4);
    cairo_line_to(cr, x + 56, y + 7);
    fillFlat(cr, palette::gold, 1.2);
}

void paintGridLines(cairo_t* cr)
{
    // Starts at 1 and stops before the last edge, because the frame marks the outer border. The
    // half pixel centres a 1 px line on a pixel; without it the line would blur over two.
    for (int c = 1; c < kGridColumns; ++c) {
        cairo_move_to(cr, cellX(c) + 0.5, kGridTop);
        cairo_line_to(cr, cellX(c) + 0.5, kGridBottom);
    }
    for (int r = 1; r < kGridRows; ++r) {
        cairo_move_to(cr, kGridLeft, cellY(r) + 0.5);
        cairo_line_to(cr, kGridRight, cellY(r) + 0.5);
    }
    setColour(cr, palette::outline, 0.10);
    cairo_set_line_width(cr, 1);
    // All lines are stroked as one path, so the crossings are no darker than the rest.
    cairo_stroke(cr);
}

void paintFrame(cairo_t* cr)
{
    // Two rectangles in one path make a ring 9 px wide under the even-odd rule, and the grid
    // inside stays untouched. The rule is set back afterwards because it stays in the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, kGridLeft - 9, kGridTop - 9, kGridRight - kGridLeft + 18, kGridBottom - kGridTop + 18, 10);
    cairo_rectangle(cr, kGridLeft, kGridTop, kGridRight - kGridLeft, kGridBottom - kGridTop);
    fillShaded(cr, {0.62, 0.44, 0.26}, {0.40, 0.26, 0.14}, kGridTop - 9, kGridBottom + 9, 2.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A soft inner shadow under the frame's top and left edges.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, kGridTop, 0, kGridTop + 10);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, kGridLeft, kGridTop, kGridRight - kGridLeft, 10);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// Builds the ground from back to front, and the order matters. Grid lines come before the road so
// that sand covers them; special cells and gates lie on finished ground; the frame comes last and
// tidies the grid's edges.
void paintGround(cairo_t* cr, int n, const Playfield& field)
{
    const LevelGrid& grid = field.grid;
    const Season season = seasonOf(n);
    // Floods the canvas, so anything painted earlier would be lost.
    paintSurroundings(cr, n, season);
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) paintMeadowCell(cr, n, c, r, season);
    paintGridLines(cr);
    paintPaths(cr, n, grid, season);
    // By now the whole road is there, so the chevrons a portal paints onto its neighbours are not
    // covered again by a later cell.
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) {
            const int code = cellCode(grid, c, r);
            if (code == kCellSpecialSome || code == kCellSpecialAll) paintSpecialCell(cr, n, c, r, code);
            if (code != kCellEndpoint) continue;
            // The grid says only that an endpoint is here; the gate table says which kind. A value
            // other than entry or exit leaves plain sand.
            const Gate gate = field.gates[gridIndex(c, r)];
            if (gate == Gate::Entry) paintEntryPortal(cr, grid, c, r);
            if (gate == Gate::Exit) paintExitGate(cr, c, r);
        }
    paintFrame(cr);
}

// ---------------------------------------------------------------- scenery

void paintTree(cairo_t* cr, double cx, double baseY, double size, Season season, double variant)
{
    // All parts scale with size and stand on baseY. The shadow is shifted to the right.
    groundShadow(cr, cx + size * 0.15, baseY, size * 0.7, size * 0.22, 0.35);
    if (season == Season::Frost) {
        roundedRect(cr, cx - size * 0.09, baseY - size * 0.45, size * 0.18, size * 0.45, 2);
        fillFlat(cr, {0.40, 0.26, 0.16}, 1.5);
        // Three tiers from the bottom up, each narrower than the one below and overlapping its
        // top. Half-widths are 0.62, 0.48 and 0.34 of the size, and the last tip stands 1.69 sizes
        // above the ground.
        for (int i = 0; i < 3; ++i) {
            const double w = size * (0.62 - i * 0.14), top = baseY - size * (0.85 + i * 0.42),
                         bottom = baseY - size * (0.3 + i * 0.4);
            cairo_move_to(cr, cx - w, bottom);
            cairo_line_to(cr, cx, top);
            cairo_line_to(cr, cx + w, bottom);
            cairo_close_path(cr);
            fillShaded(cr, lighter(foliageOf(season, variant), 0.1), darker(foliageOf(season, variant), 0.2), top,
                       bottom, 2);
            // The snow is the tier's own triangle scaled to 45% about its tip, so its sides follow
            // the slope exactly.
            cairo_move_to(cr, cx - w * 0.45, top + (bottom - top) * 0.45);
            cairo_line_to(cr, cx, top);
            cairo_line_to(cr, cx + w * 0.45, top + (bottom - top) * 0.45);
            cairo_close_path(cr);
            fillFlat(cr, {0.95, 0.97, 1.0}, 0);
        }
        return;
    }
    roundedRect(cr, cx - size * 0.1, baseY - size * 0.55, size * 0.2, size * 0.55, 3);
    fillFlat(cr, {0.45, 0.30, 0.16}, 1.5);
    const Rgb leaf = foliageOf(season, variant);
    const double cy = baseY - size * 0.95;
    // Three balls of leaves at 1.1 radians to either side of straight up. The middle one is
    // larger, and the outer two hang lower to round off the crown.
    for (int i = 0; i < 3; ++i) {
        const double a = -M_PI / 2 + (i - 1) * 1.1;
        const double r = size * (i == 1 ? 0.5 : 0.4);
        const double x = cx + std::cos(a) * size * 0.28,
                     y = cy + std::sin(a) * size * 0.18 + (i == 1 ? 0 : size * 0.15);
        ellipse(cr, x, y, r, r * 0.92);
        fillRound(cr, leaf, x, y, r, 2);
    }
}

// The outline is fixed in fractions of the size; variant only raises the left shoulder and lowers
// the right one a little. At variant 0 they stand at 0.45 and 0.6 of the size.
void paintRock(cairo_t* cr, double cx, double baseY, double size, double variant)
{
    groundShadow(cr, cx, baseY, size * 0.7, size * 0.2, 0.35);
    cairo_move_to(cr, cx - size * 0.6, baseY);
    cairo_line_to(cr, cx - size * 0.5, baseY - size * (0.45 + variant * 0.2));
    cairo_line_to(cr, cx - size * 0.1, baseY - size * 0.75);
    cairo_line_to(cr, cx + size * 0.35, baseY - size * (0.6 - variant * 0.1));
    cairo_line_to(cr, cx + size * 0.6, baseY - size * 0.2);
    cairo_line_to(cr, cx + size * 0.5, baseY);
    cairo_close_path(cr);
    fillShaded(cr, lighter(palette::slate, 0.25), palette::slateDark, baseY - size * 0.75, baseY, 2);
    cairo_move_to(cr, cx - size * 0.1, baseY - size * 0.7);
    cairo_line_to(cr, cx, baseY - size * 0.3);
    setColour(cr, palette::slateDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void paintBush(cairo_t* cr, double cx, double baseY, double size, Season season, double variant)
{
    groundShadow(cr, cx, baseY, size * 0.6, size * 0.18, 0.3);
    const Rgb leaf = lighter(foliageOf(season, variant), 0.08);
    // Each ball is centred one radius above the ground, so balls of different size stand on about
    // the same line.
    for (int i = 0; i < 3; ++i) {
        const double x = cx + (i - 1) * size * 0.3, r = size * (i == 1 ? 0.38 : 0.3);
        ellipse(cr, x, baseY - r, r, r * 0.9);
        fillRound(cr, leaf, x, baseY - r, r, 1.8);
    }
    // Blossoms appear in spring only, the middle one slightly higher.
    if (season == Season::Spring)
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, cx + (i - 1) * size * 0.25, baseY - size * (0.35 + 0.1 * (i % 2)), 2, 2);
            fillFlat(cr, {0.95, 0.45, 0.55}, 0);
        }
}

// One object standing in the area, as large as the area allows: mostly trees where they fit,
// rocks and bushes between them.
void paintObject(cairo_t* cr, int n, int k, Area a, Season season)
{
    // One number both chooses the object and varies its tone or shape. Trees therefore see only
    // values above 0.3, and rocks only values below 0.15, or below 0.3 in frost.
    const double variant = hashUnit(n, k, 7, 1);
    const double size = 0.75 + 0.25 * hashUnit(n, k, 8, 2);
    const double cx = (a.left + a.right) / 2;
    const double base = a.bottom - 4;
    const double height = a.height() - 6, width = a.width() - 6;
    // A tree needs an area at least 54 px high and 36 wide, margins included. At 120 high and 100
    // wide the three limits are 78.6, 75.2 and 80, so the width decides, and the random factor
    // then takes off up to a quarter.
    if (height >= 48 && width >= 30 && variant > 0.3) {
        paintTree(cr, cx, base, std::min({height / 1.45, width / 1.25, 80.0}) * size, season, variant);
    } else if (variant < 0.15 || (season == Season::Frost && variant < 0.3)) {
        paintRock(cr, cx, base, std::min({height / 0.8, width / 1.25, 46.0}) * size, variant);
    } else {
        // Also the choice for a small area whose number would have meant a tree.
        paintBush(cr, cx, base, std::min({height / 0.8, width / 1.2, 46.0}) * size, season, variant);
    }
}

// Fills the part of a piece that lies beside the grid with trees, rocks and bushes, each kept
// whole inside the piece.
void paintBand(cairo_t* cr, int n, int& k, Area band, Season season)
{
    // Skips slivers too thin for an object. This also takes care of a piece that does not reach
    // this side of the grid, whose intersection has no size or a negative one.
    if (band.width() < 26 || band.height() < 26) return;
    const bool across = band.width() >= band.height();
    const double length = across ? band.width() : band.height();
    const double thickness = across ? band.height() : band.width();
    // Slots are about as long as the band is thick, but at least 40 px, and there is always at
    // least one. A band of 227 by 70 px gives 227 / 63, cut to 3, so each slot is about 75.7 px
    // long.
    const int count = std::max(1, static_cast<int>(length / std::max(thickness * 0.9, 40.0)));
    for (int i = 0; i < count; ++i) {
        Area slot = band;
        const double step = length / count;
        if (across) {
            slot.left = band.left + step * i;
            slot.right = slot.left + step;
        } else {
            slot.top = band.top + step * i;
            slot.bottom = slot.top + step;
        }
        // The counter belongs to the caller and runs on through all bands and pieces, so no two
        // objects of the level's pieces share a number.
        paintObject(cr, n, k++, slot, season);
    }
}

// Small things on grid corners that never hide a unit: flowers, fallen leaves or frost.
void paintCornerDetail(cairo_t* cr, int n, double x, double y, Season season, int k)
{
    // The place and the counter give one number that turns the figure and, in autumn, also picks
    // the leaf colour.
    const double v = hashUnit(n, static_cast<int>(x), static_cast<int>(y), k);
    if (season == Season::Frost) {
        // Three crossing lines make a crystal with six arms.
        for (int i = 0; i < 3; ++i) {
            const double a = i * M_PI / 3 + v;
            cairo_move_to(cr, x - 6 * std::cos(a), y - 6 * std::sin(a));
            cairo_line_to(cr, x + 6 * std::cos(a), y + 6 * std::sin(a));
        }
        setColour(cr, {0.92, 0.97, 1.0});
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        return;
    }
    const Rgb tone = season == Season::Autumn ? mix({0.90, 0.50, 0.12}, {0.80, 0.22, 0.10}, v) : Rgb{0.98, 0.85, 0.30};
    // Two leaves in autumn, five petals in spring.
    for (int i = 0; i < (season == Season::Autumn ? 2 : 5); ++i) {
        const double a = i * 2 * M_PI / 5 + v * 3;
        if (season == Season::Autumn) {
            cairo_save(cr);
            cairo_translate(cr, x + (i ? 4 : -3), y + (i ? -2 : 2));
            cairo_rotate(cr, a);
            ellipse(cr, 0, 0, 5, 2.6);
            // The leaf's outline keeps its turned position after the restore, so it can be filled
            // in normal coordinates.
            cairo_restore(cr);
            fillFlat(cr, tone, 1.0);
        } else {
            ellipse(cr, x + 3 * std::cos(a), y + 3 * std::sin(a), 2.3, 2.3);
            fillFlat(cr, i % 2 ? palette::cream : Rgb{0.95, 0.55, 0.70}, 0.8);
        }
    }
    // The flower's centre goes on last, over the petals; leaves have none.
    if (season == Season::Spring) {
        ellipse(cr, x, y, 1.6, 1.6);
        fillFlat(cr, tone, 0);
    }
}

// Paints one piece at its place on the screen: large objects where it lies outside the grid, and
// only small details where it lies over it.
void paintPiece(cairo_t* cr, int n, const Piece& p, int& k)
{
    const Season season = seasonOf(n);
    const Area piece{static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.x + p.right - p.left),
                     static_cast<double>(p.y + p.bottom - p.top)};
    cairo_save(cr);
    // The atlas holds just this rectangle while the playfield shows the whole layer. The clip
    // keeps anything from sticking out, which would appear in one and be cut off in the other.
    cairo_rectangle(cr, piece.left, piece.top, piece.width(), piece.height());
    cairo_clip(cr);
    // The bands above and below take the full width, corners included. The side bands span only
    // the grid's height, so no corner is filled twice.
    paintBand(cr, n, k, intersect(piece, {0, 0, kScreenWidth, kGridTop}), season);
    paintBand(cr, n, k, intersect(piece, {0, kGridBottom, kScreenWidth, kScreenHeight}), season);
    paintBand(cr, n, k, intersect(piece, {0, kGridTop, kGridLeft, kGridBottom}), season);
    paintBand(cr, n, k, intersect(piece, {kGridRight, kGridTop, kScreenWidth, kGridBottom}), season);
    const Area inside = intersect(piece, {kGridLeft, kGridTop, kGridRight, kGridBottom});
    bool detailed = false;
    // Both loops run one past the last cell, because there is one more grid line than there are
    // cells. The test below keeps the details 8 px clear of the edges, and none passes if the
    // piece misses the grid.
    for (int c = 0; c <= kGridColumns; ++c)
        for (int r = 0; r <= kGridRows; ++r) {
            const double x = cellX(c), y = cellY(r);
            if (x < inside.left + 8 || x > inside.right - 8 || y < inside.top + 8 || y > inside.bottom - 8) continue;
            paintCornerDetail(cr, n, x, y, season, k++);
            detailed = true;
        }
    // A piece that covers part of the grid but no corner gets a single detail in its middle, so
    // that part does not stay bare.
    if (!detailed && !inside.empty())
        paintCornerDetail(cr, n, (inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2, season, k++);
    cairo_restore(cr);
}

// Whether an area comes within 4 px of one of the level's pieces. An overlap thinner than a pixel
// does not count.
bool touchesPiece(int n, Area a)
{
    for (const Piece& p : kPieces[n]) {
        const Area piece{p.x - 4.0, p.y - 4.0, p.x + (p.right - p.left) + 4.0, p.y + (p.bottom - p.top) + 4.0};
        if (!intersect(piece, a).empty()) return true;
    }
    return false;
}

// Trees, rocks and bushes around the frame where no piece lies, painted into the playfield only.
void paintSurroundingObjects(cairo_t* cr, int n)
{
    const Season season = seasonOf(n);
    // Starts far above the counter used for the pieces, so these objects do not repeat the shapes
    // found there.
    int k = 1000;
    auto row = [&](double top, double bottom, double step) {
        // Only whole slots are used; a remainder at the right edge stays free.
        for (double x = 0; x + step <= kScreenWidth; x += step) {
            // Lowers the top of the slot by up to a quarter of the strip, so objects in a row
            // differ in height while standing on the same line.
            const double jitter = hashUnit(n, static_cast<int>(x), static_cast<int>(top), 3) * (bottom - top) * 0.25;
            const Area slot{x, top + jitter, x + step, bottom};
            if (!touchesPiece(n, slot)) paintObject(cr, n, k, slot, season);
            // Counts skipped slots too. Moving a piece therefore changes only the slots it covers
            // or uncovers, and the other objects keep their look.
            ++k;
        }
    };
    auto column = [&](double left, double right, double step) {
        for (double y = kGridTop; y + step <= kGridBottom; y += step) {
            const Area slot{left, y, right, y + step};
            if (!touchesPiece(n, slot)) paintObject(cr, n, k, slot, season);
            ++k;
        }
    };
    // Objects stand 4 px above the bottom of their slot, so this row stands at kGridTop - 10, just
    // above the frame's outer edge at kGridTop - 9.
    row(0, kGridTop - 6, 64);
    row(kGridBottom + 12, kScreenHeight, 80);
    column(0, kGridLeft - 8, 56);
    column(kGridRight + 8, kScreenWidth, 40);
}

// All the scenery of a level in screen coordinates, on a transparent layer.
void paintScenery(cairo_t* cr, int n)
{
    // One counter for the whole level, so the order of the pieces matters: inserting one changes
    // the look of those after it.
    int k = 0;
    for (const Piece& p : kPieces[n]) paintPiece(cr, n, p, k);
}

// The atlas holds, at each piece's rectangle, the scenery that stands at its screen place.
PackFile sceneryAtlas(int n, cairo_surface_t* scenery)
{
    // Starting at 1 keeps the surface valid even for a level without pieces. Otherwise the sheet
    // grows to the furthest right and bottom edge.
    int width = 1, height = 1;
    for (const Piece& p : kPieces[n]) {
        width = std::max(width, p.right);
        height = std::max(height, p.bottom);
    }
    Canvas atlas(width, height);
    cairo_t* cr = atlas.cr();
    // Copies colour and transparency as they are and replaces what was there, instead of blending.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Piece& p : kPieces[n]) {
        // Shifts the layer so that the piece's screen corner lands on its atlas corner. For the
        // first piece of level 1 the shift is (331, -280), which takes (301, 280) to (632, 0).
        cairo_set_source_surface(cr, scenery, p.left - p.x, p.top - p.y);
        cairo_rectangle(cr, p.left, p.top, p.right - p.left, p.bottom - p.top);
        cairo_fill(cr);
    }
    return atlas.toPng("Map" + std::to_string(n) + "_1.png");
}

} // namespace

// Adds two files per level, the playfield and then its scenery atlas, 42 in all. The count of 21
// must match the piece table, which is indexed by level.
void paintPlayfields(const std::vector<Playfield>& levels, std::vector<PackFile>& out)
{
    for (int n = 0; n < 21; ++n) {
        // A level beyond the end of the list is still painted, from a default Playfield, so the
        // set of files stays the same.
        const Playfield field = n < static_cast<int>(levels.size()) ? levels[n] : Playfield{};
        Canvas scenery(kScreenWidth, kScreenHeight);
        paintScenery(scenery.cr(), n);
        cairo_surface_t* layer = cairo_get_target(scenery.cr());
        // Completes any pending drawing before the layer is read as a source, first for the map
        // and then for the atlas.
        cairo_surface_flush(layer);
        Canvas map(kScreenWidth, kScreenHeight);
        paintGround(map.cr(), n, field);
        // These objects go on the map alone, beneath the scenery layer. They are not in the atlas,
        // which is why they keep away from the pieces.
        paintSurroundingObjects(map.cr(), n);
        cairo_set_source_surface(map.cr(), layer, 0, 0);
        cairo_paint(map.cr());
        out.push_back(map.toPng("Map" + std::to_string(n) + ".png"));
        out.push_back(sceneryAtlas(n, layer));
    }
}

} // namespace art
