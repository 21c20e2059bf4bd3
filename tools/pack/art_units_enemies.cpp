/*
 * Draws the enemies procedurally with cairo, as figures built around the origin with their feet
 * some 22 to 28 units below it. The entry point drawEnemy moves and scales the canvas, then picks
 * a routine by pose. The walking poses go to drawWalking, which adds shadow, lean and tail around
 * a figure chosen by type. The dying, changing and rising poses reuse drawWalking with a still,
 * front-facing Walk and then turn, squash or fade the result. Facing and step travel down in a
 * Walk value. The cairo context is the one shared state, so transforms must be restored and
 * painting order decides what covers what.
 */
#include "tools/pack/art_units.h"

#include "tools/pack/art_units_kit.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The facing is one of four unit vectors, with y pointing down the screen: (0, 1) comes towards
// the viewer, (0, -1) walks away, (1, 0) and (-1, 0) go sideways. Hence the tests used throughout:
// |fx| > 0.5 means a side view and fy < -0.5 a view from behind. A diagonal facing would satisfy a
// mix of these tests and draw mismatched parts.
struct Walk {
    double fx, fy; // facing
    double phase;  // 0..2 pi over the walking cycle
    // Negative is up on screen. The absolute value gives two lifts per cycle, one for each step,
    // between 0 and -2.5.
    double bob() const { return -std::abs(std::sin(phase)) * 2.5; }
    // Runs from -1 to 1 once per cycle. Callers multiply it by the side s = -1 or 1, so that left
    // and right limbs move against each other.
    double swing() const { return std::sin(phase); }
};

// Eyes on the facing side of a head; a head seen from behind shows none.
void eyes(cairo_t* cr, double hx, double hy, double r, const Walk& w, Rgb iris = palette::outline, Rgb white = kWhite)
{
    if (w.fy < -0.5) return;
    // (nx, ny) is the facing turned a quarter, which points across the head. Walking down gives
    // (-1, 0), so with spread 0.8 the eyes sit 0.56 r to either side of the middle; for r = 9 that
    // is about 5.
    const double nx = -w.fy, ny = w.fx;
    const double spread = std::abs(w.fx) > 0.5 ? 0.35 : 0.8;
    for (double s : {-1.0, 1.0}) {
        // In profile one eye is enough, as the far one is hidden by the head.
        if (std::abs(w.fx) > 0.5 && s < 0) continue;
        const double ex = hx + w.fx * r * 0.55 + nx * s * r * spread * 0.7;
        const double ey = hy + w.fy * r * 0.35 + ny * s * r * spread * 0.4 - r * 0.15;
        disc(cr, ex, ey, r * 0.3, white, 1.0);
        // The iris moves a further tenth of r the way the walker faces, which makes it look where
        // it goes. Width 0 leaves it without an outline.
        disc(cr, ex + w.fx * r * 0.1, ey + w.fy * r * 0.1, r * 0.14, iris, 0);
    }
}

// Pairs of legs along the body, moving back and forth against each other.
void legs(cairo_t* cr, int pairs, double halfLength, double reach, double width, Rgb c, const Walk& w)
{
    const double nx = -w.fy, ny = w.fx;
    for (int i = 0; i < pairs; ++i) {
        // Spaces the pairs evenly and centres them on the body: 3 pairs with halfLength 12 stand
        // at -8, 0 and 8, and 4 pairs with 14 at -10.5, -3.5, 3.5 and 10.5.
        const double along = pairs == 1 ? 0 : (i - (pairs - 1) / 2.0) * 2 * halfLength / pairs;
        for (double s : {-1.0, 1.0}) {
            // The sign flips with both the pair and the side, so neighbouring legs on one side
            // swing opposite ways and so do the two legs of a pair. The swing is at most 7 units.
            const double step = w.swing() * (i % 2 ? 1 : -1) * s * 7;
            const double bx = w.fx * along + nx * s * 4, by = w.fy * along + ny * s * 4;
            // The foot goes out sideways by reach, shortened to 0.8 vertically for the tilted
            // view, and 4 down to meet the ground. Callers draw the legs before the body, which
            // then covers the hips.
            const double fxp = bx + nx * s * reach + w.fx * step, fyp = by + ny * s * reach * 0.8 + w.fy * step + 4;
            band(cr, bx, by, fxp, fyp, width, c);
        }
    }
}

// The long axis follows the facing, and heights are cut to 0.85 for the tilted view. With along 22
// and across 17, the side view has radii 22 by 14.45 and the front view 17 by 18.7. The body stays
// centred on x = 0; dy shifts it vertically.
void bodyEllipse(cairo_t* cr, double along, double across, Rgb c, const Walk& w, double dy = 0)
{
    const bool side = std::abs(w.fx) > 0.5;
    const double rx = side ? along : across, ry = (side ? across : along) * 0.85;
    ellipse(cr, 0, dy, rx, ry);
    fillRound(cr, c, 0, dy, std::max(rx, ry));
}

