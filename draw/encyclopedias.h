// The help screen's two encyclopedias: a grid of 3 x 3 pictures on three shelves over two
// grid pages, and the selected entry's details beside it.
#pragma once

// The Kestrane types and special abilities, with their upgrades, attack and cost.
void drawKestraneEncyclopedia();
// The enemy types the level loaded last sends.
void drawEnemyEncyclopedia();
