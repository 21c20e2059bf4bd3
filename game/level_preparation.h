// The level's preparation: what START does when the briefing lets the level begin.
#pragma once
#include <cstdint>

// Hover flags of the briefing and the level map, read by the drawing: the map button, START while it
// can act, and a level button that can be chosen.
extern int32_t g_levelMapButtonHover;
extern int32_t g_startButtonHover;
extern int32_t g_mouseIcon;

// Closes the briefing and lets the level run (halted while the tutorial is below step 120),
// clearing the enemy slots of the preparation.
void levelPreparationStart();
