#include "tools/pack/art_level.h"
#include "tools/pack/art_style.h"
#include "tools/pack/art_units.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace art {

namespace {

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kLife{0.90, 0.18, 0.22};
constexpr Rgb kGreen{0.30, 0.78, 0.30};
constexpr Rgb kIce{0.55, 0.85, 1.0};
constexpr Rgb kSpark{0.75, 0.55, 1.0};
constexpr Rgb kFlash{1.0, 0.95, 0.55};
constexpr Rgb kSteel{0.75, 0.78, 0.82};

// A raised rounded panel: shaded face, outline and a light inner rim; lit panels are brighter.
void panelBox(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, bool lit = false)
{
    const Rgb face = lit ? lighter(base, 0.25) : base;
    roundedRect(cr, x, y, w, h, radius);
    fillShaded(cr, lighter(face, 0.18), darker(face, 0.22), y, y + h, 2.5);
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

// A dark plate behind light digits.
void digitPlate(cairo_t* cr, double x, double y, double w, double h)
{
    roundedRect(cr, x, y, w, h, h / 2);
    fillFlat(cr, darker(palette::panel, 0.2), 1.5, 0.85);
}

void coin(cairo_t* cr, double cx, double cy, double r)
{
    disc(cr, cx, cy, r, palette::gold);
    ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    setColour(cr, darker(palette::gold, 0.3));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.4, lighter(palette::gold, 0.3), 0);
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

// A zig-zag lightning bolt from (x0, y0) to (x1, y1).
void boltPath(cairo_t* cr, double x0, double y0, double x1, double y1, double width, int seed)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, x0, y0);
    for (int i = 1; i < 6; ++i) {
        const double t = i / 6.0;
        const double side = ((i + seed) % 2 ? 1 : -1) * width * (0.6 + 0.4 * ((i * 7 + seed) % 3) / 2.0);
        cairo_line_to(cr, x0 + dx * t + nx * side, y0 + dy * t + ny * side);
    }
    cairo_line_to(cr, x1, y1);
}

void strokeBolt(cairo_t* cr, double x0, double y0, double x1, double y1, double width, int seed, Rgb c, double alpha)
{
    boltPath(cr, x0, y0, x1, y1, width, seed);
    setColour(cr, c, alpha * 0.5);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    boltPath(cr, x0, y0, x1, y1, width, seed);
    setColour(cr, kWhite, alpha);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The classic flat lightning glyph inside a box.
void boltGlyph(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    cairo_move_to(cr, x + w * 0.60, y);
    cairo_line_to(cr, x + w * 0.15, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.45, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.30, y + h);
    cairo_line_to(cr, x + w * 0.85, y + h * 0.40);
    cairo_line_to(cr, x + w * 0.55, y + h * 0.40);
    cairo_close_path(cr);
    fillShaded(cr, lighter(c, 0.3), c, y, y + h, 2);
}

void snowflake(cairo_t* cr, double cx, double cy, double r)
{
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, cx - r * std::cos(a), cy - r * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double bx = cx + r * 0.6 * std::cos(a), by = cy + r * 0.6 * std::sin(a);
        for (double t : {-0.7, 0.7}) {
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + r * 0.3 * std::cos(a + t), by + r * 0.3 * std::sin(a + t));
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, r * 0.22 + 2.5);
    cairo_stroke_preserve(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
}

// A pointing arrow glyph, pointing along `angle` from its tail (x, y) over `length`.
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
    cairo_restore(cr);
    fillFlat(cr, c, 2.5);
}

void digitsInCells(cairo_t* cr, int left, int top, int cellWidth, int height, double glyphWidth, bool centred)
{
    for (int d = 0; d < 10; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        const double x = left + cellWidth * d + (centred ? cellWidth / 2.0 : 0.5);
        drawTextFitted(cr, digit, x, top + height * 0.84, height * 0.95, glyphWidth, kWhite,
                       centred ? Align::Centre : Align::Left, 2.5);
    }
}

// ---------------------------------------------------------------- blitz.png

