/*
 * Checks the level-end panel and the fireworks, first by their recorded draw calls and then by
 * rasterised screenshots of the content pack's pictures. The recording fixture loads plain
 * pictures and a letter font, sets the level's globals, and runs a single drawing function between
 * `beginFrame()` and a copy of the recorded calls. Expected captions and figures are drawn by the
 * program's own text functions on the same recorder and then searched for as a run in the panel's
 * draws. One test renders the whole frame instead, to fix the order of fireworks, panel and story.
 * The rocket arrays and level globals are shared with the program, so the fixtures clear the
 * rockets before and after each test.
 */
#include "draw/fireworks.h"
#include "draw/idioms.h"
#include "draw/level_end_panel.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/pack_screenshot.h"
#include "tests/program_fixture.h"
#include "world/fireworks.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Opaque ARGB. `caption()` expects this colour for the panel's captions, so a caption drawn in
// another colour is not found.
constexpr Color kBrown = 0xFF421C06u;

// A row holds the key, a German and an English wording. The tests look the words up by key, so
// they depend on the keys and not on the wording.
const std::vector<TextRow> kTexts = {
    {"TEXT_LEVEL", "Stufe", "Level"},
    {"TEXT_FINISHED", "geschafft", "complete"},
    {"TEXT_STAGE_COMPLETE", "Kapitel", "Chapter"},
    {"TEXT_MONSTER_DEFEATED", "Besiegt", "Defeated"},
    {"TEXT_SCORED_POINTS", "Punkte", "Points"},
    {"TEXT_STARS_COLLECTED", "Sterne", "Stars"},
    {"TEXT_SURVIVING", "Ueberlebt", "Surviving"},
    {"TEXT_KESTRANES", "Kestranes", "Kestranes"},
};

void clearRockets()
{
    // A rocket is one index across these five parallel arrays; state 0 makes it idle, and an idle
    // rocket is not drawn.
    for (int32_t* field : {g_rocketState, g_rocketFrame, g_rocketColor, g_rocketX, g_rocketY})
        std::fill_n(field, kRockets, 0);
}

