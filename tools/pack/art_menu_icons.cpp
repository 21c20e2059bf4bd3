/*
 * Draws the menu pictograms, emblems, ability pictures and the trophy as cairo vector shapes
 * around a given centre. Coordinates are fractions of size, or of its half s, so one routine
 * serves small buttons and large pictures. A typical routine builds its path, hands it to fillIcon
 * or fillShaded, and then lays details on top; the code relies on those helpers leaving an empty
 * path. Larger pictures reuse smaller ones, as iconReplay does with iconPlay. Colour, line width,
 * caps and dashes belong to the shared context, so they carry over from one drawing step to the
 * next.
 */
#include "tools/pack/art_menu_icons.h"

#include "tools/pack/art_menu_kit.h"

#include <cmath>

namespace art::menu {

namespace {
constexpr Rgb iceBlue{0.55, 0.85, 1.0};
constexpr Rgb poison{0.55, 0.30, 0.70};

// Outlines grow with the icon but never fall below 1.5 pixels: sizes up to 42 get 1.5, and 84 gets
// 3.
double outlineFor(double size)
{
    return std::max(1.5, size / 28);
}

// Starting a new sub-path keeps cairo from drawing a line from the current point to the start of
// the arc, so circles can be added to a path already begun.
void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void rect(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_rectangle(cr, x, y, w, h);
}
} // namespace

// Toothed wheel with a hole. Points come in pairs on the outer and the inner radius, i = 0, 1
// outside and 2, 3 inside, so 32 points make eight teeth.
void iconGear(cairo_t* cr, double cx, double cy, double size)
{
    const double outer = size * 0.46;
    const double inner = size * 0.34;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 32; ++i) {
        const double angle = i * M_PI / 16;
        const double r = (i / 2) % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle + M_PI / 32), cy + r * std::sin(angle + M_PI / 32));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Runs against the direction of the teeth, so the winding rule cuts the hub out instead of
    // filling it.
    cairo_arc_negative(cr, cx, cy, size * 0.14, 2 * M_PI, 0);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
}

void iconBars(cairo_t* cr, double cx, double cy, double size)
{
    for (int i = -1; i <= 1; ++i)
        roundedRect(cr, cx - size * 0.4, cy + i * size * 0.28 - size * 0.08, size * 0.8, size * 0.16, size * 0.06);
    fillIcon(cr, palette::cream, outlineFor(size));
}

// Roof, walls and doorway are one closed line. The door is a notch in the lower edge, 0.18 s to
// either side of the middle, and not a hole, so it stays open at the bottom.
void iconHouse(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.9);
    cairo_line_to(cr, cx + s * 0.95, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.65, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.65, cy + s * 0.85);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.85);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.65, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.65, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.95, cy - s * 0.05);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
}

// Open ring with an arrow head and a small play triangle inside. The sweep runs from -36 to 225
// degrees, clockwise on screen because y points down, and leaves a gap of 99 degrees for the head.
void iconReplay(cairo_t* cr, double cx, double cy, double size)
{
    const double r = size * 0.3;
    const double t = size * 0.08;
    const double a0 = -M_PI * 0.2;
    const double a1 = M_PI * 1.25;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r + t, a0, a1);
    // The inner edge is traced back from a1 to a0, so closing the path yields a band 2 t wide.
    cairo_arc_negative(cr, cx, cy, r - t, a1, a0);
    cairo_close_path(cr);
    // Arrow head at the end of the sweep, pointing on along it.
    const double px = cx + r * std::cos(a1);
    const double py = cy + r * std::sin(a1);
    // Tangent and normal of the circle at a1; the tangent points in the direction of growing
    // angles, which makes the head continue the sweep.
    const double tx = -std::sin(a1);
    const double ty = std::cos(a1);
    const double nx = std::cos(a1);
    const double ny = std::sin(a1);
    cairo_new_sub_path(cr);
    // The head's base reaches 2.6 t to each side of the ring's centre line, against the band's own
    // t, and its tip lies 0.26 of size ahead.
    cairo_move_to(cr, px + nx * t * 2.6, py + ny * t * 2.6);
    cairo_line_to(cr, px + tx * size * 0.26, py + ty * size * 0.26);
    cairo_line_to(cr, px - nx * t * 2.6, py - ny * t * 2.6);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillIcon(cr, palette::cream, outlineFor(size));
    // Play again: the level map also shows this picture at the pointer over a level to start.
    iconPlay(cr, cx + size * 0.03, cy, size * 0.3);
}