// Painted from back to front: legs, head and feelers go under the shell, while the seam, spots and
// eyes go on top of it. Moving the shell later would hide its markings.
void drawBeetle(cairo_t* cr, const Walk& w)
{
    const Rgb shell{0.62, 0.24, 0.14};
    legs(cr, 3, 12, 18, 2.5, palette::outline, w);
    const double b = w.bob() * 0.5;
    disc(cr, w.fx * 20, w.fy * 18 + b, 9, darker(shell, 0.5));
    for (double s : {-1.0, 1.0})
        strokeLine(cr, w.fx * 26 - w.fy * s * 4, w.fy * 24 + w.fx * s * 4 + b, w.fx * 34 - w.fy * s * 10,
                   w.fy * 32 + w.fx * s * 10 + b - 4, 1.5, palette::outline);
    bodyEllipse(cr, 22, 17, shell, w, b);
    if (w.fy > -0.5 || std::abs(w.fx) > 0.5) {
        strokeLine(cr, w.fx * 16, w.fy * 14 + b, -w.fx * 20, -w.fy * 18 + b, 1.4, darker(shell, 0.5));
    }
    for (double s : {-1.0, 1.0})
        disc(cr, -w.fy * s * 8 - w.fx * 4, w.fx * s * 6 - w.fy * 4 + b, 3, lighter(shell, 0.4), 0);
    eyes(cr, w.fx * 20, w.fy * 18 + b, 9, w, {0.9, 0.2, 0.1});
}

void drawSlime(cairo_t* cr, const Walk& w, Rgb c, bool crowned)
{
    // Two squashes per walking cycle. Width and height change by opposite amounts, up to 8
    // percent, so the area stays nearly the same (1.08 * 0.92 = 0.99).
    const double squash = std::sin(w.phase * 2) * 0.08;
    groundShadow(cr, 0, 22, 28, 8);
    cairo_save(cr);
    // Scaling about y = 22, the bottom of the body, keeps the base on the ground while the top
    // moves.
    cairo_translate(cr, 0, 22);
    cairo_scale(cr, 1 + squash, 1 - squash);
    cairo_move_to(cr, -27, 0);
    cairo_curve_to(cr, -30, -30, -12, -42, 0, -42);
    cairo_curve_to(cr, 12, -42, 30, -30, 27, 0);
    cairo_curve_to(cr, 14, 4, -14, 4, -27, 0);
    cairo_close_path(cr);
    // Cairo transforms path points as they are added, so the squashed shape survives the restore.
    // Filling after it keeps the gradient and the outline width undistorted.
    cairo_restore(cr);
    fillRound(cr, c, 0, 0, 30);
    ellipse(cr, -10, -12, 6, 4);
    fillFlat(cr, lighter(c, 0.7), 0, 0.7);
    eyes(cr, w.fx * 7, -4 + w.fy * 4, 16, w);
    if (w.fy > -0.5) {
        // Angles grow clockwise on screen because y points down, so this arc passes through the
        // bottom and makes a smile. The view from behind gets three spots instead.
        cairo_arc(cr, w.fx * 10, 6 + w.fy * 2, 6, 0.2, kPi - 0.2);
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        for (int i = -1; i <= 1; ++i) disc(cr, i * 10, -14 + std::abs(i) * 4, 3.5, darker(c, 0.2), 0);
    }
    if (crowned) {
        crown(cr, 0, -20 + squash * -30, 11, 13);
    }
}

void drawBoar(cairo_t* cr, const Walk& w)
{
    const Rgb fur{0.52, 0.38, 0.30};
    legs(cr, 2, 14, 13, 5, darker(fur, 0.4), w);
    const double b = w.bob();
    // Seen from behind, the head lies beyond the body and must be painted first. In the other
    // views it comes after the body, together with snout, tusks and eyes.
    if (w.fy < -0.5) disc(cr, w.fx * 20, w.fy * 17 + b, 11, darker(fur, 0.1));
    bodyEllipse(cr, 24, 18, fur, w, b);
    // Bristles along the back.
    for (int i = -2; i <= 2; ++i)
        strokeLine(cr, w.fx * i * 5 - w.fy * 0, w.fy * i * 5 + b - 12, w.fx * i * 5, w.fy * i * 5 + b - 17, 2,
                   darker(fur, 0.45));
    if (w.fy >= -0.5) {
        const double hx = w.fx * 22, hy = w.fy * 16 + b + 2;
        disc(cr, hx, hy, 12, lighter(fur, 0.08));
        ellipse(cr, hx + w.fx * 8, hy + w.fy * 5 + 2, 6, 4.5);
        fillFlat(cr, {0.85, 0.60, 0.55}, 1.5);
        for (double s : {-1.0, 1.0}) {
            const double tx = hx + w.fx * 5 - w.fy * s * 7, ty = hy + 5 + std::abs(w.fx) * 0;
            // In profile one tusk is drawn. The skip comes before the path is begun, so no
            // leftover points join the next shape.
            if (std::abs(w.fx) > 0.5 && s < 0) continue;
            cairo_move_to(cr, tx, ty);
            cairo_line_to(cr, tx + w.fx * 6 - w.fy * s * 3, ty - 7);
            cairo_line_to(cr, tx + w.fx * 2 + 1, ty - 1);
            cairo_close_path(cr);
            fillFlat(cr, palette::cream, 1.2);
        }
        eyes(cr, hx, hy - 4, 9, w, {0.8, 0.1, 0.1});
    }
}