// The level-end panel and the fireworks drawn through the recording device from plain pictures,
// the captions in a letter font.
class LevelEndDrawing : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        archive.reset();
        // The plain picture must hold the largest cuts drawn from it: the fireworks' cells reach x
        // 1077 and y 817.
        archive = std::make_unique<ArchiveFixture>(std::vector<PackFile>{
            {"alleSprachenTexte.dif", bytesOfText(difOf(kTexts))},
            {"letters.png", pngFilled(256, 8, 0xFFFFFFFF)},
            {"plain.png", pngFilled(1080, 820, 0xFFFFFFFF)},
            {"wide.png", pngFilled(1443, 770, 0xFFFFFFFF)},
        });
        // Each slot loads the file anew and so has a texture of its own, although the picture is
        // the same. `from()` and `drawnAs()` tell the slots apart by that texture.
        for (Texture** slot : {&g_texLevelComplete, &g_texIG, &g_texFireworks, &g_texMouse})
            ASSERT_TRUE(pngLoadFileTex(slot, "plain.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&g_texMG, "wide.png", true, false));
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        CLanguageTexts::instance()->setLanguage(1);
        ASSERT_TRUE(gobCreateTextureEx("letters.png", 0, &boldPage, true));
        fillLetterFont(bold, boldPage);
        boldPage = nullptr; // the font owns its page now
        // The global points at a member of this fixture, so TearDown() must clear it before the
        // fixture is destroyed.
        g_pFontBold60 = &bold;
        clearRockets();
        g_inGame = 1;
        g_levelPhase = kLevelEndOrStory;
        // Levels count from 0 here; the panel shows this one as 5.
        g_currentLevel = 4;
        // With no life lost, the rating lights two stars even when its counters are 0; tests that
        // look at the stars set the lives themselves.
        g_lives = g_startLives = 15;
    }
    void TearDown() override
    {
        g_pFontBold60 = nullptr;
        CLanguageTexts::instance()->setLanguage(0);
        clearRockets();
        texturesReleaseAllSlots();
        HeadlessProgramTest::TearDown();
    }

    // Starts an empty frame, runs `draw` and returns a copy of the calls. Nothing is presented, so
    // they are read from `current()`. The copy matters: a test keeps the panel's calls while it
    // draws the expected captions through the same recorder.
    template <typename Draw>
    std::vector<DrawCall> drawnBy(Draw draw)
    {
        recorder().beginFrame();
        draw();
        return recorder().current().draws;
    }
    std::vector<DrawCall> panel() { return drawnBy(drawLevelEndPanel); }
    std::vector<DrawCall> fireworks() { return drawnBy(drawFireworks); }

    // Only the box's left and top count for these captions, which are drawn with format 0 and
    // without wrapping, so right and bottom are given as 0.
    std::vector<DrawCall> caption(const char* key, int x, int y, int size)
    {
        return textDrawnAlone(recorder(), bold, CLanguageTexts::instance()->getText(key), {x, y, 0, 0}, kBrown, 0, size,
                              false);
    }
    // Uses the program's own `drawDigitText()`, so a match proves that the panel passed the same
    // text, place, style, scales and advance, not that the digits themselves are cut correctly.
    std::vector<DrawCall> digits(int x, int y, const std::string& text, int style, double sx, double sy, int advance)
    {
        return drawnBy([&] { drawDigitText(x, y, text.c_str(), style, sx, sy, advance); });
    }

    // The sprites of `draws` from `picture`, in order.
    static std::vector<DrawCall> from(const std::vector<DrawCall>& draws, const Texture* picture)
    {
        std::vector<DrawCall> calls;
        for (const DrawCall& call : draws)
            if (call.texture == picture->render.get()) calls.push_back(call);
        return calls;
    }

    // No such file is in the archive; the glyphs come from `fillLetterFont()` in SetUp().
    CBitmapFont bold{"missing.fnt"};
    Texture* boldPage = nullptr;
};

TEST_F(LevelEndDrawing, ThePanelIsDrawnOnlyWhileTheLevelPhaseIsTwo)
{
    for (int32_t phase : {0, 1}) {
        g_levelPhase = phase;
        EXPECT_TRUE(panel().empty()) << phase;
    }
    g_levelPhase = kLevelEndOrStory;
    const std::vector<DrawCall> draws = panel();
    ASSERT_FALSE(draws.empty());
    // Index 0 means that the background is the panel's first draw, with the rest on top of it.
    expectSprites(draws, 0, {{g_texLevelComplete, {0, 0, 386, 430}, {322, 167}}});
}

TEST_F(LevelEndDrawing, TheCaptionsAndFiguresOfTheLevel)
{
    // The figures differ in value and length, so one printed in another's row would not be found
    // there.
    g_enemiesKilled = 123;
    g_points = 4567;
    g_starsCollected = 3;
    g_lives = 12;
    const std::vector<DrawCall> draws = panel();
    struct Caption {
        const char* key;
        int x, y, size;
    };
    for (const Caption& c : {Caption{"TEXT_LEVEL", 374, 232, 32}, Caption{"TEXT_FINISHED", 374, 268, 25},
                             Caption{"TEXT_MONSTER_DEFEATED", 374, 355, 25},
                             Caption{"TEXT_SCORED_POINTS", 374, 375, 25}, Caption{"TEXT_STARS_COLLECTED", 374, 395, 25},
                             Caption{"TEXT_SURVIVING", 374, 425, 25}, Caption{"TEXT_KESTRANES", 374, 445, 25}})
        EXPECT_TRUE(containsRun(draws, caption(c.key, c.x, c.y, c.size))) << c.key;
    EXPECT_FALSE(containsRun(draws, caption("TEXT_STAGE_COMPLETE", 374, 312, 25)));
    // Level 4 counted from 0 is shown as 5.
    EXPECT_TRUE(containsRun(draws, digits(485, 232, "5", 12, 0.55, 0.65, 18)));
    EXPECT_TRUE(containsRun(draws, digits(615, 355, "123", 12, 0.43, 0.4, 15)));
    EXPECT_TRUE(containsRun(draws, digits(615, 375, "4567", 12, 0.43, 0.4, 15)));
    EXPECT_TRUE(containsRun(draws, digits(615, 395, "3", 12, 0.43, 0.4, 15)));
    // Lives left over lives at the start, drawn as one text with the slash, in style 11 where the
    // other figures use 12.
    EXPECT_TRUE(containsRun(draws, digits(585, 445, "12/15", 11, 0.43, 0.4, 15)));
}

