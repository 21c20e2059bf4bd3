/*
 * Draws the building blocks of the menu pictures with cairo: panels, buttons, outline shapes,
 * lettering and landscape pieces. The functions share no data but the cairo context, so painting
 * order decides what covers what. Path builders only append a closed outline to the current path;
 * a later call, such as fillIcon, strokes or fills it, which lets several outlines be combined
 * first. Clips, transforms and font choices are undone with cairo_save and cairo_restore, but
 * colour, line width, line join and fill rule may stay changed for the caller. The current path is
 * not part of the saved state either.
 */
#include "tools/pack/art_menu_kit.h"

#include <algorithm>
#include <cmath>

namespace art::menu {

namespace {
// The entries are matched to the fields of Words by position alone, so a new field needs its text
// at the same place in both tables. A missing last entry would compile and become a null pointer.
constexpr Words german{
    "SPIELEN", "Einsatzbesprechung", "Level wählen", "LOS", "KARTE",
    "ZURÜCK",  "Neue Trophäe!",      "KAUFEN",       "NEU", "LÖSCHEN",
    "Hilfe",   "Verteidigung",       "Monster",
};
constexpr Words english{
    "PLAY", "Mission briefing", "Choose a level", "GO",      "MAP",      "BACK", "New trophy!", "BUY",
    "NEW",  "DELETE",           "Help",           "Defence", "Monsters",
};
} // namespace

// Any value other than German yields the English table. The reference points to a constant with
// static lifetime, so callers may keep it.
const Words& words(Language language)
{
    return language == Language::German ? german : english;
}

void paintShifted(cairo_t* cr, double atlasX, double atlasY, double w, double h, double screenX, double screenY,
                  const std::function<void()>& paint)
{
    // The clip is set before the translation, so its rectangle is in atlas coordinates. With
    // screen point (300, 200) going to atlas point (20, 10), the origin then moves by (-280,
    // -190). The path should be empty on entry, because a leftover one would become part of the
    // clip.
    cairo_save(cr);
    cairo_rectangle(cr, atlasX, atlasY, w, h);
    cairo_clip(cr);
    cairo_translate(cr, atlasX - screenX, atlasY - screenY);
    paint();
    cairo_restore(cr);
}

void paintClipped(cairo_t* cr, double x, double y, double w, double h, const std::function<void()>& paint)
{
    paintShifted(cr, x, y, w, h, x, y, paint);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Six faint layers shrink towards the panel, shifted 4 right and 6 down. Where all overlap,
    // the opacity adds up to 1 - 0.95^6, about 0.26, and it fades out towards the edge.
    for (int i = 6; i >= 1; --i) {
        roundedRect(cr, x - i + 4, y - i + 6, w + 2 * i, h + 2 * i, radius + i);
        setColour(cr, palette::outline, 0.05);
        cairo_fill(cr);
    }
}

void parchment(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    softShadow(cr, x, y, w, h, radius);
    roundedRect(cr, x, y, w, h, radius);
    fillShaded(cr, palette::cream, mix(palette::cream, palette::sand, 0.45), y, y + h, 3.0);
    roundedRect(cr, x + 7, y + 7, w - 14, h - 14, std::max(2.0, radius - 5));
    setColour(cr, palette::sandDark, 0.55);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void woodBoard(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    using tone::wood;
    roundedRect(cr, x, y, w, h, radius);
    fillShaded(cr, lighter(wood, 0.15), darker(wood, 0.2), y, y + h, 3.0);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    setColour(cr, darker(wood, 0.45), 0.45);
    cairo_set_line_width(cr, 1.5);
    // Grain lines lie at quarters of the height: for h = 100 at 25, 50 and 75. The margin of 2
    // keeps a line off the bottom edge, even if the repeated addition rounds slightly low.
    for (double gy = y + h / 4; gy < y + h - 2; gy += h / 4) {
        cairo_move_to(cr, x, gy);
        cairo_curve_to(cr, x + w / 3, gy - 3, x + 2 * w / 3, gy + 3, x + w, gy);
        cairo_stroke(cr);
    }
    setColour(cr, {1, 1, 1}, 0.18);
    roundedRect(cr, x + 4, y + 3, w - 8, std::min(h * 0.3, 12.0), std::min(radius, 6.0));
    cairo_fill(cr);
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb base, bool lit)
{
    if (lit) glow(cr, cx, cy, radius * 1.2, palette::highlight, 0.95);
    const Rgb face = lit ? lighter(base, 0.12) : base;
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    fillShaded(cr, lighter(face, 0.25), darker(face, 0.3), cy - radius, cy + radius, 3.0);
    cairo_arc(cr, cx, cy, radius - 5, 0, 2 * M_PI);
    setColour(cr, lit ? palette::highlight : darker(face, 0.35), lit ? 0.9 : 0.6);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The unit circle becomes a flat ellipse through the scaled matrix. Cairo stores path points
    // already transformed, so the shape survives the restore and is filled below. A radius of zero
    // would make the matrix singular and put the context into an error state.
    cairo_save(cr);
    cairo_translate(cr, cx - radius * 0.25, cy - radius * 0.5);
    cairo_scale(cr, radius * 0.55, radius * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, {1, 1, 1}, lit ? 0.45 : 0.3);
    cairo_fill(cr);
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, bool lit)
{
    if (lit) {
        // Five growing layers form the halo, reaching 7.5 beyond the face at i = 5 and 1.5 at i =
        // 1, so it is strongest next to the button.
        for (int i = 5; i >= 1; --i) {
            roundedRect(cr, x - i * 1.5, y - i * 1.5, w + 3 * i, h + 3 * i, h / 3 + i);
            setColour(cr, palette::highlight, 0.12);
            cairo_fill(cr);
        }
    }
    const Rgb face = lit ? lighter(base, 0.12) : base;
    roundedRect(cr, x, y, w, h, std::min(h / 3, 16.0));
    fillShaded(cr, lighter(face, 0.25), darker(face, 0.3), y, y + h, 3.0);
    roundedRect(cr, x + 5, y + 4, w - 10, h * 0.35, std::min(h / 4, 10.0));
    setColour(cr, {1, 1, 1}, lit ? 0.4 : 0.25);
    cairo_fill(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, as y grows downwards, and steps by 36 degrees, with even corners on
        // the outer radius and odd ones on the inner. A positive `turn`, in radians, rotates
        // clockwise.
        const double angle = -M_PI / 2 + turn + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void arrowPath(cairo_t* cr, double cx, double cy, double size, bool right)
{
    // Mirrors the x offsets. For size 100 the tip lies 55 from cx in the pointing direction and
    // the tail 50 behind it.
    const double s = right ? 1 : -1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + s * size * 0.55, cy);
    cairo_line_to(cr, cx - s * size * 0.05, cy - size * 0.5);
    cairo_line_to(cr, cx - s * size * 0.05, cy - size * 0.2);
    cairo_line_to(cr, cx - s * size * 0.5, cy - size * 0.2);
    cairo_line_to(cr, cx - s * size * 0.5, cy + size * 0.2);
    cairo_line_to(cr, cx - s * size * 0.05, cy + size * 0.2);
    cairo_line_to(cr, cx - s * size * 0.05, cy + size * 0.5);
    cairo_close_path(cr);
}

void tickPath(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.16, y + h * 0.38);
    cairo_line_to(cr, x + w * 0.38, y + h * 0.66);
    cairo_line_to(cr, x + w * 0.86, y);
    cairo_line_to(cr, x + w, y + h * 0.12);
    cairo_line_to(cr, x + w * 0.4, y + h);
    cairo_close_path(cr);
}

// Walks the twelve corners clockwise from the upper left arm. `thickness` is measured along the
// axes, so the diagonal arms are narrower by a factor of about 0.71: 10 gives arms roughly 7 wide.
void crossPath(cairo_t* cr, double cx, double cy, double size, double thickness)
{
    const double a = size / 2;
    const double t = thickness / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - a, cy - a + t);
    cairo_line_to(cr, cx - a + t, cy - a);
    cairo_line_to(cr, cx, cy - t);
    cairo_line_to(cr, cx + a - t, cy - a);
    cairo_line_to(cr, cx + a, cy - a + t);
    cairo_line_to(cr, cx + t, cy);
    cairo_line_to(cr, cx + a, cy + a - t);
    cairo_line_to(cr, cx + a - t, cy + a);
    cairo_line_to(cr, cx, cy + t);
    cairo_line_to(cr, cx - a + t, cy + a);
    cairo_line_to(cr, cx - a, cy + a - t);
    cairo_line_to(cr, cx - t, cy);
    cairo_close_path(cr);
}

void goldStar(cairo_t* cr, double cx, double cy, double radius, bool lit)
{
    starPath(cr, cx, cy, radius, radius * 0.45);
    if (lit) {
        fillShaded(cr, palette::highlight, darker(palette::gold, 0.15), cy - radius, cy + radius, 2.0);
    } else {
        fillShaded(cr, {0.62, 0.62, 0.66}, {0.38, 0.38, 0.43}, cy - radius, cy + radius, 2.0);
    }
    // A smaller star shifted up and left serves as the sheen.
    starPath(cr, cx - radius * 0.08, cy - radius * 0.1, radius * 0.45, radius * 0.2);
    setColour(cr, {1, 1, 1}, lit ? 0.45 : 0.2);
    cairo_fill(cr);
}

void fillIcon(cairo_t* cr, Rgb colour, double outlineWidth)
{
    setColour(cr, palette::outline);
    // The stroke is centred on the path and the fill then covers its inner half, so doubling the
    // width leaves `outlineWidth` visible outside. The path must survive the stroke for that fill,
    // which then consumes it.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

namespace {
// Changes the font of the context, so both callers wrap it in a save and restore.
void selectFace(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}
} // namespace

double textWidth(cairo_t* cr, const std::string& utf8, double size, bool bold)
{
    cairo_save(cr);
    selectFace(cr, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_restore(cr);
    // The advance, unlike the ink width, includes side bearings and trailing spaces.
    return extents.x_advance;
}

void fittedText(cairo_t* cr, const std::string& utf8, double x, double y, double maxWidth, double size, Rgb fill,
                Align align, double outlineWidth)
{
    const double width = textWidth(cr, utf8, size);
    // Takes the width as proportional to the size: text 300 wide at size 20 with a limit of 200 is
    // drawn at 13.3. Empty text has width 0 and skips the division. The outline is not counted in
    // the width.
    const double fitted = width > maxWidth ? size * maxWidth / width : size;
    drawText(cr, utf8, x, y, fitted, fill, align, true, outlineWidth);
}

// A linear congruential step that relies on unsigned wrap-around at 2^32. The upper 24 bits are
// used, since the low bits repeat in short cycles, and dividing by 2^24 keeps the result below 1.
// Seed 0 first gives about 0.236. Each draw advances the state, so adding or reordering draws
// changes everything scattered after them; two draws in one argument list have no fixed order.
double Scatter::next()
{
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 8) / 16777216.0;
}

void pineTree(cairo_t* cr, double x, double baseY, double height, Rgb colour)
{
    cairo_rectangle(cr, x - height * 0.05, baseY - height * 0.2, height * 0.1, height * 0.2);
    setColour(cr, {0.30, 0.20, 0.12});
    cairo_fill(cr);
    // Tiers run from the top down, each wider and painted over the one above. For height 100 they
    // span 100 to 29, 78 to 17 and 56 to 5 above baseY, leaving the lowest 5 of the trunk in view.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = baseY - height * (1.0 - tier * 0.22);
        const double bottom = baseY - height * (0.15 + (2 - tier) * 0.12) + height * 0.1;
        const double half = height * (0.2 + tier * 0.07);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        fillShaded(cr, lighter(colour, 0.12), darker(colour, 0.15), top, bottom, 2.0);
    }
}

void bush(cairo_t* cr, double cx, double baseY, double radius, Rgb colour)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - radius * 0.55, baseY - radius * 0.55, radius * 0.6, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + radius * 0.55, baseY - radius * 0.5, radius * 0.55, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, baseY - radius * 0.85, radius * 0.7, 0, 2 * M_PI);
    // The three discs overlap within one path; the even-odd rule would leave holes there. Starting
    // a new sub-path before each arc avoids connecting lines between them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillShaded(cr, lighter(colour, 0.15), darker(colour, 0.2), baseY - radius * 1.6, baseY, 2.0);
}

