// The panels over a level: the briefing before the first round, the level-select map that
// stands in its place while open, and the pause menu.
#pragma once

// The level map while it is open, else the briefing while the preparation phase lasts.
void drawLevelMapOrBriefing();

// The pause menu's panel and rows, each lit while the pointer is over it.
void drawPauseMenu();