TEST_F(LevelEndDrawing, TheChapterLineShowsAfterTheLevelsThatEndAChapter)
{
    // Chapters end after every tenth level. Counted from 0 these are 9 and 19, so their neighbours
    // 8, 10 and 18 must show no chapter line.
    for (int level : {-1, 0, 8, 9, 10, 18, 19}) {
        g_currentLevel = level;
        const bool chapterEnd = level == 9 || level == 19;
        EXPECT_EQ(containsRun(panel(), caption("TEXT_STAGE_COMPLETE", 374, 312, 25)), chapterEnd) << level;
    }
}

struct StarsCase {
    int kills, points, starsCollected, lives;
    // How many of the three stars are lit, counted from the left.
    int lit;
};

TEST_F(LevelEndDrawing, TheRatingLightsAStarForEachBoundPassed)
{
    const Rect lit{103, 245, 137, 276}, unlit{103, 278, 137, 309};
    const Vec2 at[3] = {{557, 179}, {601, 214}, {647, 247}};
    // Ratings counters and lives of 15 at the start: a result of exactly 100, 200 or 300 lights no
    // further star, and the third needs every life.
    for (const StarsCase& c : {StarsCase{50, 50, 0, 14, 0}, StarsCase{50, 50, 1, 14, 1}, StarsCase{100, 100, 0, 14, 1},
                               StarsCase{100, 100, 1, 14, 2}, StarsCase{0, 0, 0, 15, 2}, StarsCase{0, 0, 1, 15, 3},
                               StarsCase{900, 900, 0, 14, 2}}) {
        // The rating reads counters of its own: `g_levelRatingKills` and `g_levelRatingPoints`,
        // not the `g_enemiesKilled` and `g_points` that the panel prints. Their sum with the stars
        // collected is the result: 50 + 50 + 0 = 100 lights none and 101 lights one. Full lives
        // count like 300, so 0 lights two stars and 1 lights the third. With 14 lives even 1800
        // stops at two.
        g_levelRatingKills = c.kills;
        g_levelRatingPoints = c.points;
        g_starsCollected = c.starsCollected;
        g_lives = c.lives;
        // The stars are the first three draws from this picture; the buttons follow them.
        const std::vector<DrawCall> stars = from(panel(), g_texIG);
        ASSERT_GE(stars.size(), 3u);
        for (int s = 0; s < 3; ++s)
            EXPECT_TRUE(drawnAs(stars[static_cast<size_t>(s)], {g_texIG, s < c.lit ? lit : unlit, at[s]}))
                << c.kills + c.points + c.starsCollected << " star " << s + 1 << ": "
                << described(stars[static_cast<size_t>(s)]);
    }
}

