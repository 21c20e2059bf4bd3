/*
 * Paints a round-ended line and a gold crown in one call each.
 */
#include "tools/pack/art_units_kit.h"

namespace art {

namespace {

void moveLine(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

} // namespace

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double alpha)
{
    moveLine(cr, x0, y0, x1, y1);
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    // Width, colour and this round cap stay set on the context after the call, so later strokes
    // inherit them until a cairo_restore.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void crown(cairo_t* cr, double cx, double baseY, double halfWidth, double height)
{
    cairo_move_to(cr, cx - halfWidth, baseY);
    // With a height of 9 the side points reach 6.3 above the base, the dips 3.15 and the middle
    // point the full 9.
    cairo_line_to(cr, cx - halfWidth, baseY - height * 0.7);
    cairo_line_to(cr, cx - halfWidth * 0.45, baseY - height * 0.35);
    cairo_line_to(cr, cx, baseY - height);
    cairo_line_to(cr, cx + halfWidth * 0.45, baseY - height * 0.35);
    cairo_line_to(cr, cx + halfWidth, baseY - height * 0.7);
    cairo_line_to(cr, cx + halfWidth, baseY);
    cairo_close_path(cr);
    fillFlat(cr, palette::gold, 1.5);
}

} // namespace art
