/*
 * Reads and edits settings by position within the file's text. Both directions load the whole
 * file, split it into offset ranges and let locate find the section and key; a read then copies
 * out the value, while a write changes or inserts one line and stores the text again, leaving the
 * other lines and their line ends as they were. Integers travel as decimal text through the same
 * two helpers as strings.
 */
#include "platform/ini.h"

#include "platform/sys/files.h"
#include "platform/utilities.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

std::string g_userFolder;

namespace {

constexpr std::string_view kSection = "Brv";

std::string_view trim(std::string_view text)
{
    // The '\r' counts as blank, so names and values from files with "\r\n" line ends compare and
    // parse without it.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// One line of the file without its '\n'.
struct Line {
    // Offsets into the text, valid only until the text before them changes; writeValue therefore
    // makes a single edit per split.
    size_t start;
    size_t length;
};

std::vector<Line> splitLines(const std::string& text)
{
    std::vector<Line> lines;
    size_t start = 0;
    // A final '\n' adds no empty line: "a\nb\n" gives {0, 1} and {2, 1}, the same as "a\nb". Empty
    // text gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back({start, end - start});
        start = end + 1;
    }
    return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trim(line);
    if (!line.starts_with('[')) return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Anything after the bracket is ignored, and blanks inside are dropped, so "[ Brv ] x" names
    // "Brv".
    return trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line)
{
    const size_t equals = line.find('=');
    // The first '=' splits the line, so a value may hold more of them: "a=b=c" gives key "a" and
    // value "b=c".
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

// Where the key stands in the first "Brv" section of a file's lines.
struct Location {
    std::optional<size_t> sectionLine;
    std::optional<size_t> keyLine;
    size_t lastEntryLine = 0; // the section line or its last non-blank line
};

Location locate(const std::string& text, const std::vector<Line>& lines, std::string_view key)
{
    Location where;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line(text.data() + lines[i].start, lines[i].length);
        if (const auto name = sectionName(line)) {
            // Any further header ends the search, so a second "Brv" section is never looked at.
            if (where.sectionLine) break;
            if (equalIgnoringAsciiCase(*name, kSection)) where.sectionLine = where.lastEntryLine = i;
            continue;
        }
        if (!where.sectionLine) continue;
        // Blank lines do not move the mark, so a new key goes in above the gap before the next
        // section. For "[Brv]", "a=1", "", "[X]" it stays at line index 1.
        if (!trim(line).empty()) where.lastEntryLine = i;
        const auto entry = keyLine(line);
        // The first of duplicate keys wins, for reading and writing alike.
        if (entry && equalIgnoringAsciiCase(entry->key, key)) {
            where.keyLine = i;
            break;
        }
    }
    return where;
}

std::optional<std::string> readSettingsText()
{
    std::vector<uint8_t> bytes;
    if (!sysReadFile(iniFilePath(), bytes)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> readValue(const char* key)
{
    const std::optional<std::string> text = readSettingsText();
    if (!text) return std::nullopt;
    const std::vector<Line> lines = splitLines(*text);
    const Location where = locate(*text, lines, key);
    if (!where.keyLine) return std::nullopt;
    const Line& line = lines[*where.keyLine];
    // The value is copied because the view points into the local text. The result of keyLine needs
    // no check, as locate only reports lines that it could split.
    return std::string(keyLine(std::string_view(text->data() + line.start, line.length))->value);
}

bool writeValue(const char* key, std::string_view value)
{
    std::optional<std::string> stored = readSettingsText();
    // A file that is there but cannot be read is kept as it is rather than replaced by one key.
    if (!stored && sysFileExists(iniFilePath())) return false;
    std::string text = stored.value_or(std::string());
    const std::vector<Line> lines = splitLines(text);
    const Location where = locate(text, lines, key);
    const std::string entry = std::string(key) + "=" + std::string(value);
    const auto endsWithReturn = [&](const Line& line) {
        return line.length > 0 && text[line.start + line.length - 1] == '\r';
    };
    if (where.keyLine) {
        const Line& line = lines[*where.keyLine];
        // The range excludes '\n' but includes a '\r', which has to be put back to keep the line
        // end whole.
        text.replace(line.start, line.length, endsWithReturn(line) ? entry + "\r" : entry);
    } else if (where.sectionLine) {
        // A new key joins the end of the section with the section's own line ends.
        const Line& after = lines[where.lastEntryLine];
        const size_t end = after.start + after.length;
        // A last line without '\n' gets one first, so that end + 1 is a valid insert position:
        // "[Brv]" has end 5, grows to 6 characters and takes the entry at 6.
        if (end == text.size()) text += '\n';
        text.insert(end + 1, entry + (endsWithReturn(lines[*where.sectionLine]) ? "\r\n" : "\n"));
    } else {
        // Without this the new header would be glued to an unfinished last line and not be
        // recognised as a section.
        if (!text.empty() && !text.ends_with('\n')) text += '\n';
        text.append("[").append(kSection).append("]\n").append(entry).append("\n");
    }
    return sysWriteFileReplacing(iniFilePath(), text.data(), text.size());
}

// The leading decimal number of `text` (blanks and a sign allowed), saturated far beyond
// 32 bits so that huge values stay out of range; nullopt when there is no digit.
std::optional<int64_t> parseInteger(std::string_view text)
{
    // Capping at each digit keeps value * 10 + 9 well inside 64 bits however many digits follow.
    constexpr int64_t kLimit = int64_t{1} << 40;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    }
    return negative ? -value : value;
}

void copyCut(char* buffer, const char* text, size_t size)
{
    if (!buffer || size == 0) return;
    // One byte is reserved for the terminator: size 4 cuts "Hello" to "Hel". A null text gives an
    // empty string.
    const size_t length = text ? strnlen(text, size - 1) : 0;
    if (length) std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

} // namespace

std::string iniFilePath()
{
    return g_userFolder + "pack_v2.ini";
}

int32_t iniReadInt(const char* key, int32_t defaultValue)
{
    if (!key) return defaultValue;
    const std::optional<std::string> text = readValue(key);
    const std::optional<int64_t> stored = text ? parseInteger(*text) : std::nullopt;
    if (!stored) return defaultValue;
    // Stored "1005" reads as 5 and stored "995" as -5. The subtraction is done in 64 bits, so the
    // range check sees the true result.
    const int64_t value = *stored - kIniIntegerOffset;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return defaultValue;
    return static_cast<int32_t>(value);
}

void iniReadString(const char* key, char* buffer, const char* defaultText, size_t size)
{
    if (!key) {
        copyCut(buffer, defaultText, size);
        return;
    }
    const std::optional<std::string> text = readValue(key);
    // A key that is present with nothing after '=' yields an empty string, not the default.
    copyCut(buffer, text ? text->c_str() : defaultText, size);
}

bool iniWriteInt(const char* key, int32_t value)
{
    if (!key) return false;
    // Widened before adding, since the largest 32-bit values would overflow: 2147483647 is stored
    // as 2147484647.
    return writeValue(key, std::to_string(int64_t{value} + kIniIntegerOffset));
}

bool iniWriteString(const char* key, const char* text)
{
    if (!key) return false;
    const std::string_view value = text ? std::string_view(text) : std::string_view();
    // A line break in the text would start a new line that later reads take for an entry or header
    // of its own. Null text stores an empty value.
    return writeValue(key, value.substr(0, value.find_first_of("\r\n")));
}