// The triangle reaches 0.42 of size to the right and 0.3 to the left, since most of its area lies
// by the back edge; the centroid falls only 0.06 left of cx.
void iconPlay(cairo_t* cr, double cx, double cy, double size)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - size * 0.3, cy - size * 0.4);
    cairo_line_to(cr, cx + size * 0.42, cy);
    cairo_line_to(cr, cx - size * 0.3, cy + size * 0.4);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
}

void iconPause(cairo_t* cr, double cx, double cy, double size)
{
    roundedRect(cr, cx - size * 0.32, cy - size * 0.38, size * 0.22, size * 0.76, size * 0.05);
    roundedRect(cr, cx + size * 0.1, cy - size * 0.38, size * 0.22, size * 0.76, size * 0.05);
    fillIcon(cr, palette::cream, outlineFor(size));
}

void iconMap(cairo_t* cr, double cx, double cy, double size)
{
    const double w = size * 0.84;
    const double h = size * 0.64;
    const double x = cx - w / 2;
    const double y = cy - h / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h * 0.08);
    cairo_line_to(cr, x + w / 3, y);
    cairo_line_to(cr, x + 2 * w / 3, y + h * 0.08);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h * 0.92);
    cairo_line_to(cr, x + 2 * w / 3, y + h);
    cairo_line_to(cr, x + w / 3, y + h * 0.92);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
    setColour(cr, palette::sandDark);
    cairo_set_line_width(cr, outlineFor(size));
    cairo_move_to(cr, x + w / 3, y + 2);
    cairo_line_to(cr, x + w / 3, y + h * 0.92 - 2);
    cairo_move_to(cr, x + 2 * w / 3, y + h * 0.08 + 2);
    cairo_line_to(cr, x + 2 * w / 3, y + h - 2);
    cairo_stroke(cr);
    const double dash[] = {size * 0.05, size * 0.04};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, palette::danger);
    cairo_move_to(cr, x + w * 0.12, y + h * 0.75);
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.2, x + w * 0.6, y + h * 0.9, x + w * 0.8, y + h * 0.3);
    cairo_stroke(cr);
    // The dash pattern stays set on the context, so it is cleared here; later strokes would
    // otherwise come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    crossPath(cr, x + w * 0.82, y + h * 0.28, size * 0.14, size * 0.05);
    setColour(cr, palette::danger);
    cairo_fill(cr);
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.25);
    cairo_line_to(cr, cx - s * 0.4, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.65);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.65);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.8, cy + s * 0.25);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 1; i <= 2; ++i) {
        cairo_arc(cr, cx + s * 0.05, cy, s * (0.3 + 0.28 * i), -M_PI / 4, M_PI / 4);
        // The dark stroke goes down first at twice the width, so 0.055 s of it shows on either
        // side of the light one.
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, s * 0.22);
        cairo_stroke_preserve(cr);
        setColour(cr, palette::cream);
        cairo_set_line_width(cr, s * 0.11);
        cairo_stroke(cr);
    }
}

void iconNote(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.35, cy + s * 0.55);
    // A unit circle under unequal scaling gives an ellipse. Restoring before the path is painted
    // keeps that scaling away from the outline width.
    cairo_scale(cr, s * 0.3, s * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.45, cy + s * 0.4);
    cairo_scale(cr, s * 0.3, s * 0.22);
    // Without this a line would join the first head to the second.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    rect(cr, cx - s * 0.15, cy - s * 0.7, s * 0.12, s * 1.25);
    rect(cr, cx + s * 0.63, cy - s * 0.85, s * 0.12, s * 1.25);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.15, cy - s * 0.7);
    cairo_line_to(cr, cx + s * 0.75, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.75, cy - s * 0.55);
    cairo_line_to(cr, cx - s * 0.15, cy - s * 0.4);
    cairo_close_path(cr);
    // Heads, stems and beam overlap and run the same way round, so the winding rule fills the
    // overlaps where even-odd would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillIcon(cr, palette::cream, outlineFor(size));
}

