/*
 * Reads the game's texts from .txt sources, checks them and writes them as a DIF spreadsheet in
 * Windows-1252. readTextSources fills TextEntry records of key, German and English; textProblems
 * lists the records that break the rules; buildLanguageSheet turns the records into rows. The
 * sheet builder neither checks nor escapes anything, so it relies on textProblems having found
 * nothing. Font rendering shares the character table through codePointOfWindows1252.
 */
#include "tools/pack/language_sheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace texts {

namespace {

// Windows-1252 bytes 0x80..0x9F and their Unicode code points (0 = unassigned).
constexpr char32_t kHighBlock[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Below 0x80 and from 0xA0 to 0xFF the byte equals the code point; the rest is looked up, so the
// euro sign 0x20AC at index 0 gives 0x80. Code points 0x80 to 0x9F have no byte and fail.
bool windows1252Byte(char32_t cp, uint8_t& byte)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<uint8_t>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (kHighBlock[i] != 0 && kHighBlock[i] == cp) {
            byte = static_cast<uint8_t>(0x80 + i);
            return true;
        }
    return false;
}

// Decodes one UTF-8 sequence at `at`; false for a malformed one.
bool nextCodePoint(const std::string& s, size_t& at, char32_t& cp)
{
    const auto lead = static_cast<uint8_t>(s[at]);
    // The high bits of the lead byte give the length; a continuation byte or another invalid lead
    // gives 0 and fails.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > s.size()) return false;
    // The mask keeps the payload bits, 0x1F for two bytes. C3 BC starts as 3, takes 0x3C from the
    // second byte and ends as 0xFC.
    cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(s[at + i]);
        if ((next >> 6) != 2) return false;
        cp = (cp << 6) | (next & 0x3F);
    }
    at += length;
    return true;
}

// A backslash before any other character stays as it is, and so does one at the end.
std::string unescapeLineBreaks(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Keys and texts take separate lines: a line starting with "de: " or "en: " fills the newest
// entry, and any other line opens one. Empty lines and # lines are skipped, and a repeated
// language line replaces the earlier text.
bool readOneSource(const std::filesystem::path& path, std::vector<TextEntry>& out, std::string& error)
{
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Files with CRLF line ends can leave a carriage return that would become part of the key
        // or text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const bool german = line.rfind("de: ", 0) == 0;
        const bool english = line.rfind("en: ", 0) == 0;
        if (!german && !english) {
            if (line.find_first_of(" \t") != std::string::npos) {
                error = path.string() + " line " + std::to_string(number) + ": a key has no blanks";
                return false;
            }
            out.push_back({line, {}, {}});
            continue;
        }
        if (out.empty()) {
            error = path.string() + " line " + std::to_string(number) + ": a text before its key";
            return false;
        }
        (german ? out.back().german : out.back().english) = unescapeLineBreaks(line.substr(4));
    }
    return true;
}

// Number of printf-style conversions: %d or %i with an optional width count; "%%" counts none.
struct Conversions {
    int integers = 0;
    int others = 0;
};

Conversions countConversions(const std::string& s)
{
    Conversions found;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // "%5d" counts as an integer, "%s" or a lone "%" at the end as other.
        if (j < s.size() && (s[j] == 'd' || s[j] == 'i'))
            ++found.integers;
        else
            ++found.others;
        i = j;
    }
    return found;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool contains(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

// Keys the game draws with word wrap; every other text is drawn on one line.
bool drawnWrapped(const std::string& key)
{
    for (const char* part : {"_TEXT", "_DESC", "_SPECIAL", "TEXT_TUT", "TEXT_STORY", "WARNING", "_HINT", "HEADLINE"})
        if (contains(key, part)) return true;
    return false;
}

void checkOneText(const std::string& key, const std::string& text, const char* language,
                  std::vector<std::string>& problems)
{
    const std::string where = key + " (" + language + "): ";
    std::string bytes;
    if (text.empty()) problems.push_back(where + "no text");
    if (!toWindows1252(text, bytes)) problems.push_back(where + "a character outside Windows-1252");
    // A quotation mark would end the cell early, since quoted() does not escape it.
    if (contains(text, "\"")) problems.push_back(where + "a quotation mark");
    if (!drawnWrapped(key) && contains(text, "\n")) problems.push_back(where + "a line break in a one-line text");
    const Conversions found = countConversions(text);
    const int wanted = textCarriesNumber(key) ? 1 : 0;
    if (found.integers != wanted || found.others != 0)
        problems.push_back(where + (wanted ? "needs exactly one %d" : "must not hold a conversion"));
    // Also catches "100%%", which holds no conversion and so gets past the count above.
    if (!wanted && contains(text, "%")) problems.push_back(where + "a percent sign is shown doubled");
}

void appendItem(std::string& dif, const std::string& head, const std::string& value)
{
    dif += head;
    dif += '\n';
    dif += value;
    dif += '\n';
}

std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

} // namespace