void paintShots(cairo_t* cr)
{
    // Shots point right: the game turns them along their flight.
    auto arrow = [&](double x, double y, double w, double h, bool fine) {
        band(cr, x + 4, y + h / 2, x + w - 12, y + h / 2, fine ? 3.5 : 2.5, kSteel);
        cairo_move_to(cr, x + w - 1, y + h / 2);
        cairo_line_to(cr, x + w - 14, y + 1);
        cairo_line_to(cr, x + w - 14, y + h - 1);
        cairo_close_path(cr);
        fillFlat(cr, fine ? palette::gold : Rgb{0.75, 0.78, 0.82}, 1.5);
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, x + 2, y + h / 2);
            cairo_line_to(cr, x + 10, y + h / 2 + s * (h / 2 - 1));
            cairo_line_to(cr, x + 14, y + h / 2);
            cairo_close_path(cr);
            fillFlat(cr, fine ? palette::danger : palette::cream, 1.2);
        }
    };
    arrow(628, 35, 52, 10, false);
    glow(cr, 655, 16.5, 24, kFlash, 0.5);
    arrow(631, 7, 49, 19, true);
    // Cannon balls, the upgraded one burning.
    disc(cr, 716, 38.5, 8, darker(palette::slate, 0.3));
    glow(cr, 716, 15, 16, {1.0, 0.6, 0.2}, 0.8);
    disc(cr, 716, 15, 8.5, {0.95, 0.45, 0.15});
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 701 - i * 3, 15 + (i - 1) * 4, 4 - i, 2.5);
        fillFlat(cr, {1.0, 0.8, 0.3}, 0, 0.8);
    }
    // Piercing shot of the mortar: a glowing shell going up, then coming down on its target.
    glow(cr, 361.5, 27.5, 25, kFlash, 0.55);
    ellipse(cr, 364, 27.5, 14, 8);
    fillRound(cr, {0.62, 0.40, 0.22}, 364, 27.5, 14);
    ellipse(cr, 342, 27.5, 7, 4);
    fillFlat(cr, {1.0, 0.7, 0.25}, 0, 0.9);
    for (auto [x, y, w, h, hot] : {std::tuple{432.0, 93.0, 64.0, 34.0, false}, std::tuple{678.0, 65.0, 64.0, 67.0, true}}) {
        glow(cr, x + w / 2, y + h / 2, h * 0.7, hot ? Rgb{1.0, 0.5, 0.2} : kFlash, 0.7);
        ellipse(cr, x + w * 0.62, y + h / 2, w * 0.3, h * 0.28);
        fillRound(cr, hot ? Rgb{0.85, 0.30, 0.15} : Rgb{0.62, 0.40, 0.22}, x + w * 0.62, y + h / 2, w * 0.3);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, x + w * (0.28 - i * 0.08), y + h / 2, w * 0.06, h * (0.16 - i * 0.03));
            fillFlat(cr, {1.0, 0.8, 0.35}, 0, 0.8 - i * 0.2);
        }
    }
}

void paintVolley(cairo_t* cr)
{
    static constexpr Rgb kHeads[4] = {{1.0, 0.85, 0.25}, {1.0, 0.55, 0.20}, {0.95, 0.35, 0.30}, {1.0, 0.95, 0.60}};
    for (int r = 0; r < 4; ++r) {
        const double y = 26 * r + 13;
        cairo_pattern_t* trail = cairo_pattern_create_linear(148, 0, 205, 0);
        cairo_pattern_add_color_stop_rgba(trail, 0, kHeads[r].r, kHeads[r].g, kHeads[r].b, 0);
        cairo_pattern_add_color_stop_rgba(trail, 1, kHeads[r].r, kHeads[r].g, kHeads[r].b, 0.9);
        ellipse(cr, 180, y, 30, 4.5);
        cairo_set_source(cr, trail);
        cairo_fill(cr);
        cairo_pattern_destroy(trail);
        glow(cr, 206, y, 11, kHeads[r], 0.8);
        disc(cr, 206, y, 5.5, lighter(kHeads[r], 0.4), 1.5);
    }
}

void paintBoltAndStar(cairo_t* cr)
{
    // The volley unit's crackle, redrawn over it at random sizes and angles.
    glow(cr, 98.5, 141, 34, kFlash, 0.6);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 + 0.3;
        strokeBolt(cr, 98.5, 141, 98.5 + 36 * std::cos(a), 141 + 30 * std::sin(a), 4, i, kSpark, 1.0);
    }
    disc(cr, 98.5, 141, 6, kFlash, 1.5);
    glow(cr, 487.5, 232.5, 23, palette::gold, 0.6);
    star(cr, 487.5, 233.5, 19, palette::gold, 2);
}

