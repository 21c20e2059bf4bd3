/*
 * Draws small shapes with cairo, such as boxes, hearts, bolts, arrows and digit strips, and runs
 * the three painters that make up the level atlases. The shapes are given in the caller's
 * coordinates and drawn straight onto its context. They leave their own line width and colour set
 * there, so a caller has to choose its own before it strokes.
 */
#include "tools/pack/art_level_atlases.h"
#include "tools/pack/art_level.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

// A zig-zag lightning bolt from (x0, y0) to (x1, y1).
void boltPath(cairo_t* cr, double x0, double y0, double x1, double y1, double width, int seed)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    // The unit normal of the line, used to push the corners sideways. The two ends must differ,
    // since a length of 0 would divide by zero.
    const double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, x0, y0);
    for (int i = 1; i < 6; ++i) {
        const double t = i / 6.0;
        // Sides alternate, and the offset is 0.6, 0.8 or 1.0 of the width. With seed 0, corner 1
        // has 7 % 3 = 1 and so moves by +0.8 * width.
        const double side = ((i + seed) % 2 ? 1 : -1) * width * (0.6 + 0.4 * ((i * 7 + seed) % 3) / 2.0);
        cairo_line_to(cr, x0 + dx * t + nx * side, y0 + dy * t + ny * side);
    }
    cairo_line_to(cr, x1, y1);
}

} // namespace

void panelBox(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, bool lit)
{
    const Rgb face = lit ? lighter(base, 0.25) : base;
    roundedRect(cr, x, y, w, h, radius);
    fillShaded(cr, lighter(face, 0.18), darker(face, 0.22), y, y + h, 2.5);
    // The inner line keeps a radius of at least 1 even where the outer one is below 4.
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, std::max(1.0, radius - 3));
    setColour(cr, lighter(face, 0.45), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (lit) {
        roundedRect(cr, x - 1, y - 1, w + 2, h + 2, radius + 1);
        setColour(cr, palette::highlight, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void heart(cairo_t* cr, double cx, double cy, double s, Rgb c)
{
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
    fillRound(cr, c, cx, cy, s, 2);
    ellipse(cr, cx - s * 0.45, cy - s * 0.35, s * 0.2, s * 0.14);
    fillFlat(cr, kWhite, 0, 0.7);
}

void strokeBolt(cairo_t* cr, double x0, double y0, double x1, double y1, double width, int seed, Rgb c, double alpha)
{
    boltPath(cr, x0, y0, x1, y1, width, seed);
    setColour(cr, c, alpha * 0.5);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // cairo_stroke used up the path, so it is built again; the same seed puts the white core
    // exactly on the wider glow.
    boltPath(cr, x0, y0, x1, y1, width, seed);
    setColour(cr, kWhite, alpha);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void arrowGlyph(cairo_t* cr, double x, double y, double length, double width, double angle, Rgb c)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -width * 0.25);
    cairo_line_to(cr, length * 0.55, -width * 0.25);
    cairo_line_to(cr, length * 0.55, -width * 0.5);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, length * 0.55, width * 0.5);
    cairo_line_to(cr, length * 0.55, width * 0.25);
    cairo_line_to(cr, 0, width * 0.25);
    cairo_close_path(cr);
    // The path keeps its rotated points after the restore, so filling works in the caller's
    // coordinates.
    cairo_restore(cr);
    fillFlat(cr, c, 2.5);
}

void digitsInCells(cairo_t* cr, int left, int top, int cellWidth, int height, double glyphWidth, bool centred)
{
    for (int d = 0; d < 10; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        // With left 0 and cells 20 wide, digit 3 is centred at 70 or starts at 60.5.
        const double x = left + cellWidth * d + (centred ? cellWidth / 2.0 : 0.5);
        drawTextFitted(cr, digit, x, top + height * 0.84, height * 0.95, glyphWidth, kWhite,
                       centred ? Align::Centre : Align::Left, 2.5);
    }
}

void paintLevelAtlases(std::vector<PackFile>& out)
{
    paintEffectAtlases(out);
    paintInterfaceAtlases(out);
    paintPointerAtlases(out);
}

} // namespace art
