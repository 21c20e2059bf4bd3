// The help screen: the illustrated pages with their texts and page arrows, the two
// encyclopedias and the credits, under the row of four tabs.
#pragma once

// Drawn while g_menuScreen is the help screen, over the menu backdrop.
void drawHelpScreen();
