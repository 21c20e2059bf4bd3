// The playfield of a level: its background, the buildable-cell highlight, the Kestranes with the type-6 bolt, the exit
// lightning, the shots and projectiles, and the particles.
#pragma once

void drawLevelBackground();
// While a Kestrane button of the build bar is selected.
void drawBuildableCells();
// Row by row from the top, slot order within a row; takes three random numbers per firing type 6.
void drawKestranes();
// While an enemy has just passed an exit.
void drawExitLightning();
// Every shot, star and volley projectile in flight.
void drawFlights();
void drawParticles();
