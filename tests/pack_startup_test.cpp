// The whole game starts up on the generated pack in both languages without a single complaint:
// every picture, font, sound, level and text its own tables ask for is there and readable.
#include "tests/startup_fixture.h"

#include "game/startup.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"

namespace {

class PackStartUp : public StartUpFixture, public ::testing::WithParamInterface<int> {};

// The settings' language numbers 0 and 1 as the case names.
std::string languageName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const kNames[] = {"German", "English"};
    return kNames[info.param];
}

} // namespace

TEST_P(PackStartUp, StartsWithoutAMessageAndLoadsTheLanguagesPictures)
{
    const int language = GetParam();
    linkPack();
    writeSettingsLines("L=" + std::to_string(1000 + language) + "\r\nShowBackground=1001\r\n");
    ASSERT_TRUE(mainStartUp());
    for (const auto& message : sysRecordedMessages()) ADD_FAILURE() << message.text;
    ASSERT_NE(g_texMG, nullptr);
    EXPECT_EQ(g_texMG->name, language == 0 ? "MG.png" : "MG_eng.png");
    EXPECT_FALSE(CLanguageTexts::instance()->getText("TEXT_C_SHOP").empty());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PackStartUp, ::testing::Values(0, 1), languageName);