void drawGhost(cairo_t* cr, const Walk& w)
{
    const Rgb sheet{0.86, 0.91, 1.0};
    // Stays between -7 and -1, so the figure floats above its shadow, which does not move with it.
    const double hover = std::sin(w.phase) * 3 - 4;
    groundShadow(cr, 0, 28, 18, 6, 0.25);
    cairo_move_to(cr, -20, hover + 14);
    cairo_curve_to(cr, -24, hover - 30, 24, hover - 30, 20, hover + 14);
    // The hem runs back from x = 20 to x = -20 in four scallops 10 wide, ending on the starting
    // point. Adding i to the phase makes the ripple travel along the hem instead of lifting it all
    // at once.
    for (int i = 0; i < 4; ++i) {
        const double x0 = 20 - i * 10;
        const double wave = std::sin(w.phase + i) * 3;
        cairo_curve_to(cr, x0 - 3, hover + 22 + wave, x0 - 7, hover + 22 - wave, x0 - 10, hover + 14);
    }
    cairo_close_path(cr);
    fillRound(cr, sheet, 0, hover - 6, 26);
    if (w.fy > -0.5) {
        const double ex = w.fx * 7;
        for (double s : {-1.0, 1.0}) {
            if (std::abs(w.fx) > 0.5 && s < 0) continue;
            ellipse(cr, ex + s * (std::abs(w.fx) > 0.5 ? 0 : 7), hover - 6, 3.5, 5.5);
            fillFlat(cr, {0.15, 0.15, 0.35}, 0);
        }
        ellipse(cr, ex, hover + 4, 4, 3);
        fillFlat(cr, {0.15, 0.15, 0.35}, 0);
    }
}

void drawTurtle(cairo_t* cr, const Walk& w)
{
    const Rgb shell{0.50, 0.56, 0.62};
    const Rgb skin{0.55, 0.65, 0.40};
    legs(cr, 2, 14, 15, 6, skin, w);
    disc(cr, w.fx * 25, w.fy * 21 + w.bob() * 0.3, 9, skin);
    eyes(cr, w.fx * 25, w.fy * 21, 8, w);
    bodyEllipse(cr, 24, 21, shell, w);
    // Armour plates with rivets.
    ellipse(cr, 0, -2, 12, 10);
    setColour(cr, darker(shell, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Six rivets 60 degrees apart on an ellipse of radii 17 by 14, centred like the plate at y =
    // -2.
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        disc(cr, 17 * std::cos(a), -2 + 14 * std::sin(a), 1.8, palette::gold, 0.8);
    }
    cairo_move_to(cr, -4, -14);
    cairo_line_to(cr, 0, -22);
    cairo_line_to(cr, 4, -14);
    cairo_close_path(cr);
    fillFlat(cr, lighter(shell, 0.4), 1.2);
}

// (x, y) is the middle of the base, which is 0.8 h wide, and the tip is h above it. The tip moves
// sideways by 1.5 times flicker while the base stays put; the imp passes up to 3, which moves it
// 4.5.
void flame(cairo_t* cr, double x, double y, double h, double flicker)
{
    cairo_move_to(cr, x - h * 0.4, y);
    cairo_curve_to(cr, x - h * 0.5, y - h * 0.5, x + flicker, y - h * 0.7, x + flicker * 1.5, y - h);
    cairo_curve_to(cr, x + h * 0.3, y - h * 0.6, x + h * 0.5, y - h * 0.4, x + h * 0.4, y);
    cairo_close_path(cr);
    fillFlat(cr, {1.0, 0.78, 0.2}, 1.4);
}

void drawImp(cairo_t* cr, const Walk& w)
{
    const Rgb skin{0.95, 0.40, 0.10};
    for (double s : {-1.0, 1.0})
        band(cr, s * 6, 10, s * 8 + w.fx * w.swing() * s * 7, 26 + w.fy * w.swing() * s * 6, 5, darker(skin, 0.3));
    // The bob is applied from here on but not to the legs above, so the feet keep to the ground
    // while the body rises. The other upright walkers follow the same rule.
    const double b = w.bob();
    // The minus before s swings an arm against the leg on its own side. The swing shows in the
    // side views alone, since fx is 0 in the others.
    for (double s : {-1.0, 1.0}) band(cr, s * 12, -2 + b, s * 19 + w.fx * w.swing() * -s * 5, 10 + b, 4, skin);
    ellipse(cr, 0, 2 + b, 14, 15);
    fillRound(cr, skin, 0, 2 + b, 15);
    // Painted before the head, which covers the base of the flame so that it seems to grow from
    // behind.
    flame(cr, 0, -24 + b, 18, std::sin(w.phase * 2) * 3);
    disc(cr, 0, -16 + b, 13, lighter(skin, 0.05));
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 8, -24 + b);
        cairo_line_to(cr, s * 15, -34 + b);
        cairo_line_to(cr, s * 12, -21 + b);
        cairo_close_path(cr);
        fillFlat(cr, {0.30, 0.12, 0.08}, 1.2);
    }
    eyes(cr, 0, -14 + b, 12, w, palette::outline, {1, 0.95, 0.4});
}

