/*
 * Wraps a Cairo image surface as a canvas that ends up as PNG bytes, and supplies the shapes,
 * fills and text drawn on it. The work is split in two: ellipse and roundedRect only add to the
 * context's current path, and fillFlat, fillRound or fillShaded then paint that path and use it
 * up. Glows, shadows, bands, stars and text do both steps themselves. The context is the shared
 * state: a colour, pattern or line setting made by a fill stays in force until something replaces
 * or restores it.
 */
#include "tools/pack/art_style.h"

#include "platform/sys/png_codec.h"

#include <cmath>
#include <utility>

namespace art {

// The context is made from m_surface, so that member must be declared before m_cr. A new image
// surface starts fully transparent, and what is not painted stays so in the PNG.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{}

Canvas::~Canvas()
{
    // The context holds its own reference to the surface, so the pixels are freed only once both
    // have been released.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

namespace {
// Cairo hands over the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

namespace {
void strokeOutline(cairo_t* cr, double outlineWidth, double alpha)
{
    setColour(cr, palette::outline, alpha);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}
// Fills the current text path, outlined first when outlineWidth > 0.
void fillTextPath(cairo_t* cr, Rgb fill, double outlineWidth)
{
    // The stroke goes under the fill, which then hides its inner half, so the outline does not
    // thin the letters: a width of 7 shows as 3.5 px around them.
    if (outlineWidth > 0) {
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
}
} // namespace

PackFile Canvas::toPng(const std::string& name) const
{
    cairo_surface_flush(m_surface);
    // Cairo's PNG holds the straight colours of its premultiplied pixels; read back and written
    // again by the game's encoder, the same pixels come in a file that decodes faster.
    std::vector<uint8_t> cairoPng;
    cairo_surface_write_to_png_stream(m_surface, appendBytes, &cairoPng);
    PackFile file{name, {}};
    ArgbImage pixels;
    // If either step fails, Cairo's own PNG replaces whatever file.data holds by then.
    if (!sysDecodePng(cairoPng.data(), cairoPng.size(), pixels) || !sysEncodePng(pixels, file.data))
        file.data = std::move(cairoPng);
    return file;
}

// Goes from a at t = 0 to b at t = 1, without clamping t. So darker(c, 0.25) keeps 75 % of each
// channel, turning 0.8 into 0.6.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t)
{
    return mix(c, {1, 1, 1}, t);
}

Rgb darker(Rgb c, double t)
{
    return mix(c, {0, 0, 0}, t);
}

void setColour(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // Scaling by zero would put the context into an error state that stops all later drawing, so
    // an empty ellipse adds no path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path keeps its shape when the scale is undone, and an outline stroked afterwards has the
    // same width all round.
    cairo_restore(cr);
}


void fillFlat(cairo_t* cr, Rgb c, double outlineWidth, double alpha)
{
    setColour(cr, c, alpha);
    if (outlineWidth > 0) {
        cairo_fill_preserve(cr);
        strokeOutline(cr, outlineWidth, alpha);
    } else {
        cairo_fill(cr);
    }
}

namespace {

// Fills the current path with `pattern` (which it releases), outlined when outlineWidth > 0.
void fillWithPattern(cairo_t* cr, cairo_pattern_t* pattern, double outlineWidth)
{
    cairo_set_source(cr, pattern);
    if (outlineWidth > 0) {
        cairo_fill_preserve(cr);
        strokeOutline(cr, outlineWidth, 1.0);
    } else {
        cairo_fill(cr);
    }
    // The context took its own reference in cairo_set_source, so this gives up only the creator's.
    cairo_pattern_destroy(pattern);
}

} // namespace

void fillRound(cairo_t* cr, Rgb c, double cx, double cy, double radius, double outlineWidth)
{
    cairo_pattern_t* gradient =
        cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius * 1.15);
    const Rgb light = lighter(c, 0.35);
    const Rgb dark = darker(c, 0.25);
    cairo_pattern_add_color_stop_rgb(gradient, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.6, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, dark.r, dark.g, dark.b);
    fillWithPattern(cr, gradient, outlineWidth);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0, 0, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A pattern is tied to the scale in force when it is set as source, so this has to follow
    // cairo_scale for the round gradient to become an ellipse. Both rx and ry must be non-zero.
    cairo_set_source(cr, gradient);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(gradient);
}

// The span y0 to y1 need not match the shape: beyond it the gradient continues with its end
// colours.
void fillShaded(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outlineWidth)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    fillWithPattern(cr, gradient, outlineWidth);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limiting the radius to half the shorter side keeps the corner arcs from crossing: 100 x 20
    // with radius 14 uses 10 and gets round ends.
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void drawText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb fill, Align align, bool bold,
              double outlineWidth)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    double startX = x;
    // Aligns by the advance width, which includes the space around the glyphs, whereas
    // drawTextFitted aligns by the ink. In both, y is the baseline.
    if (align == Align::Centre) startX = x - extents.x_advance / 2;
    if (align == Align::Right) startX = x - extents.x_advance;
    cairo_move_to(cr, startX, y);
    cairo_text_path(cr, utf8.c_str());
    fillTextPath(cr, fill, outlineWidth);
    cairo_restore(cr);
}

void drawTextFitted(cairo_t* cr, const std::string& utf8, double x, double y, double size, double maxWidth, Rgb fill,
                    Align align, double outlineWidth)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    const double inked = extents.width + outlineWidth;
    // Text too wide is narrowed in x only and keeps its height: 240 px of ink and outline in a
    // maxWidth of 180 gives 0.75, and centring on x = 300 puts the left edge at 210.
    const double squeeze = inked > maxWidth && inked > 0 ? maxWidth / inked : 1.0;
    const double width = inked * squeeze;
    double left = x;
    if (align == Align::Centre) left = x - width / 2;
    if (align == Align::Right) left = x - width;
    cairo_translate(cr, left, y);
    cairo_scale(cr, squeeze, 1);
    // Cancels the first glyph's bearing and leaves room for half the outline, so the outline's
    // outer edge falls on left. The stroke is made under the same squeeze, so the total stays
    // within maxWidth.
    cairo_move_to(cr, -extents.x_bearing + outlineWidth / 2, 0);
    cairo_text_path(cr, utf8.c_str());
    fillTextPath(cr, fill, outlineWidth);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha)
{
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, c.r, c.g, c.b, alpha);
    // The light falls off quickly at first and then fades slowly: alpha 0.8 is down to 0.36 at 55
    // % of the radius and reaches 0 at the rim.
    cairo_pattern_add_color_stop_rgba(gradient, 0.55, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(gradient, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void disc(cairo_t* cr, double cx, double cy, double radius, Rgb c, double outlineWidth)
{
    ellipse(cr, cx, cy, radius, radius);
    fillRound(cr, c, cx, cy, radius, outlineWidth);
}

void band(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass draws the outline 3 px wider and the second covers its middle, which leaves a
    // rim of 1.5 px.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        setColour(cr, pass ? c : palette::outline);
        cairo_set_line_width(cr, pass ? width : width + 3);
        cairo_stroke(cr);
    }
}

void star(cairo_t* cr, double cx, double cy, double radius, Rgb c, double outlineWidth)
{
    // Dropping any leftover path lets the first cairo_line_to act as a move to the top point.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart from the top, alternate between the full radius and 0.45 of
        // it, which gives five tips.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? radius * 0.45 : radius;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillRound(cr, c, cx, cy, radius, outlineWidth);
}

} // namespace art
