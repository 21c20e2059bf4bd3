// The tutorial overlay drawn through the recording device: the bubble, the step texts and
// pictures, the pulsing marker, the HUD legend and the hint cards, in their order.
#include "draw/tutorial_bubble.h"
#include "platform/bitmap_font.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets the globals for level, step, briefing and hint, calls the overlay's draw function and
// compares the recorded draws one by one with a list of items. Helpers build the lists from parts
// that follow a fixed order: bubble, hint cards, legend, step text, then the step's pictures.
// Expected texts are drawn alone with the same letter fonts, so a text item is a run of glyph
// draws. The last test renders whole game frames instead, to find where the overlay lies among the
// other layers. The texts here are key, German and English, and the fixture chooses English.
const std::vector<TextRow> kTexts = {
    {"TEXT_TUT_90", "Karte", "Map"},
    {"TEXT_TUT_91", "Nochmal", "Again"},
    {"TEXT_TUT_92", "Los", "Go"},
    {"TEXT_TUT_100", "Pause", "Halt"},
    {"TEXT_TUT_101", "Zeit", "Time"},
    {"TEXT_TUT_101_1", "Armbrust", "Crossbow"},
    {"TEXT_TUT_102_1", "Stell", "Place"},
    {"TEXT_TUT_102_2_WIN", "Rechts", "Right"},
    {"TEXT_TUT_103", "Gut", "Good"},
    {"TEXT_TUT_105", "Klick", "Click"},
    {"TEXT_TUT_106_WIN", "Menue", "Panel"},
    {"TEXT_TUT_121", "Blitz", "Lightning"},
    {"TEXT_TUT_123", "Laden", "Shop"},
    {"TEXT_TUT_501", "Skelett", "Skeleton"},
    {"TEXT_TUT_503", "Geist", "Ghost"},
    {"TEXT_TUT_505", "Schleim", "Slime"},
    {"TEXT_TUT_507", "Fledermaus", "Bat"},
    {"TEXT_TUT_509", "Eber", "Boar"},
    {"TEXT_TUT_511", "Dieb", "Thief"},
    {"TEXT_TUT_513", "Panzer", "Turtle"},
    {"TEXT_TUT_500", "Auf", "Rises"},
    {"TEXT_TUT_502", "Schwebt", "Floats"},
    {"TEXT_TUT_504", "Flink", "Quick"},
    {"TEXT_TUT_506", "Meidet", "Avoids"},
    {"TEXT_TUT_508", "Zaeh", "Tough"},
    {"TEXT_TUT_510", "Gold", "Gold"},
    {"TEXT_TUT_512", "Hart", "Hard"},
    {"TEXT_TUT_514", "Fang", "Catch"},
    {"TEXT_TUTORIAL_NEU_ANGREIFER", "Neu", "New"},
    {"TEXT_TUTORIAL_NEU_WAFFEN", "Hilft", "Helps"},
    {"TEXT_SHOP_STARS", "Sterne", "Stars"},
    {"TEXT_MONEY", "Gold", "Gold"},
    {"TEXT_ROUND", "Runde", "Round"},
    {"TEXT_LIVES", "Leben", "Lives"},
    {"TEXT_POINTS", "Punkte", "Points"},
    {"TEXT_MENU", "Menue", "Menu"},
    {"TEXT_PAUSE", "Pause", "Pause"},
    {"TEXT_SPEED", "Tempo", "Speed"},
};

// Colour of the step texts and card texts.
constexpr Color kBrown = 0xFF421C06u;
// As a sprite colour this leaves the picture unchanged; it is also the colour of the legend's
// labels.
constexpr Color kWhite = 0xFFFFFFFFu;
// A cut of 421 by 220; placed at (598, 458) it reaches to x 1019 and y 678.
constexpr Rect kBubble{48, 422, 469, 642};

