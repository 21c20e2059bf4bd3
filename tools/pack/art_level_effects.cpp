/*
 * Draws the shot, effect and firework pictures with cairo and appends them to the pack as three
 * PNG files. One painter per sheet creates a Canvas, draws at fixed pixel positions on it and
 * returns the encoded PNG; the first sheet is split among seven helpers that take turns on the
 * same cairo context. Nothing else is shared, but line caps, dashes, clips and the current path
 * live in that context, so a helper that changes a dash or clip puts it back before returning.
 * Animated effects are rows of equal cells whose frame index drives position, strength and bolt
 * seed, which keeps the drawing repeatable.
 */
#include "tools/pack/art_level_atlases.h"

#include <cmath>
#include <tuple>

namespace art {

namespace {

// ---------------------------------------------------------------- blitz.png

void paintShots(cairo_t* cr)
{
    // Shots point right: the game turns them along their flight.
    auto arrow = [&](double x, double y, double w, double h, bool fine) {
        // The shaft stops 12 px short of the right end while the head's base lies 14 px short of
        // it, so the two overlap by 2 px and show no gap. For the plain arrow at x 628, 52 wide,
        // the shaft runs from 632 to 668 and the head from 666 to 679.
        band(cr, x + 4, y + h / 2, x + w - 12, y + h / 2, fine ? 3.5 : 2.5, kSteel);
        cairo_move_to(cr, x + w - 1, y + h / 2);
        cairo_line_to(cr, x + w - 14, y + 1);
        cairo_line_to(cr, x + w - 14, y + h - 1);
        cairo_close_path(cr);
        fillFlat(cr, fine ? palette::gold : Rgb{0.75, 0.78, 0.82}, 1.5);
        // The sign mirrors one feather about the shaft, giving one above and one below.
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, x + 2, y + h / 2);
            cairo_line_to(cr, x + 10, y + h / 2 + s * (h / 2 - 1));
            cairo_line_to(cr, x + 14, y + h / 2);
            cairo_close_path(cr);
            fillFlat(cr, fine ? palette::danger : palette::cream, 1.2);
        }
    };
    arrow(628, 35, 52, 10, false);
    // Painted before the fine arrow so that the light lies behind it.
    glow(cr, 655, 16.5, 24, kFlash, 0.5);
    arrow(631, 7, 49, 19, true);
    // Cannon balls, the upgraded one burning.
    disc(cr, 716, 38.5, 8, darker(palette::slate, 0.3));
    glow(cr, 716, 15, 16, {1.0, 0.6, 0.2}, 0.8);
    disc(cr, 716, 15, 8.5, {0.95, 0.45, 0.15});
    // Sparks trail to the left, away from the flight, and shrink as they go: centres at x 701, 698
    // and 695 with half-widths 4, 3 and 2.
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
    // Both later stages of the shell share one drawing scaled to their rectangle; only the colours
    // differ. The body sits 62% of the way across, which leaves the left part for the flame: in
    // the first rectangle it is centred near x 471.7 and ends near 490.9, inside the right edge at
    // 496.
    for (auto [x, y, w, h, hot] :
         {std::tuple{432.0, 93.0, 64.0, 34.0, false}, std::tuple{678.0, 65.0, 64.0, 67.0, true}}) {
        glow(cr, x + w / 2, y + h / 2, h * 0.7, hot ? Rgb{1.0, 0.5, 0.2} : kFlash, 0.7);
        ellipse(cr, x + w * 0.62, y + h / 2, w * 0.3, h * 0.28);
        fillRound(cr, hot ? Rgb{0.85, 0.30, 0.15} : Rgb{0.62, 0.40, 0.22}, x + w * 0.62, y + h / 2, w * 0.3);
        // Three puffs step back by 8% of the width each, getting flatter and fading from 0.8
        // through 0.6 to 0.4.
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, x + w * (0.28 - i * 0.08), y + h / 2, w * 0.06, h * (0.16 - i * 0.03));
            fillFlat(cr, {1.0, 0.8, 0.35}, 0, 0.8 - i * 0.2);
        }
    }
}

