// The level's preparation: what START does when the briefing lets the level begin.
#pragma once
#include <cstdint>

// Closes the briefing and lets the level run (halted while the tutorial is below step 120),
// clearing the enemy slots of the preparation.
void levelPreparationStart();