// Lid, handle and body are filled together; a gap of 0.08 s between lid and body sets the lid
// apart.
void iconBin(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    roundedRect(cr, cx - s * 0.7, cy - s * 0.62, s * 1.4, s * 0.22, s * 0.06);
    rect(cr, cx - s * 0.2, cy - s * 0.8, s * 0.4, s * 0.2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.85);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
    setColour(cr, palette::slateDark);
    cairo_set_line_width(cr, s * 0.1);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * s * 0.25, cy - s * 0.15);
        cairo_line_to(cr, cx + i * s * 0.21, cy + s * 0.68);
    }
    cairo_stroke(cr);
}

// Head and shoulders, with a plus at the upper right. The shoulders are the upper half of a
// circle, since angles from pi to 2 pi lie above the centre when y points down.
void iconNewPerson(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    circle(cr, cx - s * 0.15, cy - s * 0.38, s * 0.3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - s * 0.15, cy + s * 0.55, s * 0.6, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.75, cy + s * 0.75);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
    // The plus: the cross turned by an eighth.
    cairo_save(cr);
    // Moving the cross centre to the origin, turning, and moving back rotates the cross about
    // itself; with the rotation alone it would swing around the canvas origin.
    cairo_translate(cr, cx + s * 0.62, cy - s * 0.35);
    cairo_rotate(cr, M_PI / 4);
    cairo_translate(cr, -(cx + s * 0.62), -(cy - s * 0.35));
    crossPath(cr, cx + s * 0.62, cy - s * 0.35, s * 0.7, s * 0.24);
    cairo_restore(cr);
    fillIcon(cr, palette::highlight, outlineFor(size));
}

// The shackle comes first and the body after it, because the body starts at cy - 0.1 s and has to
// hide the open legs, which end at cy.
void iconPadlock(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.25, s * 0.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx + s * 0.3, cy);
    cairo_arc_negative(cr, cx, cy - s * 0.25, s * 0.3, 2 * M_PI, M_PI);
    cairo_line_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx - s * 0.5, cy);
    cairo_close_path(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, outlineFor(size) * 2);
    // Stroked under the fill at double width, so only the outer half remains; fillShaded is then
    // given 0 for its outline.
    cairo_stroke_preserve(cr);
    fillShaded(cr, {0.85, 0.86, 0.9}, palette::slate, cy - s * 0.8, cy, 0);
    roundedRect(cr, cx - s * 0.72, cy - s * 0.1, s * 1.44, s * 1.0, s * 0.15);
    fillShaded(cr, palette::highlight, darker(palette::gold, 0.25), cy - s * 0.1, cy + s * 0.9, outlineFor(size) * 1.5);
    circle(cr, cx, cy + s * 0.3, s * 0.13);
    rect(cr, cx - s * 0.05, cy + s * 0.3, s * 0.1, s * 0.35);
    setColour(cr, palette::outline);
    cairo_fill(cr);
}

// The y passed is a baseline, so the sign is set 0.36 of size below the centre to bring its middle
// to cy.
void iconQuestion(cairo_t* cr, double cx, double cy, double size)
{
    drawText(cr, "?", cx, cy + size * 0.36, size * 0.95, palette::cream, Align::Centre, true, outlineFor(size) * 2);
}

void iconInfo(cairo_t* cr, double cx, double cy, double size)
{
    drawText(cr, "i", cx, cy + size * 0.36, size * 0.95, palette::cream, Align::Centre, true, outlineFor(size) * 2);
}

// The left side repeats the right with mirrored x and the control points in reverse order, so a
// change to one curve needs the same change to its partner.
void iconShield(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.85);
    cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.6, cx + s * 0.7, cy - s * 0.65, cx + s * 0.75, cy - s * 0.65);
    cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.1, cx + s * 0.5, cy + s * 0.6, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.6, cx - s * 0.8, cy + s * 0.1, cx - s * 0.75, cy - s * 0.65);
    cairo_curve_to(cr, cx - s * 0.7, cy - s * 0.65, cx - s * 0.4, cy - s * 0.6, cx, cy - s * 0.85);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
    starPath(cr, cx, cy, s * 0.4, s * 0.18);
    setColour(cr, palette::gold);
    cairo_fill_preserve(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, outlineFor(size) * 0.8);
    cairo_stroke(cr);
}

