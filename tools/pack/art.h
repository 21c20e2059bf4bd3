// The pictures of the content pack, drawn by code.
#pragma once
#include "tools/pack/pack_file.h"
#include "world/level_tables.h"

#include <array>
#include <cstdint>
#include <vector>

namespace art {

// One level's 14 x 9 cell codes, column-major (index column * 9 + row): 0 free ground,
// -1 path, -3 entry or exit, -4 and -6 special ground. Index 0 is the tutorial.
using LevelGrid = std::array<int, kGridCells>;

// Which end of the enemies' walk an endpoint cell is. The game's grid gives entries and exits
// one code; the level file's markers tell them apart, so the playfield can show them apart.
enum class Gate : uint8_t { None, Entry, Exit };

// What a playfield is painted from: the cells as the game sees them and each cell's gate
// (column-major like the grid; None off the endpoints).
struct Playfield {
    LevelGrid grid{};
    std::array<Gate, kGridCells> gates{};
};

} // namespace art

// Kestrane and enemy sheets, shots and effects, playfields and their scenery, the in-level
// atlases (LB, hud-01, mouse in both languages) and the small character strips.
void paintLevelPictures(const std::vector<art::Playfield>& levels, std::vector<PackFile>& out);

// Menu, screen, help, encyclopedia, shop, trophy and story pictures with their language
// variants, and the publisher picture (named by its disk path "branding\publisher.png").
void paintMenuPictures(std::vector<PackFile>& out);
