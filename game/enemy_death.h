// The 180-ms death step: death animations, the kill statistics, and the
// enemies that rise again, change form or split into companions.
#pragma once

// One death step over enemy slots 0..59.
void gameDeathStep();
