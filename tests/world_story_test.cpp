/*
 * Checks the story sequences from building them to drawing them. storyBuild fills g_storyPanels
 * from the loaded story texture, storyUpdate and storyNextPanel decide which panel is active, and
 * the drawing functions turn that state and the elapsed time into sprites. The recorder captures
 * those sprites, so pictures and typed letters can be counted and their colours compared. The
 * texture has to be loaded before the build, because the panels keep its pointer.
 */
#include "world/story.h"

#include "platform/bitmap_font.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/graphics_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Story : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        ASSERT_TRUE(pngLoadFileTex(&g_texStory, folder.write("story.png", pngFilled(960, 640, 0xFFFFFFFF)).c_str(),
                                   false, false));
        storyBuild();
    }
    void TearDown() override
    {
        // The texture goes before the base fixture, which was set up first, is torn down.
        textureRelease(&g_texStory);
        RecordingTest::TearDown();
    }

    TempFolder folder;
};

TEST_F(Story, BuildLaysOutTheThreeSequences)
{
    ASSERT_EQ(g_storyPanels[0].size(), 4u);
    ASSERT_EQ(g_storyPanels[1].size(), 3u);
    ASSERT_EQ(g_storyPanels[2].size(), 1u);
    const StoryPanel& second = g_storyPanels[0][1];
    EXPECT_EQ(second.source, (Rect{408, 54, 701, 362}));
    EXPECT_EQ(second.position, Vec2(408, 55));
    EXPECT_EQ(second.textKey, "TEXT_STORY_1_2");
    EXPECT_EQ(g_storyPanels[2][0].textKey, "TEXT_STORY_3_1");
    for (const auto& sequence : g_storyPanels) {
        for (const StoryPanel& p : sequence) {
            EXPECT_FALSE(p.active);
            EXPECT_EQ(p.elapsed, 0.0);
            EXPECT_EQ(p.picture, g_texStory);
            EXPECT_EQ(p.textRect, (Rect{70, 654, 910, 728}));
            EXPECT_EQ(p.showTime, 10.0);
        }
    }
    // A build starts every sequence afresh.
    g_storyPanels[1][2].active = true;
    storyBuild();
    EXPECT_FALSE(g_storyPanels[1][2].active);
}

// Returns the first active panel, or -1 when none is active; it does not notice a second one.
int activeIndex(const std::vector<StoryPanel>& sequence)
{
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i].active) return static_cast<int>(i);
    }
    return -1;
}

TEST_F(Story, PanelsTakeOverAfterTheirShowTime)
{
    std::vector<StoryPanel>& s = g_storyPanels[1];
    // The first update just activates panel 0; its 5 seconds are not counted.
    storyUpdate(s, 5.0);
    EXPECT_EQ(activeIndex(s), 0);
    EXPECT_EQ(s[0].elapsed, 0.0);
    storyUpdate(s, 0.016);
    EXPECT_DOUBLE_EQ(s[0].elapsed, 0.016);
    // 9.0 + 1.0 gives exactly 10, which is still allowed, as the change needs more than the show
    // time.
    s[0].elapsed = 9.0;
    storyUpdate(s, 1.0);
    EXPECT_EQ(activeIndex(s), 0); // exactly 10 s stays
    storyUpdate(s, 0.001);
    EXPECT_EQ(activeIndex(s), 1);
    // The time is added and the panel changed in one call. The next panel starts from 0: the extra
    // half second is not carried over, as the exact 100.0 below shows.
    storyUpdate(s, 10.5);
    EXPECT_EQ(activeIndex(s), 2);
    storyUpdate(s, 100.0);
    EXPECT_EQ(activeIndex(s), 2); // the last panel stays
    EXPECT_DOUBLE_EQ(s[2].elapsed, 100.0);
    // Panels already shown keep their time.
    EXPECT_GT(s[0].elapsed, 10.0);
}

