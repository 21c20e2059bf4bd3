// The info panel of a placed Kestrane: sell and upgrade buttons beside its cell, the strip above
// it, and the figures of its type and upgrade level.
#pragma once

// Draws the panel of the selected Kestrane; nothing unless the selection holds a placed one.
void drawInfoPanel();
