// The generated pack holds everything the game asks for, in forms the game's own readers take.
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/sound.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/files.h"
#include "platform/sys/png_codec.h"
#include "platform/sys/screenshot.h"
#include "platform/text_format.h"
#include "platform/wav_reader.h"
#include "tests/graphics_fixture.h"
#include "tools/pack/bitmap_fonts.h"
#include "world/game_state.h"
#include "world/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

// The lines the game draws `text` in when it wraps it at `width` pixels.
std::vector<std::string> wrappedLines(const CBitmapFont& font, const std::string& text, double scale, int width)
{
    // The width is compared with the text after scaling, so callers must measure the returned
    // lines with the same scale they pass here, or the two results do not belong together.
    std::vector<TextToken> tokens;
    std::vector<std::string> lines;
    font.tokenize(text, tokens, true);
    font.wrapTokens(tokens, scale, width, lines, true);
    return lines;
}

// Both the archive's path and the working directory set by InDataFolder start from this folder, so
// the archive and the loose files must lie under it together.
const std::string kData = KESTRANES_TEST_DATA;

// The generated archive installed as the game's archive.
class PackArchive : public RecordingTest {
protected:
    // The ASSERT is fatal, so when the archive cannot be opened GoogleTest skips the test body
    // instead of letting every lookup fail on its own. TearDown still runs then.
    void SetUp() override
    {
        RecordingTest::SetUp();
        g_gobArchive = gobOpen((kData + "/Kestrane.gob").c_str());
        ASSERT_NE(g_gobArchive, nullptr);
    }
    // Undoes SetUp in reverse: the archive goes first, while the base fixture's set-up still
    // stands.
    void TearDown() override
    {
        gobClose(g_gobArchive);
        RecordingTest::TearDown();
    }
};

// The data folder as the current directory, as the game runs in it.
class InDataFolder {
public:
    // The initialiser stores the old directory before the body changes it, and the destructor puts
    // it back on every way out of the scope, a failed ASSERT included. The current directory
    // belongs to the whole process, so a leftover change would reach the tests that run later.
    InDataFolder() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(kData); }
    ~InDataFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

// The zero defaults matter: a picture entered without a rectangle keeps 0 by 0, which every
// decoded image satisfies, so for it only the decoding is tested.
struct Extent {
    int width = 0, height = 0;
};

// The largest right and bottom edge the drawing cuts from each picture; "%i" in a name stands
// for every level number and the language-0 pictures stand for their English variants too.
std::map<std::string, Extent> pictureExtents()
{
    std::ifstream in(KESTRANES_SOURCE_DIR "/tests/data/picture_rects.csv");
    std::map<std::string, Extent> extents;
    std::string line;
    // The first line holds the column titles and is dropped, as std::stoi would throw on them.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string name, field;
        std::getline(row, name, ',');
        // All four numbers are read to keep the columns in step, but only the last two count:
        // values[2] is the right edge and values[3] the bottom edge.
        int values[4] = {};
        for (int& v : values) {
            std::getline(row, field, ',');
            v = std::stoi(field);
        }
        std::vector<std::string> names{name};
        // A pattern is replaced by its 21 numbered names and is not kept itself: "Map%i_1.png"
        // would become Map0_1.png to Map20_1.png. Each number goes into a fresh copy of the name,
        // so the position found once stays right for all of them.
        if (const auto at = name.find("%i"); at != std::string::npos) {
            names.clear();
            for (int n = 0; n <= 20; ++n) names.push_back(std::string(name).replace(at, 2, std::to_string(n)));
        }
        // The whole name is compared, so "MG.png" also enters "MG_eng.png" with the same
        // rectangle, while a longer name that merely begins with MG adds nothing.
        for (const char* stem : {"MG", "IG", "mouse", "m1"})
            if (name == std::string(stem) + ".png") names.push_back(std::string(stem) + "_eng.png");
        for (const auto& n : names) {
            // The first row for a name creates a zero extent, and later rows only let it grow,
            // each side by itself: edges of 100 by 40 and then 60 by 90 leave 100 by 90.
            Extent& e = extents[n];
            e.width = std::max(e.width, values[2]);
            e.height = std::max(e.height, values[3]);
        }
    }
    return extents;
}

