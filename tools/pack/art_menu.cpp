/*
 * Appends the menu images to the caller's list: for German and English the two atlases and the
 * main menu, then the shared overlays, screens, pictures and pages once.
 */
#include "tools/pack/art.h"
#include "tools/pack/art_menu_pictures.h"

void paintMenuPictures(std::vector<PackFile>& out)
{
    using namespace art::menu;
    for (Language language : {Language::German, Language::English}) {
        out.push_back(paintMenuAtlas(language));
        out.push_back(paintLevelAtlas(language));
        out.push_back(paintMainMenu(language));
    }
    out.push_back(paintMainMenuOverlays());
    paintScreens(out);
    paintUnitPictures(out);
    paintStories(out);
    paintHelpPages(out);
}