// Nine frames of the strike on an exit; the bottom 8 rows of frames 6 to 8 stay clear for the
// overlay strip below them.
void paintExitLightning(cairo_t* cr)
{
    for (int f = 0; f < 9; ++f) {
        const double x = 150 * (f % 3), y = 223 + 150 * (f / 3);
        const double cx = x + 99, ground = y + 120;
        const double strength = f < 3 ? (f + 1) / 3.0 : 1.0 - (f - 3) / 7.0;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, 150, 142);
        cairo_clip(cr);
        glow(cr, cx, ground - 30, 28 * strength + 20, kSpark, 0.6 * strength + 0.1);
        if (f <= 6) strokeBolt(cr, cx - 20 + f * 3, y + 4, cx, ground - 10, 9, f, kSpark, strength * 0.9 + 0.1);
        if (f >= 2 && f <= 5) strokeBolt(cr, cx + 25, y + 10, cx + 4, ground - 14, 7, f + 3, kSpark, strength);
        ellipse(cr, cx, ground - 8, 30 * strength + 6, 10 * strength + 3);
        setColour(cr, kFlash, 0.5 * strength + 0.1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Ten frames of crackle around an enemy under damage over time, drawn at 0.6 over its cell.
void paintDamageOverTime(cairo_t* cr)
{
    for (int f = 0; f < 10; ++f) {
        const double x = 102 * f, y = 665;
        cairo_save(cr);
        cairo_rectangle(cr, x, y + 9, 102, 93);
        cairo_clip(cr);
        for (int i = 0; i < 3; ++i) {
            const double a = (f * 0.7 + i * 2.1);
            strokeBolt(cr, x + 51 + 34 * std::cos(a), y + 52 + 30 * std::sin(a), x + 51 + 30 * std::cos(a + 2.4),
                       y + 52 + 28 * std::sin(a + 2.4), 5, f + i, kSpark, 0.9);
        }
        glow(cr, x + 51, y + 52, 40, kSpark, 0.25);
        cairo_restore(cr);
    }
}

void paintStrikeOnLife(cairo_t* cr)
{
    panelBox(cr, 918, 430, 103, 104, 14, palette::panelLight);
    heart(cr, 969, 500, 24, kLife);
    strokeBolt(cr, 955, 436, 972, 490, 6, 2, kSpark, 1.0);
}

// The reach of the Kestrane about to be placed, around the cell under the cursor.
void paintPlacementMarker(cairo_t* cr)
{
    const double x = 843, y = 0, s = 181;
    roundedRect(cr, x + 4, y + 4, s - 8, s - 8, 22);
    setColour(cr, kWhite, 0.16);
    cairo_fill_preserve(cr);
    const double dash[] = {10, 6};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    roundedRect(cr, x + s / 2 - 33, y + s / 2 - 25, 66, 66, 8);
    setColour(cr, kGreen, 0.35);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

PackFile paintBlitz()
{
    Canvas canvas(1024, 767);
    cairo_t* cr = canvas.cr();
    paintShots(cr);
    paintVolley(cr);
    paintBoltAndStar(cr);
    paintExitLightning(cr);
    paintDamageOverTime(cr);
    paintStrikeOnLife(cr);
    paintPlacementMarker(cr);
    return canvas.toPng("blitz.png");
}

// ---------------------------------------------------------------- zusatz.png

PackFile paintZusatz()
{
    Canvas canvas(300, 284);
    cairo_t* cr = canvas.cr();
    for (bool lit : {false, true}) {
        const double x = lit ? 207 : 138;
        panelBox(cr, x + 4, 4, 61, 61, 30, kGreen, lit);
        cairo_move_to(cr, x + 20, 35);
        cairo_line_to(cr, x + 31, 47);
        cairo_line_to(cr, x + 50, 22);
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, kWhite);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
    }
    // Attack mark of the hint cards: crossed swords.
    for (double s : {-1.0, 1.0}) {
        band(cr, 268.5 - s * 20, 138, 268.5 + s * 18, 102, 4, kSteel);
        band(cr, 268.5 - s * 14, 128, 268.5 - s * 24, 134, 3, kSteel);
    }
    // Debris: seven chips of wood, stone and metal.
    static constexpr Rgb kChips[7] = {{0.55, 0.36, 0.20}, {0.62, 0.60, 0.58}, {0.45, 0.50, 0.56}, {0.72, 0.59, 0.37},
                                      {0.52, 0.56, 0.62}, {0.40, 0.26, 0.14}, {0.80, 0.25, 0.20}};
    for (int k = 0; k < 7; ++k) {
        const double cx = 30 * k + 15, cy = 199;
        cairo_move_to(cr, cx - 9 + k % 3, cy - 6);
        cairo_line_to(cr, cx + 4, cy - 10 + k % 2 * 3);
        cairo_line_to(cr, cx + 10, cy + 2);
        cairo_line_to(cr, cx + 1, cy + 9 - k % 3);
        cairo_line_to(cr, cx - 8, cy + 5);
        cairo_close_path(cr);
        fillFlat(cr, kChips[k], 1.5);
    }
    // Wind streaks of the wind shots.
    for (int k = 0; k < 4; ++k) {
        const double x = 45 * k, y = 266.5;
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, x + 4 + i * 3, y - 8 + i * 8);
            cairo_curve_to(cr, x + 16, y - 14 + i * 8 + k, x + 30, y - 2 + i * 8 - k, x + 42 - i * 4, y - 8 + i * 8);
            setColour(cr, kWhite, 0.85 - i * 0.2);
            cairo_set_line_width(cr, 3 - i * 0.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // Bubble.
    ellipse(cr, 249, 266, 13, 13);
    setColour(cr, kIce, 0.35);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, 244, 261, 3.5, 2.5);
    fillFlat(cr, kWhite, 0);
    return canvas.toPng("zusatz.png");
}

// ---------------------------------------------------------------- feuerwkompl.png

// Three colours of bursts, 17 frames each: frames 0 to 7 in a row at y 280c, frames 8 to 16 in
// a row 140 lower, 120 px apart, 117 px square.
PackFile paintFireworks()
{
    static constexpr Rgb kBursts[3] = {{1.0, 0.35, 0.35}, {0.45, 0.85, 1.0}, {1.0, 0.85, 0.30}};
    Canvas canvas(1080, 817);
    cairo_t* cr = canvas.cr();
    for (int colour = 0; colour < 3; ++colour)
        for (int f = 0; f < 17; ++f) {
            const double x = 120 * (f < 8 ? f : f - 8), y = 280 * colour + (f < 8 ? 0 : 140);
            const double cx = x + 58.5, cy = y + 58.5;
            const double t = (f + 1) / 17.0;
            const double radius = 8 + 48 * std::sqrt(t);
            const double fade = f < 11 ? 1.0 : 1.0 - (f - 10) / 7.5;
            glow(cr, cx, cy, radius + 4, kBursts[colour], 0.35 * fade);
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8 + colour * 0.2;
                const double inner = radius * 0.45, droop = t * t * 8;
                cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a) + droop * 0.5);
                cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a) + droop);
                setColour(cr, lighter(kBursts[colour], 0.3), fade);
                cairo_set_line_width(cr, 3 - 1.5 * t);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
                ellipse(cr, cx + radius * std::cos(a), cy + radius * std::sin(a) + droop, 2.5, 2.5);
                setColour(cr, kWhite, fade);
                cairo_fill(cr);
            }
            if (f < 4) glow(cr, cx, cy, 20 - f * 3, kWhite, 0.9);
        }
    return canvas.toPng("feuerwkompl.png");
}

