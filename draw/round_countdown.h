// Between rounds: the seconds to the next round, an arrow at each entry point the coming wave
// walks in from, and a warning panel when that wave brings one of the dangerous enemy types.
#pragma once

// Draws while the next round counts down; the arrows fade by g_spawnArrowFade.
void drawRoundCountdown();
