// The tutorial overlay: the speech bubble with the text of the current tutorial step and the
// pictures that point at the control it is about, the HUD legend of the tutorial level's first
// lessons, and the hint cards while a new-enemy hint is open.
#pragma once

// Draws the overlay for the tutorial state of this frame; nothing while the tutorial is off.
void drawTutorialOverlay();