// ---------------------------------------------------------------- LB.png

void paintBuildButtons(cairo_t* cr)
{
    static constexpr int kLeft[7] = {0, 94, 186, 278, 370, 462, 554};
    for (int t = 1; t <= 7; ++t)
        for (bool lit : {false, true}) {
            const double x = kLeft[t - 1], y = lit ? 69 : 0;
            const double w = t == 7 ? 90 : 91;
            panelBox(cr, x + 2, y + 2, w - 4, 65, 12, palette::panelLight, lit);
            digitPlate(cr, x + 30, y + 6, w - 36, 23);
            drawKestrane(cr, t, 0, t <= 4 ? 1 : 0, x + 18, y + 57, 0.58);
            if (lit) glow(cr, x + 17, y + 50, 18, palette::highlight, 0.25);
        }
}

void paintSmallIcons(cairo_t* cr)
{
    heart(cr, 18.5, 187, 11, kLife);
    // Round: a pennant on a pole.
    band(cr, 44, 200, 44, 171, 2.5, kSteel);
    cairo_move_to(cr, 46, 172);
    cairo_line_to(cr, 64, 179);
    cairo_line_to(cr, 46, 187);
    cairo_close_path(cr);
    fillFlat(cr, {0.30, 0.55, 0.95}, 1.8);
    coin(cr, 84, 185, 14.5);
    star(cr, 116.5, 186, 16, lighter(kSpark, 0.2), 2);
    // Stars badge: a gold star with room for the stars needed.
    digitPlate(cr, 141, 168, 84, 33);
    star(cr, 158, 184.5, 13, palette::gold, 1.8);
    // Ability price tag.
    roundedRect(cr, 922, 150, 48, 23, 6);
    fillFlat(cr, darker(palette::panel, 0.1), 1.5);
    ellipse(cr, 928, 161.5, 2.5, 2.5);
    fillFlat(cr, palette::cream, 0);
}

