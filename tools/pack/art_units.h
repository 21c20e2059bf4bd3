// The Kestranes and the enemies as vector figures, for their sprite sheets and for every picture
// that shows them (encyclopedia, shop, hints, stories).
#pragma once
#include <cairo.h>

namespace art {

// Screen angle in radians (0 right, pi/2 down) that a type 1..4 Kestrane aims at in the sheet
// cell (column 0..7, row 0..3) the game picks for an enemy in that direction.
double kestraneCellAngle(int column, int row);

// Draws a Kestrane of type 1..7 at upgrade level 0..3 standing on the ground point (cx, cy).
// `pose` is the sheet cell (column + 8 * row) for types 1..4, whose weapon then aims as
// kestraneCellAngle says, and the animation frame for types 5..7 (type 5: 0..17, where 13..17
// idle; types 6, 7: 0..11, where 0 rests). At scale 1 the figure fills one 66-px cell.
void drawKestrane(cairo_t* cr, int type, int level, int pose, double cx, double cy, double scale);

// What an enemy is doing: the four walking directions, then the rows of the dying, changing or
// splitting, and rising animations.
enum class EnemyPose { WalkDown, WalkUp, WalkRight, WalkLeft, Dying, Changing, Rising };

// Draws an enemy of type 1..18 in `pose` at animation frame 0..9 centred on (cx, cy). At scale 1
// the figure spans about 80 px.
void drawEnemy(cairo_t* cr, int type, EnemyPose pose, int frame, double cx, double cy, double scale);

} // namespace art
