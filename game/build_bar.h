// The build bar's Kestrane types: their prices, whether the level offers them, picking one
// up to carry it to the grid, and the bar's mouse input.
#pragma once
#include "game/screen_box.h"

constexpr int kBuildTypes = 7;

// Price in gold of Kestrane type 1..7; 0 for any other type.
int buildBarPrice(int type);
// Types 1..3 always; 4..7 when the level file offers them.
bool buildBarAvailable(int type);
// The build button of type 1..7 on the screen; an empty rectangle for any other type.
ScreenRect buildBarButton(int type);
// Pays for `type` and puts it in hand, refunding a type carried before; ends a running smite.
void buildBarPick(int type);
// Gives the carried type back: its price returns and the hand is empty.
void buildBarReturnCarried();
// Every selected build button except that of `keptType` goes back to normal, its price refunded.
void buildBarRefundSelected(int keptType);
// The bar's hover, tooltip and pick for types 1..7 in order, from the mouse state of the frame.
void buildBarInput();
