// Pieces of the level's scenery picture laid over the playfield at fixed places.
#pragma once

// The few pieces that lie under the Kestranes, after the first enemy pass.
void drawSceneryUnderKestranes();
// The pieces in front of the Kestranes and enemies, before the exit lightning and shots.
void drawForegroundScenery();