TEST_F(LevelEndDrawing, TheButtonsNextMenuAndReplayShowTheirLitRowsWhileHovered)
{
    const std::vector<DrawCall> plain = from(panel(), g_texIG);
    // Three stars and three buttons.
    ASSERT_EQ(plain.size(), 6u);
    expectSprites(plain, 3,
                  {{g_texIG, {445, 410, 540, 495}, {588, 492}},
                   {g_texIG, {367, 410, 443, 495}, {482, 492}},
                   {g_texIG, {270, 410, 365, 495}, {355, 492}}});
    struct Case {
        int flag;
        Sprite lit;
    };
    // The flags do not follow the drawing order: 1 is the next-level button, 2 the menu and 0 the
    // replay, while the buttons are drawn as next, menu, replay.
    for (const Case& c :
         {Case{1, {g_texIG, {445, 507, 540, 595}, {588, 492}}}, Case{2, {g_texIG, {367, 507, 443, 595}, {482, 492}}},
          Case{0, {g_texIG, {270, 507, 365, 595}, {355, 492}}}}) {
        // Cleared for each case, so that just one button is lit at a time.
        std::fill(std::begin(g_levelEndHover), std::end(g_levelEndHover), 0);
        g_levelEndHover[c.flag] = 1;
        const std::vector<DrawCall> calls = from(panel(), g_texIG);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [&](const DrawCall& call) { return drawnAs(call, c.lit); }),
                  1)
            << c.flag;
    }
}

TEST_F(LevelEndDrawing, AfterTheLastLevelThereIsNoNextLevelButton)
{
    g_currentLevel = 19;
    const std::vector<DrawCall> calls = from(panel(), g_texIG);
    // Three stars and two buttons: the next-level button is left out, so the menu button moves up
    // to index 3.
    ASSERT_EQ(calls.size(), 5u);
    expectSprites(calls, 3, {{g_texIG, {367, 410, 443, 495}, {482, 492}}, {g_texIG, {270, 410, 365, 495}, {355, 492}}});
}

TEST_F(LevelEndDrawing, TheTrophyPopUpLiesOverThePanelWhileItsTimerRuns)
{
    const Sprite popup{g_texIG, {548, 413, 904, 539}, {345, 55}};
    struct Case {
        int32_t raised, timer;
        bool shown;
    };
    // The pop-up needs both the flag and a timer above 0; a timer of 1 still shows it.
    for (const Case& c : {Case{1, 10, true}, Case{1, 1, true}, Case{1, 0, false}, Case{0, 10, false}}) {
        g_trophyPopup = c.raised;
        g_trophyPopupTimer = c.timer;
        const std::vector<DrawCall> draws = panel();
        // Comparing with the last draw checks two things at once: whether the pop-up is there and
        // that nothing covers it.
        EXPECT_EQ(drawnAs(draws.back(), popup), c.shown) << c.raised << " " << c.timer;
    }
    g_trophyPopup = 0;
    g_trophyPopupTimer = 0;
}

TEST_F(LevelEndDrawing, RocketsRiseFromTheCursorAtlasAndBurstFromTheirColoursCells)
{
    EXPECT_TRUE(fireworks().empty()) << "idle rockets draw nothing";
    struct Rocket {
        int slot, state, frame, colour, x, y;
        Sprite drawn;
    };
    // A rising rocket (state 1) is drawn at its own position. A burst (state 2) is drawn 70 px
    // further left and up. Its cell comes from a grid of 120 by 140: frames 0 to 7 fill a colour's
    // first row, 8 to 16 its second, and a colour takes 280 px of height. Frame 10 of colour 2
    // gives x (10 - 8) * 120 = 240 and y 2 * 280 + 140 = 700.
    const Rocket rockets[] = {
        {0, 1, 0, 2, 220, 600, {g_texMouse, {0, 632, 20, 655}, {220, 600}}},
        {3, 2, 10, 2, 200, 150, {g_texFireworks, {240, 700, 357, 817}, {130, 80}}},
        {7, 2, 3, 1, 500, 300, {g_texFireworks, {360, 280, 477, 397}, {430, 230}}},
        {20, 2, 0, 0, 820, 400, {g_texFireworks, {0, 0, 117, 117}, {750, 330}}},
        {38, 2, 8, 1, 600, 200, {g_texFireworks, {0, 420, 117, 537}, {530, 130}}},
        {39, 2, 16, 0, 300, 250, {g_texFireworks, {960, 140, 1077, 257}, {230, 180}}},
    };
    std::vector<Sprite> expected;
    for (const Rocket& r : rockets) {
        g_rocketState[r.slot] = r.state;
        g_rocketFrame[r.slot] = r.frame;
        g_rocketColor[r.slot] = r.colour;
        g_rocketX[r.slot] = r.x;
        g_rocketY[r.slot] = r.y;
        expected.push_back(r.drawn);
    }
    const std::vector<DrawCall> draws = fireworks();
    // The sizes must match as well, so no idle slot may add a draw. The table lists the slots in
    // ascending order because that is the order in which they are drawn.
    EXPECT_EQ(draws.size(), expected.size());
    expectSprites(draws, 0, expected);
}

