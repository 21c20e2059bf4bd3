// The fireworks over a level: rising rockets and their bursts.
#pragma once

// Draws rockets 0..39 in turn, a later one over an earlier one.
void drawFireworks();
