// The game's own mouse cursor and, in a level, what hangs at it: the carried Kestrane with the
// placement marker, the smite picture and the refusal mark of a refused placement.
#pragma once

// The cursor picture while the game draws its own cursor; last of the menu screens.
void drawMenuCursor();

// The cursor and what hangs at it; last of the level screen.
void drawLevelCursor();