void drawGolem(cairo_t* cr, const Walk& w)
{
    const Rgb rock{0.50, 0.47, 0.42};
    const Rgb rune{0.35, 0.95, 0.95};
    for (double s : {-1.0, 1.0}) {
        roundedRect(cr, s * 10 - 6 + w.fx * w.swing() * s * 4, 14 + w.fy * w.swing() * s * 2, 12, 14, 3);
        fillFlat(cr, darker(rock, 0.2), 2);
    }
    const double b = w.bob() * 0.6;
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, s * 24, 2 + b + w.swing() * s * 2, 8, 11);
        fillRound(cr, darker(rock, 0.1), s * 24, 2 + b, 10);
    }
    roundedRect(cr, -20, -18 + b, 40, 36, 9);
    fillShaded(cr, lighter(rock, 0.15), darker(rock, 0.25), -18 + b, 18 + b);
    strokeLine(cr, -12, -6 + b, -4, 4 + b, 1.5, darker(rock, 0.4));
    // The back shards show from behind only, and before the head so that it overlaps them. The
    // comparison counts as 1 for the middle shard, whose tip reaches -28 against -22 for its
    // neighbours, before the bob.
    if (w.fy < -0.5)
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 10 - 5, -8 + b);
            cairo_line_to(cr, i * 10, -22 + b - (i == 0) * 6);
            cairo_line_to(cr, i * 10 + 5, -8 + b);
            cairo_close_path(cr);
            fillFlat(cr, {0.35, 0.85, 0.90}, 1.5);
        }
    strokeLine(cr, 8, 8 + b, 14, -2 + b, 1.5, darker(rock, 0.4));
    roundedRect(cr, -11, -34 + b, 22, 18, 5);
    fillFlat(cr, rock, 2);
    // The eyes and the chest rune are on the front, so the view from behind leaves them out.
    if (w.fy > -0.5) {
        for (double s : {-1.0, 1.0}) {
            if (std::abs(w.fx) > 0.5 && s < 0) continue;
            const double ex = w.fx * 5 + s * (std::abs(w.fx) > 0.5 ? 0 : 5);
            glow(cr, ex, -26 + b, 5, rune, 0.9);
            disc(cr, ex, -26 + b, 1.8, kWhite, 0);
        }
        glow(cr, w.fx * 4, 0 + b, 7, rune, 0.8);
    }
}

void drawSkeleton(cairo_t* cr, const Walk& w)
{
    const Rgb bone{0.93, 0.91, 0.82};
    for (double s : {-1.0, 1.0})
        band(cr, s * 5, 8, s * 6 + w.fx * w.swing() * s * 8, 27 + w.fy * w.swing() * s * 6, 2.5, bone);
    const double b = w.bob();
    for (double s : {-1.0, 1.0}) band(cr, s * 10, -10 + b, s * 14 + w.fx * w.swing() * -s * 7, 8 + b, 2.5, bone);
    band(cr, 0, -12 + b, 0, 9 + b, 3, bone);
    for (int i = 0; i < 3; ++i) {
        const double y = -8 + i * 5 + b;
        cairo_move_to(cr, -9 + i, y);
        cairo_curve_to(cr, -3, y + 2, 3, y + 2, 9 - i, y);
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, 4.5);
        // The same path is stroked twice, wide and dark, then narrow and light. Preserving it in
        // between leaves a dark edge of (4.5 - 2.2) / 2 = 1.15 on both sides. The ribs get shorter
        // downwards, with half widths 9, 8 and 7.
        cairo_stroke_preserve(cr);
        setColour(cr, bone);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    disc(cr, 0, -22 + b, 12, bone);
    if (w.fy > -0.5) {
        for (double s : {-1.0, 1.0}) {
            if (std::abs(w.fx) > 0.5 && s < 0) continue;
            const double ex = w.fx * 5 + s * (std::abs(w.fx) > 0.5 ? 0 : 4.5);
            ellipse(cr, ex, -23 + b, 3.2, 3.6);
            fillFlat(cr, palette::outline, 0);
            disc(cr, ex, -23 + b, 1, {1, 0.3, 0.2}, 0);
        }
        for (int i = -1; i <= 1; ++i)
            strokeLine(cr, w.fx * 5 + i * 2.5, -15 + b, w.fx * 5 + i * 2.5, -12 + b, 1, palette::outline);
    }
}