// Sell, upgrade, locked and full faces, drawn in the lower half of their cuts where the game
// takes their clicks; the digits land on the dark plate.
void paintPanelButtons(cairo_t* cr)
{
    struct Face {
        double left, width;
        Rgb base;
        int icon; // 0 sell, 1 upgrade, 2 locked, 3 full
    };
    for (const Face& f : {Face{264, 114, {0.85, 0.55, 0.15}, 0}, Face{400, 111, kGreen, 1},
                          Face{529, 110, palette::slate, 2}, Face{659, 110, palette::gold, 3}}) {
        const double x = f.left + 3, y = 150 + 63, w = f.width - 6, h = 57;
        panelBox(cr, x, y, w, h, 14, f.base);
        const double cx = x + w / 2;
        if (f.icon == 0) {
            coin(cr, cx - 14, y + 16, 10);
            arrowGlyph(cr, cx + 2, y + 16, 24, 14, 0, palette::cream);
        } else if (f.icon == 1) {
            arrowGlyph(cr, cx - 22, y + 26, 22, 22, -M_PI / 2, palette::cream);
            coin(cr, cx + 14, y + 15, 9);
        } else if (f.icon == 2) {
            roundedRect(cr, cx - 10, y + 12, 20, 16, 3);
            fillFlat(cr, palette::gold, 2);
            cairo_arc(cr, cx, y + 12, 7, M_PI, 2 * M_PI);
            setColour(cr, palette::outline);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            star(cr, cx - 16, y + 18, 11, lighter(palette::gold, 0.3));
            star(cr, cx, y + 14, 13, lighter(palette::gold, 0.3));
            star(cr, cx + 16, y + 18, 11, lighter(palette::gold, 0.3));
        }
        if (f.icon < 2) digitPlate(cr, x + 10, y + 30, w - 20, 22);
    }
}

void paintInfoStrip(cairo_t* cr)
{
    panelBox(cr, 847, 2, 174, 60, 14, palette::panel);
    // A small sword: what the figure on the strip measures.
    band(cr, 868, 50, 892, 16, 3.5, kSteel);
    band(cr, 862, 40, 876, 46, 3, kSteel);
    digitPlate(cr, 912, 36, 72, 24);
    cairo_move_to(cr, 926, 62);
    cairo_line_to(cr, 934, 75);
    cairo_line_to(cr, 942, 62);
    cairo_close_path(cr);
    fillFlat(cr, palette::panel, 2);
}

// The spawn arrow points left; the game turns and tints it.
void paintSpawnArrow(cairo_t* cr)
{
    arrowGlyph(cr, 984, 284, 62, 44, M_PI, kWhite);
}

void paintAbilityIcons(cairo_t* cr)
{
    const double top = 404;
    panelBox(cr, 699, top + 2, 96, 96, 20, {0.25, 0.50, 0.80});
    snowflake(cr, 747, top + 50, 30);
    panelBox(cr, 801, top + 2, 96, 96, 20, {0.80, 0.30, 0.25});
    // Smite: a fist of light striking down.
    glow(cr, 849, top + 62, 30, kFlash, 0.7);
    boltGlyph(cr, 829, top + 14, 40, 70, kFlash);
    panelBox(cr, 903, top + 2, 96, 96, 20, {0.50, 0.30, 0.75});
    for (int i = 0; i < 3; ++i) strokeBolt(cr, 925 + i * 24, top + 14, 920 + i * 26, top + 86, 6, i, kSpark, 1.0);
    // Smite picture at the cursor.
    glow(cr, 953, 359.5, 32, kFlash, 0.6);
    boltGlyph(cr, 933, 330, 40, 60, kFlash);
}

// The panel that warns of a special enemy: the game puts the enemy at its left and the text beside.
void paintWarningPanel(cairo_t* cr)
{
    panelBox(cr, 2, 407, 376, 171, 20, darker(palette::danger, 0.25));
    roundedRect(cr, 16, 442, 106, 106, 16);
    fillFlat(cr, darker(palette::panel, 0.1), 2, 0.85);
    roundedRect(cr, 112, 454, 252, 68, 10);
    fillFlat(cr, darker(palette::panel, 0.2), 0, 0.6);
    // Warning sign at the top.
    cairo_move_to(cr, 190, 412);
    cairo_line_to(cr, 212, 448);
    cairo_line_to(cr, 168, 448);
    cairo_close_path(cr);
    fillFlat(cr, palette::gold, 2.5);
    drawTextFitted(cr, "!", 190, 445, 28, 20, palette::outline, Align::Centre);
}

