/*
 * Checks the DIF reader on small tables written out as text. Two levels are covered: parseItem,
 * which turns a head line and a value into one cell, and read, which takes a whole text and fills
 * a DifTable with header items, the flat item list and the grid of rows. Most texts are put
 * together from a header and a run of rows, so a case can change one part and keep the rest valid.
 * Refusals matter as much as results: the counts in the header have to agree with the items that
 * follow.
 */
#include "platform/dif_reader.h"

#include <gtest/gtest.h>

namespace {

// States three columns (VECTORS) and two rows (TUPLES), which kRows fills exactly. Each topic
// takes three lines: its name, the type and number, and a quoted value.
const std::string kHeader = "TABLE\n0,1\n\"EXCEL\"\nVECTORS\n0,3\n\"\"\nTUPLES\n0,2\n\"\"\nDATA\n0,0\n\"\"\n";
const std::string kRows = "-1,0\nBOT\n1,0\n\"ID\"\n1,0\n\"Deutsch\"\n1,0\n\"English\"\n"
                          "-1,0\nBOT\n1,0\n\"TEXT_YES\"\n1,0\n\"Ja\"\n0,7\nV\n"
                          "-1,0\nEOD\n";

// The counts are passed as text, so that negative and huge ones can be stated. The result ends
// behind the DATA item, and the caller adds the rows and the end marker.
std::string withTuples(const std::string& tuples, const std::string& vectors = "3")
{
    return "TABLE\n0,1\n\"EXCEL\"\nVECTORS\n0," + vectors + "\n\"\"\nTUPLES\n0," + tuples + "\n\"\"\nDATA\n0,0\n\"\"\n";
}

bool parse(const std::string& head, const std::string& value, DifCell& cell)
{
    return CDifReader::parseItem(head, value, cell);
}

} // namespace

TEST(DifReader, ReadsHeaderAndGrid)
{
    DifTable table;
    ASSERT_TRUE(CDifReader::read(kHeader + kRows, table));
    EXPECT_EQ(table.tableItem.kind, DifCell::kNumeric);
    EXPECT_EQ(table.vectorsItem.number, 3);
    EXPECT_EQ(table.tuplesItem.number, 2);
    // Ten items: the one under DATA, two BOT markers, six cells and EOD. Markers are kept in this
    // list but not in the rows, which hold three cells each.
    EXPECT_EQ(table.items.size(), 10u);
    ASSERT_EQ(table.rows.size(), 2u);
    ASSERT_EQ(table.rows[1].size(), 3u);
    EXPECT_EQ(table.rows[0][2].text, "English");
    EXPECT_EQ(table.rows[1][0].kind, DifCell::kString);
    EXPECT_EQ(table.rows[1][0].text, "TEXT_YES");
    EXPECT_EQ(table.rows[1][2].kind, DifCell::kNumeric);
    EXPECT_EQ(table.rows[1][2].number, 7);
}

TEST(DifReader, ParsesEveryKindOfItem)
{
    struct Case {
        const char* head;
        const char* value;
        int32_t kind, detail; // special, numeric indicator or -1
        int32_t number;
        const char* text;
    };
    // These fix the tolerant side of the parser: 12.5 loses its fraction, spaces before a number
    // are accepted, and text after a second comma is ignored. Doubled quotes inside a string stay
    // doubled. A quoted value behind a numeric head gets indicator 5 and the number is still taken
    // from the head.
    const Case cases[] = {
        {"-1,0", "BOT", DifCell::kSpecial, DifCell::kBot, 0, ""},
        {"-1,0", "EOD", DifCell::kSpecial, DifCell::kEod, 0, ""},
        {"0,12.5", "V", DifCell::kNumeric, 0, 12, ""},
        {" 0, -3", "NA", DifCell::kNumeric, 1, -3, ""},
        {"0,0", "ERROR", DifCell::kNumeric, 2, 0, ""},
        {"0,1", "TRUE", DifCell::kNumeric, 3, 1, ""},
        {"0,0", "FALSE", DifCell::kNumeric, 4, 0, ""},
        {"0,4", "\"4 Stück\"", DifCell::kNumeric, 5, 4, ""},
        {"1,0", "\"\"", DifCell::kString, -1, 0, ""},
        {"1,0", "\"say \"\"hi\"\"\"", DifCell::kString, -1, 0, "say \"\"hi\"\""},
        {"1,0,extra", "\"a\nb\"", DifCell::kString, -1, 0, "a\nb"},
    };
    for (const Case& c : cases) {
        DifCell cell;
        ASSERT_TRUE(parse(c.head, c.value, cell)) << c.head << " " << c.value;
        EXPECT_EQ(cell.kind, c.kind) << c.value;
        // The detail column is read according to the kind: the marker for special items, the
        // indicator for numeric ones, and nothing for strings.
        if (c.kind == DifCell::kSpecial) {
            EXPECT_EQ(cell.special, c.detail) << c.value;
        } else if (c.kind == DifCell::kNumeric) {
            EXPECT_EQ(cell.numericIndicator, c.detail) << c.value;
            EXPECT_EQ(cell.number, c.number) << c.head;
        } else {
            EXPECT_EQ(cell.text, c.text);
        }
    }
}