void hillBand(cairo_t* cr, double w, double baseY, double amplitude, double phase, double bottom, Rgb top, Rgb low)
{
    cairo_move_to(cr, -4, bottom);
    // The band overshoots the canvas by 4 on both sides, which keeps its side edges out of view.
    // When w is a multiple of 8, the last sample falls exactly on w + 4 and the right edge drops
    // straight down. The sine weights add up to 1, so the crest stays within `amplitude` of baseY,
    // where the shading starts.
    for (double x = -4; x <= w + 4; x += 8) {
        const double y =
            baseY - amplitude * (0.6 * std::sin(x / 170.0 + phase) + 0.4 * std::sin(x / 67.0 + phase * 2.3));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 4, bottom);
    cairo_close_path(cr);
    fillShaded(cr, top, low, baseY - amplitude, bottom, 2.5);
}

void titleLogo(cairo_t* cr, double cx, double baseline, double size)
{
    const std::string first = "Tesk";
    const std::string second = "Kestranes";
    const double small = size * 0.55;
    drawText(cr, first, cx, baseline - size * 0.95, small, palette::cream, Align::Centre, true, small * 0.22);
    cairo_save(cr);
    selectFace(cr, size, true);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, second.c_str(), &extents);
    cairo_move_to(cr, cx - extents.x_advance / 2, baseline);
    // The lettering is turned into a path so that it can take an outline and a gradient. Half of
    // the stroke, 0.08 of the size, remains visible around the letters.
    cairo_text_path(cr, second.c_str());
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
    cairo_pattern_add_color_stop_rgb(gold, 0, palette::highlight.r, palette::highlight.g, palette::highlight.b);
    cairo_pattern_add_color_stop_rgb(gold, 0.55, palette::gold.r, palette::gold.g, palette::gold.b);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.80, 0.45, 0.12);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    cairo_pattern_destroy(gold);
    cairo_restore(cr);
}

} // namespace art::menu