void paintResumeButtons(cairo_t* cr)
{
    panelBox(cr, 458, 452, 91, 91, 45, kGreen);
    cairo_move_to(cr, 492, 474);
    cairo_line_to(cr, 524, 497);
    cairo_line_to(cr, 492, 520);
    cairo_close_path(cr);
    fillFlat(cr, kWhite, 2.5);
    panelBox(cr, 568, 452, 91, 91, 45, {0.90, 0.50, 0.15});
    cairo_arc(cr, 613.5, 497.5, 22, 0.5, 2 * M_PI - 0.3);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    arrowGlyph(cr, 628, 482, 16, 18, -0.2, kWhite);
}

PackFile paintLB()
{
    Canvas canvas(1023, 769);
    cairo_t* cr = canvas.cr();
    paintBuildButtons(cr);
    paintSmallIcons(cr);
    paintPanelButtons(cr);
    paintInfoStrip(cr);
    paintSpawnArrow(cr);
    paintAbilityIcons(cr);
    paintWarningPanel(cr);
    paintResumeButtons(cr);
    digitsInCells(cr, 0, 748, 17, 20, 16, true);
    drawTextFitted(cr, "/", 178.5, 765, 22, 15, kWhite, Align::Centre, 2.5);
    return canvas.toPng("LB.png");
}

// ---------------------------------------------------------------- hud-01.png

