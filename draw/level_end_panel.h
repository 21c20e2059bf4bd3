// The level-end panel: the level's figures, its rating in stars, the replay, menu and
// next-level buttons, and the trophy pop-up over them.
#pragma once

// Draws the panel while the level phase is 2 (also beneath a story).
void drawLevelEndPanel();
