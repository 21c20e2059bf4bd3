// Small shared services: the game's random generator, the draw-order sort,
// the error box and program-folder paths.
#pragma once
#include <cstdint>

// Seeds the one generator of the game.
void randomSeed(uint32_t seed);
// One raw draw, 0..32767.
int randomDraw();
// A whole number from a to b - 1 (callers pass b > a).
int randomInt(int a, int b);
// A double from a to b, both ends reachable.
double randomDouble(double a, double b);
