// Reader of the text spreadsheet in the Data Interchange Format: the header items TABLE,
// VECTORS and TUPLES, then DATA with rows (tuples) of cells (vectors), each row opened by a
// BOT marker and the data closed by EOD. Only this strict layout with bare line feeds is accepted.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One DIF item. Only the fields of its kind are set.
struct DifCell {
    static constexpr int32_t kSpecial = 0, kNumeric = 1, kString = 2; // kind
    static constexpr int32_t kBot = 0, kEod = 1;                      // special
    // numericIndicator: 0 "V", 1 "NA", 2 "ERROR", 3 "TRUE", 4 "FALSE", 5 a quoted text
    static constexpr int32_t kValue = 0, kQuotedValue = 5;

    int32_t kind = kSpecial;
    int32_t special = 0;
    int32_t numericIndicator = 0;
    int32_t number = 0; // the whole-number part of a numeric item's first line
    std::string text;   // a string's inner text; doubled quotes and line breaks kept
};

struct DifTable {
    DifCell tableItem;
    DifCell vectorsItem;
    DifCell tuplesItem;
    std::vector<DifCell> items;             // every item after the DATA line, in file order
    std::vector<std::vector<DifCell>> rows; // rows[tuple][vector], without the markers
};

class CDifReader {
public:
    // Parses the whole text; false for anything but a complete, well-formed table, in which
    // case `table` holds what was read before the fault.
    static bool read(std::string_view text, DifTable& table);
    // Parses one item from its first line ("type,number") and its value.
    static bool parseItem(std::string_view head, std::string_view value, DifCell& cell);
};
