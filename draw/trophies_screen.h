// The trophies screen: the heading, the eight trophy frames and, for every trophy whose
// statistic has reached its first grade, its title, description, picture and medal.
#pragma once

// Draws only while the trophies screen is shown (menu screen 5). Works everything out from
// the current profile's statistics, never from the stored grades.
void drawTrophiesScreen();