// Four rows 26 px high, one colour each, centred at y 13, 39, 65 and 91. The trail goes down first
// so that the glow and the head cover its bright end.
void paintVolley(cairo_t* cr)
{
    static constexpr Rgb kHeads[4] = {{1.0, 0.85, 0.25}, {1.0, 0.55, 0.20}, {0.95, 0.35, 0.30}, {1.0, 0.95, 0.60}};
    for (int r = 0; r < 4; ++r) {
        const double y = 26 * r + 13;
        // The gradient runs along x only, so the same end points serve every row. It is clear at
        // the tail and nearly opaque by x 205, just before the head's centre at 206.
        cairo_pattern_t* trail = cairo_pattern_create_linear(148, 0, 205, 0);
        cairo_pattern_add_color_stop_rgba(trail, 0, kHeads[r].r, kHeads[r].g, kHeads[r].b, 0);
        cairo_pattern_add_color_stop_rgba(trail, 1, kHeads[r].r, kHeads[r].g, kHeads[r].b, 0.9);
        ellipse(cr, 180, y, 30, 4.5);
        cairo_set_source(cr, trail);
        cairo_fill(cr);
        // The context holds its own reference to its source, so this gives up only the reference
        // made here, once per row.
        cairo_pattern_destroy(trail);
        glow(cr, 206, y, 11, kHeads[r], 0.8);
        disc(cr, 206, y, 5.5, lighter(kHeads[r], 0.4), 1.5);
    }
}

void paintBoltAndStar(cairo_t* cr)
{
    // The volley unit's crackle, redrawn over it at random sizes and angles.
    glow(cr, 98.5, 141, 34, kFlash, 0.6);
    // Five bolts 72 degrees apart leave the centre, turned by 0.3 radians so that none lies
    // exactly level. The index is also the seed, which gives each its own zig-zag.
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
        // Frames fill a 3 by 3 block of 150 px cells: frame 7 is at x 150, y 523.
        const double x = 150 * (f % 3), y = 223 + 150 * (f / 3);
        const double cx = x + 99, ground = y + 120;
        // The strike builds up over 1/3, 2/3 and 1, holds full strength in frame 3 and then loses
        // 1/7 a frame. The last frame still has 2/7, so it is never blank.
        const double strength = f < 3 ? (f + 1) / 3.0 : 1.0 - (f - 3) / 7.0;
        cairo_save(cr);
        // A clip of 142 rows ends the lowest frames at y 665, exactly where the damage strip
        // begins. Save and restore must enclose it, because a clip can only shrink and the next
        // frame would otherwise have nothing to draw on.
        cairo_rectangle(cr, x, y, 150, 142);
        cairo_clip(cr);
        glow(cr, cx, ground - 30, 28 * strength + 20, kSpark, 0.6 * strength + 0.1);
        // The main bolt's top drifts 3 px to the right each frame and is gone after frame 6. A
        // second bolt joins in frames 2 to 5, and the last two frames show only the fading light
        // on the ground.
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
        // The clip leaves out the top 9 rows of the strip and ends at y 767, the bottom of the
        // sheet.
        cairo_rectangle(cr, x, y + 9, 102, 93);
        cairo_clip(cr);
        for (int i = 0; i < 3; ++i) {
            // The three bolts start about a third of a turn apart, and the whole figure turns 0.7
            // radians a frame. Each bolt is a chord to a point 2.4 radians further round, so the
            // crackle circles the middle instead of crossing it.
            const double a = (f * 0.7 + i * 2.1);
            strokeBolt(cr, x + 51 + 34 * std::cos(a), y + 52 + 30 * std::sin(a), x + 51 + 30 * std::cos(a + 2.4),
                       y + 52 + 28 * std::sin(a + 2.4), 5, f + i, kSpark, 0.9);
        }
        glow(cr, x + 51, y + 52, 40, kSpark, 0.25);
        cairo_restore(cr);
    }
}

// Painted back to front: panel, heart, then the bolt, which ends 10 px above the heart's given
// centre.
void paintStrikeOnLife(cairo_t* cr)
{
    panelBox(cr, 918, 430, 103, 104, 14, palette::panelLight);
    heart(cr, 969, 500, 24, kLife);
    strokeBolt(cr, 955, 436, 972, 490, 6, 2, kSpark, 1.0);
}