// One expected draw: a sprite, or the run of glyphs of one text.
struct Item {
    // When set, the item is one draw and the glyphs are ignored.
    std::optional<Sprite> sprite;
    // One draw for each glyph of a text; empty for a sprite.
    std::vector<DrawCall> glyphs;
};

class TutorialOverlay : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        // The old archive goes before the new one is constructed, so the two do not exist at the
        // same time.
        archive.reset();
        archive = std::make_unique<ArchiveFixture>(std::vector<PackFile>{
            {"alleSprachenTexte.dif", bytesOfText(difOf(kTexts))},
            {"letters.png", pngFilled(256, 8, 0xFFFFFFFF)},
            {"plain.png", pngFilled(1024, 770, 0xFFFFFFFF)},
        });
        // Ten slots filled from one white picture. It is large enough for every cut the tests use,
        // and sprites are told apart by slot, source and place.
        for (Texture** slot : {&g_texMouse, &g_texHud01, &g_texIG, &g_texFiBi, &g_texLightning, &g_texNewEnemy,
                               &g_texNewKestrane, &g_texShop, &g_texParticleAtlas, &g_texMG})
            ASSERT_TRUE(pngLoadFileTex(slot, "plain.png", true, false));
        // With English chosen, the words in the expectations are the third column of the table,
        // such as "Map" for step 90.
        ASSERT_TRUE(useEnglishAndLetterFonts({&font24, &mono}));
        g_pFont24 = &font24;
        g_pFontMonoBold = &mono;
        showTheTutorialLevelRunning();
    }
    // The tutorial level past its briefing with the tutorial on and no hint.
    static void showTheTutorialLevelRunning()
    {
        // The step is missing here on purpose of use: each test sets its own g_tutorialStep before
        // drawing.
        const std::pair<int32_t*, int32_t> values[] = {{&g_inGame, 1},        {&g_briefingOpen, 0},
                                                       {&g_currentLevel, -1}, {&g_tutorialActive, 1},
                                                       {&g_hintOpen, 0},      {&g_hintId, 0}};
        for (auto [global, value] : values) *global = value;
        // The marker's scale is 0.5 plus this value, so it rests at half size.
        g_tutorialPulse = 0.0;
    }
    void TearDown() override
    {
        // Releases the textures while the fixture's fonts still exist; the font slots are cleared
        // later, when the members are destroyed.
        texturesReleaseAllSlots();
        HeadlessProgramTest::TearDown();
    }

    // Calls the overlay directly and reads the frame still being recorded, so no other layer of
    // the game is in the list. The draws are returned by value, which lets text() use the same
    // recorder afterwards.
    std::vector<DrawCall> overlay()
    {
        recorder().beginFrame();
        drawTutorialOverlay();
        return recorder().current().draws;
    }
    // One scale serves both directions, and full white is the default because most pictures are
    // drawn untinted.
    static Item pic(Texture* texture, Rect source, Vec2 at, float scale = 1.0f, Color colour = kWhite)
    {
        return {Sprite{texture, source, at, colour, {scale, scale}}, {}};
    }
    // A function and not a constant, because the texture slot is filled in SetUp.
    static Item bubble() { return pic(g_texMouse, kBubble, {598, 458}); }
    // Records the words drawn alone and keeps the glyph draws as the expectation. The size is 17
    // for every text of the overlay.
    Item text(const CBitmapFont& font, const std::string& words, Rect box, Color colour = kBrown, int format = 0,
              bool wrap = true)
    {
        return {std::nullopt, textDrawnAlone(recorder(), font, words, box, colour, format, 17, wrap)};
    }
    // The right edge sets where lines wrap. It is 970 for the steps except 104, which passes 900.
    Item stepText(const std::string& words, int right = 970) { return text(font24, words, {630, 490, right, 0}); }
    Item cardText(const std::string& words, Rect box) { return text(font24, words, box); }
    // The legend's seven shadowed labels and the speed label.
    std::vector<Item> legend()
    {
        // The order is part of the expectation, as the labels are compared in the order they were
        // drawn.
        const std::pair<const char*, Vec2> labels[] = {
            {"Stars", {40, 52}},   {"Gold", {275, 52}}, {"Round", {520, 52}}, {"Lives", {725, 52}},
            {"Points", {853, 52}}, {"Menu", {30, 752}}, {"Pause", {110, 752}}};
        std::vector<Item> items;
        for (const auto& [words, at] : labels) {
            const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
            // The black copy comes first and lies 2 pixels right and down, so the white label
            // covers it: "Stars" at (40, 52) has its shadow at (42, 54).
            items.push_back(text(mono, words, {x + 2, y + 2, 2, 2}, 0xFF000000u, 0, false));
            items.push_back(text(mono, words, {x, y, 0, 0}, kWhite, 0, false));
        }
        // The one label without a shadow, and the one with format 2. That makes 15 texts in the
        // legend.
        items.push_back(text(mono, "Speed", {1014, 750, 1014, 0}, kWhite, 2, false));
        return items;
    }

    static void expectDrawn(const std::vector<DrawCall>& draws, const std::vector<Item>& items)
    {
        // Index of the next draw not yet matched; a sprite moves it by one, a text by its number
        // of glyphs.
        size_t at = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.sprite) {
                // Stops before reading past the end when the overlay drew too little. This leaves
                // the helper, not the test that called it.
                ASSERT_LT(at, draws.size()) << "item " << i;
                EXPECT_TRUE(drawnAs(draws[at], *item.sprite)) << "item " << i << ": " << described(draws[at]);
                ++at;
                continue;
            }
            // Both ends are clamped to the recorded draws. With 10 draws, a text of 5 glyphs
            // expected at 8 gets a slice of 2, which fails the comparison instead of reading past
            // the end.
            std::vector<DrawCall> here(draws.begin() + static_cast<long>(std::min(at, draws.size())),
                                       draws.begin() +
                                           static_cast<long>(std::min(at + item.glyphs.size(), draws.size())));
            // A text that draws no glyphs passes and uses up no draws.
            EXPECT_TRUE(containsRun(here, item.glyphs) || item.glyphs.empty()) << "item " << i << " (text)";
            at += item.glyphs.size();
        }
        // Also fails when a text ran past the end, because the index moves on by the full glyph
        // count.
        EXPECT_EQ(at, draws.size()) << "draws beyond the expected ones";
    }

    // Puts the parts together in the order given, which is the draw order being checked.
    static std::vector<Item> joined(std::initializer_list<std::vector<Item>> parts)
    {
        std::vector<Item> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // The cards, icons and titles of every hint; the thief's hint has its own icon and title.
    std::vector<Item> cards(bool thief = false)
    {
        // The cards come first because the icons and titles lie on them. For the thief the enemy
        // icon and the first title change; the second card stays the same.
        return {pic(g_texNewEnemy, {0, 0, 249, 344}, {250, 120}),
                pic(g_texNewKestrane, {0, 0, 249, 344}, {540, 120}),
                pic(g_texShop, thief ? Rect{240, 625, 360, 750} : Rect{0, 625, 120, 750}, {235, 100}),
                pic(g_texShop, {0, 500, 120, 625}, {715, 100}),
                cardText(thief ? "Catch" : "New", {325, 157, 470, 174}),
                cardText("Helps", {575, 157, 760, 174})};
    }
    // Everything the cards of `hint` in the current level show, in order.
    std::vector<Item> cardsOfHint(int hint)
    {
        // One row for each hint with content of its own. A number without a row, such as 13, ends
        // up with the cards, icons and titles alone.
        const struct {
            int hint;
            Rect enemy;
            Vec2 at;
            const char* description; // null: none
            // Read only when there is a description, so hint 1 can leave it empty.
            Rect box;
            bool sparesTypes2And5;
        } hints[] = {
            {1, {0, 351, 121, 468}, {320, 200}, nullptr, {}, false},
            {2, {847, 351, 968, 468}, {300, 195}, "Rises", {330, 340, 470, 378}, false},
            {3, {363, 351, 484, 468}, {320, 195}, "Floats", {320, 340, 470, 378}, true},
            {4, {121, 351, 242, 468}, {320, 195}, "Quick", {350, 340, 470, 378}, false},
            {5, {605, 472, 726, 589}, {320, 195}, "Avoids", {320, 340, 470, 378}, false},
            {10, {484, 468, 605, 589}, {320, 200}, "Tough", {345, 340, 470, 378}, false},
            {11, {484, 347, 605, 468}, {310, 200}, "Hard", {355, 340, 470, 378}, true},
            {12, {363, 468, 484, 589}, {320, 200}, "Gold", {335, 340, 470, 378}, false},
        };
        // Hint 12 is the thief's.
        std::vector<Item> items = cards(hint == 12);
        for (const auto& h : hints) {
            if (h.hint != hint) continue;
            items.push_back(pic(g_texFiBi, h.enemy, h.at, 1.2f));
            // Hint 1 has no description, so its enemy picture is followed directly by the four
            // smaller ones.
            if (h.description) items.push_back(cardText(h.description, h.box));
            // Three pictures in a row and the fourth below the middle one, matched by index with
            // the cuts in the next line.
            const Vec2 kestranes[] = {{545, 190}, {615, 190}, {685, 190}, {615, 270}};
            const Rect pictures[] = {{0, 0, 121, 121}, {121, 0, 242, 121}, {242, 0, 363, 121}, {484, 0, 606, 121}};
            for (int k = 0; k < 4; ++k) items.push_back(pic(g_texFiBi, pictures[k], kestranes[k], 0.8f));
            // One mark per picture, offset by (25, 15): the picture at (545, 190) has its mark at
            // (570, 205). All marks follow all four pictures.
            const Item attack[] = {mark(true, {570, 205}), mark(true, {640, 205}), mark(true, {710, 205}),
                                   mark(true, {640, 285})};
            // The order differs from the pictures': the attacking marks of the first and third
            // come first, then the other mark for the second and fourth. Hints 3 and 11 use this
            // list.
            const Item sparing[] = {mark(true, {570, 205}), mark(true, {710, 205}), mark(false, {640, 205}),
                                    mark(false, {640, 285})};
            // Choosing between two arrays like this works because both have four elements. With
            // different lengths the expression would not give an array to loop over.
            for (const Item& m : h.sparesTypes2And5 ? sparing : attack) items.push_back(m);
        }
        return items;
    }
    // A hint of the tutorial level at a legend step: the bubble, the cards, the legend and the text if any.
    std::vector<Item> hintInTheTutorialLevel(int hint, const char* words = nullptr)
    {
        // The legend lies over the cards and the step text comes last.
        std::vector<Item> items = joined({{bubble()}, cardsOfHint(hint), legend()});
        // Null stands for a pair of step and hint that has no text.
        if (words) items.push_back(stepText(words));
        return items;
    }
    // The two kinds of mark come from different textures, so a wrong kind fails on the texture as
    // well as on the cut.
    static Item mark(bool attacks, Vec2 at)
    {
        return attacks ? pic(g_texParticleAtlas, {237, 96, 300, 144}, at, 0.8f)
                       : pic(g_texMG, {288, 449, 368, 539}, at, 0.8f);
    }

    // The archive has no file of this name; useEnglishAndLetterFonts() supplies the letters.
    CBitmapFont font24{"missing.fnt"};
    CBitmapFont mono{"missing.fnt"};
    // The game's font slots point at the letter fonts only while they live.
    struct FontSlotsCleared {
        // Members are destroyed in reverse order of declaration. This one stands after the fonts,
        // so the slots are null before the fonts go.
        ~FontSlotsCleared()
        {
            g_pFont24 = nullptr;
            g_pFontMonoBold = nullptr;
        }
    } fontSlotsCleared;
};