// Horns are painted before the face, so that the face circle covers their roots. side flips x,
// giving both halves from the same numbers.
void iconHorns(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + side * s * 0.35, cy - s * 0.35);
        cairo_curve_to(cr, cx + side * s * 0.7, cy - s * 0.5, cx + side * s * 0.85, cy - s * 0.75, cx + side * s * 0.8,
                       cy - s * 0.95);
        cairo_curve_to(cr, cx + side * s * 0.95, cy - s * 0.5, cx + side * s * 0.8, cy - s * 0.2, cx + side * s * 0.5,
                       cy - s * 0.05);
        cairo_close_path(cr);
    }
    fillIcon(cr, palette::cream, outlineFor(size));
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + s * 0.15, s * 0.6, 0, 2 * M_PI);
    fillIcon(cr, {0.62, 0.32, 0.62}, outlineFor(size));
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + side * s * 0.4, cy - s * 0.05);
        cairo_line_to(cr, cx + side * s * 0.08, cy + s * 0.1);
        cairo_line_to(cr, cx + side * s * 0.35, cy + s * 0.22);
        cairo_close_path(cr);
    }
    setColour(cr, palette::highlight);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.28, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.55, cx + s * 0.1, cy + s * 0.55, cx + s * 0.28, cy + s * 0.45);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, outlineFor(size) * 1.2);
    cairo_stroke(cr);
}

void iconExit(cairo_t* cr, double cx, double cy, double size)
{
    crossPath(cr, cx, cy, size * 0.7, size * 0.22);
    fillIcon(cr, palette::cream, outlineFor(size));
}

// The arrow's tip is at the upper left, not at the given centre: cx 118, cy 190 and size 40 put it
// at 107, 173. Callers aim by shifting the centre.
void iconPointer(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.6, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.92);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.65);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
}

void emblemBolt(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + s * 0.2, cy - s * 0.9);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.9);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.15);
    cairo_close_path(cr);
    fillIcon(cr, {0.55, 0.85, 1.0}, outlineFor(size));
}

void emblemTower(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.35);
    cairo_line_to(cr, cx - s * 0.6, cy - s * 0.35);
    cairo_line_to(cr, cx - s * 0.6, cy - s * 0.8);
    for (int i = 0; i < 5; ++i) {
        const double x = cx - s * 0.6 + i * s * 0.3;
        cairo_line_to(cr, x + s * 0.15, cy - s * 0.8);
        cairo_line_to(cr, x + s * 0.15, cy - s * 0.6);
        cairo_line_to(cr, x + s * 0.3, cy - s * 0.6);
        cairo_line_to(cr, x + s * 0.3, cy - s * 0.8);
    }
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.55, cy + s * 0.85);
    cairo_close_path(cr);
    fillIcon(cr, {0.78, 0.8, 0.86}, outlineFor(size));
    // The corner radius is half the door's width, which rounds its top into a half circle.
    roundedRect(cr, cx - s * 0.15, cy + s * 0.3, s * 0.3, s * 0.55, s * 0.15);
    setColour(cr, palette::outline);
    cairo_fill(cr);
}

void emblemSwords(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Each sword is built upright and turned 45 degrees about the centre. It can be painted
        // inside the rotation because turning leaves line widths alone.
        cairo_rotate(cr, side * M_PI / 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -s * 0.95);
        cairo_line_to(cr, s * 0.12, -s * 0.75);
        cairo_line_to(cr, s * 0.12, s * 0.45);
        cairo_line_to(cr, -s * 0.12, s * 0.45);
        cairo_line_to(cr, -s * 0.12, -s * 0.75);
        cairo_close_path(cr);
        fillIcon(cr, {0.86, 0.88, 0.93}, outlineFor(size));
        roundedRect(cr, -s * 0.35, s * 0.42, s * 0.7, s * 0.14, s * 0.05);
        roundedRect(cr, -s * 0.08, s * 0.5, s * 0.16, s * 0.4, s * 0.05);
        fillIcon(cr, {0.6, 0.38, 0.2}, outlineFor(size) * 0.8);
        cairo_restore(cr);
    }
}

void emblemBag(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.25, cy - s * 0.55);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.85, cy + s * 0.9, cx, cy + s * 0.85);
    cairo_curve_to(cr, cx + s * 0.85, cy + s * 0.9, cx + s * 0.9, cy - s * 0.1, cx + s * 0.25, cy - s * 0.55);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.25, cy - s * 0.55);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.9);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.9);
    cairo_line_to(cr, cx + s * 0.25, cy - s * 0.55);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillIcon(cr, {0.72, 0.52, 0.3}, outlineFor(size));
    drawText(cr, "$", cx, cy + s * 0.55, s * 0.9, palette::gold, Align::Centre, true, outlineFor(size) * 1.5);
}

