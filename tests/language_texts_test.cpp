/*
 * Tests the language table that the game loads from a spreadsheet in DIF format inside its
 * archive. Helpers build the spreadsheet text cell by cell; the fixture packs it into a temporary
 * archive and opens that as the global one, from which loadFromDif reads. A lookup then depends on
 * the selected language, 0 for German and 1 for English, and gives an empty text when nothing is
 * found. An archive must therefore be in place before each load that is meant to succeed.
 */
#include "platform/language_texts.h"

#include "platform/gob.h"
#include "tests/harness/temp_folder.h"
#include "tools/pack/gob_writer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The fields hold finished DIF cells, not plain text, so a test can put a number cell into any
// column.
struct Row {
    std::string key, german, english;
};

std::string difString(const std::string& text)
{
    return "1,0\n\"" + text + "\"\n";
}

// A spreadsheet in the game's layout: a title row, then key, German, English.
std::string difOf(const std::vector<Row>& rows, int vectors = 3)
{
    // The tuple count includes the title row: two rows declare 3. Passing another vectors value
    // makes the header disagree with the three cells that each row still has.
    std::string text = "TABLE\n0,1\n\"EXCEL\"\nVECTORS\n0," + std::to_string(vectors) + "\n\"\"\nTUPLES\n0," +
                       std::to_string(rows.size() + 1) + "\n\"\"\nDATA\n0,0\n\"\"\n";
    text += "-1,0\nBOT\n" + difString("TEXT_TITLE") + difString("Deutsch") + difString("English");
    for (const Row& row : rows) {
        text += "-1,0\nBOT\n" + row.key + row.german + row.english;
    }
    return text + "-1,0\nEOD\n";
}

Row stringRow(const std::string& key, const std::string& german, const std::string& english)
{
    return {difString(key), difString(german), difString(english)};
}

class LanguageTextsTest : public ::testing::Test {
protected:
    void TearDown() override { gobClose(g_gobArchive); }

    // Puts the spreadsheet into an archive as "alleSprachenTexte.dif" and opens it as the game's.
    void archiveWith(const std::string& dif)
    {
        // A test may call this repeatedly with the same path, so the old archive is closed before
        // its file is overwritten.
        gobClose(g_gobArchive);
        const std::string path = dir / "Kestrane.gob";
        ASSERT_TRUE(gobWriteFile(path, {{"alleSprachenTexte.dif", {dif.begin(), dif.end()}}, {"other.png", {1}}}));
        g_gobArchive = gobOpen(path.c_str());
        ASSERT_TRUE(g_gobArchive);
    }

    TempFolder dir;
    CLanguageTexts texts;
};

} // namespace

TEST_F(LanguageTextsTest, LooksTextsUpInTheSelectedLanguage)
{
    // The literal is split after \xe4 because a hex escape takes in all hex digits that follow,
    // and the d of "dt" would be one.
    archiveWith(difOf({stringRow("TEXT_YES", "Ja", "Yes"), stringRow("TEXT_NO", "Nein", "No"),
                       stringRow("TEXT_LOADING",
                                 "L\xe4"
                                 "dt\nbitte warten",
                                 "Loading")}));
    ASSERT_TRUE(texts.loadFromDif("alleSprachenTexte.dif"));
    EXPECT_EQ(texts.language(), 0);
    EXPECT_EQ(texts.getText("TEXT_NO"), "Nein");
    EXPECT_EQ(texts.getText("TEXT_LOADING"), "L\xe4"
                                             "dt\nbitte warten");
    texts.setLanguage(1);
    EXPECT_EQ(texts.getText("TEXT_NO"), "No");
    EXPECT_EQ(texts.getText("TEXT_MISSING"), "");
    EXPECT_EQ(texts.getText("text_no"), "") << "keys are exact";
    EXPECT_EQ(texts.getText("TEXT_TITLE"), "") << "the title row is no key";
    // Languages outside 0 and 1 can be selected, but every lookup then has to come back empty.
    for (int language : {2, -1}) {
        texts.setLanguage(language);
        EXPECT_EQ(texts.getText("TEXT_NO"), "") << language;
    }
}