TEST_F(TutorialOverlay, WithTheTutorialOffNothingIsDrawnWhateverTheRest)
{
    g_tutorialActive = 0;
    // Steps from the briefing, the tutorial level and the first two levels, each with a hint open.
    // With the tutorial on, step 104 and hint 2 would draw the bubble, cards, legend and a text.
    for (int step : {90, 100, 104, 111, 121}) {
        g_tutorialStep = step;
        g_hintOpen = 1;
        g_hintId = 2;
        for (int briefing : {0, 1}) {
            g_briefingOpen = briefing;
            EXPECT_TRUE(overlay().empty()) << step << " " << briefing;
        }
    }
}

TEST_F(TutorialOverlay, TheBriefingStepsShowTheirTextAndPictureWhileTheBriefingIsOpen)
{
    // The level stays -1, so these steps show that an open briefing leaves out the legend.
    g_briefingOpen = 1;
    const struct {
        int step;
        const char* words;
        Rect source;
        Vec2 at;
    } steps[] = {
        {90, "Map", {0, 622, 85, 767}, {750, 520}},
        {91, "Again", {90, 622, 180, 767}, {770, 520}},
        {92, "Go", {350, 525, 432, 600}, {750, 550}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        g_tutorialStep = s.step;
        // The picture is drawn after the text, so it lies on top where they meet.
        const std::vector<Item> want = {bubble(), stepText(s.words), pic(g_texHud01, s.source, s.at)};
        expectDrawn(overlay(), want);
    }
    g_tutorialStep = 95; // a briefing step without a row: the bubble alone
    expectDrawn(overlay(), {bubble()});
    g_tutorialStep = 100; // the briefing gate ends below 100, the level gate needs the briefing closed
    EXPECT_TRUE(overlay().empty());
}

TEST_F(TutorialOverlay, TheFirstLessonPointsAtThePauseButtonUnderTheLegend)
{
    // Two pictures follow the text: one out on the screen at (86, 680) and one inside the bubble
    // at 0.6 of its size.
    g_tutorialStep = 100;
    const std::vector<Item> want = joined({{bubble()},
                                           legend(),
                                           {stepText("Halt"), pic(g_texMouse, {480, 487, 580, 573}, {86, 680}),
                                            pic(g_texIG, {72, 604, 137, 675}, {890, 522}, 0.6f)}});
    expectDrawn(overlay(), want);
}

TEST_F(TutorialOverlay, TheMarkerPulsesAboutItsTopLeftCornerAfterTheText)
{
    // Gives the scales 0.4, 0.5, 0.8 and 1.0, while the expected position stays at (150, 312).
    for (double pulse : {-0.1, 0.0, 0.3, 0.5}) {
        SCOPED_TRACE(pulse);
        g_tutorialPulse = pulse;
        const float scale = static_cast<float>(0.5 + pulse);
        // The alpha 0x64 is 100 of 255, so the marker is drawn see-through in its own colours.
        const Item marker = pic(g_texMouse, {720, 402, 830, 462}, {150, 312}, scale, 0x64FFFFFFu);
        g_tutorialStep = 101;
        g_hintOpen = 1;
        g_hintId = 1;
        expectDrawn(overlay(), joined({{bubble()},
                                       cardsOfHint(1), // no description
                                       legend(),
                                       {stepText("Time"), marker}}));
        // The text keys do not match the step numbers here: step 102 shows the text of
        // TEXT_TUT_101_1.
        g_tutorialStep = 102;
        g_hintOpen = 0;
        expectDrawn(overlay(),
                    joined({{bubble()},
                            legend(),
                            {stepText("Crossbow"), marker, pic(g_texFiBi, {0, 0, 121, 121}, {850, 560}, 0.8f)}}));
    }
}

TEST_F(TutorialOverlay, ThePlacingStepJoinsItsTwoTextsWithAnEmptyLine)
{
    // Joins TEXT_TUT_102_1 and TEXT_TUT_102_2_WIN, so this step's keys also carry the number
    // before it.
    g_tutorialStep = 103;
    const Item arrow = pic(g_texMouse, {482, 350, 598, 482}, {570, 280});
    expectDrawn(overlay(), joined({{bubble()}, legend(), {stepText("Place\n\nRight"), arrow}}));
    // A key without a text still leaves the two line breaks.
    ASSERT_TRUE(archive);
    archive.reset();
    std::vector<TextRow> without = kTexts;
    // Removes the first half alone, so "Right" must still appear below the two line breaks.
    std::erase_if(without, [](const TextRow& row) { return row.key == "TEXT_TUT_102_1"; });
    archive =
        std::make_unique<ArchiveFixture>(std::vector<PackFile>{{"alleSprachenTexte.dif", bytesOfText(difOf(without))}});
    // Only the texts are loaded again; pictures and fonts stay as SetUp left them, which is why
    // the new archive needs no picture.
    ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
    expectDrawn(overlay(), joined({{bubble()}, legend(), {stepText("\n\nRight"), arrow}}));
}

TEST_F(TutorialOverlay, Step104ShowsTheLightningOnlyWithoutAHintAndTheHintTextsOfHints2And3)
{
    // Without a hint the step shows "Good" from TEXT_TUT_103, in the narrower box that ends at x
    // 900.
    g_tutorialStep = 104;
    expectDrawn(overlay(), joined({{bubble()},
                                   legend(),
                                   {stepText("Good", 900), pic(g_texLightning, {916, 428, 1023, 536}, {892, 477})}}));
    // An open hint replaces both the step's own text and the lightning picture.
    g_hintOpen = 1;
    g_hintId = 2;
    expectDrawn(overlay(), hintInTheTutorialLevel(2, "Skeleton"));
    g_hintId = 3;
    expectDrawn(overlay(), hintInTheTutorialLevel(3, "Ghost"));
    g_hintId = 4; // no text for this hint at step 104
    expectDrawn(overlay(), hintInTheTutorialLevel(4));
}

TEST_F(TutorialOverlay, TheLaterLessonsTextsStandAloneOrBesideTheirHint)
{
    // Steps 107 to 109 have no text of their own, so without a hint the bubble and the legend
    // remain.
    const struct {
        int step, hint;
        const char* words; // null: no text
    } rows[] = {
        {105, 0, "Click"}, {106, 0, "Panel"}, {107, 0, nullptr}, {108, 0, nullptr}, {109, 0, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.step);
        g_tutorialStep = r.step;
        std::vector<Item> want = joined({{bubble()}, legend()});
        if (r.words) want.push_back(stepText(r.words));
        expectDrawn(overlay(), want);
    }
    g_hintOpen = 1;
    g_tutorialStep = 107;
    g_hintId = 3; // the ghost came late: its cards and the legend, no text
    expectDrawn(overlay(), hintInTheTutorialLevel(3));
    // The text depends on step and hint together: hint 4 has none at step 104 but reads "Slime" at
    // 107.
    g_hintId = 4;
    expectDrawn(overlay(), hintInTheTutorialLevel(4, "Slime"));
    g_tutorialStep = 108;
    g_hintId = 5;
    expectDrawn(overlay(), hintInTheTutorialLevel(5, "Bat"));
    g_tutorialStep = 110; // past the legend's steps: the bubble and the cards alone
    expectDrawn(overlay(), joined({{bubble()}, cardsOfHint(5)}));
}

TEST_F(TutorialOverlay, TheFirstLevelsHintsComeWithTheirTextAndNoLegend)
{
    // In this level the bubble and cards are followed directly by the text, without the legend.
    g_currentLevel = 0;
    g_hintOpen = 1;
    const struct {
        int step, hint;
        const char* words;
    } hints[] = {{111, 10, "Boar"}, {112, 11, "Turtle"}, {113, 12, "Thief"}};
    // The step stays at 113 after the loop, so the checks below still expect "Thief", while the
    // card title falls back to "New" for hint 13.
    for (const auto& h : hints) {
        SCOPED_TRACE(h.hint);
        g_tutorialStep = h.step;
        g_hintId = h.hint;
        expectDrawn(overlay(), joined({{bubble()}, cardsOfHint(h.hint), {stepText(h.words)}}));
    }
    g_hintId = 13; // a number without content: the cards, icons and titles alone
    expectDrawn(overlay(), joined({{bubble()}, cards(), {stepText("Thief")}}));
    g_hintOpen = 0; // the text stands whatever the hint state
    expectDrawn(overlay(), {bubble(), stepText("Thief")});
}

TEST_F(TutorialOverlay, TheSecondLevelPointsAtTheFourthBuildButtonAndOtherLevelsShowTheBubbleAlone)
{
    g_currentLevel = 1;
    g_tutorialStep = 121;
    g_hintOpen = 1; // no cards beyond level 0
    g_hintId = 10;
    expectDrawn(overlay(), {bubble(), stepText("Lightning"), pic(g_texMouse, {477, 349, 600, 486}, {495, 640})});
    g_tutorialStep = 123;
    expectDrawn(overlay(), {bubble(), stepText("Shop")});
    // Step 104 has a legend, a text and a picture in the tutorial level. Here the level decides,
    // and none of them appears.
    g_currentLevel = 6;
    g_tutorialStep = 104;
    expectDrawn(overlay(), {bubble()});
}

TEST_F(TutorialOverlay, TheOverlayLiesOverTheBriefingAndUnderTheHud)
{
    // A whole game frame draws more than the overlay, so these tests fill three further slots that
    // the fixture leaves out.
    for (Texture** slot : {&g_texLB, &g_texMapKLevel, &g_texMM})
        ASSERT_TRUE(pngLoadFileTex(slot, "plain.png", true, false));
    g_useSystemCursor = 1;
    g_briefingOpen = 1;
    g_levelMapOpen = 1;
    g_tutorialStep = 91;
    clock.advance(1);
    gameRenderFrame();
    std::vector<DrawCall> draws = recorder().presented().draws;
    // Gives the position of the first matching draw, or -1. It holds the draws by reference, so
    // after the reassignment below it searches the second frame.
    const auto index = [&](const Sprite& s) {
        for (size_t i = 0; i < draws.size(); ++i)
            if (drawnAs(draws[i], s)) return static_cast<int>(i);
        return -1;
    };
    const int map = index({g_texMapKLevel, {0, 0, 1024, 768}, {0, 0}});
    const int bubbleAt = index({g_texMouse, kBubble, {598, 458}});
    // Needed beside the next check: with the map missing its index would be -1, and any bubble
    // would count as later.
    EXPECT_GE(map, 0);
    // A later draw lies on top, so the bubble covers the map.
    EXPECT_GT(bubbleAt, map);
    // The second frame shows the running level, where the lightning appears because no hint is
    // open.
    g_briefingOpen = 0;
    g_levelMapOpen = 0;
    g_tutorialStep = 104;
    clock.advance(20);
    gameRenderFrame();
    draws = recorder().presented().draws;
    const int lightning = index({g_texLightning, {916, 428, 1023, 536}, {892, 477}});
    const int hudStar = index({g_texLB, {67, 168, 100, 203}, {270, 8}});
    EXPECT_GE(lightning, 0);
    // The HUD's star comes after the lightning, so the HUD lies over the overlay.
    EXPECT_GT(hudStar, lightning);
}

} // namespace