// Two mirrored curves between the lower point and the dip. The control points reach 1.1 s
// sideways, but a curve stays inside them and the heart is only about 0.7 s wide on each side.
void emblemHeart(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.85);
    cairo_curve_to(cr, cx - s * 1.1, cy + s * 0.05, cx - s * 0.75, cy - s * 0.95, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.75, cy - s * 0.95, cx + s * 1.1, cy + s * 0.05, cx, cy + s * 0.85);
    cairo_close_path(cr);
    fillIcon(cr, palette::danger, outlineFor(size));
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.38, cy - s * 0.25);
    cairo_scale(cr, s * 0.18, s * 0.12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

// Two chevrons, 0.55 s apart, in one fill. They span -0.8 s to 0.45 s, so the figure sits above
// cy; buildingPage makes up for it by passing a centre 2 pixels lower than its button's.
void emblemUpgrade(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    for (int i = 0; i < 2; ++i) {
        const double y = cy - s * 0.2 + i * s * 0.55;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, y - s * 0.6);
        cairo_line_to(cr, cx + s * 0.7, y + s * 0.1);
        cairo_line_to(cr, cx + s * 0.4, y + s * 0.1);
        cairo_line_to(cr, cx, y - s * 0.3);
        cairo_line_to(cr, cx - s * 0.4, y + s * 0.1);
        cairo_line_to(cr, cx - s * 0.7, y + s * 0.1);
        cairo_close_path(cr);
    }
    fillIcon(cr, {0.45, 0.85, 0.35}, outlineFor(size));
}

void emblemSkull(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // The arc leaves out the lowest 108 degrees, from 36 to 144, and the jaw lines close that gap.
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.65, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, cx + s * 0.35, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.75);
    cairo_close_path(cr);
    fillIcon(cr, palette::cream, outlineFor(size));
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * s * 0.27, cy - s * 0.1, s * 0.18, 0, 2 * M_PI);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.35);
    cairo_close_path(cr);
    setColour(cr, palette::outline);
    cairo_fill(cr);
}

// Ear, legs and body form one silhouette, then snout, slot and eye are laid on top; the snout is
// at the right.
void emblemPiggy(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    const Rgb pink{0.96, 0.62, 0.70};
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.45);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.5);
    cairo_close_path(cr);
    rect(cr, cx - s * 0.55, cy + s * 0.3, s * 0.22, s * 0.5);
    rect(cr, cx + s * 0.3, cy + s * 0.3, s * 0.22, s * 0.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s * 0.85, s * 0.62);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The pieces overlap and turn the same way, so winding merges them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillIcon(cr, pink, outlineFor(size));
    roundedRect(cr, cx + s * 0.62, cy - s * 0.2, s * 0.3, s * 0.34, s * 0.1);
    fillIcon(cr, darker(pink, 0.12), outlineFor(size) * 0.8);
    roundedRect(cr, cx - s * 0.2, cy - s * 0.62, s * 0.4, s * 0.09, s * 0.04);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.35, cy - s * 0.2, s * 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Snowflake of six arms, each with a pair of side twigs starting halfway out at 0.6 radians from
// the arm.
void abilityFreeze(cairo_t* cr, double cx, double cy, double size)
{
    const double r = size / 2;
    glow(cr, cx, cy, r * 1.1, iceBlue, 0.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The whole flake is drawn dark and then light at half the width. Doing both per arm would let
    // a later arm's dark edge cross a finished light one at the centre.
    for (int pass = 0; pass < 2; ++pass) {
        setColour(cr, pass == 0 ? palette::outline : Rgb{0.85, 0.96, 1.0});
        cairo_set_line_width(cr, pass == 0 ? r * 0.2 : r * 0.1);
        for (int arm = 0; arm < 6; ++arm) {
            const double a = arm * M_PI / 3;
            const double dx = std::cos(a);
            const double dy = std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + dx * r * 0.85, cy + dy * r * 0.85);
            for (double side : {-1.0, 1.0}) {
                const double b = a + side * 0.6;
                cairo_move_to(cr, cx + dx * r * 0.5, cy + dy * r * 0.5);
                cairo_line_to(cr, cx + dx * r * 0.5 + std::cos(b) * r * 0.28,
                              cy + dy * r * 0.5 + std::sin(b) * r * 0.28);
            }
        }
        cairo_stroke(cr);
    }
}