bool readTextSources(const std::string& dir, std::vector<TextEntry>& out, std::string& error)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec))
        if (item.path().extension() == ".txt") files.push_back(item.path());
    if (ec || files.empty()) {
        error = dir + ": no text sources";
        return false;
    }
    // Directory order is unspecified; sorting fixes the order in which entries are read, and with
    // it the rows of the sheet.
    std::sort(files.begin(), files.end());
    out.clear();
    for (const auto& file : files)
        if (!readOneSource(file, out, error)) return false;
    return true;
}

// On failure `out` holds the characters converted before the bad one.
bool toWindows1252(const std::string& utf8, std::string& out)
{
    out.clear();
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        uint8_t byte = 0;
        if (!nextCodePoint(utf8, at, cp) || !windows1252Byte(cp, byte)) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

// Gives 0 for the five unassigned bytes, which fontCharacters relies on to leave them out.
char32_t codePointOfWindows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighBlock[byte - 0x80] : byte;
}

// Decides whether a text needs exactly one %d or none. Shop texts carry a number except those of
// WEAPON8 and WEAPON9, so a key WEAPON3_UPGRADE_NR would need one and WEAPON8_UPGRADE_NR must not
// have one.
bool textCarriesNumber(const std::string& key)
{
    if (key == "TEXT_NEXT_ROUND_IN" || key == "TEXT_LEVEL_NR") return true;
    if (contains(key, "TEXT_TROPHY") && endsWith(key, "_DESC")) return true;
    const bool shopItem = endsWith(key, "_UPGRADE_NR") || endsWith(key, "_UPGRADE_DESC");
    return shopItem && !contains(key, "WEAPON8") && !contains(key, "WEAPON9");
}

std::vector<std::string> textProblems(const std::vector<TextEntry>& entries)
{
    std::vector<std::string> problems;
    std::vector<std::string> keys;
    for (const TextEntry& e : entries) {
        if (std::find(keys.begin(), keys.end(), e.key) != keys.end()) problems.push_back(e.key + ": written twice");
        keys.push_back(e.key);
        checkOneText(e.key, e.german, "de", problems);
        checkOneText(e.key, e.english, "en", problems);
    }
    return problems;
}

std::vector<uint8_t> buildLanguageSheet(const std::vector<TextEntry>& entries)
{
    // The result is not looked at: a text with an unmappable character ends just before it, and
    // textProblems is what reports such texts.
    const auto cp1252 = [](const std::string& utf8) {
        std::string bytes;
        toWindows1252(utf8, bytes);
        return bytes;
    };
    std::string dif;
    dif += "TABLE\n";
    appendItem(dif, "0,1", quoted("Kestranes"));
    dif += "VECTORS\n";
    appendItem(dif, "0,3", quoted(""));
    dif += "TUPLES\n";
    // One more than the entries, for the heading row: 200 entries give "0,201".
    appendItem(dif, "0," + std::to_string(entries.size() + 1), quoted(""));
    dif += "DATA\n";
    appendItem(dif, "0,0", quoted(""));
    // A row is a BOT marker followed by three string cells, matching the 3 given under VECTORS.
    const auto row = [&](const std::string& a, const std::string& b, const std::string& c) {
        appendItem(dif, "-1,0", "BOT");
        for (const std::string* cell : {&a, &b, &c}) appendItem(dif, "1,0", quoted(*cell));
    };
    row("ID", "Deutsch", "English");
    for (const TextEntry& e : entries) row(e.key, cp1252(e.german), cp1252(e.english));
    appendItem(dif, "-1,0", "EOD");
    return {dif.begin(), dif.end()};
}

} // namespace texts
