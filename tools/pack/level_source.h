// Levels in their readable text form and their compiled form (world/level_layout.h).
//
// A level text holds, one per line ('#' starts a comment):
//   rounds 20          rounds of the level, a multiple of 5
//   start-round 1      the round counter at the start
//   lives 15           a multiple of 5
//   gold 80            base gold
//   kestranes 4 5      Kestrane types beyond 1..3 that may be built
//   grid               then 9 lines of 14 cells:
//                        . free ground   + path   = entry or exit cell
//                        ~ special ground open to flyers and the undead   : stone open to all
//                        A B C entry points   N entries A and B   O entries B and C
//                        D exit   E second exit
//   wave 3             then one line per entry point that sends enemies:
//     A: 6 x 1 gap 6 / 2 x 8 hp 1 star
//                      first group, then after '/' the second group; each group is
//                      <count> x <type> with optional gap, hp, speed and star; a type is 1..18,
//                      "low" (a random type 1..8) or "high" (a random type 10..17)
#pragma once
#include "tools/pack/art.h"
#include "world/level_layout.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace levels {

// The decoded values of a level file: 35 rows of 80 values.
class LevelFile {
public:
    // False when the data is shorter than a level file.
    static bool decode(const std::vector<uint8_t>& data, LevelFile& out);
    int at(int fileRow, int col) const { return m_values[fileRow * kLevelFileValues + col]; }
    void set(int fileRow, int col, int v) { m_values[fileRow * kLevelFileValues + col] = v; }
    int cell(int c, int r) const { return at(levelRow::grid + r, c); }
    std::vector<uint8_t> encode() const;

private:
    std::array<int, kLevelFileRows * kLevelFileValues> m_values{};
};

// Reads a level text into its file values; false with a message naming the line on error.
bool parseLevel(const std::string& text, LevelFile& out, std::string& error);

// The grid as the game sees it after loading: markers become entry and exit cells.
art::LevelGrid levelGrid(const LevelFile& level);
// The grid with the gate each marker stands for: entries A, B, C (alone or paired), exits D, E.
art::Playfield levelPlayfield(const LevelFile& level);

constexpr int kLevelFiles = 21; // the tutorial and 20 campaign levels

// Reads "<contentDir>/levels/lv<n>.txt" for n = 0..20 (the tutorial first); false with a
// message naming the file on error.
bool loadLevelSources(const std::string& contentDir, std::vector<LevelFile>& out, std::string& error);

// The level index of level file number n ("level\lv<n>u.dat"): the tutorial is -1.
inline int levelIndexOfNumber(int n)
{
    return n - 1;
}
std::string levelEntryName(int number);

} // namespace levels