namespace {
// Three circles and a rectangle that joins the outer two along a flat base. Overlaps fill under
// the winding rule, and the gradient runs from the top of the middle circle, 0.6 r up, to the base
// at 0.37 r.
void stormCloud(cairo_t* cr, double cx, double cy, double size, Rgb colour)
{
    const double r = size / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - r * 0.45, cy, r * 0.35, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + r * 0.1, cy - r * 0.15, r * 0.45, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + r * 0.55, cy + r * 0.05, r * 0.32, 0, 2 * M_PI);
    cairo_rectangle(cr, cx - r * 0.45, cy, r, r * 0.37);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillShaded(cr, lighter(colour, 0.3), darker(colour, 0.2), cy - r * 0.6, cy + r * 0.37, 2.5);
}
} // namespace

// Glow, bolt and cloud are painted back to front. The bolt's top at cy - 0.08 size just reaches
// under the cloud's base at cy - 0.07 size, so moving either part can open a gap.
void abilitySmite(cairo_t* cr, double cx, double cy, double size)
{
    glow(cr, cx, cy + size * 0.1, size * 0.42, palette::highlight, 0.6);
    emblemBolt(cr, cx, cy + size * 0.2, size * 0.62);
    stormCloud(cr, cx, cy - size * 0.22, size * 0.8, palette::slate);
}

// Five drops under a cloud, 0.15 of size apart and centred on cx. Even drops sit at 0.12 and odd
// ones at 0.22 below the centre, which staggers them.
void abilityPoisonRain(cairo_t* cr, double cx, double cy, double size)
{
    for (int i = 0; i < 5; ++i) {
        const double x = cx - size * 0.3 + i * size * 0.15;
        const double y = cy + size * (0.12 + 0.1 * (i % 2));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, y - size * 0.09);
        cairo_curve_to(cr, x + size * 0.06, y, x + size * 0.05, y + size * 0.07, x, y + size * 0.07);
        cairo_curve_to(cr, x - size * 0.05, y + size * 0.07, x - size * 0.06, y, x, y - size * 0.09);
        // Filled one at a time, since the gradient follows each drop's own height.
        fillShaded(cr, {0.70, 0.95, 0.40}, {0.35, 0.65, 0.15}, y - size * 0.09, y + size * 0.07, 2.0);
    }
    stormCloud(cr, cx, cy - size * 0.2, size * 0.8, poison);
}

// Cup in the given metal, with a picture on its front. emblem is called without a test, so it must
// not be null; it gets 0.36 of size.
void trophyCup(cairo_t* cr, double cx, double cy, double size, Rgb metal, IconFn emblem)
{
    const double s = size / 2;
    const double lw = outlineFor(size);
    // The handles are full rings. The cup, painted later, hides their inner parts.
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * s * 0.62, cy - s * 0.42, s * 0.26, 0, 2 * M_PI);
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke_preserve(cr);
        setColour(cr, darker(metal, 0.1));
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.65, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.65, cy - s * 0.85);
    cairo_curve_to(cr, cx + s * 0.65, cy - s * 0.05, cx + s * 0.35, cy + s * 0.2, cx + s * 0.1, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.5);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.62);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.62);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.3);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.2, cx - s * 0.65, cy - s * 0.05, cx - s * 0.65, cy - s * 0.85);
    cairo_close_path(cr);
    fillShaded(cr, lighter(metal, 0.45), darker(metal, 0.3), cy - s * 0.85, cy + s * 0.62, lw);
    roundedRect(cr, cx - s * 0.55, cy + s * 0.62, s * 1.1, s * 0.3, s * 0.06);
    fillShaded(cr, {0.45, 0.28, 0.16}, {0.30, 0.18, 0.10}, cy + s * 0.62, cy + s * 0.92, lw);
    roundedRect(cr, cx - s * 0.5, cy - s * 0.8, s * 0.18, s * 0.6, s * 0.08);
    setColour(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
    emblem(cr, cx, cy - s * 0.35, size * 0.36);
}

} // namespace art::menu
