// The families of in-level pictures that paintLevelPictures gathers.
#pragma once
#include "tools/pack/art.h"

namespace art {

// "W1_A.png" ... "W7_d.png" and the enemy sheets "E1_A1.png" ... "E18_A1.png", "E2_A2.png".
void paintUnitSheets(std::vector<PackFile>& out);
// "Map0.png" ... "Map20.png" from the levels' playfields, each with its scenery atlas "Map0_1.png" ...
void paintPlayfields(const std::vector<Playfield>& levels, std::vector<PackFile>& out);
// Shots and effects ("blitz.png", "zusatz.png", "feuerwkompl.png"), the level interface atlases
// ("LB.png", "hud-01.png", "mouse.png" in both languages) and the character strips.
void paintLevelAtlases(std::vector<PackFile>& out);

} // namespace art
