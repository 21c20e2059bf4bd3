// What the Kestrane and the enemy figures share: the circle constant, white, a plain stroke
// and the gold crown of kings and top-level Kestranes.
#pragma once
#include "tools/pack/art_style.h"

#include <cmath>

namespace art {

constexpr double kPi = M_PI;
constexpr Rgb kWhite{1, 1, 1};

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1.0);

// A three-pointed gold crown standing on baseY.
void crown(cairo_t* cr, double cx, double baseY, double halfWidth, double height);

} // namespace art