TEST_F(LevelEndDrawing, TheFireworksLieUnderThePanelAndThePanelUnderTheStory)
{
    ASSERT_TRUE(pngLoadFileTex(&g_texUmHg, "plain.png", true, false));
    g_briefingOpen = 0;
    g_storyMode = 2;
    g_rocketState[5] = 1;
    g_rocketX[5] = 400;
    g_rocketY[5] = 500;
    clock.advance(1);
    gameRenderFrame();
    // A reference into the recorder, so no other frame may be rendered while the indices below are
    // worked out.
    const std::vector<DrawCall>& draws = recorder().presented().draws;
    const auto at = [&](const Sprite& sprite) {
        const auto found =
            std::find_if(draws.begin(), draws.end(), [&](const DrawCall& c) { return drawnAs(c, sprite); });
        return found == draws.end() ? -1 : static_cast<int>(found - draws.begin());
    };
    const int rocket = at({g_texMouse, {0, 632, 20, 655}, {400, 500}});
    const int panelAt = at({g_texLevelComplete, {0, 0, 386, 430}, {322, 167}});
    const int story = at({g_texUmHg, {0, 0, 1024, 768}, {0, 0}});
    // `at()` gives -1 for a sprite that is not drawn. With the rocket known to be found, the two
    // comparisons after it also prove that the panel and the story were drawn.
    EXPECT_GE(rocket, 0);
    EXPECT_GT(panelAt, rocket);
    EXPECT_GT(story, panelAt);
    g_storyMode = 0;
}

// ---- Screenshots of the content pack's pictures ----

class LevelEndScreenshot : public PackScreenshotTest {
protected:
    void SetUp() override
    {
        PackScreenshotTest::SetUp();
        const std::pair<Texture**, const char*> pictures[] = {{&g_texMouse, "mouse.png"},
                                                              {&g_texIG, "IG.png"},
                                                              {&g_texLevelComplete, "levcompl.png"},
                                                              {&g_texFireworks, "feuerwkompl.png"}};
        for (const auto& [slot, name] : pictures) ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
        clearRockets();
        g_inGame = 1;
        g_briefingOpen = 0;
        g_nextRoundCountdown = 0;
        // With the system cursor on, the game draws none of its own into the picture.
        g_useSystemCursor = 1;
        g_currentLevel = 4;
        g_startLives = 15;
        // Keeps the pointer clear of the panel, which spans x 322 to 708 and y 167 to 597.
        g_mouseX = 900;
        g_mouseY = 100;
    }
    void TearDown() override
    {
        clearRockets();
        PackScreenshotTest::TearDown();
    }
};

