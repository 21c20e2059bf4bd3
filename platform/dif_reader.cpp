#include "platform/dif_reader.h"

#include <array>
#include <limits>
#include <optional>

namespace {

// Lines of the text, each ended by '\n' (a '\r' stays part of the line).
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_text(text) {}

    bool exhausted() const { return m_position >= m_text.size(); }

    // The next line; false when no '\n' ends it.
    bool next(std::string_view& line)
    {
        const size_t end = m_text.find('\n', m_position);
        if (end == std::string_view::npos) return false;
        line = m_text.substr(m_position, end - m_position);
        m_position = end + 1;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_position = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A whole number as a formatted stream read takes it: leading blanks, an optional sign,
// digits up to the first other character. Fails without digits or beyond 32 bits.
std::optional<int32_t> leadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (i == digitsStart) return std::nullopt;
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
    return static_cast<int32_t>(value);
}

bool isQuoted(std::string_view value)
{
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// An item's value: blank lines before it are skipped; a value opened by a quotation mark runs
// over further lines, joined by '\n', until it ends with one.
bool readValue(LineCursor& lines, std::string& value)
{
    std::string_view line;
    do {
        if (!lines.next(line)) return false;
    } while (line.empty());
    value.assign(line);
    if (line.front() != '"') return true;
    while (value.back() != '"') {
        if (!lines.next(line)) return false;
        value += '\n';
        value.append(line);
    }
    return true;
}

// A header section: its topic line, then an item.
bool readHeaderItem(LineCursor& lines, std::string_view topic, DifCell& cell)
{
    std::string_view line, head, value;
    return lines.next(line) && line == topic && lines.next(head) && lines.next(value) &&
           CDifReader::parseItem(head, value, cell);
}

bool isMarker(const DifCell& cell, int32_t special)
{
    return cell.kind == DifCell::kSpecial && cell.special == special;
}

// Copies the cells of the grid from the items, row by row.
bool fillRows(DifTable& table)
{
    const int64_t tuples = table.tuplesItem.number, vectors = table.vectorsItem.number;
    // The DATA item, a BOT and the cells per row, then EOD: check before allocating. The check
    // bounds the columns only when there is a row, so each row gets its cells once it exists.
    if (static_cast<int64_t>(table.items.size()) < 1 + tuples * (vectors + 1) + 1) return false;
    table.rows.assign(static_cast<size_t>(tuples), {});
    size_t next = 1;
    for (std::vector<DifCell>& row : table.rows) {
        row.resize(static_cast<size_t>(vectors));
        if (!isMarker(table.items[next++], DifCell::kBot)) return false;
        for (DifCell& cell : row) {
            if (table.items[next].kind == DifCell::kSpecial) return false;
            cell = table.items[next++];
        }
    }
    return isMarker(table.items[next], DifCell::kEod);
}

} // namespace

bool CDifReader::parseItem(std::string_view head, std::string_view value, DifCell& cell)
{
    const size_t comma = head.find(',');
    if (comma == std::string_view::npos) return false;
    std::string_view second = head.substr(comma + 1);
    second = second.substr(0, second.find(','));
    if (second.empty()) return false;
    const std::optional<int32_t> type = leadingInteger(head.substr(0, comma));
    const std::optional<int32_t> number = leadingInteger(second);
    if (!type || !number) return false;

    switch (*type) {
    case -1:
        cell.kind = DifCell::kSpecial;
        if (value == "BOT")
            cell.special = DifCell::kBot;
        else if (value == "EOD")
            cell.special = DifCell::kEod;
        else
            return false;
        return true;
    case 0: {
        static constexpr std::array<std::string_view, 5> kIndicators = {"V", "NA", "ERROR", "TRUE", "FALSE"};
        cell.kind = DifCell::kNumeric;
        cell.number = *number;
        for (size_t i = 0; i < kIndicators.size(); ++i) {
            if (value == kIndicators[i]) {
                cell.numericIndicator = static_cast<int32_t>(i);
                return true;
            }
        }
        cell.numericIndicator = DifCell::kQuotedValue;
        return isQuoted(value);
    }
    case 1:
        cell.kind = DifCell::kString;
        if (!isQuoted(value)) return false;
        cell.text.assign(value.substr(1, value.size() - 2));
        return true;
    default: return false;
    }
}

bool CDifReader::read(std::string_view text, DifTable& table)
{
    LineCursor lines(text);
    std::string_view line;
    if (!readHeaderItem(lines, "TABLE", table.tableItem) || !readHeaderItem(lines, "VECTORS", table.vectorsItem) ||
        !readHeaderItem(lines, "TUPLES", table.tuplesItem) || !lines.next(line) || line != "DATA") {
        return false;
    }
    std::string value;
    while (!lines.exhausted()) {
        std::string_view head;
        if (!lines.next(head)) break;
        DifCell cell;
        if (!readValue(lines, value) || !parseItem(head, value, cell)) return false;
        table.items.push_back(std::move(cell));
    }
    if (table.items.empty() || table.items[0].kind != DifCell::kNumeric || table.items[0].number != 0) return false;
    if (table.tuplesItem.kind != DifCell::kNumeric || table.tuplesItem.number < 0) return false;
    if (table.vectorsItem.kind != DifCell::kNumeric || table.vectorsItem.number < 0) return false;
    return fillRows(table);
}