void drawThief(cairo_t* cr, const Walk& w)
{
    const Rgb cloak{0.20, 0.26, 0.52};
    const double b = w.bob();
    for (double s : {-1.0, 1.0})
        band(cr, s * 6, 12, s * 7 + w.fx * w.swing() * s * 9, 27 + w.fy * w.swing() * s * 6, 4.5, {0.25, 0.18, 0.14});
    // The sack hangs on the side away from the facing, 14 behind in the side views and 10 to the
    // left otherwise. One of the two calls runs per picture: before the cloak when walking down or
    // sideways, after it when walking up, when the back is nearest the viewer.
    auto sack = [&] {
        const double sx = -w.fx * 14 - 10 * (std::abs(w.fx) > 0.5 ? 0 : 1), sy = -4 + b - w.fy * 4;
        disc(cr, sx, sy, 11, {0.78, 0.60, 0.30});
        star(cr, sx, sy + 1, 5, palette::gold, 1.2);
    };
    if (w.fy >= 0) sack();
    cairo_move_to(cr, -15, 16 + b);
    cairo_curve_to(cr, -18, -10 + b, -10, -30 + b, 0, -32 + b);
    cairo_curve_to(cr, 10, -30 + b, 18, -10 + b, 15, 16 + b);
    cairo_close_path(cr);
    fillShaded(cr, lighter(cloak, 0.2), darker(cloak, 0.3), -32 + b, 16 + b);
    if (w.fy > -0.5) {
        ellipse(cr, w.fx * 5, -16 + b, 8, 7);
        fillFlat(cr, {0.10, 0.10, 0.16}, 0);
        for (double s : {-1.0, 1.0}) {
            if (std::abs(w.fx) > 0.5 && s < 0) continue;
            disc(cr, w.fx * 8 + s * (std::abs(w.fx) > 0.5 ? 0 : 3.5), -17 + b, 1.6, palette::gold, 0);
        }
    }
    if (w.fy < 0) sack();
}

void drawBat(cairo_t* cr, const Walk& w, Rgb c, double size, bool crowned)
{
    // Doubling the phase gives two wingbeats per walking cycle, and hover follows at the same
    // pace.
    const double flap = std::cos(w.phase * 2);
    const double hover = -6 + std::sin(w.phase * 2) * 2;
    // Drawn before the hover and tilt are applied, so the shadow stays on the ground.
    groundShadow(cr, 0, 28, 16 * size, 5, 0.25);
    cairo_save(cr);
    cairo_translate(cr, w.fx * 4, hover);
    // A positive angle turns clockwise on screen, so the bat tips into its flight in both side
    // views.
    cairo_rotate(cr, w.fx * 0.3);
    // The parts are filled and stroked under this scale, so outlines grow with size too, and the
    // crown stays fitted to the head.
    cairo_scale(cr, size, size * (w.fy < -0.5 ? 0.9 : 1.0));
    for (double s : {-1.0, 1.0}) {
        const double tipY = -14 * flap;
        cairo_move_to(cr, s * 6, -4);
        cairo_curve_to(cr, s * 16, -8 + tipY * 0.5, s * 26, tipY - 6, s * 34, tipY - 2);
        cairo_curve_to(cr, s * 30, tipY + 4, s * 27, tipY + 8, s * 24, 6 + tipY * 0.3);
        cairo_curve_to(cr, s * 20, 2, s * 16, 8, s * 12, 4);
        cairo_curve_to(cr, s * 10, 8, s * 7, 6, s * 5, 6);
        cairo_close_path(cr);
        fillFlat(cr, darker(c, 0.2), 1.6);
    }
    ellipse(cr, 0, 2, 9, 11);
    fillRound(cr, c, 0, 2, 11);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 3, -6);
        cairo_line_to(cr, s * 7, -15);
        cairo_line_to(cr, s * 8, -5);
        cairo_close_path(cr);
        fillFlat(cr, c, 1.2);
    }
    eyes(cr, 0, -1, 9, w, {0.9, 0.1, 0.1}, {1, 0.9, 0.5});
    if (crowned) {
        crown(cr, 0, -8, 6, 10);
    }
    cairo_restore(cr);
}

