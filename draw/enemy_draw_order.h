// The drawing's own copy of the enemy table, sorted by y so that nearer enemies
// are drawn over farther ones.
#pragma once

// Copies enemy slots 0..68 into the draw list and sorts entries 0..59 by y.
void enemyDrawOrderUpdate();
