// The generated pack holds everything the game asks for, in forms the game's own readers take.
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/sound.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/files.h"
#include "platform/text_format.h"
#include "platform/wav_reader.h"
#include "tests/graphics_fixture.h"
#include "tools/pack/bitmap_fonts.h"
#include "world/game_state.h"
#include "world/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

const std::string kData = KESTRANES_TEST_DATA;

// The generated archive installed as the game's archive.
class PackArchive : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        g_gobArchive = gobOpen((kData + "/Kestrane.gob").c_str());
        ASSERT_NE(g_gobArchive, nullptr);
    }
    void TearDown() override
    {
        gobClose(g_gobArchive);
        RecordingTest::TearDown();
    }
};

// The data folder as the current directory, as the game runs in it.
class InDataFolder {
public:
    InDataFolder() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(kData); }
    ~InDataFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

// Every byte the texts of both languages use.
std::set<unsigned char> charactersOfTexts()
{
    std::set<unsigned char> used;
    auto* texts = CLanguageTexts::instance();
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
        mainResetGlobals();
        g_currentLevel = level;
        EXPECT_TRUE(gameLoadLevel(level)) << "level index " << level;
    }
}

TEST_F(PackArchive, EveryTextKeyHasATextInBothLanguages)
{
    auto* texts = CLanguageTexts::instance();
    ASSERT_TRUE(texts->loadFromDif("alleSprachenTexte.dif"));
    ASSERT_EQ(languageTextKeys().size(), 279u);
    for (int language = 0; language < 2; ++language) {
        texts->setLanguage(language);
        for (std::string_view key : languageTextKeys())
            EXPECT_FALSE(texts->getText(key).empty()) << key << " in language " << language;
    }
    // German is language 0: its umlauts arrive as Windows-1252 bytes.
    texts->setLanguage(0);
    EXPECT_EQ(texts->getText("TEXT_C_TROPHIES"), "Troph\xE4" "en");
    texts->setLanguage(1);
    EXPECT_EQ(textFormatNumber(texts->getText("TEXT_LEVEL_NR"), 7, 100), "Level 7");
}

TEST_F(PackArchive, EveryFontLoadsWithTheGameReaderAndHasEveryCharacterOfTheTexts)
{
    ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
    const std::set<unsigned char> used = charactersOfTexts();
    ASSERT_TRUE(used.count(static_cast<unsigned char>('\xDF'))); // the texts do use a sharp s
    for (const char* name : {"IskoolaPotaBold60.fnt", "IskoolaPota24.fnt", "IskoolaPotaBold35.fnt", "DejaVuSansMono.fnt",
                             "DejaVuSansMono_bold.fnt"}) {
        CBitmapFont font(name);
        ASSERT_TRUE(font.loaded) << name;
        EXPECT_GT(font.size, 0) << name;
        EXPECT_GT(font.lineHeight, font.size) << name;
        for (unsigned char c : used) {
            const auto glyph = font.glyphs.find(c);
            ASSERT_NE(glyph, font.glyphs.end()) << name << " lacks character " << int(c);
            EXPECT_GT(glyph->second.xadvance, 0) << name << " character " << int(c);
        }
        // A glyph's rectangle lies on its page.
        const FontGlyph& w = font.glyphs.at('W');
        EXPECT_GT(w.width, 0);
        EXPECT_GT(font.textWidth("WWW", 1.0), 2.5 * w.width);
    }
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(PackArchive, EverySoundEffectLoadsWithTheGameReader)
{
    RecordingAudio audio;
    sysSetAudio(&audio);
    EXPECT_TRUE(mainInitSound());
    int loaded = 0;
    for (const auto& buffer : g_soundBuffers) loaded += buffer != nullptr;
    EXPECT_EQ(loaded, kSoundEffectCount);
    for (int id = 0; id < 1000; ++id) {
        const char* file = soundFileOf(id);
        if (!file) continue;
        CWaveFile wave;
        ASSERT_TRUE(wave.open(file, CWaveFile::kModeRead)) << file;
        EXPECT_EQ(wave.format()->formatTag, 1) << file;
        EXPECT_EQ(wave.format()->bitsPerSample, 16) << file;
        EXPECT_GT(wave.getSize(), 0u) << file;
    }
    mainReleaseSound();
    sysSetAudio(nullptr);
}

TEST(PackMedia, MusicAndIntroVideoLieWhereTheGameLooks)
{
    InDataFolder here;
    // Both spellings of the main-menu track resolve to one file.
    EXPECT_EQ(sysResolvePath("musik\\Intro.mp3"), sysResolvePath("musik\\intro.mp3"));
    for (const char* track : {"musik\\Intro.mp3", "musik\\intro.mp3", "musik\\Profil.mp3", "musik\\hilfe.mp3",
                              "musik\\trophy.mp3", "musik\\shop.mp3", "musik\\ingame0.mp3", "musik\\ingame1.mp3",
                              "musik\\ingame2.mp3"}) {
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
    ASSERT_GT(video.size(), sizeof asfHeader);
    EXPECT_TRUE(std::equal(std::begin(asfHeader), std::end(asfHeader), video.begin()));
}
