/*
 * Turns the text of a level into the numbers of a level file, and those numbers into bytes and
 * back. parseLevel resets its target, then feeds the text line by line to a LevelParser, which
 * writes straight into the LevelFile and remembers only its place in the grid and the last wave
 * number. An entry line therefore needs a wave line before it, and parsing stops at the first
 * error. Enemy types, counts and speeds are stored without a range check. levelGrid and
 * levelPlayfield derive the ground and the gates from the stored cell codes.
 */
#include "tools/pack/level_source.h"

#include <fstream>
#include <sstream>

namespace levels {

namespace {

// The 0 returned for an unknown symbol is only a filler, so callers must test `known` before they
// use the result.
int cellValueOf(char symbol, bool& known)
{
    known = true;
    switch (symbol) {
    case '.': return kCellFree;
    case '+': return kCellPath;
    case '=': return kCellEndpoint;
    case '~': return kCellSpecialSome;
    case ':': return kCellSpecialAll;
    case 'A': return kMarkerA;
    case 'B': return kMarkerB;
    case 'C': return kMarkerC;
    case 'N': return kMarkerAB;
    case 'O': return kMarkerBC;
    case 'D': return kMarkerD;
    case 'E': return kMarkerE;
    default: known = false; return 0;
    }
}

// The range test relies on the five entry codes, paired ones included, lying between kMarkerA and
// kMarkerBC with no other code among them.
art::Gate gateOf(int v)
{
    if (v >= kMarkerA && v <= kMarkerBC) return art::Gate::Entry;
    if (v == kMarkerD || v == kMarkerE) return art::Gate::Exit;
    return art::Gate::None;
}

bool isMarker(int v)
{
    return gateOf(v) != art::Gate::None;
}

// The initial values are what a group gets for settings its text leaves out; parseLevel also takes
// the default speed from here to fill unused columns.
struct Group {
    int type = 0;
    int count = 0;
    int gap = 6;
    int hp = 0;
    int speed = 2;
    int star = 0;
};

bool parseType(const std::string& word, int& type)
{
    if (word == "low") {
        type = kRandomLowType;
        return true;
    }
    if (word == "high") {
        type = kRandomHighType;
        return true;
    }
    std::istringstream in(word);
    // Reading must end exactly at the end of the word: "8" passes, while "8a" yields 8 but leaves
    // a character over and is refused. The number's range is not tested.
    return static_cast<bool>(in >> type) && in.eof();
}

// "<count> x <type> [gap n] [hp n] [speed n] [star]"
bool parseGroup(const std::string& text, Group& group, std::string& error)
{
    std::istringstream in(text);
    std::string times, typeWord;
    // The "x" must stand as a word of its own: in "6 x1 gap 4" the second word is "x1", so the
    // group is refused.
    if (!(in >> group.count >> times >> typeWord) || times != "x" || !parseType(typeWord, group.type)) {
        error = "a group reads '<count> x <type> ...'";
        return false;
    }
    std::string key;
    while (in >> key) {
        if (key == "star") {
            group.star = 1;
            continue;
        }
        // An unknown key leaves the pointer null, and the test below then stops before reading
        // through it. A known key without a number ends in the same error. Settings may come in
        // any order, and a repeated one keeps its last value.
        int* field = key == "gap" ? &group.gap : key == "hp" ? &group.hp : key == "speed" ? &group.speed : nullptr;
        if (!field || !(in >> *field)) {
            error = "unknown group setting '" + key + "'";
            return false;
        }
    }
    return true;
}

// Each property has a block of rows with one row per entry point, so `entry` (0 for A) is added to
// the first row of every block.
void storeGroup(LevelFile& level, int entry, int col, const Group& g)
{
    level.set(levelRow::enemyType + entry, col, g.type);
    level.set(levelRow::enemyCount + entry, col, g.count);
    level.set(levelRow::spawnGap + entry, col, g.gap);
    level.set(levelRow::hpScale + entry, col, g.hp);
    level.set(levelRow::speed + entry, col, g.speed);
    level.set(levelRow::starFlag + entry, col, g.star);
}

std::string trim(const std::string& s)
{
    // The carriage return counts as blank because loadLevelSources opens the files in binary mode;
    // left in place, it would make a 14-cell grid row 15 characters long.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// One level text being read, line by line.
class LevelParser {
public:
    explicit LevelParser(LevelFile& out) : m_level(out) {}

    bool line(const std::string& raw, std::string& error)
    {
        const std::string text = trim(raw.substr(0, raw.find('#')));
        // Inside the grid even an empty line goes to gridLine, which refuses it for its length, so
        // blank or comment-only lines cannot separate the rows.
        if (m_gridRow >= 0) return gridLine(text, error);
        if (text.empty()) return true;
        std::istringstream in(text);
        std::string word;
        in >> word;
        if (word == "grid") {
            m_gridRow = 0;
            return true;
        }
        if (word == "wave") return waveHeader(in, error);
        // The letter and colon must form a whole word, so a space has to follow the colon. Since
        // `text` is trimmed, the groups start at its third character.
        if (word.size() == 2 && word[1] == ':' && word[0] >= 'A' && word[0] <= 'C')
            return waveLine(word[0] - 'A', text.substr(2), error);
        if (word == "kestranes") return kestranes(in, error);
        return startValue(word, in, error);
    }

    bool finish(std::string& error) const
    {
        // A row number still set means the text ended inside a grid, even if an earlier grid was
        // complete; the flag catches a text without any grid.
        if (m_gridRow >= 0 || !m_gridDone) {
            error = "the grid needs 9 rows";
            return false;
        }
        return true;
    }

private:
    bool gridLine(const std::string& text, std::string& error)
    {
        if (static_cast<int>(text.size()) != kGridColumns) {
            error = "a grid row has 14 cells";
            return false;
        }
        for (int c = 0; c < kGridColumns; ++c) {
            bool known = false;
            const int v = cellValueOf(text[c], known);
            if (!known) {
                error = std::string("unknown cell '") + text[c] + "'";
                return false;
            }
            m_level.set(levelRow::grid + m_gridRow, c, v);
        }
        // After the last row the parser goes back to reading settings and waves, so the grid may
        // stand anywhere in the text.
        if (++m_gridRow == kGridRows) {
            m_gridRow = -1;
            m_gridDone = true;
        }
        return true;
    }

    bool waveHeader(std::istringstream& in, std::string& error)
    {
        if (!(in >> m_wave) || m_wave < 1 || m_wave > kMaxWavesPerLevel) {
            error = "a wave number is 1..39";
            return false;
        }
        return true;
    }

    bool waveLine(int entry, const std::string& groups, std::string& error)
    {
        if (m_wave == 0) {
            error = "an entry line comes after 'wave <n>'";
            return false;
        }
        const auto slash = groups.find('/');
        Group first, second;
        // Without a slash, substr takes the whole line as the first group. A second slash ends up
        // in the second group's text and fails there.
        if (!parseGroup(groups.substr(0, slash), first, error)) return false;
        storeGroup(m_level, entry, levelWaveColumn(m_wave, false), first);
        if (slash == std::string::npos) return true;
        if (!parseGroup(groups.substr(slash + 1), second, error)) return false;
        storeGroup(m_level, entry, levelWaveColumn(m_wave, true), second);
        return true;
    }

    bool kestranes(std::istringstream& in, std::string& error)
    {
        int type = 0;
        while (in >> type) {
            if (type < 4 || type > 7) {
                error = "only Kestrane types 4..7 are chosen per level";
                return false;
            }
            // The flags start at type 4, so "kestranes 4 5" sets the columns firstUnitFlag and
            // firstUnitFlag + 1.
            m_level.set(levelRow::startValues, startColumn::firstUnitFlag + type - 4, 1);
        }
        return true;
    }

    bool startValue(const std::string& word, std::istringstream& in, std::string& error)
    {
        int value = 0;
        if (!(in >> value)) {
            error = "'" + word + "' needs a number";
            return false;
        }
        // The file stores these settings in fives: "rounds 20" is kept as 4. Other numbers are
        // refused, since the division would silently lose the remainder.
        const auto inFives = [&](int col) {
            if (value % 5 != 0) {
                error = "'" + word + "' is a multiple of 5";
                return false;
            }
            m_level.set(levelRow::startValues, col, value / 5);
            return true;
        };
        if (word == "rounds") return inFives(startColumn::roundsByFive);
        if (word == "lives") return inFives(startColumn::livesByFive);
        if (word == "start-round") {
            m_level.set(levelRow::startValues, startColumn::round, value);
            return true;
        }
        if (word == "gold") {
            // Gold is split over two columns: 85 becomes 8 tens and 5 units. A negative amount
            // passes here and gives negative parts, which validateLevel reports.
            m_level.set(levelRow::startValues, startColumn::goldTens, value / 10);
            m_level.set(levelRow::startValues, startColumn::goldUnits, value % 10);
            return true;
        }
        error = "unknown setting '" + word + "'";
        return false;
    }

    // Target of all parsed values; it belongs to the caller and must outlive the parser.
    LevelFile& m_level;
    // The next grid row to fill, 0 to 8, or -1 outside the grid.
    int m_gridRow = -1;
    bool m_gridDone = false;
    // The wave that entry lines belong to; 0 until the first wave line.
    int m_wave = 0;
};

} // namespace

bool LevelFile::decode(const std::vector<uint8_t>& data, LevelFile& out)
{
    // Longer data is accepted and its surplus ignored; on failure `out` stays untouched.
    if (data.size() < kLevelFileBytes) return false;
    for (int r = 0; r < kLevelFileRows; ++r)
        for (int c = 0; c < kLevelFileValues; ++c) out.set(r, c, levelFileValue(data[levelFileByte(r, c)]));
    return true;
}

std::vector<uint8_t> LevelFile::encode() const
{
    std::vector<uint8_t> bytes = blankLevelFile();
    for (int r = 0; r < kLevelFileRows; ++r)
        for (int c = 0; c < kLevelFileValues; ++c) setLevelFileValue(bytes, r, c, at(r, c));
    return bytes;
}

bool parseLevel(const std::string& text, LevelFile& out, std::string& error)
{
    out = LevelFile{};
    // Every wave column gets a walking speed, used or not, so no column holds a speed of 0.
    for (int entry = 0; entry < kEntryPoints; ++entry)
        for (int c = 0; c < kLevelFileValues; ++c) out.set(levelRow::speed + entry, c, Group{}.speed);
    // The parser starts after the speeds are filled in, so that the groups of the text overwrite
    // them. On an error `out` keeps what was read up to then.
    LevelParser parser(out);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!parser.line(line, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    // An error from here carries no line number, because it concerns the text as a whole.
    return parser.finish(error);
}

art::LevelGrid levelGrid(const LevelFile& level)
{
    art::LevelGrid grid{};
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) {
            const int v = level.cell(c, r);
            grid[gridIndex(c, r)] = isMarker(v) ? kCellEndpoint : v;
        }
    return grid;
}

art::Playfield levelPlayfield(const LevelFile& level)
{
    art::Playfield field{levelGrid(level), {}};
    // Gates are read from the level itself, because levelGrid has already turned the markers into
    // plain endpoint cells.
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) field.gates[gridIndex(c, r)] = gateOf(level.cell(c, r));
    return field;
}

bool loadLevelSources(const std::string& contentDir, std::vector<LevelFile>& out, std::string& error)
{
    out.assign(kLevelFiles, LevelFile{});
    for (int n = 0; n < kLevelFiles; ++n) {
        const std::string path = contentDir + "/levels/lv" + std::to_string(n) + ".txt";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The file stream is tested, not `text`: an empty file makes the insertion into `text`
        // fail although the file was readable, and parseLevel then reports the missing grid.
        if (!in) {
            error = path + ": cannot be read";
            return false;
        }
        if (!parseLevel(text.str(), out[n], error)) {
            error = path + ": " + error;
            return false;
        }
    }
    return true;
}

// Takes the file number, not the level index: the tutorial is 0 here, while its level index is -1.
std::string levelEntryName(int number)
{
    return "level\\lv" + std::to_string(number) + "u.dat";
}

} // namespace levels
