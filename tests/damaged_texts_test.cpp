// The text spreadsheet of the content pack, damaged: the DIF reader and the language texts
// refuse it or give a grid of exactly the size its header states.
#include "platform/dif_reader.h"
#include "platform/language_texts.h"
#include "tests/damaged_files.h"
#include "tests/graphics_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr char kTexts[] = "alleSprachenTexte.dif";

// What a reader that says yes must have built: the grid the header promises, markers left out.
void expectGridOfItsHeader(const std::vector<uint8_t>& text, const std::string& what)
{
    DifTable table;
    if (!CDifReader::read(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), table)) return;
    ASSERT_EQ(table.rows.size(), static_cast<size_t>(table.tuplesItem.number)) << what;
    for (const std::vector<DifCell>& row : table.rows) {
        ASSERT_EQ(row.size(), static_cast<size_t>(table.vectorsItem.number)) << what;
        for (const DifCell& cell : row) ASSERT_NE(cell.kind, DifCell::kSpecial) << what;
    }
}

std::vector<std::vector<uint8_t>> damagedSpreadsheets(const std::vector<uint8_t>& whole)
{
    Damage damage(0xD1F);
    std::vector<std::vector<uint8_t>> mutants;
    for (size_t length : damage.cutLengths(whole.size(), 600)) mutants.push_back(cut(whole, length));
    for (int i = 0; i < 300; ++i) mutants.push_back(damage.flipped(whole, 1 + static_cast<int>(damage.below(4))));
    for (int i = 0; i < 300; ++i) mutants.push_back(damage.lineDamaged(whole));
    for (const char* key : {"VECTORS\n0,", "TUPLES\n0,", "TABLE\n0,", "DATA\n0,", "BOT\n1,"}) {
        for (int i = 0; i < 24; ++i) mutants.push_back(damage.numberAfter(whole, key));
    }
    // Both counts at once, so that a grid of no rows may claim any number of columns.
    for (int i = 0; i < 60; ++i)
        mutants.push_back(damage.numberAfter(damage.numberAfter(whole, "TUPLES\n0,"), "VECTORS\n0,"));
    return mutants;
}

TEST(DamagedTexts, TheReaderGivesTheGridItsHeaderStatesOrNothing)
{
    const std::vector<uint8_t> whole = packEntry(kTexts);
    ASSERT_FALSE(whole.empty());
    const std::vector<std::vector<uint8_t>> mutants = damagedSpreadsheets(whole);
    for (size_t i = 0; i < mutants.size(); ++i) expectGridOfItsHeader(mutants[i], "mutant " + std::to_string(i));
}

TEST(DamagedTexts, AGridOfNoRowsClaimingHugeColumnsIsReadWithoutAllocatingThem)
{
    const std::string text =
        "TABLE\n0,1\n\"\"\nVECTORS\n0,2000000000\n\"\"\nTUPLES\n0,0\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nEOD\n";
    DifTable table;
    EXPECT_TRUE(CDifReader::read(text, table));
    EXPECT_TRUE(table.rows.empty());
}

class DamagedLanguageTexts : public RecordingTest {};

TEST_F(DamagedLanguageTexts, ALoadThatSucceedsServesEachLanguageItsColumn)
{
    const std::vector<uint8_t> whole = packEntry(kTexts);
    ASSERT_FALSE(whole.empty());
    Damage damage(0x7E47);
    CLanguageTexts* texts = CLanguageTexts::instance();
    int loaded = 0;
    for (int i = 0; i < 120; ++i) {
        const std::vector<uint8_t> mutant = i % 2 ? damage.flipped(whole, 2) : damage.lineDamaged(whole);
        ArchiveFixture archive({{kTexts, mutant}});
        if (!texts->loadFromDif(kTexts)) continue;
        ++loaded;
        DifTable table;
        ASSERT_TRUE(
            CDifReader::read(std::string_view(reinterpret_cast<const char*>(mutant.data()), mutant.size()), table));
        for (int32_t language : {0, 1}) {
            texts->setLanguage(language);
            std::set<std::string> seen;
            for (size_t row = 1; row < table.rows.size(); ++row) {
                const std::string& key = table.rows[row][0].text;
                if (!seen.insert(key).second) continue; // a duplicate keeps its first text
                ASSERT_EQ(texts->getText(key), table.rows[row][static_cast<size_t>(language) + 1].text) << i;
            }
        }
    }
    EXPECT_GT(loaded, 0) << "no mutant kept a readable table";
    // The game's table is the pack's again for the tests that follow.
    ArchiveFixture archive({{kTexts, whole}});
    ASSERT_TRUE(texts->loadFromDif(kTexts));
    texts->setLanguage(1);
    EXPECT_EQ(texts->getText("TEXT_HELP_HEADLINE1"), "The playfield");
}

} // namespace
