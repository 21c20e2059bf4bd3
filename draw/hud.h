// The head-up display of a level: gold, points, lives, round of rounds and the
// profile's stars, each beside its icon.
#pragma once

// Draws the values and icons; sets the digit style of the HUD numbers.
void drawHud();