TEST_F(LevelEndScreenshot, ThePanelWithOneTwoAndThreeStars)
{
    const Rect lit{103, 245, 137, 276}, unlit{103, 278, 137, 309};
    const int starX[3] = {557, 601, 647}, starY[3] = {179, 214, 247};
    struct Case {
        int ratingPoints, lives;
        int stars;
    };
    // 150 passes only the first bound and 250 the second. In the last case full lives bring 1
    // above the third.
    for (const Case& c : {Case{150, 10, 1}, Case{250, 10, 2}, Case{1, 15, 3}}) {
        SCOPED_TRACE(c.stars);
        g_levelPhase = kLevelEndOrStory;
        g_levelRatingPoints = c.ratingPoints;
        g_lives = c.lives;
        std::fill(std::begin(g_levelEndHover), std::end(g_levelEndHover), 0);
        g_levelEndHover[1] = 1;
        const ArgbImage shot = screenshot();
        // The panel left of its captions and buttons, and right of its stars.
        expectPictureShown(shot, "levcompl.png", {0, 0, 386, 430}, 322, 167, {322, 167, 355, 597});
        // The last star ends at x 681 and the buttons begin at y 492, so this strip of the panel's
        // right side stays uncovered.
        expectPictureShown(shot, "levcompl.png", {0, 0, 386, 430}, 322, 167, {682, 167, 708, 492});
        for (int s = 0; s < 3; ++s) expectPictureShown(shot, "IG.png", s < c.stars ? lit : unlit, starX[s], starY[s]);
        expectPictureShown(shot, "IG.png", {270, 410, 365, 495}, 355, 492);
        expectPictureShown(shot, "IG.png", {367, 410, 443, 495}, 482, 492);
        // Flag 1 is set above, so the next-level button shows its lower, lit cut while the other
        // two show their plain ones.
        expectPictureShown(shot, "IG.png", {445, 507, 540, 595}, 588, 492);
    }
}

TEST_F(LevelEndScreenshot, TheTrophyPopUpOverThePanel)
{
    g_levelPhase = kLevelEndOrStory;
    g_trophyPopup = 1;
    g_trophyPopupTimer = 10;
    const ArgbImage shot = screenshot();
    // The pop-up spans y 55 to 181 and the panel starts at 167, so its lowest 14 rows are seen
    // only if it is drawn last.
    expectPictureShown(shot, "IG.png", {548, 413, 904, 539}, 345, 55);
    g_trophyPopup = 0;
    g_trophyPopupTimer = 0;
}

TEST_F(LevelEndScreenshot, AFireworksFrame)
{
    // Outside the level-end phase the panel is not drawn, so nothing of it can cover the bursts.
    g_levelPhase = kLevelRunning;
    struct Rocket {
        int slot, state, frame, colour, x, y;
    };
    for (const Rocket& r : {Rocket{2, 1, 0, 0, 240, 560}, Rocket{10, 2, 2, 0, 250, 200}, Rocket{25, 2, 12, 2, 600, 250},
                            Rocket{39, 2, 16, 1, 850, 450}}) {
        g_rocketState[r.slot] = r.state;
        g_rocketFrame[r.slot] = r.frame;
        g_rocketColor[r.slot] = r.colour;
        g_rocketX[r.slot] = r.x;
        g_rocketY[r.slot] = r.y;
    }
    const ArgbImage shot = screenshot();
    expectPictureShown(shot, "mouse.png", {0, 632, 20, 655}, 240, 560);
    // The burst of slot 10: (250, 200) less 70 px gives (180, 130), and frame 2 of colour 0 the
    // cell at x 240. The three bursts lie apart, so each is blended with the background alone.
    expectBlendedOverBlack(shot, "feuerwkompl.png", {240, 0, 357, 117}, 180, 130, {180, 130, 297, 247});
    expectBlendedOverBlack(shot, "feuerwkompl.png", {480, 700, 597, 817}, 530, 180, {530, 180, 647, 297});
    expectBlendedOverBlack(shot, "feuerwkompl.png", {960, 420, 1077, 537}, 780, 380, {780, 380, 897, 497});
}

} // namespace