TEST(DifReader, RefusesMalformedItems)
{
    // Markers and value words must match exactly, in capitals and without a trailing space. A lone
    // quote does not count as both the opening and the closing one, and 99999999999 does not fit
    // the 32-bit number.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "\"no comma\""},
        {"1,", "\"empty number\""},
        {",0", "\"no type\""},
        {"x,0", "\"letters\""},
        {"1,y", "\"letters\""},
        {"2,0", "\"type 2\""},
        {"-1,0", "bot"},
        {"-1,0", "BOT "},
        {"0,1", "v"},
        {"0,1", "\""},
        {"1,0", "\""},
        {"1,0", "unquoted"},
        {"1,0", "\"open"},
        {"99999999999,0", "\"x\""},
        {"1,99999999999", "\"x\""},
    };
    for (const auto& [head, value] : cases) {
        DifCell cell;
        EXPECT_FALSE(parse(head, value, cell)) << head << " " << value;
    }
}

TEST(DifReader, QuotedValuesRunOverLinesAndBlankLinesBeforeValuesAreSkipped)
{
    // A grid of one cell. The blank lines between "-1,0" and BOT are dropped, while the one inside
    // the quotes belongs to the text and must be kept.
    const std::string text =
        withTuples("1", "1") + "-1,0\n\n\nBOT\n1,0\n\"line one\nline two\n\nline four\"\n-1,0\nEOD\n";
    DifTable table;
    ASSERT_TRUE(CDifReader::read(text, table));
    EXPECT_EQ(table.rows[0][0].text, "line one\nline two\n\nline four");
}

TEST(DifReader, EmptyGridAndItemsAfterTheEnd)
{
    DifTable empty;
    // With no rows stated, EOD may follow the DATA item at once, even though three columns are
    // claimed.
    EXPECT_TRUE(CDifReader::read(withTuples("0") + "-1,0\nEOD\n", empty));
    EXPECT_TRUE(empty.rows.empty());

    DifTable trailing;
    // Reading does not stop at EOD: a well-formed item behind it is accepted and ends up last in
    // the item list.
    EXPECT_TRUE(CDifReader::read(kHeader + kRows + "1,0\n\"after the end\"\n", trailing));
    EXPECT_EQ(trailing.items.back().text, "after the end");
}

TEST(DifReader, RefusesDamagedTables)
{
    std::string crlf = kHeader + kRows;
    // After the insertion the line feed sits at at + 1, so the search goes on at at + 2; from at +
    // 1 it would find the same one for ever.
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.insert(at, "\r");
    std::string reordered = kHeader;
    reordered.replace(reordered.find("VECTORS"), 7, "TUPLES ");
    // The short row and the marker inside a row hold as many items as their headers call for: 2 x
    // (1 + 3) + 1 = 9 and 1 x (1 + 3) + 1 = 5. A count of items alone would pass them, so the
    // markers' places must be checked too. In the DATA case the last 7 characters, the item "0,0"
    // with its empty string, are swapped for one with the number 5.
    const std::pair<std::string, std::string> cases[] = {
        {"empty text", ""},
        {"carriage returns", crlf},
        {"misspelt topic", "TABLE \n" + (kHeader + kRows).substr(6)},
        {"sections out of order", reordered},
        {"no DATA line", kHeader.substr(0, kHeader.find("DATA"))},
        {"no final line feed", (kHeader + kRows).substr(0, kHeader.size() + kRows.size() - 1)},
        {"empty line after EOD", kHeader + kRows + "\n"},
        {"empty line instead of an item", kHeader + "\n" + kRows},
        {"a second table after EOD", kHeader + kRows + kHeader},
        {"quoted value never closed", kHeader + "-1,0\nBOT\n1,0\n\"runs on\nand on\n"},
        {"missing EOD", kHeader + kRows.substr(0, kRows.find("-1,0\nEOD"))},
        {"row shorter than the columns",
         withTuples("2") + "-1,0\nBOT\n1,0\n\"a\"\n-1,0\nBOT\n1,0\n\"b\"\n1,0\n\"c\"\n1,0\n\"d\"\n-1,0\nEOD\n"
                           "1,0\n\"e\"\n1,0\n\"f\"\n"},
        {"marker inside a row", withTuples("1") + "-1,0\nBOT\n1,0\n\"a\"\n-1,0\nEOD\n1,0\n\"b\"\n-1,0\nEOD\n"},
        {"first data item not 0", withTuples("0").substr(0, withTuples("0").size() - 7) + "0,5\n\"\"\n-1,0\nEOD\n"},
        {"negative tuples", withTuples("-1") + "-1,0\nEOD\n"},
        {"string tuple count",
         "TABLE\n0,1\n\"\"\nVECTORS\n0,3\n\"\"\nTUPLES\n1,0\n\"2\"\nDATA\n0,0\n\"\"\n-1,0\nEOD\n"},
    };
    for (const auto& [what, text] : cases) {
        DifTable table;
        EXPECT_FALSE(CDifReader::read(text, table)) << what;
    }
}

TEST(DifReader, HugeHeaderCountsFailBeforeAnythingIsAllocated)
{
    // Each count fits 32 bits by itself, so it parses, but the text holds just two short rows. The
    // last pair claims no columns, where a product of rows and columns would be 0 and hide the
    // huge row count.
    for (const auto& [tuples, vectors] : {std::pair{"2000000000", "3"}, std::pair{"3", "2000000000"},
                                          std::pair{"2147483647", "2147483647"}, std::pair{"2000000000", "0"}}) {
        DifTable table;
        EXPECT_FALSE(CDifReader::read(withTuples(tuples, vectors) + kRows, table)) << tuples << " x " << vectors;
        // A refused table must come back without rows, not with part of a grid.
        EXPECT_TRUE(table.rows.empty());
    }
}
