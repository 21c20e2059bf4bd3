// The in-level atlases by family, and the colours and glyphs they share.
#pragma once
#include "tools/pack/art_style.h"

#include <vector>

namespace art {

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kLife{0.90, 0.18, 0.22};
constexpr Rgb kGreen{0.30, 0.78, 0.30};
constexpr Rgb kIce{0.55, 0.85, 1.0};
constexpr Rgb kSpark{0.75, 0.55, 1.0};
constexpr Rgb kFlash{1.0, 0.95, 0.55};
constexpr Rgb kSteel{0.75, 0.78, 0.82};

// A raised rounded panel: shaded face, outline and a light inner rim; lit panels are brighter.
void panelBox(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, bool lit = false);
void heart(cairo_t* cr, double cx, double cy, double s, Rgb c);
// A glowing zig-zag lightning bolt from (x0, y0) to (x1, y1); the seed varies its zig-zag.
void strokeBolt(cairo_t* cr, double x0, double y0, double x1, double y1, double width, int seed, Rgb c, double alpha);
// A pointing arrow glyph, pointing along `angle` from its tail (x, y) over `length`.
void arrowGlyph(cairo_t* cr, double x, double y, double length, double width, double angle, Rgb c);
// The digits 0 to 9 in a row of equal cells.
void digitsInCells(cairo_t* cr, int left, int top, int cellWidth, int height, double glyphWidth, bool centred);

// Shots and effects: "blitz.png", "zusatz.png" and "feuerwkompl.png".
void paintEffectAtlases(std::vector<PackFile>& out);
// The level interface: "LB.png" and "hud-01.png".
void paintInterfaceAtlases(std::vector<PackFile>& out);
// Pointers and words in both languages ("mouse.png", "mouse_eng.png") and the character strips.
void paintPointerAtlases(std::vector<PackFile>& out);

} // namespace art