void drawMummy(cairo_t* cr, const Walk& w)
{
    const Rgb wrap{0.82, 0.78, 0.60};
    for (double s : {-1.0, 1.0})
        band(cr, s * 6, 10, s * 7 + w.fx * w.swing() * s * 7, 27 + w.fy * w.swing() * s * 6, 6, darker(wrap, 0.1));
    const double b = w.bob();
    // Arms held out in front: towards the viewer when it walks down, hidden when it walks up.
    auto arms = [&] {
        for (double s : {-1.0, 1.0}) band(cr, s * 10, -6 + b, s * 9 + w.fx * 20, -2 + b + w.fy * 12, 5, wrap);
    };
    // In the side views the torso covers the shoulders, so the arms come first. Walking down they
    // are painted after torso and head because they reach towards the viewer.
    if (std::abs(w.fx) > 0.5) arms();
    roundedRect(cr, -13, -14 + b, 26, 28, 8);
    fillShaded(cr, lighter(wrap, 0.1), darker(wrap, 0.25), -14 + b, 14 + b);
    for (int i = 0; i < 4; ++i)
        strokeLine(cr, -12, -8 + i * 6 + b + (i % 2) * 2, 12, -10 + i * 6 + b, 1.2, darker(wrap, 0.4));
    disc(cr, 0, -22 + b, 11, wrap);
    strokeLine(cr, -10, -25 + b, 10, -21 + b, 1.2, darker(wrap, 0.4));
    if (w.fy > 0.5) arms();
    if (w.fy > -0.5)
        for (double s : {-1.0, 1.0}) {
            if (std::abs(w.fx) > 0.5 && s < 0) continue;
            const double ex = w.fx * 5 + s * (std::abs(w.fx) > 0.5 ? 0 : 4.5);
            glow(cr, ex, -22 + b, 5, {0.4, 1.0, 0.3}, 0.9);
            disc(cr, ex, -22 + b, 1.6, {0.8, 1, 0.6}, 0);
        }
}

void drawSpider(cairo_t* cr, const Walk& w)
{
    const Rgb body{0.12, 0.48, 0.50};
    legs(cr, 4, 14, 24, 2.8, darker(body, 0.5), w);
    const double b = w.bob() * 0.4;
    // The abdomen shifts 6 away from the facing and the head below goes the other way, which shows
    // both parts in the front and back views.
    bodyEllipse(cr, 20, 18, body, w, -w.fy * 6 + b);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + 0.6;
        disc(cr, 9 * std::cos(a) - w.fx * 6, 7 * std::sin(a) - w.fy * 6 + b, 4, palette::cream, 1.0);
    }
    disc(cr, w.fx * 18, w.fy * 15 + b, 10, darker(body, 0.15));
    if (w.fy > -0.5)
        for (int i = 0; i < 4; ++i) {
            // The side view keeps eyes 0 and 2 out of four. From the front they stand at 5.25 and
            // 1.75 on both sides of the middle, with the inner two raised by 2.
            if (std::abs(w.fx) > 0.5 && i % 2) continue;
            const double nx = -w.fy, ny = w.fx;
            disc(cr, w.fx * 22 + nx * (i - 1.5) * 3.5, w.fy * 18 + ny * (i - 1.5) * 3 + b - 2 - (i == 1 || i == 2) * 2,
                 1.7, {0.95, 0.2, 0.2}, 0);
        }
}

void drawDragon(cairo_t* cr, const Walk& w)
{
    const Rgb scale{0.78, 0.14, 0.16};
    const Rgb belly{0.98, 0.78, 0.35};
    // One slow wingbeat per cycle; the wing tip height below moves between -24 and -8 before the
    // bob.
    const double flap = std::cos(w.phase);
    const double b = w.bob();
    for (double s : {-1.0, 1.0}) {
        const double tip = -16 - flap * 8;
        cairo_move_to(cr, s * 6, -8 + b);
        cairo_curve_to(cr, s * 18, tip + b, s * 30, tip - 6 + b, s * 38, tip + 2 + b);
        cairo_line_to(cr, s * 32, -2 + b);
        cairo_line_to(cr, s * 24, -6 + b);
        cairo_line_to(cr, s * 16, 0 + b);
        cairo_close_path(cr);
        fillFlat(cr, darker(scale, 0.25), 1.8);
    }
    legs(cr, 2, 9, 14, 6, darker(scale, 0.2), w);
    ellipse(cr, 0, 2 + b, 17, 18);
    fillRound(cr, scale, 0, 2 + b, 18);
    if (w.fy > -0.5) {
        ellipse(cr, w.fx * 4, 6 + b, 9, 11);
        fillFlat(cr, belly, 1.2);
    }
    // The head leads the body by 14 sideways, or by 8 vertically. Horns and eyes hang on this
    // point and move with it.
    const double hx = w.fx * 14, hy = -14 + w.fy * 8 + b;
    disc(cr, hx, hy, 11, scale);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, hx + s * 5, hy - 7);
        cairo_line_to(cr, hx + s * 10 - w.fx * 4, hy - 19);
        cairo_line_to(cr, hx + s * 9, hy - 5);
        cairo_close_path(cr);
        fillFlat(cr, palette::cream, 1.2);
    }
    eyes(cr, hx, hy + 1, 10, w, palette::outline, {1, 0.85, 0.2});
}

