// The two cards of an open new-enemy hint: the new enemy with its description, and four
// Kestrane types each marked by whether it attacks that enemy.
#pragma once

// Draws the cards of the hint `g_hintId` of the current level; the caller tests that it is open.
void drawHintCards();