void paintGameOverBox(cairo_t* cr)
{
    panelBox(cr, 598, 98, 424, 230, 26, palette::panel);
    roundedRect(cr, 616, 116, 388, 194, 18);
    fillFlat(cr, darker(palette::panel, 0.3), 0, 0.7);
    // A cracked heart: the last life is gone.
    heart(cr, 735, 210, 50, darker(kLife, 0.15));
    cairo_move_to(cr, 735, 178);
    cairo_line_to(cr, 722, 200);
    cairo_line_to(cr, 742, 214);
    cairo_line_to(cr, 728, 240);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) star(cr, 850 + i * 40, 200 + (i % 2) * 12, 16, palette::slate);
    // Its one button, back to the menu, with the highlight cut beside the box.
    disc(cr, 983, 298.5, 21, palette::danger);
    arrowGlyph(cr, 995, 298.5, 22, 18, M_PI, kWhite);
    glow(cr, 566, 297.5, 24, palette::highlight, 0.9);
    ellipse(cr, 566, 297.5, 21, 21);
    setColour(cr, palette::highlight);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void gear(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 8;
        const double rr = i % 2 ? r * 0.78 : r;
        cairo_arc(cr, cx, cy, rr, a0, a1);
    }
    cairo_close_path(cr);
    ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRound(cr, c, cx, cy, r, 2.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void paintHudButtons(cairo_t* cr)
{
    for (bool lit : {false, true}) {
        const double x = lit ? 97 : 7;
        panelBox(cr, x + 2, 288, 74, 75, 37, palette::panelLight, lit);
        gear(cr, x + 39, 325.5, 24, lit ? palette::highlight : palette::cream);
    }
    // Window and full-screen switches.
    for (bool full : {false, true}) {
        const double x = full ? 920 : 830;
        panelBox(cr, x + 2, 356, 72, 72, 14, palette::panelLight);
        if (full) {
            for (int i = 0; i < 4; ++i) arrowGlyph(cr, x + 38, 392, 26, 14, M_PI / 4 + i * M_PI / 2, kWhite);
        } else {
            roundedRect(cr, x + 16, 374, 44, 36, 4);
            fillFlat(cr, kWhite, 2.5);
            cairo_rectangle(cr, x + 16, 374, 44, 8);
            fillFlat(cr, {0.30, 0.55, 0.95}, 2);
        }
    }
    // The crown of the best profile.
    glow(cr, 934.5, 515, 80, palette::highlight, 0.35);
    cairo_move_to(cr, 866, 560);
    cairo_line_to(cr, 856, 470);
    cairo_line_to(cr, 898, 510);
    cairo_line_to(cr, 934.5, 452);
    cairo_line_to(cr, 971, 510);
    cairo_line_to(cr, 1013, 470);
    cairo_line_to(cr, 1003, 560);
    cairo_close_path(cr);
    fillShaded(cr, lighter(palette::gold, 0.3), darker(palette::gold, 0.2), 452, 560, 4);
    for (int i = 0; i < 3; ++i) disc(cr, 890 + i * 44.5, 540, 8, i == 1 ? palette::danger : Rgb{0.3, 0.55, 0.95});
}

// Pictures of the briefing's tutorial steps: the map button, the campaign map, the start button.
void paintBriefingSteps(cairo_t* cr)
{
    panelBox(cr, 4, 626, 77, 137, 14, palette::panelLight);
    roundedRect(cr, 14, 640, 57, 44, 6);
    fillShaded(cr, palette::cream, palette::sand, 640, 684, 2);
    for (int i = 0; i < 3; ++i) disc(cr, 24 + i * 18, 662 + (i % 2 ? -8 : 6), 4, palette::danger, 1.2);
    arrowGlyph(cr, 42, 750, 46, 30, -M_PI / 2, palette::gold);
    panelBox(cr, 94, 626, 82, 137, 14, palette::panelLight);
    for (int i = 0; i < 3; ++i) star(cr, 113 + i * 22, 652, 10, palette::gold);
    cairo_move_to(cr, 104, 720);
    cairo_curve_to(cr, 120, 680, 150, 740, 166, 690);
    setColour(cr, palette::cream);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    disc(cr, 166, 690, 7, kGreen);
    disc(cr, 104, 720, 7, palette::danger);
    panelBox(cr, 354, 529, 74, 67, 16, kGreen);
    cairo_move_to(cr, 380, 545);
    cairo_line_to(cr, 408, 562.5);
    cairo_line_to(cr, 380, 580);
    cairo_close_path(cr);
    fillFlat(cr, kWhite, 2.5);
}

PackFile paintHud01()
{
    Canvas canvas(1024, 767);
    cairo_t* cr = canvas.cr();
    paintGameOverBox(cr);
    digitsInCells(cr, 0, 200, 17, 18, 9.5, false);
    digitsInCells(cr, 0, 225, 17, 20, 10, false);
    paintHudButtons(cr);
    paintBriefingSteps(cr);
    return canvas.toPng("hud-01.png");
}

// ---------------------------------------------------------------- mouse.png

struct CursorWords {
    const char* file;
    const char* halted;
    const char* yourName;
};

void paintCursors(cairo_t* cr)
{
    // Game cursor: a gold arrow with its point, the hot spot, at the top-left corner.
    auto arrowCursor = [&](double x, double y, Rgb fill) {
        cairo_move_to(cr, x + 2, y + 2);
        cairo_line_to(cr, x + 2, y + 44);
        cairo_line_to(cr, x + 14, y + 33);
        cairo_line_to(cr, x + 23, y + 51);
        cairo_line_to(cr, x + 31, y + 47);
        cairo_line_to(cr, x + 22, y + 30);
        cairo_line_to(cr, x + 38, y + 30);
        cairo_close_path(cr);
        fillShaded(cr, lighter(fill, 0.3), darker(fill, 0.1), y, y + 51, 3);
    };
    arrowCursor(831, 79, palette::gold);
    arrowCursor(831, 133, kWhite);
}

void paintHealthBars(cairo_t* cr)
{
    roundedRect(cr, 897, 138, 102, 13, 4);
    fillFlat(cr, {0.15, 0.05, 0.05}, 1.5, 0.85);
    cairo_rectangle(cr, 896, 157, 104, 15);
    fillShaded(cr, lighter(kGreen, 0.35), darker(kGreen, 0.2), 157, 172, 0);
    cairo_rectangle(cr, 896, 157, 4, 15);
    fillFlat(cr, palette::outline, 0);
}

void paintMarks(cairo_t* cr)
{
    // Refusal: a red no-entry sign.
    disc(cr, 992, 290.5, 24, palette::danger, 2.5);
    roundedRect(cr, 978, 285, 28, 11, 3);
    fillFlat(cr, kWhite, 1.5);
    // Highlight of a cell that can take a Kestrane.
    roundedRect(cr, 963, 341, 58, 58, 8);
    setColour(cr, kWhite, 0.28);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Rising rocket of the fireworks.
    cairo_move_to(cr, 10, 633);
    cairo_line_to(cr, 15, 641);
    cairo_line_to(cr, 15, 650);
    cairo_line_to(cr, 5, 650);
    cairo_line_to(cr, 5, 641);
    cairo_close_path(cr);
    fillFlat(cr, palette::danger, 1.2);
    glow(cr, 10, 652, 5, kFlash, 1.0);
}

// Speech bubble of the tutorial, also the resume dialog's panel: white inside, where the one
// white texel of the texel boxes lies, with the close button at its lower right.
void paintBubble(cairo_t* cr)
{
    cairo_move_to(cr, 84, 612);
    cairo_line_to(cr, 58, 640);
    cairo_line_to(cr, 124, 612);
    cairo_close_path(cr);
    fillFlat(cr, palette::cream, 3);
    roundedRect(cr, 52, 426, 413, 200, 26);
    fillFlat(cr, palette::cream, 3);
    cairo_move_to(cr, 86, 610);
    cairo_line_to(cr, 64, 634);
    cairo_line_to(cr, 121, 610);
    cairo_close_path(cr);
    fillFlat(cr, palette::cream, 0);
    roundedRect(cr, 60, 434, 397, 184, 20);
    fillFlat(cr, kWhite, 0);
    disc(cr, 442, 615, 16, palette::danger, 2);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 442 - 6, 615 - 6 * s);
        cairo_line_to(cr, 442 + 6, 615 + 6 * s);
    }
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    glow(cr, 999, 743, 24, palette::highlight, 0.9);
    ellipse(cr, 999, 743, 20, 20);
    setColour(cr, palette::highlight);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 410, 604, 5, 5);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