// Despite the name, this lists the types whose figures draw their own shadow, the slimes included.
// A type whose figure does so must be added here, or it gets two shadows; a type listed without
// one gets none.
bool hovers(int type)
{
    return type == 2 || type == 4 || type == 9 || type == 10 || type == 11 || type == 14 || type == 18;
}

// A tail that trails behind the walker: over the body when it walks up, hidden behind it when it
// walks down.
void tail(cairo_t* cr, const Walk& w, Rgb c, double y0)
{
    // The tail end sways up to 4, sideways in the front and back views and vertically in the side
    // views, always across the direction of travel. With y0 = 8 it ends around y = -12 when
    // walking down and y = 28 when walking up.
    const double sway = std::sin(w.phase) * 4;
    const double ex = -w.fx * 26 + (std::abs(w.fx) > 0.5 ? 0 : sway),
                 ey = y0 - w.fy * 20 + (std::abs(w.fx) > 0.5 ? sway - 8 : 0);
    cairo_move_to(cr, 0, y0);
    cairo_curve_to(cr, -w.fx * 14, y0 - w.fy * 4 + 6, ex * 0.8, ey + 4, ex, ey);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, ex - 4, ey - 2);
    cairo_line_to(cr, ex - w.fx * 6 - (std::abs(w.fx) > 0.5 ? 0 : 0), ey - w.fy * 6 - 6);
    cairo_line_to(cr, ex + 4, ey + 2);
    cairo_close_path(cr);
    fillFlat(cr, c, 1.4);
}

void drawWalking(cairo_t* cr, int type, const Walk& w)
{
    if (!hovers(type)) groundShadow(cr, 0, 26, 26, 8);
    // Walkers seen from the side are narrower and lean into their step.
    cairo_save(cr);
    if (std::abs(w.fx) > 0.5) {
        cairo_matrix_t lean;
        // Narrows x to 0.86 and shears it by -0.14 * fx * y. When walking right, a point 30 above
        // the origin moves 4.2 to the right and one below moves left, so the top leads. The common
        // shadow is drawn before this and stays level.
        cairo_matrix_init(&lean, 0.86, 0, -0.14 * w.fx, 1, 0, 0);
        cairo_transform(cr, &lean);
    }
    const bool tailed = type == 6 || type == 17;
    // The second colour repeats the scale colour in drawDragon, so the two must be changed
    // together.
    const Rgb tailColour = type == 6 ? Rgb{0.72, 0.25, 0.08} : Rgb{0.78, 0.14, 0.16};
    // This call and its counterpart after the figure exclude each other: walking up puts the tail
    // over the body, the other directions put it underneath.
    if (tailed && w.fy >= 0) tail(cr, w, tailColour, 8);
    // Several types share a figure: 2, 9 and 10 look the same, as do 3 and 13. A type without a
    // case would show nothing but its shadow.
    switch (type) {
    case 1: drawBeetle(cr, w); break;
    case 2:
    case 9:
    case 10: drawSlime(cr, w, {0.55, 0.85, 0.25}, false); break;
    case 11: drawSlime(cr, w, {0.30, 0.55, 0.95}, true); break;
    case 3:
    case 13: drawBoar(cr, w); break;
    case 4: drawGhost(cr, w); break;
    case 5: drawTurtle(cr, w); break;
    case 6: drawImp(cr, w); break;
    case 7: drawGolem(cr, w); break;
    case 8: drawSkeleton(cr, w); break;
    case 12: drawThief(cr, w); break;
    case 14: drawBat(cr, w, {0.42, 0.22, 0.55}, 1.0, false); break;
    case 15: drawMummy(cr, w); break;
    case 16: drawSpider(cr, w); break;
    case 17: drawDragon(cr, w); break;
    case 18: drawBat(cr, w, {0.78, 0.20, 0.55}, 1.15, true); break;
    default: break;
    }
    if (tailed && w.fy < 0) tail(cr, w, tailColour, 8);
    cairo_restore(cr);
}

void drawDying(cairo_t* cr, int type, int frame)
{
    const double t = frame / 9.0;
    // The figure is drawn into a group so that it fades as one picture. Fading part by part would
    // let the covered legs and outlines show through.
    cairo_push_group(cr);
    cairo_save(cr);
    // Turns and squashes about (0, 20), near the feet. Cairo applies the last call first, so the
    // figure is flattened along its own axes and then turned. At frame 9 it is tilted by 1.2
    // radians, 0.75 wide, 0.5 high and painted at alpha 0.2.
    cairo_translate(cr, 0, 20);
    cairo_rotate(cr, t * 1.2);
    cairo_scale(cr, 1 - 0.25 * t, 1 - 0.5 * t);
    cairo_translate(cr, 0, -20);
    drawWalking(cr, type, Walk{0, 1, 0});
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1 - 0.8 * t);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + t;
        // Four wisps a quarter turn apart spread from radius 8 to 34 and drift up by 20, while
        // their alpha falls from 0.8 to 0.1.
        const double r = 8 + 26 * t;
        glow(cr, r * std::cos(a), 10 + r * std::sin(a) * 0.5 - 20 * t, 9, kWhite, 0.7 * (1 - t) + 0.1);
    }
}

