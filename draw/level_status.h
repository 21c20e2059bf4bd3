// The menu button in the bottom-left corner, the picture of a halted level and the game-over
// box with its button's highlight.
#pragma once

void drawMenuButtonAndLevelStatus();
