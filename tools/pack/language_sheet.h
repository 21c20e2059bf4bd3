// The game's texts: read from their readable sources (UTF-8), checked, and written as the
// DIF spreadsheet the game loads (Windows-1252, a title row, then key, German, English).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texts {

struct TextEntry {
    std::string key;
    std::string german;  // UTF-8
    std::string english; // UTF-8
};

// Reads every "*.txt" of `dir` in name order: a key line, then "de: ..." and "en: ..." lines;
// "\n" in a text is a line break, '#' lines are comments. False with a message on error.
bool readTextSources(const std::string& dir, std::vector<TextEntry>& out, std::string& error);

// Windows-1252 bytes of a UTF-8 text; false when a character has no Windows-1252 byte.
bool toWindows1252(const std::string& utf8, std::string& out);

// The character a Windows-1252 byte stands for; 0 for the five unassigned bytes.
char32_t codePointOfWindows1252(unsigned char byte);

// Whether the game formats a number into the key's text.
bool textCarriesNumber(const std::string& key);

// Every reason the texts cannot go into the game: a missing language, a character the font
// lacks, a quotation mark (the spreadsheet cannot hold one), a number conversion where the
// game expects none or not exactly one, a line break in a text drawn on one line.
std::vector<std::string> textProblems(const std::vector<TextEntry>& entries);

// The spreadsheet "alleSprachenTexte.dif".
std::vector<uint8_t> buildLanguageSheet(const std::vector<TextEntry>& entries);

} // namespace texts