// Rows of the changing states: the rising types fall apart, the splitting types curl into a pod
// that waits, pulsing, at the last frame.
void drawChanging(cairo_t* cr, int type, int frame)
{
    const double t = frame / 9.0;
    if (enemyTraits(type).rises) {
        cairo_save(cr);
        cairo_translate(cr, 0, 22);
        // The fall is finished before the animation ends: at frame 5 the turn is 80 degrees, and
        // from frame 6 the limit holds it at 90 while the body goes on flattening.
        cairo_rotate(cr, std::min(1.0, t * 1.6) * kPi / 2);
        cairo_scale(cr, 1, 1 - 0.2 * t);
        cairo_translate(cr, 0, -22);
        drawWalking(cr, type, Walk{0, 1, 0});
        cairo_restore(cr);
        return;
    }
    // Green is the default for the non-rising types. The colours for 11 and 18 repeat those passed
    // to their figures in drawWalking, so a change there belongs here as well.
    Rgb pod{0.55, 0.85, 0.25};
    if (type == 11) pod = {0.30, 0.55, 0.95};
    if (type == 16) pod = {0.90, 0.88, 0.78};
    if (type == 18) pod = {0.78, 0.20, 0.55};
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_scale(cr, 1 - 0.7 * t, 1 - 0.7 * t);
    drawWalking(cr, type, Walk{0, 1, 0});
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    // The figure shrinks to 0.3 of its size and is fully transparent at frame 9, leaving the pod
    // alone.
    cairo_paint_with_alpha(cr, 1 - t);
    // The radius grows by about 2.4 per frame and gets 2 extra at the end: 19.6 at frame 8, then
    // 24 at frame 9. At frame 0 it is 0, and the test below skips the pod.
    const double r = 22 * t + (frame == 9 ? 2 : 0);
    glow(cr, 0, 6, r + 14, lighter(pod, 0.5), 0.6 * t);
    if (r > 1) {
        ellipse(cr, 0, 8, r * 0.85, r);
        fillRound(cr, pod, 0, 8, r);
        if (frame >= 6) {
            cairo_move_to(cr, -r * 0.5, 4);
            cairo_line_to(cr, -r * 0.15, 10);
            cairo_line_to(cr, r * 0.1, 2);
            cairo_line_to(cr, r * 0.45, 9);
            setColour(cr, palette::outline);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

void drawRising(cairo_t* cr, int type, int frame)
{
    const double t = frame / 9.0;
    glow(cr, 0, 16, 40, {0.5, 1.0, 0.4}, 0.7 * (1 - t) + 0.1);
    cairo_save(cr);
    cairo_translate(cr, 0, 22);
    // Plays the fall backwards. Frame 0 has the figure turned by 90 degrees at 0.8 height, exactly
    // how drawChanging leaves a rising type at frame 9, and frame 9 ends in the upright stance of
    // WalkDown frame 0. Changing the pivot or the end values in one place makes the sequence jump.
    cairo_rotate(cr, (1 - t) * kPi / 2);
    cairo_scale(cr, 1, 0.8 + 0.2 * t);
    cairo_translate(cr, 0, -22);
    drawWalking(cr, type, Walk{0, 1, 0});
    cairo_restore(cr);
}

} // namespace

void drawEnemy(cairo_t* cr, int type, EnemyPose pose, int frame, double cx, double cy, double scale)
{
    // An unknown type draws nothing and leaves the canvas state untouched.
    if (type < kEnemyBeetle || type > kEnemyTypes) return;
    // The later poses compute frame / 9.0 and expect 0 to 1; a larger frame would drive alphas
    // below zero and turn figures too far.
    frame = std::clamp(frame, 0, kEnemyFrames - 1);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Ten frames of 36 degrees each: frame 9 stands at 324 and the next would equal frame 0, so
    // the walk loops without a repeated picture. The one-way animations divide by 9 instead, to
    // reach their end state on the last frame.
    const double phase = frame * 2 * kPi / 10;
    switch (pose) {
    case EnemyPose::WalkDown: drawWalking(cr, type, Walk{0, 1, phase}); break;
    case EnemyPose::WalkUp: drawWalking(cr, type, Walk{0, -1, phase}); break;
    case EnemyPose::WalkRight: drawWalking(cr, type, Walk{1, 0, phase}); break;
    case EnemyPose::WalkLeft: drawWalking(cr, type, Walk{-1, 0, phase}); break;
    case EnemyPose::Dying: drawDying(cr, type, frame); break;
    case EnemyPose::Changing: drawChanging(cr, type, frame); break;
    case EnemyPose::Rising: drawRising(cr, type, frame); break;
    }
    cairo_restore(cr);
}

} // namespace art
