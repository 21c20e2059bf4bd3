// The families of menu pictures; paintMenuPictures collects them.
#pragma once
#include "tools/pack/art_menu_kit.h"
#include "tools/pack/pack_file.h"

#include <vector>

namespace art::menu {

// "MG.png" / "MG_eng.png": character strips, options, profile, help-tab and shop pieces.
PackFile paintMenuAtlas(Language language);
// "IG.png" / "IG_eng.png": level buttons, map and briefing pieces, level end, trophies.
PackFile paintLevelAtlas(Language language);

// "m1.png" / "m1_eng.png", and "mm.png" with the lit buttons that match it.
PackFile paintMainMenu(Language language);
PackFile paintMainMenuOverlays();
// "m1_sky.png", "UM-HG.png", "splash_lb.png", "MapK.png", "levcompl.png", the publisher picture.
void paintScreens(std::vector<PackFile>& out);
// "hilfe1.png" ... "hilfe3.png".
void paintHelpPages(std::vector<PackFile>& out);
// "FiBi.png", "Shop.png", "newenemy.png", "newkestrane.png".
void paintUnitPictures(std::vector<PackFile>& out);
// "intro.png", "bossende1.png", "bossende2.png".
void paintStories(std::vector<PackFile>& out);

// The sub-screen board that the profiles, options, shop, trophies and help screens stand on.
void subScreenBoard(cairo_t* cr);
// The night sky of the menus over the whole of a w x h canvas.
void nightSky(cairo_t* cr, double w, double h);

} // namespace art::menu