void paintTutorialPointers(cairo_t* cr)
{
    // A ring with an arrow around the pause button.
    ellipse(cr, 530, 530, 40, 35);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    arrowGlyph(cr, 575, 492, 22, 16, 2.4, palette::gold);
    // A big pointing arrow, down and to the left.
    arrowGlyph(cr, 592, 358, 150, 60, 2.35, palette::gold);
    // The pulsing marker.
    ellipse(cr, 775, 432, 50, 25);
    setColour(cr, palette::highlight, 0.35);
    cairo_fill_preserve(cr);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void paintWordPanels(cairo_t* cr, const CursorWords& words)
{
    // The halted-level sign.
    panelBox(cr, 8, 180, 378, 150, 24, palette::panel);
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, 34 + i * 26, 214, 16, 82, 4);
        fillFlat(cr, palette::cream, 2);
    }
    drawText(cr, words.halted, 232, 275, 52, palette::cream, Align::Centre, true, 4);
    // The profile-name dialog.
    panelBox(cr, 398, 141, 423, 198, 24, palette::panel);
    drawText(cr, words.yourName, 609.5, 200, 30, palette::gold, Align::Centre, true, 3);
    // The field under the typed name, which the game writes from (502, 267) of this picture.
    roundedRect(cr, 490, 256, 240, 50, 12);
    fillFlat(cr, darker(palette::panel, 0.45), 2);
}

PackFile paintMouse(const CursorWords& words)
{
    Canvas canvas(1023, 766);
    cairo_t* cr = canvas.cr();
    paintCursors(cr);
    paintHealthBars(cr);
    paintMarks(cr);
    paintTutorialPointers(cr);
    paintBubble(cr);
    paintWordPanels(cr, words);
    return canvas.toPng(words.file);
}

// ---------------------------------------------------------------- character strips

// Letters, digits and the underscore in 12-px cells, with the dark under-layer cell at the end.
PackFile paintFontStrip()
{
    Canvas canvas(468, 14);
    cairo_t* cr = canvas.cr();
    const std::string cells = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    for (size_t i = 0; i < cells.size(); ++i)
        drawTextFitted(cr, cells.substr(i, 1), 12 * i + 6, cells[i] == '_' ? 10 : 11.5, 13, 11, kWhite, Align::Centre, 1.5);
    cairo_rectangle(cr, 456, 0, 12, 14);
    setColour(cr, palette::outline, 0.7);
    cairo_fill(cr);
    return canvas.toPng("font.png");
}

// The second character sheet is loaded but never drawn; a small strip of the same look.
PackFile paintFont2()
{
    Canvas canvas(120, 14);
    for (int d = 0; d < 10; ++d)
        drawTextFitted(canvas.cr(), std::string(1, static_cast<char>('0' + d)), 12 * d + 6, 12, 13, 11, kWhite,
                       Align::Centre, 1.5);
    return canvas.toPng("font2.png");
}

} // namespace

void paintLevelAtlases(std::vector<PackFile>& out)
{
    out.push_back(paintBlitz());
    out.push_back(paintZusatz());
    out.push_back(paintFireworks());
    out.push_back(paintLB());
    out.push_back(paintHud01());
    out.push_back(paintMouse({"mouse.png", "Pause", "Dein Name:"}));
    out.push_back(paintMouse({"mouse_eng.png", "Paused", "Your name:"}));
    out.push_back(paintFontStrip());
    out.push_back(paintFont2());
}

} // namespace art
