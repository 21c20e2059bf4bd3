// The info panel of a placed Kestrane: sell and upgrade buttons beside its cell, the strip above
// it, and the figures of its type and upgrade level.
#pragma once

// Draws the panel while it is open on a placed Kestrane; nothing for any other selection.
void drawInfoPanel();