bool decodeEntry(const std::string& name, ArgbImage& image)
{
    // The image counts only when the result is true: an entry that cannot be read ends the
    // expression before the decoder runs, and the image stays as the caller passed it.
    std::vector<uint8_t> bytes;
    return gobReadEntry(name.c_str(), bytes) && sysDecodePng(bytes.data(), bytes.size(), image);
}

// Every byte the texts of both languages use.
std::set<unsigned char> charactersOfTexts()
{
    std::set<unsigned char> used;
    auto* texts = CLanguageTexts::instance();
    // The texts must be loaded before this runs. The language is switched on the shared instance
    // and stays at 1 afterwards, so a caller that needs German must set it again. Line breaks are
    // left out, so no font has to hold a glyph for them.
    for (int language = 0; language < 2; ++language) {
        texts->setLanguage(language);
        for (std::string_view key : languageTextKeys())
            for (char c : texts->getText(key))
                if (c != '\n') used.insert(static_cast<unsigned char>(c));
    }
    return used;
}

} // namespace

TEST_F(PackArchive, EveryLevelLoadsWithTheGameLoader)
{
    for (int level = -1; level <= 19; ++level) {
        // The globals are reset before each load so that one level's state cannot help the next
        // one to pass. The level index is set after the reset, which therefore cannot overwrite
        // it.
        mainResetGlobals();
        g_currentLevel = level;
        EXPECT_TRUE(gameLoadLevel(level)) << "level index " << level;
    }
}

TEST_F(PackArchive, EveryTextKeyHasATextInBothLanguages)
{
    auto* texts = CLanguageTexts::instance();
    ASSERT_TRUE(texts->loadFromDif("alleSprachenTexte.dif"));
    // The exact count guards the loop below, which would pass without checking anything if the key
    // list were empty. Whoever adds or removes a key must change the number here.
    ASSERT_EQ(languageTextKeys().size(), 279u);
    for (int language = 0; language < 2; ++language) {
        texts->setLanguage(language);
        for (std::string_view key : languageTextKeys())
            EXPECT_FALSE(texts->getText(key).empty()) << key << " in language " << language;
    }
    // German is language 0: its umlauts arrive as Windows-1252 bytes.
    texts->setLanguage(0);
    // The literal is split on purpose: a hex escape takes in every hex digit that follows, so with
    // "en" directly behind it the e would be read as part of the escape.
    EXPECT_EQ(texts->getText("TEXT_C_TROPHIES"), "Troph\xE4"
                                                 "en");
    texts->setLanguage(1);
    EXPECT_EQ(textFormatNumber(texts->getText("TEXT_LEVEL_NR"), 7, 100), "Level 7");
}

TEST_F(PackArchive, EveryFontLoadsWithTheGameReaderAndHasEveryCharacterOfTheTexts)
{
    ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
    const std::set<unsigned char> used = charactersOfTexts();
    ASSERT_TRUE(used.count(static_cast<unsigned char>('\xDF'))); // the texts do use a sharp s
    for (const char* name : {"IskoolaPotaBold60.fnt", "IskoolaPota24.fnt", "IskoolaPotaBold35.fnt",
                             "DejaVuSansMono.fnt", "DejaVuSansMono_bold.fnt"}) {
        CBitmapFont font(name);
        ASSERT_TRUE(font.loaded) << name;
        EXPECT_GT(font.size, 0) << name;
        EXPECT_GT(font.lineHeight, font.size) << name;
        // The missing glyph is a fatal failure because the next line reads through the iterator.
        // An advance of zero would draw the next letter on top of this one.
        for (unsigned char c : used) {
            const auto glyph = font.glyphs.find(c);
            ASSERT_NE(glyph, font.glyphs.end()) << name << " lacks character " << int(c);
            EXPECT_GT(glyph->second.xadvance, 0) << name << " character " << int(c);
        }
        // A glyph's rectangle lies on its page.
        const FontGlyph& w = font.glyphs.at('W');
        EXPECT_GT(w.width, 0);
        // Three letters must take clearly more room than one: with a W 40 pixels wide the text
        // must measure over 100. The factor stays below 3 so that an advance a little smaller than
        // the drawn width still passes.
        EXPECT_GT(font.textWidth("WWW", 1.0), 2.5 * w.width);
    }
    // A font that loads but leaves a message on the way fails here as well.
    EXPECT_TRUE(sysRecordedMessages().empty());
}

