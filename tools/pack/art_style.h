// The look of the content pack's pictures: one palette, outlined flat shapes with soft
// shading, text from the DejaVu faces, and PNG encoding of a finished canvas.
#pragma once
#include "tools/pack/pack_file.h"

#include <cairo.h>

#include <memory>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
};

// The palette every picture draws from.
namespace palette {
constexpr Rgb meadow{0.42, 0.68, 0.30}; // buildable ground
constexpr Rgb meadowDark{0.30, 0.53, 0.22};
constexpr Rgb sand{0.86, 0.74, 0.50}; // enemy paths
constexpr Rgb sandDark{0.72, 0.59, 0.37};
constexpr Rgb slate{0.45, 0.50, 0.56}; // special ground
constexpr Rgb slateDark{0.33, 0.37, 0.43};
constexpr Rgb stone{0.78, 0.74, 0.70}; // the kingdom's walls
constexpr Rgb stoneDark{0.55, 0.50, 0.48};
constexpr Rgb nightSky{0.07, 0.11, 0.26}; // menu sky
constexpr Rgb nightSkyLight{0.16, 0.25, 0.48};
constexpr Rgb outline{0.10, 0.09, 0.12};
constexpr Rgb gold{0.98, 0.78, 0.22};
constexpr Rgb cream{0.97, 0.94, 0.85};
constexpr Rgb panel{0.20, 0.17, 0.24};
constexpr Rgb panelLight{0.33, 0.29, 0.40};
constexpr Rgb highlight{1.00, 0.92, 0.55};
constexpr Rgb danger{0.84, 0.20, 0.18};
} // namespace palette

// An ARGB canvas with its drawing context; transparent when made.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The finished picture as PNG bytes under the given name.
    PackFile toPng(const std::string& name) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// `a` moved towards `b` by t (0 gives a, 1 gives b).
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t = 0.3);
Rgb darker(Rgb c, double t = 0.3);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Adds an ellipse to the current path as a closed sub-path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path flat, strokes it in the outline colour when outlineWidth > 0, and clears the path.
void fillFlat(cairo_t* cr, Rgb c, double outlineWidth = 2.0, double alpha = 1.0);
// Fills the current path with a radial gradient lit from the upper left, outlines it and clears the path.
void fillRound(cairo_t* cr, Rgb c, double cx, double cy, double radius, double outlineWidth = 2.0);
// A soft radial halo of colour c, strongest (alpha) in the middle.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// An outlined, shaded disc.
void disc(cairo_t* cr, double cx, double cy, double radius, Rgb c, double outlineWidth = 2.0);
// An outlined, shaded five-pointed star.
void star(cairo_t* cr, double cx, double cy, double radius, Rgb c, double outlineWidth = 1.5);
// A straight stroke of the given width with a dark outline, round ends.
void band(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
// The soft dark ellipse that grounds a figure.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);
// Fills the current path with a vertical gradient from `top` to `bottom`, strokes it in the
// outline colour with the given width, and clears the path.
void fillShaded(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outlineWidth = 2.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

enum class Align { Left, Centre, Right };
// Draws one line of text in a DejaVu face with its baseline at y, outlined for legibility
// when outlineWidth > 0. Text is UTF-8.
void drawText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb fill,
              Align align = Align::Left, bool bold = true, double outlineWidth = 0.0);

// One short text in condensed bold DejaVu with its baseline at y, squeezed sideways when it is
// wider than maxWidth, so that digits fit fixed strip cells.
void drawTextFitted(cairo_t* cr, const std::string& utf8, double x, double y, double size, double maxWidth, Rgb fill,
                    Align align = Align::Centre, double outlineWidth = 0.0);

} // namespace art
