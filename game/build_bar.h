// The build bar's Kestrane types: their prices, whether the level offers them, and
// picking one up to carry it to the grid.
#pragma once

constexpr int kBuildTypes = 7;

// Price in gold of Kestrane type 1..7; 0 for any other type.
int buildBarPrice(int type);
// Types 1..3 always; 4..7 when the level file offers them.
bool buildBarAvailable(int type);
// Pays for `type` and puts it in hand, refunding a type carried before; ends a running smite.
void buildBarPick(int type);
// Gives the carried type back: its price returns and the hand is empty.
void buildBarReturnCarried();