namespace {

// The rows of the picture where a lit pixel stands within columns x0..x1.
std::pair<int, int> litRows(const ArgbImage& image, int x0, int x1)
{
    // The start values are inverted on purpose: if no pixel is lit the result is {height, -1},
    // which the caller can tell from a real span by its negative bottom row. The shift picks the
    // green channel, enough for white text on black, and the threshold of 128 leaves out the faint
    // pixels at the edges of the letters.
    int top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x <= x1; ++x)
            if (((pixelAt(image, x, y) >> 8) & 0xFF) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

} // namespace

TEST_F(PackArchive, FontsDrawTextOnOneBaselineWithTheirAccents)
{
    CBitmapFont font("IskoolaPotaBold60.fnt");
    ASSERT_TRUE(font.loaded);
    recorder.beginFrame();
    recorder.clear(0xFF000000);
    const char* samples[] = {"x", "z", "A", "\xC4", "g"};
    // The letters start 200 pixels apart, at x 10, 210, 410, 610 and 810, and each litRows window
    // below spans one such column. Change the step and the windows together.
    for (int i = 0; i < 5; ++i)
        font.drawText(samples[i], {10 + 200 * i, 100, 0, 0}, 0xFFFFFFFF, 0, 60, false, true, nullptr, true);
    recorder.present();
    ArgbImage shot;
    ASSERT_TRUE(sysRasteriseFrame(recorder.presented(), 1024, 768, shot));
    const auto x = litRows(shot, 0, 190), z = litRows(shot, 200, 390), a = litRows(shot, 400, 590),
               umlaut = litRows(shot, 600, 790), g = litRows(shot, 800, 990);
    // Row numbers grow downwards, so the second value is the lowest lit row. This check proves
    // that x was drawn at all before the other letters are measured against it.
    ASSERT_GE(x.second, 0);
    EXPECT_NEAR(x.second, z.second, 1) << "x and z stand on one baseline";
    EXPECT_NEAR(x.second, a.second, 1);
    EXPECT_NEAR(a.second, umlaut.second, 1);
    // Higher on the screen means a smaller row: if the A begins at row 110, the umlaut must begin
    // at row 105 or above.
    EXPECT_LT(umlaut.first, a.first - 4) << "the dots of the umlaut stand above the letter";
    EXPECT_GT(g.second, x.second + 8) << "the descender of g reaches below the baseline";
    EXPECT_LT(x.first, x.second);
}

TEST_F(PackArchive, EverySoundEffectLoadsWithTheGameReader)
{
    RecordingAudio audio;
    sysSetAudio(&audio);
    EXPECT_TRUE(mainInitSound());
    int loaded = 0;
    // Each filled slot adds one, so a single sound that failed to load makes the sum fall short of
    // the expected count.
    for (const auto& buffer : g_soundBuffers) loaded += buffer != nullptr;
    EXPECT_EQ(loaded, kSoundEffectCount);
    // The ids may have gaps, so the whole range is tried and an id without a file is passed over.
    // A sound with an id of 1000 or more would go unchecked until this limit is raised.
    for (int id = 0; id < 1000; ++id) {
        const char* file = soundFileOf(id);
        if (!file) continue;
        CWaveFile wave;
        ASSERT_TRUE(wave.open(file, CWaveFile::kModeRead)) << file;
        // Format tag 1 is uncompressed PCM in a WAV header.
        EXPECT_EQ(wave.format()->formatTag, 1) << file;
        EXPECT_EQ(wave.format()->bitsPerSample, 16) << file;
        EXPECT_GT(wave.getSize(), 0u) << file;
    }
    // The buffers are released while the recording device is still installed. The device is a
    // local object, so the global pointer to it is cleared before it goes out of scope.
    mainReleaseSound();
    sysSetAudio(nullptr);
}

TEST_F(PackArchive, EveryPictureDecodesAndHoldsEveryRectangleCutFromIt)
{
    std::map<std::string, Extent> extents = pictureExtents();
    // The unit and enemy sheets the start-up loads by their patterns.
    for (int type = 1; type <= 7; ++type)
        for (const char* level : {"A", "b", "c", "d"})
            extents.try_emplace("W" + std::to_string(type) + "_" + level + ".png");
    // As with the unit sheets above, try_emplace leaves an extent from the table untouched and
    // adds a zero one only for a picture the table does not name.
    for (const char* sheet : {"E1_A1", "E2_A1", "E2_A2", "E3_A1", "E4_A1", "E5_A1", "E6_A1", "E7_A1", "E8_A1", "E12_A1",
                              "E14_A1", "E15_A1", "E16_A1", "E17_A1", "E18_A1"})
        extents.try_emplace(std::string(sheet) + ".png");
    for (int n = 0; n <= 20; ++n) extents.try_emplace("Map" + std::to_string(n) + "_1.png");
    extents.try_emplace("font2.png");
    // The extent is copied before its entry is erased. The entry has to leave the map because the
    // loop looks up every remaining name in the archive, and this picture is a loose file.
    const Extent publisher = extents["branding\\publisher.png"];
    extents.erase("branding\\publisher.png");
    for (const auto& [name, extent] : extents) {
        ArgbImage image;
        ASSERT_TRUE(decodeEntry(name, image)) << name;
        EXPECT_GE(image.width, extent.width) << name;
        EXPECT_GE(image.height, extent.height) << name;
    }
    // The publisher picture lies on disk.
    InDataFolder here;
    std::vector<uint8_t> bytes;
    ArgbImage image;
    // The path is relative and resolves only while the InDataFolder object above is alive.
    ASSERT_TRUE(sysReadFile("branding\\publisher.png", bytes));
    ASSERT_TRUE(sysDecodePng(bytes.data(), bytes.size(), image));
    EXPECT_GE(image.width, publisher.width);
    EXPECT_GE(image.height, publisher.height);
}

TEST_F(PackArchive, TextsFitThePlacesTheGameDrawsThemIn)
{
    auto* texts = CLanguageTexts::instance();
    ASSERT_TRUE(texts->loadFromDif("alleSprachenTexte.dif"));
    struct Place {
        const char* key;
        const char* font;
        int size;
        int width;    // pixels a line may take
        int maxLines; // 1 for a text drawn without wrap
    };
    const std::vector<Place> places = {
        {"TEXT_TUT_500", "IskoolaPota24.fnt", 17, 140, 2},
        {"TEXT_TUT_502", "IskoolaPota24.fnt", 17, 150, 2},
        {"TEXT_TUT_504", "IskoolaPota24.fnt", 17, 120, 2},
        {"TEXT_TUT_506", "IskoolaPota24.fnt", 17, 150, 2},
        {"TEXT_TUT_508", "IskoolaPota24.fnt", 17, 125, 2},
        {"TEXT_TUT_510", "IskoolaPota24.fnt", 17, 135, 2},
        {"TEXT_TUT_512", "IskoolaPota24.fnt", 17, 115, 2},
        {"TEXT_TUTORIAL_NEU_ANGREIFER", "IskoolaPota24.fnt", 17, 145, 1},
        {"TEXT_TUT_514", "IskoolaPota24.fnt", 17, 145, 1},
        {"TEXT_TUTORIAL_NEU_WAFFEN", "IskoolaPota24.fnt", 17, 185, 1},
        {"TEXT_CONTINUE", "IskoolaPotaBold60.fnt", 26, 290, 1},
        {"TEXT_OPTIONS", "IskoolaPotaBold60.fnt", 26, 290, 1},
        {"TEXT_RESTART", "IskoolaPotaBold60.fnt", 26, 290, 1},
        {"TEXT_BACK_TO_MAINMENU", "IskoolaPotaBold60.fnt", 26, 290, 1},
        {"TEXT_LEVEL_WARNING1", "IskoolaPotaBold60.fnt", 17, 230, 3},
        {"TEXT_LEVEL_WARNING2", "IskoolaPotaBold60.fnt", 17, 230, 3},
        {"TEXT_LEVEL_WARNING3", "IskoolaPotaBold60.fnt", 17, 230, 3},
        {"TEXT_LEVEL_WARNING4", "IskoolaPotaBold60.fnt", 17, 230, 3},
        {"TEXT_LEVEL_WARNING5", "IskoolaPotaBold60.fnt", 17, 230, 3},
        {"TEXT_LEVEL_WARNING6", "IskoolaPotaBold60.fnt", 17, 230, 3},
        {"TEXT_LEVEL_WARNING7", "IskoolaPotaBold60.fnt", 17, 230, 3},
        {"TEXT_PLAYER1", "DejaVuSansMono_bold.fnt", 59, 360, 1},
        {"TEXT_PLAYER2", "DejaVuSansMono_bold.fnt", 59, 360, 1},
        {"TEXT_PLAYER3", "DejaVuSansMono_bold.fnt", 59, 360, 1},
        {"TEXT_EMPTY", "DejaVuSansMono_bold.fnt", 59, 360, 1},
    };
    std::vector<Place> all = places;
    // The two sets of hints share a width of 142 pixels but not a layout: the _1_HINT keys get one
    // line at size 16, the others two lines at size 14.
    for (const char* key : {"TEXT_WAFFE1_1_HINT", "TEXT_WAFFE2_1_HINT", "TEXT_WAFFE3_1_HINT", "TEXT_WAFFE4_1_HINT",
                            "TEXT_WAFFE5_1_HINT", "TEXT_WAFFE6_1_HINT", "TEXT_WAFFE7_1_HINT"})
        all.push_back({key, "DejaVuSansMono_bold.fnt", 16, 142, 1});
    for (const char* key : {"TEXT_WAFFE1_HINT", "TEXT_WAFFE2_HINT", "TEXT_WAFFE3_HINT", "TEXT_WAFFE4_HINT",
                            "TEXT_WAFFE5_HINT", "TEXT_WAFFE6_HINT", "TEXT_WAFFE7_HINT"})
        all.push_back({key, "DejaVuSansMono_bold.fnt", 14, 142, 2});
    // The tutorial bubble holds nine lines from y 490; some steps wrap at x 900 instead of 970.
    for (const char* key :
         {"TEXT_TUT_92", "TEXT_TUT_101", "TEXT_TUT_101_1", "TEXT_TUT_103", "TEXT_TUT_105", "TEXT_TUT_106_WIN",
          "TEXT_TUT_121", "TEXT_TUT_123", "TEXT_TUT_501", "TEXT_TUT_503", "TEXT_TUT_505", "TEXT_TUT_507", "TEXT_TUT_509",
          "TEXT_TUT_511", "TEXT_TUT_513", "TEXT_TUT_102_1"})
        all.push_back({key, "IskoolaPota24.fnt", 17, 270, 6});
    std::map<std::string, std::unique_ptr<CBitmapFont>> fonts;
    for (const Place& place : all) {
        // The map creates an empty pointer on first use, so each font is read once however many
        // places share it.
        auto& font = fonts[place.font];
        if (!font) font = std::make_unique<CBitmapFont>(place.font);
        ASSERT_TRUE(font->loaded) << place.font;
        // A place of size 17 in a font of size 24 gives a scale of about 0.71: text 200 pixels
        // wide in the font's own measure takes about 142 on screen.
        const double scale = static_cast<double>(place.size) / font->size;
        for (int language = 0; language < 2; ++language) {
            texts->setLanguage(language);
            const std::vector<std::string> lines = wrappedLines(*font, texts->getText(place.key), scale, place.width);
            // Texts drawn without wrap are wrapped here too, so a second line shows that the text
            // is too wide. The widths are checked as well, since one overlong word could still
            // count as a single line; the half pixel allows for rounding in the scaled sum.
            EXPECT_LE(static_cast<int>(lines.size()), place.maxLines) << place.key << " in language " << language;
            for (const auto& line : lines)
                EXPECT_LE(font->textWidth(line, scale), place.width + 0.5) << place.key << ": " << line;
        }
    }
}

// A tutorial step whose picture stands in the bubble 30 px below the text start: the lines it
// covers must end left of it. The text wraps at x 970 from (630, 490), 28 * 17 / 24 px a line, and
// the bubble holds eight lines.
TEST_F(PackArchive, TutorialTextsEndLeftOfTheirStepPictures)
{
    auto* texts = CLanguageTexts::instance();
    ASSERT_TRUE(texts->loadFromDif("alleSprachenTexte.dif"));
    struct StepPicture {
        const char* key;
        int left, top, bottom; // the picture on screen
    };
    const StepPicture steps[] = {
        {"TEXT_TUT_90", 750, 520, 665},
        {"TEXT_TUT_91", 770, 520, 665},
        {"TEXT_TUT_100", 890, 522, 565},
    };
    // The text gets 970 - 630 = 340 pixels a line, and all these values are screen positions like
    // those in the step table, so they can be compared directly.
    constexpr int kTextLeft = 630, kTextTop = 490, kTextRight = 970, kBubbleLines = 8;
    const CBitmapFont font("IskoolaPota24.fnt");
    ASSERT_TRUE(font.loaded);
    const double scale = 17.0 / font.size;
    const double lineHeight = font.lineHeight * scale;
    for (const StepPicture& step : steps) {
        for (int language = 0; language < 2; ++language) {
            texts->setLanguage(language);
            const std::vector<std::string> lines =
                wrappedLines(font, texts->getText(step.key), scale, kTextRight - kTextLeft);
            EXPECT_LE(static_cast<int>(lines.size()), kBubbleLines) << step.key << " in language " << language;
            for (size_t i = 0; i < lines.size(); ++i) {
                const double top = kTextTop + lineHeight * static_cast<double>(i);
                if (top + lineHeight <= step.top || top >= step.bottom) continue;
                EXPECT_LE(kTextLeft + font.textWidth(lines[i], scale), step.left)
                    << step.key << " in language " << language << ": " << lines[i];
            }
        }
    }
}

TEST(PackMedia, MusicAndIntroVideoLieWhereTheGameLooks)
{
    InDataFolder here;
    // Both spellings of the main-menu track resolve to one file.
    EXPECT_EQ(sysResolvePath("musik\\Intro.mp3"), sysResolvePath("musik\\intro.mp3"));
    for (const char* track :
         {"musik\\Intro.mp3", "musik\\intro.mp3", "musik\\Profil.mp3", "musik\\hilfe.mp3", "musik\\trophy.mp3",
          "musik\\shop.mp3", "musik\\ingame0.mp3", "musik\\ingame1.mp3", "musik\\ingame2.mp3"}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(sysReadFile(track, bytes)) << track;
        // MPEG audio frames from the first byte; at 128 kbit/s a minute takes 960 000 bytes.
        ASSERT_GE(bytes.size(), 960000u) << track;
        EXPECT_EQ(bytes[0], 0xFF) << track;
        EXPECT_EQ(bytes[1] & 0xE0, 0xE0) << track;
    }
    std::vector<uint8_t> video;
    ASSERT_TRUE(sysReadFile("Intro.wmv", video));
    const uint8_t asfHeader[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11};
    // This check has to be fatal: std::equal below takes no end for the video and would read past
    // a shorter buffer.
    ASSERT_GT(video.size(), sizeof asfHeader);
    EXPECT_TRUE(std::equal(std::begin(asfHeader), std::end(asfHeader), video.begin()));
}
