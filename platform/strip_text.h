// Strip text: numbers and short labels drawn from rows of equal cells in the picture atlases.
#pragma once
#include "platform/types.h"

#include <cstdint>

// The style screen drawing uses for most numbers of the head-up display.
extern int32_t g_numberStyle;

// Draws `text` (8-bit, zero-terminated) in `style` 0..14 with its first cell's top-left corner
// at (x, y). sx, sy scale the cells and `advance` is the pen step of styles 11 to 14; `advance`
// is also the width each character counts for when centring on the screen or on x. `colour`
// modulates the cells. A null or empty text, or a style outside 0..14, draws nothing.
void drawBitmapText(int32_t x, int32_t y, const char* text, bool centreOnScreen, int32_t style, double sx, double sy,
                    int32_t advance, const ColorF& colour, bool centreOnX);
