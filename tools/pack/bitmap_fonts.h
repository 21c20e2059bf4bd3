// The five bitmap fonts the game loads, rendered with FreeType from the DejaVu faces: a .fnt
// description in the fixed-column text layout and its page pictures, glyph ids being
// Windows-1252 bytes.
#pragma once
#include "tools/pack/pack_file.h"

#include <string>
#include <vector>

namespace fonts {

struct FontSpec {
    const char* fntName; // archive name of the .fnt, without extension
    const char* face;    // DejaVu file name
    int size;            // pixel size the glyphs are rendered at
};

// The fonts in the order the game creates them.
const std::vector<FontSpec>& gameFonts();

// Renders one font; its .fnt and page PNGs are appended to `out`. False with a message when
// the face cannot be read.
bool renderFont(const FontSpec& spec, const std::string& faceDir, std::vector<PackFile>& out, std::string& error);

// Every Windows-1252 byte that has a printable character (the blank included).
std::vector<unsigned char> fontCharacters();

} // namespace fonts
