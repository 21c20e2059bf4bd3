/*
 * Draws one picture of a Kestrane onto a Cairo context, in vector shapes around a local origin on
 * its pedestal. drawKestrane is the entry: it moves and scales the context, paints the pedestal,
 * hands over to the drawing function of the type and lays the level marks on top. Types 1 to 4
 * read the pose as a sheet cell and turn towards its direction; types 5 to 7 read the same number
 * as an animation frame. Later shapes cover earlier ones, so the order of calls decides what
 * stands in front; y grows downwards.
 */
#include "tools/pack/art_units.h"

#include "tools/pack/art_units_kit.h"
#include "world/unit_types.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Screen directions, in degrees, of the enemies that select each cell of a type 1..4 sheet.
constexpr double kCellDegrees[4][8] = {
    {353, 0, 17.6, 25.2, 31.8, 37.7, 47, 69},
    {90, 112, 129, 137, 142, 148, 155, 162},
    {180, 187, 198, 205, 212, 220, 231, 248},
    {270, 291, 308, 314, 320, 328, 335, 342},
};

// One hue per Kestrane type; the upgrade levels add parts in gold and steel.
constexpr Rgb kKestraneHue[7] = {
    {0.80, 0.25, 0.20}, // 1 crossbow tower
    {0.22, 0.42, 0.85}, // 2 cannon
    {0.30, 0.78, 0.84}, // 3 wind fan
    {0.58, 0.32, 0.80}, // 4 lightning coil
    {0.95, 0.55, 0.15}, // 5 axe warrior
    {0.95, 0.80, 0.20}, // 6 volley pod
    {0.62, 0.40, 0.22}, // 7 mortar
};
constexpr Rgb kStone{0.62, 0.60, 0.58};
constexpr Rgb kSteel{0.52, 0.56, 0.62};
constexpr Rgb kWood{0.55, 0.36, 0.20};

// Where types 1 to 4 point. The length is 1, so distances can be multiplied in directly, and (-dy,
// dx) is the direction across it.
struct Aim {
    double dx, dy; // unit direction in the tilted view
    // True when the aim points up the screen, so that the aimed part is drawn before the body and
    // disappears behind it. The margin keeps nearly level aims in front: 353 degrees gives a dy of
    // about -0.09 and stays in front, 342 degrees gives about -0.24 and goes behind.
    bool away() const { return dy < -0.15; }
};

// Takes radians. Flattening y to three quarters imitates the tilted view, and the division makes
// the length 1 again: 45 degrees becomes (0.707, 0.530) and then (0.8, 0.6). The length cannot be
// zero, as sine and cosine never vanish together.
Aim aimFor(double angle)
{
    const double x = std::cos(angle);
    const double y = std::sin(angle) * 0.75;
    const double len = std::hypot(x, y);
    return {x / len, y / len};
}

