/*
 * Paints the unit sheets, playfields and level atlases into one list, in turn.
 */
#include "tools/pack/art_level.h"

void paintLevelPictures(const std::vector<art::Playfield>& levels, std::vector<PackFile>& out)
{
    art::paintUnitSheets(out);
    art::paintPlayfields(levels, out);
    art::paintLevelAtlases(out);
}
