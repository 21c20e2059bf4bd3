#include "tools/pack/art_level.h"

void paintLevelPictures(const std::vector<art::LevelGrid>&, std::vector<PackFile>& out)
{
    art::paintUnitSheets(out);
}