void drawPedestal(cairo_t* cr, int level, Rgb hue)
{
    if (level >= 3) glow(cr, 0, -4, 28, lighter(hue, 0.5), 0.55);
    groundShadow(cr, 0, 6, 30, 10, 0.35);
    ellipse(cr, 0, 4, 26, 10);
    fillFlat(cr, darker(kStone, 0.25));
    // This box fills the six units between the centres of the lower and upper ellipse, which joins
    // the two into one drum.
    cairo_rectangle(cr, -26, -2, 52, 6);
    setColour(cr, darker(kStone, 0.25));
    cairo_fill(cr);
    ellipse(cr, 0, -2, 26, 10);
    fillRound(cr, kStone, 0, -2, 26);
    if (level >= 1) {
        ellipse(cr, 0, -2, 21, 7.5);
        setColour(cr, palette::gold);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

// Upgrade marks every type shares: one to three gold stars on the pedestal's front, a pennant
// from level 2 and a gold crown at level 3.
void drawLevelMarks(cairo_t* cr, int level, Rgb hue, double topY)
{
    // Centres the row about x = 0: two stars sit at -4.5 and 4.5, three at -9, 0 and 9, and level
    // 0 draws none.
    for (int i = 0; i < level; ++i) star(cr, (i - (level - 1) / 2.0) * 9, 7, 4.2, palette::gold, 1.2);
    if (level >= 2) {
        strokeLine(cr, -22, -2, -22, -40, 4.5, palette::outline);
        strokeLine(cr, -22, -2, -22, -40, 2.2, kWood);
        cairo_move_to(cr, -21, -40);
        cairo_line_to(cr, -6, -35);
        cairo_line_to(cr, -21, -29);
        cairo_close_path(cr);
        fillFlat(cr, hue, 1.5);
        disc(cr, -22, -41, 2.2, palette::gold, 1.0);
    }
    if (level >= 3) {
        crown(cr, 0, topY, 9, 9);
        disc(cr, 0, topY - 2.5, 1.8, palette::danger, 0.8);
    }
}

void drawCrossbowTower(cairo_t* cr, int level, Aim aim, Rgb hue)
{
    roundedRect(cr, -15, -30, 30, 30, 3);
    fillShaded(cr, lighter(hue, 0.15), darker(hue, 0.2), -30, 0);
    for (double y : {-21.0, -11.0}) strokeLine(cr, -14, y, 14, y, 1.2, darker(hue, 0.4));
    for (double x : {-15.0, -5.0, 5.0}) {
        cairo_rectangle(cr, x, -36, 10 - (x > 0 ? 0 : 2), 7);
        fillFlat(cr, lighter(hue, 0.1), 1.5);
    }
    ellipse(cr, 0, -30, 15, 5);
    fillFlat(cr, darker(kWood, 0.1), 1.5);
    const double px = 0, py = -33;
    const double nx = -aim.dy, ny = aim.dx;
    const double bowX = px + aim.dx * 9, bowY = py + aim.dy * 9;
    band(cr, px - aim.dx * 7, py - aim.dy * 7, px + aim.dx * 15, py + aim.dy * 15, 4, kWood);
    const double arm = level >= 2 ? 13 : 11;
    // The bow's tips lie `arm` units to either side and 5 units back, while the curve's control
    // points lie 4 units ahead, so the bow bulges towards the enemy.
    cairo_move_to(cr, bowX + nx * arm - aim.dx * 5, bowY + ny * arm - aim.dy * 5);
    cairo_curve_to(cr, bowX + nx * arm * 0.5 + aim.dx * 4, bowY + ny * arm * 0.5 + aim.dy * 4,
                   bowX - nx * arm * 0.5 + aim.dx * 4, bowY - ny * arm * 0.5 + aim.dy * 4, bowX - nx * arm - aim.dx * 5,
                   bowY - ny * arm - aim.dy * 5);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setColour(cr, level >= 1 ? kSteel : kWood);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    strokeLine(cr, bowX + nx * arm - aim.dx * 5, bowY + ny * arm - aim.dy * 5, px - aim.dx * 3, py - aim.dy * 3, 1,
               palette::cream);
    strokeLine(cr, bowX - nx * arm - aim.dx * 5, bowY - ny * arm - aim.dy * 5, px - aim.dx * 3, py - aim.dy * 3, 1,
               palette::cream);
    band(cr, px, py, px + aim.dx * 16, py + aim.dy * 15, 1.6, palette::cream);
}

void drawCannon(cairo_t* cr, int level, Aim aim, Rgb hue)
{
    const double px = 0, py = -18;
    // A lambda because it is painted at one of two moments: before the dome when the barrel points
    // away, after it otherwise.
    auto barrel = [&] {
        const double len = level >= 2 ? 25 : 22;
        band(cr, px, py, px + aim.dx * len, py + aim.dy * len, level >= 1 ? 11 : 9, darker(kSteel, 0.2));
        band(cr, px + aim.dx * (len - 3), py + aim.dy * (len - 3), px + aim.dx * len, py + aim.dy * len, 12, hue);
        disc(cr, px + aim.dx * len, py + aim.dy * len, 3, palette::outline, 0);
    };
    if (aim.away()) barrel();
    ellipse(cr, 0, -10, 21, 17);
    fillRound(cr, hue, 0, -12, 21);
    ellipse(cr, 0, -10, 21, 5);
    setColour(cr, darker(hue, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (level >= 1)
        for (int i = -1; i <= 1; ++i) disc(cr, i * 11, -6 + std::abs(i) * -2.0, 1.8, palette::gold, 0.8);
    if (!aim.away()) barrel();
}

void drawWindFan(cairo_t* cr, int level, Aim aim, Rgb hue)
{
    band(cr, 0, 0, 0, -18, 6, kWood);
    const double px = aim.dx * 3, py = -22 + aim.dy * 3;
    // A horn from the fan's rim that widens towards the aim, dark in its mouth.
    const double nx = -aim.dy, ny = aim.dx;
    auto nozzle = [&] {
        const double start = 9, end = level >= 2 ? 21 : 18;
        const double sx = px + aim.dx * start, sy = py + aim.dy * start;
        const double ex = px + aim.dx * end, ey = py + aim.dy * end;
        cairo_move_to(cr, sx + nx * 5, sy + ny * 5);
        cairo_line_to(cr, ex + nx * 10, ey + ny * 10);
        cairo_line_to(cr, ex - nx * 10, ey - ny * 10);
        cairo_line_to(cr, sx - nx * 5, sy - ny * 5);
        cairo_close_path(cr);
        fillShaded(cr, lighter(kSteel, level >= 1 ? 0.1 : 0.3), darker(kSteel, 0.15), std::min(sy, ey) - 10,
                   std::max(sy, ey) + 10, 1.8);
        // Cairo stores path points already transformed, so the ellipse stays turned after the
        // restore and is filled with the unrotated context.
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_rotate(cr, std::atan2(aim.dy, aim.dx));
        ellipse(cr, 0, 0, 3, 9);
        cairo_restore(cr);
        fillFlat(cr, darker(hue, 0.6), 1.2);
    };
    if (aim.away()) nozzle();
    disc(cr, px, py, 16, hue);
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * kPi / 3 + 0.4;
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px + 10 * std::cos(a), py + 10 * std::sin(a), px + 13 * std::cos(a + 0.6),
                       py + 13 * std::sin(a + 0.6), px + 6 * std::cos(a + 0.9), py + 6 * std::sin(a + 0.9));
        cairo_close_path(cr);
        fillFlat(cr, kWhite, 1.2);
    }
    disc(cr, px, py, 3, palette::gold, 1.0);
    if (!aim.away()) nozzle();
}

void drawLightningCoil(cairo_t* cr, int level, Aim aim, Rgb hue)
{
    cairo_move_to(cr, -13, 0);
    cairo_line_to(cr, -5, -30);
    cairo_line_to(cr, 5, -30);
    cairo_line_to(cr, 13, 0);
    cairo_close_path(cr);
    fillShaded(cr, lighter(hue, 0.1), darker(hue, 0.3), -30, 0);
    // The rings narrow as they rise: y -6, -12.5 and -19 with half-widths 12, 10 and 8, and from
    // level 1 a fourth at -25.5 with 6.
    for (int i = 0; i < 3 + (level >= 1 ? 1 : 0); ++i) {
        const double y = -6 - i * 6.5;
        const double w = 12 - i * 2.0;
        ellipse(cr, 0, y, w, 3);
        setColour(cr, lighter(hue, 0.5));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    const double ox = 0, oy = -35;
    const double tipX = ox + aim.dx * 13, tipY = oy + aim.dy * 10;
    if (aim.away()) band(cr, ox, oy, tipX, tipY, 3, kSteel);
    glow(cr, ox, oy, 13, lighter(hue, 0.6), 0.7);
    disc(cr, ox, oy, level >= 2 ? 9 : 8, lighter(hue, 0.45));
    if (!aim.away()) band(cr, ox, oy, tipX, tipY, 3, kSteel);
    glow(cr, tipX, tipY, 5, {1, 1, 0.7}, 0.9);
    // A crackling arc from the orb to the prong's tip.
    cairo_move_to(cr, ox, oy);
    const double nx = -aim.dy, ny = aim.dx;
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 4.0;
        // Odd steps swing 3 units to one side, even ones to the other, and the last has no offset,
        // so the arc ends exactly on the tip.
        const double wiggle = (i % 2 ? 3.0 : -3.0) * (i < 4 ? 1 : 0);
        cairo_line_to(cr, ox + (tipX - ox) * t + nx * wiggle, oy + (tipY - oy) * t + ny * wiggle);
    }
    setColour(cr, {1, 1, 0.75});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawAxeWarrior(cairo_t* cr, int level, int frame, Rgb hue)
{
    const bool idle = frame >= 13;
    // One bob lasts five frames, so 13 to 17 loop without a jump.
    const double bob = idle ? std::sin((frame - 13) * 2 * kPi / 5) * 1.5 : 0;
    // Attack frames 0..12 swing the axe once around; idle frames hold it raised.
    const double swing = idle ? -2.2 : -2.2 + 2 * kPi * std::min(frame, 12) / 12.0;
    const double hx = 0, hy = -24 + bob;
    const double ax = hx + std::cos(swing) * 26, ay = hy + std::sin(swing) * 18;
    auto axe = [&] {
        band(cr, hx, hy, ax, ay, 3, kWood);
        const double nx = -std::sin(swing), ny = std::cos(swing);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, ax + nx * 11 + std::cos(swing) * 6, ay + ny * 8 + std::sin(swing) * 4);
        cairo_line_to(cr, ax - nx * 3 + std::cos(swing) * 8, ay - ny * 2 + std::sin(swing) * 6);
        cairo_close_path(cr);
        fillFlat(cr, level >= 1 ? lighter(kSteel, 0.3) : kSteel, 1.6);
    };
    if (!idle && frame >= 2 && frame <= 11) {
        // The angle grows during the swing, so this arc covers the 1.4 radians the axe has just
        // passed.
        cairo_arc(cr, hx, hy, 27, swing - 1.4, swing);
        setColour(cr, kWhite, 0.45);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // An axe on the far side is painted before the body. That holds when idle, where the sine is
    // about -0.81, and in attack frames 0 to 3, 11 and 12; frames 4 to 10 draw it in front.
    const bool axeBehind = std::sin(swing) < -0.2;
    if (axeBehind) axe();
    for (double s : {-1.0, 1.0}) band(cr, s * 7, -4, s * 8, 0, 5, darker(hue, 0.3));
    ellipse(cr, 0, -16 + bob, 15, 14);
    fillRound(cr, hue, 0, -18 + bob, 15);
    if (level >= 2)
        for (double s : {-1.0, 1.0}) {
            ellipse(cr, s * 13, -22 + bob, 6, 4);
            fillFlat(cr, kSteel, 1.4);
        }
    disc(cr, 0, -34 + bob, 9, lighter(kSteel, 0.1));
    cairo_rectangle(cr, -6, -34 + bob, 12, 3);
    fillFlat(cr, palette::outline, 0);
    for (double s : {-1.0, 1.0}) disc(cr, s * 3, -32.5 + bob, 1.2, {1, 0.9, 0.4}, 0);
    ellipse(cr, 0, -42 + bob, 3, 4);
    fillFlat(cr, hue, 1.2);
    if (!axeBehind) axe();
}

void drawVolleyPod(cairo_t* cr, int level, int frame, Rgb hue)
{
    const bool firing = frame > 0;
    // Frame 0 is the pod at rest. The offset repeats every five frames: about 2.4, 1.5, -1.5, -2.4
    // and 0 for frames 1 to 5. Odd and even tubes apply it with opposite signs.
    const double recoil = firing ? 2.5 * std::sin(frame * kPi / 2.5) : 0;
    roundedRect(cr, -18, -24, 36, 24, 4);
    fillShaded(cr, lighter(hue, 0.1), darker(hue, 0.3), -24, 0);
    const int tubes = level >= 1 ? 4 : 3;
    for (int i = 0; i < tubes; ++i) {
        const double x = (i - (tubes - 1) / 2.0) * 9;
        const double top = -40 - (i % 2 ? recoil : -recoil);
        // The height is worked out from the top so that the lower end stays at y -20, inside the
        // box, however far the tube moves.
        roundedRect(cr, x - 3.5, top, 7, -22 - top + 2, 2);
        fillShaded(cr, lighter(kSteel, 0.2), darker(kSteel, 0.2), top, -22);
        ellipse(cr, x, top, 3.5, 1.6);
        fillFlat(cr, palette::outline, 0);
        // The flashes wander leftwards: tube 2 in frame 1, tube 1 in frame 2, then tube 0 in frame
        // 3 together with tube 3 where there is one.
        if (firing && (frame + i) % 3 == 0) glow(cr, x, top - 3, 7, {1, 0.95, 0.5}, 0.9);
    }
    strokeLine(cr, -16, -12, 16, -12, 1.5, darker(hue, 0.45));
    // Level 2 only: at level 3 the crown, whose base drawKestrane puts at y -3 for this type,
    // covers the same spot.
    if (level == 2) disc(cr, 0, -7, 4, palette::gold, 1.2);
}

void drawMortar(cairo_t* cr, int level, int frame, Rgb hue)
{
    // Frame 1 lifts the barrel a little (-1), frame 2 kicks it down by 5, and frames 3 to 6 ease
    // back through 3.8, 2.6, 1.4 and 0.2; other frames use 0.
    const double recoil = frame == 2 ? 5 : (frame > 2 && frame < 7 ? 5 - (frame - 2) * 1.2 : (frame == 1 ? -1 : 0));
    const double angle = -kPi / 2 + 0.35;
    const double px = 0, py = -16 + recoil * 0.6;
    const double len = level >= 2 ? 30 : 26;
    const double tx = px + std::cos(angle) * len, ty = py + std::sin(angle) * len;
    const double bore = level >= 1 ? 15 : 13;
    band(cr, px, py, tx, ty, bore, kSteel);
    // Rings in the unit's hue around the barrel.
    const double nx = -std::sin(angle), ny = std::cos(angle);
    for (double t : {0.4, 0.82}) {
        const double bx = px + (tx - px) * t, by = py + (ty - py) * t, half = bore / 2 + 1.5;
        band(cr, bx + nx * half, by + ny * half, bx - nx * half, by - ny * half, 3.5, hue);
    }
    // The dark mouth at the barrel's end.
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, angle);
    ellipse(cr, 0, 0, 2.5, bore / 2 + 1);
    cairo_restore(cr);
    fillFlat(cr, palette::outline, 1.0);
    if (frame == 2 || frame == 3) {
        glow(cr, tx + 2, ty - 4, frame == 2 ? 16 : 10, {1, 0.85, 0.4}, 0.95);
        disc(cr, tx + 4, ty - 10, frame == 2 ? 5 : 7, {0.85, 0.85, 0.85}, 1.0);
    }
    // Painted after the barrel, so the base hides its foot and the recoil seems to push it in.
    ellipse(cr, 0, -8, 20, 12);
    fillRound(cr, hue, 0, -10, 20);
    disc(cr, px, py, 5, palette::gold, 1.5);
}

} // namespace

// Gives radians. Both indices are clamped, so one outside the sheet takes the nearest cell instead
// of reading past the table.
double kestraneCellAngle(int column, int row)
{
    return kCellDegrees[std::clamp(row, 0, 3)][std::clamp(column, 0, 7)] * kPi / 180.0;
}

void drawKestrane(cairo_t* cr, int type, int level, int pose, double cx, double cy, double scale)
{
    // Returning before cairo_save keeps save and restore paired, and the hue index type - 1 relies
    // on type being 1 to 7.
    if (type < kKestraneCrossbow || type > kKestraneMortar) return;
    level = std::clamp(level, 0, 3);
    const Rgb hue = kKestraneHue[type - 1];
    // Eight cells make a row: pose 17 is column 1 of row 2, or 187 degrees. For types 5 to 7 the
    // aim is computed from the frame number but not used.
    const Aim aim = aimFor(kestraneCellAngle(pose % 8, pose / 8));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    drawPedestal(cr, level, hue);
    // The y on which the level 3 crown stands; each case replaces it to suit its figure.
    double top = -42;
    switch (type) {
    case 1:
        drawCrossbowTower(cr, level, aim, hue);
        top = -36;
        break;
    case 2:
        drawCannon(cr, level, aim, hue);
        top = -27;
        break;
    case 3:
        drawWindFan(cr, level, aim, hue);
        top = -37;
        break;
    case 4:
        drawLightningCoil(cr, level, aim, hue);
        top = -26;
        break;
    case 5:
        drawAxeWarrior(cr, level, pose, hue);
        top = -44;
        break;
    case 6:
        drawVolleyPod(cr, level, pose, hue);
        top = -3;
        break;
    case 7:
        drawMortar(cr, level, pose, hue);
        top = -20;
        break;
    default: break;
    }
    drawLevelMarks(cr, level, hue, top);
    cairo_restore(cr);
}

} // namespace art
