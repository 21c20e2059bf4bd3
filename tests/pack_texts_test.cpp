/*
 * Checks the German and English texts from their source files to the sheet the game reads. The
 * sources are loaded once and shared by the tests that compare their keys with the game's own list
 * and look for problems in the wording. The remaining tests use small hand-written entries to show
 * which texts are refused, how UTF-8 becomes Windows-1252, how the sheet is laid out and which
 * keys carry a number.
 */
#include "platform/dif_reader.h"
#include "platform/language_texts.h"
#include "tools/pack/language_sheet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const std::vector<texts::TextEntry>& sources()
{
    // The lambda runs on the first call only, so a read error is reported in whichever test asks
    // first; later tests see the same, perhaps incomplete, list.
    static const std::vector<texts::TextEntry> entries = [] {
        std::vector<texts::TextEntry> out;
        std::string error;
        EXPECT_TRUE(texts::readTextSources(KESTRANES_SOURCE_DIR "/content/texts", out, error)) << error;
        return out;
    }();
    return entries;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

} // namespace

TEST(PackTexts, SourcesHoldExactlyTheKeysTheGameLooksUp)
{
    std::set<std::string> written;
    for (const auto& e : sources()) written.insert(e.key);
    std::set<std::string> wanted;
    for (std::string_view key : languageTextKeys()) wanted.insert(std::string(key));
    EXPECT_EQ(written, wanted);
    // The set swallows repeated keys, so a key written twice shows only as a difference between
    // these two sizes.
    EXPECT_EQ(sources().size(), written.size());
}

TEST(PackTexts, EveryTextFitsTheGame)
{
    // Comparing the joined lines with an empty string makes a failure print every problem found.
    EXPECT_EQ(joined(texts::textProblems(sources())), "");
}

TEST(PackTexts, ProblemsAreFoundInBadTexts)
{
    struct Case {
        texts::TextEntry entry;
        const char* why;
    };
    // Each entry is key, German, English. The key decides what is allowed: TEXT_LEVEL_NR needs one
    // number in both languages, while TEXT_PAUSE may hold neither a number nor a line break.
    const std::vector<Case> refused = {
        {{"TEXT_PAUSE", "", "Pause"}, "no German text"},
        {{"TEXT_PAUSE", "Pause", "Pause \xE2\x86\x92"}, "an arrow has no Windows-1252 byte"},
        {{"TEXT_PAUSE", "Pause", "say \"pause\""}, "a quotation mark"},
        {{"TEXT_PAUSE", "Pause", "Pa\nuse"}, "a line break in a one-line text"},
        {{"TEXT_LEVEL_NR", "Level", "Level %d"}, "the German text lacks its number"},
        {{"TEXT_LEVEL_NR", "Level %d %d", "Level %d"}, "two numbers"},
        {{"TEXT_LEVEL_NR", "Level %s", "Level %d"}, "a text conversion"},
        {{"TEXT_PAUSE", "Pause %d", "Pause"}, "a number where none is formatted"},
        {{"TEXT_PAUSE", "100%", "Pause"}, "a percent sign in a text not formatted"},
    };
    for (const Case& c : refused) EXPECT_FALSE(texts::textProblems({c.entry}).empty()) << c.why;
    EXPECT_TRUE(texts::textProblems({{"TEXT_LEVEL_NR", "Level %2d", "Level %i"}}).empty()) << "width and %i";
    // Each of the two entries would pass alone; only the repeated key is at fault.
    EXPECT_FALSE(texts::textProblems({{"TEXT_YES", "Ja", "Yes"}, {"TEXT_YES", "Ja", "Yes"}}).empty()) << "twice";
    EXPECT_TRUE(texts::textProblems({{"TEXT_TUT_90", "Eins\nZwei", "One\nTwo"}}).empty()) << "wrapped text";
}

TEST(PackTexts, Windows1252CoversTheGermanLetters)
{
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    // Some literals are split before the letter a because a hex escape takes every hex digit that
    // follows, and would swallow it.
    for (const Case& c :
         {Case{"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF"},
          Case{"\xE2\x80\x9E"
               "a\xE2\x80\x9C",
               "\x84"
               "a\x93"},
          Case{"\xE2\x82\xAC 5", "\x80 5"}, Case{"\xE2\x80\xA6", "\x85"}}) {
        std::string out;
        ASSERT_TRUE(texts::toWindows1252(c.utf8, out)) << c.utf8;
        EXPECT_EQ(out, c.bytes);
    }
    std::string out;
    // 0xC3 opens a two-byte UTF-8 sequence, and its second byte is missing here.
    EXPECT_FALSE(texts::toWindows1252("\xC3", out)) << "a cut sequence";
    EXPECT_EQ(texts::codePointOfWindows1252(0x80), U'\u20AC');
    // Windows-1252 assigns no character to 0x81, and 0 reports that.
    EXPECT_EQ(texts::codePointOfWindows1252(0x81), 0u);
    EXPECT_EQ(texts::codePointOfWindows1252(0xE4), U'\u00E4');
}

TEST(PackTexts, SheetIsAStrictDifTableOfKeyGermanEnglish)
{
    const auto bytes =
        texts::buildLanguageSheet({{"TEXT_YES", "Ja", "Yes"}, {"TEXT_TUT_90", "Zeile\nzwei", "line\ntwo"}});
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    DifTable table;
    ASSERT_TRUE(CDifReader::read(text, table));
    EXPECT_EQ(table.vectorsItem.number, 3);
    // Two entries give three rows because a row precedes them: the first entry is at row 1, the
    // second at row 2.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[1][0].text, "TEXT_YES");
    EXPECT_EQ(table.rows[1][1].text, "Ja");
    EXPECT_EQ(table.rows[2][2].text, "line\ntwo");
    // The last nine characters are the DIF end-of-data mark.
    EXPECT_EQ(text.substr(text.size() - 9), "-1,0\nEOD\n");
}

TEST(PackTexts, KeysWithANumberAreTheOnesTheGameFormats)
{
    // The two lists hold near neighbours, such as weapon 7 and weapon 9 with the same ending, so a
    // rule that looks at the ending alone would fail.
    for (const char* key : {"TEXT_NEXT_ROUND_IN", "TEXT_LEVEL_NR", "TEXT_GOLD_BLESSING_UPGRADE_DESC",
                            "TEXT_WEAPON7_UPGRADE_NR", "TEXT_WEAPON_SUPER_UPGRADE_NR", "TEXT_TROPHY8_DESC"})
        EXPECT_TRUE(texts::textCarriesNumber(key)) << key;
    for (const char* key : {"TEXT_WEAPON8_UPGRADE_DESC", "TEXT_WEAPON9_UPGRADE_NR", "TEXT_HELP_WEAPON1_DESC",
                            "TEXT_TROPHY1_TITLE", "TEXT_GOLD_BLESSING_UPGRADE", "TEXT_LEVEL"})
        EXPECT_FALSE(texts::textCarriesNumber(key)) << key;
}