TEST_F(LanguageTextsTest, NothingIsFoundBeforeALoad)
{
    for (int language : {0, 1}) {
        texts.setLanguage(language);
        EXPECT_EQ(texts.getText("TEXT_YES"), "");
    }
}

TEST_F(LanguageTextsTest, DuplicateKeysKeepTheirFirstTextAndAreReportedPerLanguage)
{
    archiveWith(difOf({stringRow("TEXT_YES", "Ja", "Yes"), stringRow("TEXT_NO", "Nein", "No"), stringRow("A", "a", "a"),
                       stringRow("B", "b", "b"), stringRow("TEXT_YES", "Jawohl", "Aye")}));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(texts.loadFromDif("alleSprachenTexte.dif"));
    // The message appears twice because the columns are loaded one after the other, and each meets
    // the repeated key.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Duplicate language text with id TEXT_YES. Text skipped.\n"
                                                      "Duplicate language text with id TEXT_YES. Text skipped.\n");
    EXPECT_EQ(texts.getText("TEXT_YES"), "Ja");
    texts.setLanguage(1);
    EXPECT_EQ(texts.getText("TEXT_YES"), "Yes");
}

TEST_F(LanguageTextsTest, ANumberInTheEnglishColumnStopsTheEnglishLoad)
{
    archiveWith(difOf({stringRow("TEXT_YES", "Ja", "Yes"),
                       {difString("TEXT_NO"), difString("Nein"), "0,3\nV\n"},
                       stringRow("TEXT_MENU", "Men\xfc", "Menu")}));
    EXPECT_FALSE(texts.loadFromDif("alleSprachenTexte.dif"));
    EXPECT_EQ(texts.getText("TEXT_NO"), "Nein");
    EXPECT_EQ(texts.getText("TEXT_MENU"), "Men\xfc");
    texts.setLanguage(1);
    EXPECT_EQ(texts.getText("TEXT_YES"), "Yes");
    EXPECT_EQ(texts.getText("TEXT_MENU"), "");
}

TEST_F(LanguageTextsTest, DamagedOrMissingSpreadsheetsFailTheLoad)
{
    const std::vector<Row> rows = {stringRow("TEXT_YES", "Ja", "Yes")};
    // In order: a header declaring two columns, a file that stops right after the word TUPLES (its
    // first 40 characters), text that is no DIF at all, and a number in the key column.
    for (const std::string& dif : {difOf(rows, 2), difOf(rows).substr(0, 40), std::string("garbage"),
                                   difOf({{"0,1\nV\n", difString("Ja"), difString("Yes")}})}) {
        archiveWith(dif);
        // A new object for each case, so no result depends on an earlier load.
        CLanguageTexts fresh;
        EXPECT_FALSE(fresh.loadFromDif("alleSprachenTexte.dif")) << dif.substr(0, 60);
    }
    EXPECT_FALSE(texts.loadFromDif("missing.dif"));
    gobClose(g_gobArchive);
    EXPECT_FALSE(texts.loadFromDif("alleSprachenTexte.dif")) << "no archive";
}

TEST_F(LanguageTextsTest, AReloadReplacesBothLanguages)
{
    archiveWith(difOf({stringRow("TEXT_YES", "Ja", "Yes")}));
    ASSERT_TRUE(texts.loadFromDif("alleSprachenTexte.dif"));
    archiveWith(difOf({stringRow("TEXT_NO", "Nein", "No")}));
    ASSERT_TRUE(texts.loadFromDif("alleSprachenTexte.dif"));
    EXPECT_EQ(texts.getText("TEXT_YES"), "");
    EXPECT_EQ(texts.getText("TEXT_NO"), "Nein");
}

TEST(LanguageTextKeys, TheGameLooksUpTwoHundredSeventyNineDistinctKeys)
{
    const auto keys = languageTextKeys();
    EXPECT_EQ(keys.size(), 279u);
    // A set drops repeats, so equal sizes mean that no key is listed twice.
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), keys.size());
    for (std::string_view key : keys) EXPECT_TRUE(key.starts_with("TEXT_")) << key;
}
