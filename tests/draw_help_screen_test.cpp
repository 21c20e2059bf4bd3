// The help screen's illustrated pages, tab row and credits, as recorded draws.
#include "draw/frame.h"
#include "tests/help_drawing_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test sets the help screen's page, tab, arrow and hover globals, records a frame and looks
// for expected pieces at fixed places in it. Front positions count from kBackdropDraws; end
// positions count back from the last draw, because the tab row closes the frame. Where a piece's
// index is not fixed by the test, containsRun searches for it as one unbroken run. Tests that
// leave g_helpSubPage alone draw tab 0, the illustrated pages.
constexpr Color kBrown = 0xFF421C06u;
constexpr Color kBlack = 0xFF000000u;
// An arrow that is not lit is the same picture at alpha 0xC0; lit, it is drawn in full white.
constexpr Color kIdleArrow = 0xC0FFFFFFu;

class HelpScreenDrawing : public HelpDrawingTest {
protected:
    // Some captions have no row here. A missing key gives an empty text, which the third page's
    // test uses to check that the colon after it remains.
    std::vector<TextRow> texts() const override
    {
        return {
            {"TEXT_HELP_HEADLINE1", "Spielfeld", "Field"},
            {"TEXT_HELP1_SPECIAL_WEAPONS", "Kraefte", "Powers"},
            {"TEXT_HELP1_SPECIAL_WEAPONS_TEXT", "Frost und Blitz", "Frost and bolt"},
            {"TEXT_HELP1_IMPORTANT", "Wichtig", "Note"},
            {"TEXT_HELP1_IMPORTANT_TEXT", "Ein Leben", "One life"},
            {"TEXT_HELP_HEADLINE2", "Bauen", "Building"},
            {"TEXT_HELP2_OPEN_UPGRADE_MENU", "Ausbau", "Upgrade"},
            {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT", "Klick", "Click"},
            {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT6", "Verkauf", "Sale"},
            {"TEXT_HELP_HEADLINE3", "Monster", "Monsters"},
            {"TEXT_HELP3_FAST_DANGER_TEXT", "Panzer", "Shell"},
            {"TEXT_HELP3_FLASH_RESISTANT_TEXT", "Golem", "Golem"},
            {"TEXT_CREDITS", "Mitwirkende", "Credits"},
            {"TEXT_CONCEPT_IDEA", "Idee", "Idea"},
            {"TEXT_PROGRAMMING", "Code", "Code"},
            {"TEXT_GRAPHIC", "Grafik", "Art"},
            {"TEXT_ANIMATION", "Bewegung", "Motion"},
            {"TEXT_BETA_TESTING", "Test", "Tests"},
            {"TEXT_BALANCE_TESTING", "Balance", "Balance"},
        };
    }

    // `tab` must be 0 to 3. The short pieces are 118 high and the tall ones 145, all set at y 0,
    // so the current tab hangs 27 lower than its neighbours.
    Draws tabPiece(int tab, bool current)
    {
        const float x[] = {545, 670, 795, 922};
        const Rect shortSource[] = {
            {207, 149, 325, 267}, {325, 149, 443, 267}, {443, 149, 561, 267}, {456, 416, 515, 534}};
        const Rect tallSource[] = {
            {207, 267, 325, 412}, {325, 267, 443, 412}, {443, 267, 561, 412}, {515, 416, 575, 561}};
        return sprite(g_texMG, current ? tallSource[tab] : shortSource[tab], {x[tab], 0});
    }
    // Both ends are included. `current` may lie outside the range, which gives short pieces
    // throughout: tabs(0, 1, 2) is the two tabs drawn before the content of tab 2.
    Draws tabs(int from, int to, int current)
    {
        Draws pieces;
        for (int tab = from; tab <= to; ++tab) {
            const Draws piece = tabPiece(tab, tab == current);
            pieces.insert(pieces.end(), piece.begin(), piece.end());
        }
        return pieces;
    }
    Draws backHighlight() { return sprite(g_texMG, {565, 149, 609, 188}, {959, 679}); }
    Draws pagePicture() { return sprite(g_texHelpPicture, {0, 0, 1024, 768}, {0, 0}); }
    Draws nextArrow(Color colour) { return sprite(g_texMG, {214, 540, 274, 600}, {600, 670}, colour); }
    Draws previousArrow(Color colour) { return sprite(g_texMG, {214, 606, 274, 664}, {400, 670}, colour); }
    // The headline is wrapped in a box 400 wide, unlike the tabs' headings, which are unwrapped
    // and larger.
    Draws headline(const char* key) { return text(bold60, textOf(key), {34, 70, 434, 110}, kBrown, 0, 41, true); }
};

TEST_F(HelpScreenDrawing, EachPageShowsOnlyTheArrowsThatTurnToAnotherPage)
{
    // A colour is read only when its arrow is expected, so the cases put 0 for an arrow that is
    // not there.
    struct Case {
        int page, arrowState;
        bool next, previous;
        Color nextColour, previousColour;
    };
    // State 1 lights the next arrow and state 2 the previous one. A state that names an absent
    // arrow lights nothing: page 0 with state 2 keeps its next arrow idle.
    for (Case c : {Case{0, 0, true, false, kIdleArrow, 0}, Case{0, 1, true, false, 0xFFFFFFFFu, 0},
                   Case{0, 2, true, false, kIdleArrow, 0}, Case{1, 0, true, true, kIdleArrow, kIdleArrow},
                   Case{1, 1, true, true, 0xFFFFFFFFu, kIdleArrow}, Case{1, 2, true, true, kIdleArrow, 0xFFFFFFFFu},
                   Case{2, 2, false, true, 0, 0xFFFFFFFFu}, Case{2, 1, false, true, 0, kIdleArrow}}) {
        g_helpPage = c.page;
        g_helpArrowState = c.arrowState;
        const Draws draws = frame();
        // The picture covers the whole screen, so the arrows have to follow it, the next arrow
        // before the previous one.
        Draws expected = pagePicture();
        if (c.next) expected = joined({expected, nextArrow(c.nextColour)});
        if (c.previous) expected = joined({expected, previousArrow(c.previousColour)});
        SCOPED_TRACE("page " + std::to_string(c.page) + ", arrow state " + std::to_string(c.arrowState));
        expectDraws(draws, kBackdropDraws, expected);
        // The last four draws are the tabs, whatever number of texts the page has in between.
        expectDraws(draws, draws.size() - 4, tabs(0, 3, 0));
    }
}

TEST_F(HelpScreenDrawing, ThePageTextsStandInTheirFontsBoxesAndOrder)
{
    // The expected texts are rebuilt in each pass, as textOf follows the language set here.
    for (int language : {0, 1}) {
        CLanguageTexts::instance()->setLanguage(language);
        g_helpPage = 0;
        const Draws page0 =
            joined({headline("TEXT_HELP_HEADLINE1"),
                    text(bold35, textOf("TEXT_HELP1_SPECIAL_WEAPONS"), {52, 198, 0, 0}, kBlack, 0, 24, false),
                    text(plain24, textOf("TEXT_HELP1_SPECIAL_WEAPONS_TEXT"), {52, 250, 429, 0}, kBlack, 0, 24, true),
                    text(bold35, textOf("TEXT_HELP1_IMPORTANT") + ":", {46, 600, 0, 0}, kBlack, 0, 24, false),
                    text(plain24, textOf("TEXT_HELP1_IMPORTANT_TEXT"), {46, 625, 876, 0}, kBlack, 0, 24, true)});
        expectDraws(frame(), kBackdropDraws + 2, page0); // after the picture and the next-page arrow

        g_helpPage = 1;
        // A caption and its text are one run, so the search below also requires that nothing is
        // drawn between them.
        const Draws page1 = joined(
            {text(bold35, textOf("TEXT_HELP2_OPEN_UPGRADE_MENU") + ":", {635, 142, 0, 0}, kBlack, 0, 24, false),
             text(plain24, textOf("TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT"), {635, 167, 977, 0}, kBlack, 0, 24, true)});
        const Draws draws1 = frame();
        // This page has both arrows, so its texts start three draws after the backdrop; the first
        // and last pages have one arrow and start after two.
        expectDraws(draws1, kBackdropDraws + 3, headline("TEXT_HELP_HEADLINE2"));
        EXPECT_TRUE(containsRun(draws1, page1));
        const Draws last1 =
            text(plain24, textOf("TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT6"), {635, 545, 977, 0}, kBlack, 0, 24, true);
        expectDraws(draws1, draws1.size() - 4 - last1.size(), last1); // the last text, then the tabs

        g_helpPage = 2;
        const Draws draws2 = frame();
        expectDraws(draws2, kBackdropDraws + 2, headline("TEXT_HELP_HEADLINE3"));
        // The tabs are part of this tail, so its size alone gives the starting index.
        const Draws tail =
            joined({text(plain24, textOf("TEXT_HELP3_FAST_DANGER_TEXT"), {556, 430, 997, 0}, kBlack, 0, 24, true),
                    text(bold35, ":", {556, 515, 0, 0}, kBlack, 0, 24, false), // a missing caption keeps its colon
                    text(plain24, textOf("TEXT_HELP3_FLASH_RESISTANT_TEXT"), {556, 600, 997, 0}, kBlack, 0, 24, true),
                    tabs(0, 3, 0)});
        expectDraws(draws2, draws2.size() - tail.size(), tail);
    }
}

TEST_F(HelpScreenDrawing, APageNumberOutsideTheThreePagesDrawsNoTexts)
{
    g_helpPage = 5;
    const Draws draws = frame();
    // Picture, one arrow and four tabs account for the whole frame, which leaves no room for a
    // text. Beyond the last page there is still a way back but no next arrow.
    ASSERT_EQ(draws.size(), kBackdropDraws + 2 + 4);
    expectDraws(draws, kBackdropDraws, joined({pagePicture(), previousArrow(kIdleArrow), tabs(0, 3, 0)}));
}

TEST_F(HelpScreenDrawing, TheBackHighlightIsDrawnAgainOverThePagePicture)
{
    g_hoverId = 33;
    g_helpPage = 1;
    const Draws pages = frame();
    // The first highlight is drawn right after the backdrop and then covered by the page picture,
    // so this tab needs a second one.
    expectDraws(pages, kBackdropDraws, joined({backHighlight(), pagePicture()}));
    // The second highlight comes just before the four tabs, hence five from the end.
    expectDraws(pages, pages.size() - 5, joined({backHighlight(), tabs(0, 3, 0)}));
    for (int tab : {1, 2, 3}) {
        g_helpSubPage = tab;
        const Draws draws = frame();
        const Draws highlight = backHighlight();
        int count = 0;
        // The highlight is a single draw, so a run of one call matches exactly when that call is
        // the highlight, and each match adds 1.
        for (const DrawCall& call : draws) count += containsRun({call}, highlight);
        // The other tabs have no picture over the screen, so one highlight is enough.
        EXPECT_EQ(count, 1) << tab;
        expectDraws(draws, kBackdropDraws, highlight);
    }
}

TEST_F(HelpScreenDrawing, AllFourTabsAreDrawnTheCurrentOneTallEachAfterItsContent)
{
    g_helpPage = 1; // drawn on none of the other tabs
    g_hoverId = 0;
    for (int tab : {1, 2, 3}) {
        g_helpSubPage = tab;
        const Draws draws = frame();
        SCOPED_TRACE("tab " + std::to_string(tab));
        // The tabs before the current one come before its content, the rest after it.
        expectDraws(draws, kBackdropDraws, tabs(0, tab - 1, tab));
        // The current tab is tall and comes first after its content. For tab 3 it is the frame's
        // last draw.
        expectDraws(draws, draws.size() - (4 - tab), tabs(tab, 3, tab));
        EXPECT_GT(draws.size(), kBackdropDraws + 4) << "the tab's own content";
        // These three belong to tab 0. The encyclopedias cut their arrows from the same sources
        // but place them at (250, 650), and containsRun compares positions too, so they do not
        // count as a match.
        EXPECT_FALSE(containsRun(draws, pagePicture()));
        EXPECT_FALSE(containsRun(draws, nextArrow(kIdleArrow)));
        EXPECT_FALSE(containsRun(draws, previousArrow(kIdleArrow)));
    }
}

// The credits' names: the team in every role, and the free libraries and fonts the game and its
// content pack are made with.
TEST_F(HelpScreenDrawing, TheCreditsNameTheTeamAndTheFreeLibrariesBesideTheirRoles)
{
    // One role of the credits; its label and names start at the same height.
    struct Row {
        std::string label;
        int y;
        std::string names;
        bool wrap;
    };
    g_helpSubPage = 3;
    for (int language : {0, 1}) {
        CLanguageTexts::instance()->setLanguage(language);
        // The names are the same in both languages; just the labels beside them change.
        const std::string team = "the Tesk Kestranes team";
        // Rows with several names hold them in one string with line breaks, and those are the rows
        // drawn with wrapping on.
        const Row rows[] = {
            {textOf("TEXT_CONCEPT_IDEA") + ":", 250, team, false},
            {textOf("TEXT_PROGRAMMING") + ":", 290, team, false},
            {textOf("TEXT_GRAPHIC") + ", " + textOf("TEXT_ANIMATION") + ":", 330, team + "\ncairo\nDejaVu fonts", true},
            {textOf("TEXT_BETA_TESTING") + ":", 430, team + "\nSDL2\nFFmpeg\nFreeType", true},
            {textOf("TEXT_BALANCE_TESTING") + ":", 560, team + "\nGoogleTest\n", true},
        };
        Draws expected = text(bold60, textOf("TEXT_CREDITS"), {75, 65, 0, 0}, kBrown, 0, 59, false);
        for (const Row& row : rows) {
            // Each label is followed by its own names before the next row starts. The names use
            // format 2 in the box from x 275 to 475, while the labels use format 0.
            expected = joined({expected, text(bold60, row.label, {75, row.y, 0, 0}, kBrown, 0, 22, false),
                               text(bold60, row.names, {275, row.y, 475, 0}, kBrown, 2, 22, row.wrap)});
        }
        const Draws draws = frame();
        // Three tabs come before the credits, so the heading starts three draws after the backdrop
        // and the fourth tab ends the frame.
        expectDraws(draws, kBackdropDraws + 3, joined({expected, tabs(3, 3, 3)}));
        EXPECT_EQ(draws.size(), kBackdropDraws + 3 + expected.size() + 1);
    }
}

// The same screen with an empty language table, so what is still drawn of a text is what the code
// itself adds to it.
class HelpScreenWithoutTexts : public HelpScreenDrawing {
protected:
    std::vector<TextRow> texts() const override { return {}; }
};

TEST_F(HelpScreenWithoutTexts, TheCreditsLabelsKeepTheirPunctuation)
{
    g_helpSubPage = 3;
    const Draws draws = frame();
    // This label is joined from two texts, and with both empty the comma, space and colon remain.
    const Draws graphicsLabel = text(bold60, ", :", {75, 330, 0, 0}, kBrown, 0, 22, false);
    // Other rows also shrink to a colon; the position at y 250 ties this one to the first row.
    const Draws ideaLabel = text(bold60, ":", {75, 250, 0, 0}, kBrown, 0, 22, false);
    EXPECT_TRUE(containsRun(draws, graphicsLabel));
    EXPECT_TRUE(containsRun(draws, ideaLabel));
}

} // namespace