// The reach of the Kestrane about to be placed, around the cell under the cursor.
void paintPlacementMarker(cairo_t* cr)
{
    // The square of 181 px ends at x 1024, the right edge of the sheet. Insetting the outline by 4
    // px leaves room for its 3 px stroke.
    const double x = 843, y = 0, s = 181;
    roundedRect(cr, x + 4, y + 4, s - 8, s - 8, 22);
    setColour(cr, kWhite, 0.16);
    // Filling with preserve keeps the path, so the dashed stroke follows the same rounded square.
    cairo_fill_preserve(cr);
    const double dash[] = {10, 6};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dash stays in the context until it is cleared; without this the inner outline would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The cell is centred across the marker but sits 8 px below its middle.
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
    // The plain button is at x 138 and the lit one 69 px to its right. A radius of 30 on a 61 px
    // panel makes them practically round.
    for (bool lit : {false, true}) {
        const double x = lit ? 207 : 138;
        panelBox(cr, x + 4, 4, 61, 61, 30, kGreen, lit);
        cairo_move_to(cr, x + 20, 35);
        cairo_line_to(cr, x + 31, 47);
        cairo_line_to(cr, x + 50, 22);
        // One path is stroked twice, 10 px dark and then 5.5 px white, which leaves a dark rim of
        // 2.25 px on either side of the tick.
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
        // The sign mirrors the whole sword about x 268.5: first the blade, then the short guard
        // across its lower end.
        band(cr, 268.5 - s * 20, 138, 268.5 + s * 18, 102, 4, kSteel);
        band(cr, 268.5 - s * 14, 128, 268.5 - s * 24, 134, 3, kSteel);
    }
    // Debris: seven chips of wood, stone and metal.
    static constexpr Rgb kChips[7] = {{0.55, 0.36, 0.20}, {0.62, 0.60, 0.58}, {0.45, 0.50, 0.56}, {0.72, 0.59, 0.37},
                                      {0.52, 0.56, 0.62}, {0.40, 0.26, 0.14}, {0.80, 0.25, 0.20}};
    for (int k = 0; k < 7; ++k) {
        // Each chip has a 30 px cell, and the remainders of its index nudge three of the five
        // corners so the shapes differ. Chip 5 is centred at x 165 and has its first corner at x
        // 158.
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
        // Lower streaks start later, end sooner, and are thinner and fainter. The cell index bends
        // the two control points in opposite directions, so the four cells wave by different
        // amounts.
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
    // Nine cells of 120 px give the width. The last row starts at 2 * 280 + 140 = 700, and its 117
    // px cells give the height of 817.
    Canvas canvas(1080, 817);
    cairo_t* cr = canvas.cr();
    for (int colour = 0; colour < 3; ++colour)
        for (int f = 0; f < 17; ++f) {
            const double x = 120 * (f < 8 ? f : f - 8), y = 280 * colour + (f < 8 ? 0 : 140);
            const double cx = x + 58.5, cy = y + 58.5;
            // Time runs from 1/17 to 1. Its square root makes the burst open fast and then slow
            // down: the radius is about 19.6 in the first frame and 56 in the last.
            const double t = (f + 1) / 17.0;
            const double radius = 8 + 48 * std::sqrt(t);
            // Full brightness lasts through frame 10; frame 16 is down to 0.2.
            const double fade = f < 11 ? 1.0 : 1.0 - (f - 10) / 7.5;
            glow(cr, cx, cy, radius + 4, kBursts[colour], 0.35 * fade);
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8 + colour * 0.2;
                // The sag grows with the square of time, from under half a pixel in frame 3 to 8
                // px at the end. Inner ends sink half as far as the tips, so the rays tilt as if
                // falling.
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
            // The white flash shrinks from 20 to 11 over the first four frames and is painted
            // last, over the rays.
            if (f < 4) glow(cr, cx, cy, 20 - f * 3, kWhite, 0.9);
        }
    return canvas.toPng("feuerwkompl.png");
}

} // namespace

// Appends to whatever the list already holds, in this order.
void paintEffectAtlases(std::vector<PackFile>& out)
{
    out.push_back(paintBlitz());
    out.push_back(paintZusatz());
    out.push_back(paintFireworks());
}

} // namespace art