TEST_F(Story, NextPanelOnAClick)
{
    std::vector<StoryPanel>& s = g_storyPanels[0];
    // With no panel active, the first call shows panel 0, so it takes four calls to reach panel 3;
    // a fifth has no further effect.
    storyNextPanel(s);
    EXPECT_EQ(activeIndex(s), 0);
    storyNextPanel(s);
    storyNextPanel(s);
    storyNextPanel(s);
    EXPECT_EQ(activeIndex(s), 3);
    storyNextPanel(s);
    EXPECT_EQ(activeIndex(s), 3);
    // An empty sequence has no panel to activate or draw, so the three calls must leave it alone.
    std::vector<StoryPanel> empty;
    storyNextPanel(empty);
    storyUpdate(empty, 1.0);
    storyDraw(empty);
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(draws().empty());
}

TEST_F(Story, PicturesFadeInFromThirtyPercent)
{
    std::vector<StoryPanel>& s = g_storyPanels[0];
    // Activates panel 0 without adding time, so that the next update counts its 0.25 seconds in
    // full.
    storyUpdate(s, 0.0);
    storyUpdate(s, 0.25);
    recorder.beginFrame();
    storyDraw(s);
    // Panels not yet shown are drawn too, which makes one picture for each of the four.
    ASSERT_EQ(draws().size(), 4u);             // no caption font
    // The alpha byte is 0.8 * 255 = 204, or CC; for a waiting panel 0.3 * 255 = 76.5 rounds up to
    // 77, or 4D.
    EXPECT_EQ(draws()[0].colour, 0xCCFFFFFFu); // 0.3 + 0.5 = 0.8
    EXPECT_EQ(draws()[1].colour, 0x4DFFFFFFu); // not shown yet: 0.3
    EXPECT_EQ(draws()[0].source, s[0].source);
    EXPECT_EQ(draws()[0].transform.apply(Vec2(0, 0)), Vec2(72, 51));
}

// A font of one glyph, 'A', so every typed letter is one sprite.
class OneGlyphFont : public CBitmapFont {
public:
    // The base gets an empty name and the members are filled by hand, so the font needs no
    // description file.
    explicit OneGlyphFont(Texture* page) : CBitmapFont("")
    {
        glyphs['A'] = FontGlyph{'A', 0, 0, 4, 4, 0, 0, 5, 0};
        pages.push_back(page);
        size = 24;
        lineHeight = 24;
        loaded = true;
    }
};

TEST_F(Story, CaptionIsTypedAtFiftyLettersASecond)
{
    // Both language columns hold the same 30 letters, so the count does not depend on the language
    // chosen.
    const std::string dif = "TABLE\n0,1\n\"EXCEL\"\nVECTORS\n0,3\n\"\"\nTUPLES\n0,2\n\"\"\nDATA\n0,0\n\"\"\n"
                            "-1,0\nBOT\n1,0\n\"TEXT_TITLE\"\n1,0\n\"Deutsch\"\n1,0\n\"English\"\n"
                            "-1,0\nBOT\n1,0\n\"TEXT_STORY_2_2\"\n1,0\n\"" +
                            std::string(30, 'A') + "\"\n1,0\n\"" + std::string(30, 'A') + "\"\n-1,0\nEOD\n";
    ArchiveFixture archive({{"alleSprachenTexte.dif", bytesOfText(dif)}});
    ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
    Texture* page = nullptr;
    ASSERT_TRUE(pngLoadFileTex(&page, folder.write("page.png", pngFilled(8, 8, 0xFFFFFFFF)).c_str(), false, false));
    OneGlyphFont font(page);
    // A copy, so the pointer to the local font does not stay behind in g_storyPanels.
    StoryPanel panel = g_storyPanels[1][1];
    panel.font = &font;
    panel.active = true;
    struct Case {
        double elapsed;
        size_t letters;
    };
    // 0.59 * 50 = 29.5 shows 29 letters, as a part of a letter does not count; 4.0 * 50 = 200 is
    // held at the text's 30.
    for (Case c : {Case{0.1, 5}, Case{0.59, 29}, Case{0.6, 30}, Case{4.0, 30}}) {
        panel.elapsed = c.elapsed;
        recorder.beginFrame();
        storyDrawPanel(panel);
        // The extra sprite is the panel's picture.
        EXPECT_EQ(draws().size(), 1 + c.letters) << c.elapsed;
    }
    panel.active = false;
    recorder.beginFrame();
    storyDrawPanel(panel);
    EXPECT_EQ(draws().size(), 1u);
}

} // namespace
