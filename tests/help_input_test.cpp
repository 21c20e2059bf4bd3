// The help screen's input: the main menu's HELP button, the tabs, the page arrows, the
// encyclopedia page arrow and the icons' grid, driven through the menu input pass.
#include "game/menu_input.h"
#include "platform/music_player.h"
#include "platform/run_flags.h"
#include "tests/level_controls_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Points inside the help screen's controls.
constexpr int kHelpX = 670, kHelpY = 575;
// The next arrow takes x 600 to 660 and the previous one 400 to 460, both at y 670 to 726, so
// these points are the centres.
constexpr int kNextX = 630, kNextY = 698;
constexpr int kPreviousX = 430, kPreviousY = 698;
constexpr int kGridArrowX = 278, kGridArrowY = 678;
constexpr int kTabY = 120;
// Indexed by the tab's g_helpSubPage value. Each x is about the middle of its column, e.g. 602 for
// the first tab, which spans 548 to 656.
constexpr int kTabX[] = {602, 728, 853, 950};

// The pictures differ in width, so the loaded slot tells which was loaded.
constexpr int kPictureWidth[] = {11, 12, 13};
// Differs from the three picture widths as well, so a background mixed up with a help picture
// shows in its width.
constexpr int kBackgroundWidth = 14;

// Starts every test in the main menu with no dialog open, no hover, no latched click and all help
// pages at 0. The tests set the cursor and button globals through menuFrame, let gameMenuInput act
// on them, and then compare the help globals, the loaded textures' widths and the sounds taken
// with played().
class HelpInput : public LevelControlsTest {
protected:
    void SetUp() override
    {
        LevelControlsTest::SetUp();
        // Saved before the picture archive is made, so that TearDown can put it back for the level
        // fixture.
        m_levelArchive = g_gobArchive;
        m_pictures = std::make_unique<ArchiveFixture>(
            std::vector<PackFile>{{"hilfe1.png", pngFilled(kPictureWidth[0], 2, 0xFFFFFFFF)},
                                  {"hilfe2.png", pngFilled(kPictureWidth[1], 2, 0xFFFFFFFF)},
                                  {"hilfe3.png", pngFilled(kPictureWidth[2], 2, 0xFFFFFFFF)},
                                  {"UM-HG.png", pngFilled(kBackgroundWidth, 2, 0xFFFFFFFF)}});
        g_inGame = 0;
        g_menuScreen = 0;
        g_showMouse = 1;
        g_nameDialogState = 0;
        g_resumeDialogOpen = 0;
        g_hoverButton = g_hoverId = g_clickLatch = 0;
        g_helpSubPage = g_helpPage = g_lexiconGridPage = 0;
        // -1 means no icon is selected; 0 would already be the top left icon of the first grid
        // page.
        g_lexiconSelection = -1;
        g_lexiconArrowState = g_helpArrowState = 0;
        // An empty path lets a test tell whether opening help has set a track.
        g_musicPath[0] = '\0';
    }
    void TearDown() override
    {
        // The textures go first, then the archive they came from; the level's archive pointer must
        // be back before the base class cleans up.
        textureRelease(&g_texHelpPicture);
        textureRelease(&g_texBackground);
        m_pictures.reset();
        g_gobArchive = m_levelArchive;
        LevelControlsTest::TearDown();
    }

    // One menu frame with the cursor at (x, y) and the left button as given, and the main
    // loop's latch release after it.
    static void menuFrame(int x, int y, bool down)
    {
        // Position and button have to be set before the input pass, which works on these globals.
        moveTo(x, y);
        g_mouseState.buttons[0] = down ? 0x80 : 0;
        gameMenuInput();
        // Cleared only on a frame with the button up, so a handled press keeps blocking further
        // presses until a release frame has run.
        if (!down) g_clickLatch = 0;
    }
    // Pressed in one frame and released in the next.
    static void menuClick(int x, int y)
    {
        // After both frames the latch is 0 again. A test that checks the latch has to call
        // menuFrame itself and look between press and release.
        menuFrame(x, y, true);
        menuFrame(x, y, false);
    }

    void openHelp()
    {
        menuClick(kHelpX, kHelpY);
        ASSERT_EQ(g_menuScreen, 3);
        // Throws away the hover and pick sounds of the opening, so the test's next played()
        // returns only what came afterwards.
        played();
    }
    void openTab(int tab)
    {
        menuClick(kTabX[tab], kTabY);
        ASSERT_EQ(g_helpSubPage, tab);
        // Discards the tab sound for the same reason. Choosing a tab has also set the icon
        // selection to -1.
        played();
    }

    // Gives 0 while no picture is loaded, a width none of the pictures has, so a missing texture
    // fails the comparison instead of being dereferenced.
    static int pictureWidth() { return g_texHelpPicture ? g_texHelpPicture->width : 0; }

    GobArchive* m_levelArchive = nullptr;
    std::unique_ptr<ArchiveFixture> m_pictures;
};

TEST_F(HelpInput, HelpOpensTheFirstPageWithItsTrackBackgroundAndPicture)
{
    g_playMusic = 1;
    // Leftovers from an earlier visit: opening help has to set all three back to 0.
    g_helpPage = 2;
    g_helpSubPage = 3;
    g_lexiconGridPage = 1;
    // Hovering in a frame of its own keeps the hover sound apart from the pick sound that the
    // press makes.
    menuFrame(kHelpX, kHelpY, false);
    EXPECT_EQ(g_hoverId, 3);
    EXPECT_EQ(played(), std::vector<int>{kSoundHelpHover});
    menuFrame(kHelpX, kHelpY, true);
    EXPECT_EQ(g_menuScreen, 3);
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_EQ(g_helpPage, 0);
    EXPECT_EQ(g_helpSubPage, 0);
    EXPECT_EQ(g_lexiconGridPage, 0);
    EXPECT_STREQ(g_musicPath, "musik\\hilfe.mp3");
    ASSERT_NE(g_texBackground, nullptr);
    EXPECT_EQ(g_texBackground->width, kBackgroundWidth);
    EXPECT_EQ(pictureWidth(), kPictureWidth[0]);
    EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
}

TEST_F(HelpInput, HelpPlaysTheHelpTrackFromItsStart)
{
    LoadedIntroTrack music;
    ASSERT_TRUE(music.loaded);
    // Help's track has to exist as a file here, but its content does not matter to the recording
    // audio.
    std::ofstream("musik/hilfe.mp3") << "not decoded by the recording";
    g_playMusic = 1;
    openHelp();
    ASSERT_FALSE(music.audio.tracks.empty());
    const RecordingAudio::Track& track = music.audio.tracks.back();
    // The opened path has a forward slash where g_musicPath holds a backslash.
    EXPECT_TRUE(track.path.ends_with("musik/hilfe.mp3")) << track.path;
    EXPECT_EQ(track.mode, RecordingAudio::TrackMode::Running);
    EXPECT_EQ(track.positionMs, 0);
}

TEST_F(HelpInput, WithMusicOffHelpKeepsTheTrack)
{
    g_playMusic = 0;
    // SetUp empties the path, so a known track is put in to show that opening help leaves it
    // alone.
    std::strcpy(g_musicPath, "musik\\Intro.mp3");
    openHelp();
    EXPECT_STREQ(g_musicPath, "musik\\Intro.mp3");
}

TEST_F(HelpInput, TheHelpButtonTakesItsInclusiveRectangle)
{
    struct Case {
        int x, y;
        bool opens;
    };
    // The four corners of x 565 to 780 and y 470 to 680 still open help; one pixel beyond each
    // side does not.
    for (Case c : {Case{565, 470, true}, Case{780, 680, true}, Case{565, 680, true}, Case{780, 470, true},
                   Case{564, 575, false}, Case{781, 575, false}, Case{670, 469, false}, Case{670, 681, false}}) {
        g_menuScreen = 0;
        menuClick(c.x, c.y);
        EXPECT_EQ(g_menuScreen, c.opens ? 3 : 0) << c.x << ", " << c.y;
        // The press comes without an earlier hover frame, so one click gives both sounds, the
        // hover first.
        const std::vector<int> sounds =
            c.opens ? std::vector<int>{kSoundHelpHover, kSoundMenuPick} : std::vector<int>{};
        EXPECT_EQ(played(), sounds) << c.x << ", " << c.y;
        // Once help is open the main menu no longer handles its hover, and a leftover id 3 would
        // silence the hover sound of the next case.
        g_hoverButton = 0;
    }
}

TEST_F(HelpInput, HelpTakesNoHoverAndNoClickUnderADialogOrOnAnotherScreen)
{
    struct Case {
        const char* name;
        int screen, nameDialog, resumeDialog;
    };
    // One condition differs from the plain main menu in each case: a dialog is open or another
    // screen is shown.
    for (Case c : {Case{"name dialog", 0, 2, 0}, Case{"resume dialog", 0, 0, 1}, Case{"profiles screen", 2, 0, 0},
                   Case{"help screen", 3, 0, 0}}) {
        g_menuScreen = c.screen;
        g_nameDialogState = c.nameDialog;
        g_resumeDialogOpen = c.resumeDialog;
        // Opening help would reset the page to 0. In the help screen case this is what tells,
        // since g_menuScreen is 3 before the click anyway.
        g_helpPage = 1;
        menuClick(kHelpX, kHelpY);
        EXPECT_EQ(g_menuScreen, c.screen) << c.name;
        EXPECT_EQ(g_helpPage, 1) << c.name;
        EXPECT_NE(g_hoverId, 3) << c.name;
        EXPECT_EQ(played(), std::vector<int>{}) << c.name;
    }
}

TEST_F(HelpInput, WithoutShowMouseNeitherHelpNorTheHelpScreenReacts)
{
    g_showMouse = 0;
    menuClick(kHelpX, kHelpY);
    EXPECT_EQ(g_menuScreen, 0);
    // The screen is set by hand because the button does not open it here. With the mouse shown,
    // the two clicks below would give tab 2 and grid page 1.
    g_menuScreen = 3;
    menuClick(kTabX[2], kTabY);
    menuClick(kGridArrowX, kGridArrowY);
    EXPECT_EQ(g_helpSubPage, 0);
    EXPECT_EQ(g_lexiconGridPage, 0);
    EXPECT_EQ(played(), std::vector<int>{});
}

TEST_F(HelpInput, AHeldClickDoesNotOpenHelp)
{
    // Stands for a press handled earlier whose button is still down. The first press is ignored,
    // the release frame clears the latch, and the next press opens help.
    g_clickLatch = 20;
    menuFrame(kHelpX, kHelpY, true);
    EXPECT_EQ(g_menuScreen, 0);
    menuFrame(kHelpX, kHelpY, false);
    menuFrame(kHelpX, kHelpY, true);
    EXPECT_EQ(g_menuScreen, 3);
}

TEST_F(HelpInput, TheHoverSoundPlaysAgainAfterTheCursorLeftTheButton)
{
    menuFrame(kHelpX, kHelpY, false);
    // Moving within the button is no new entry: two hover frames give one sound.
    menuFrame(kHelpX + 10, kHelpY, false);
    EXPECT_EQ(played(), std::vector<int>{kSoundHelpHover});
    EXPECT_EQ(g_hoverButton, 3);
    // This point lies left of and above the button, so its id is given back and the next entry
    // sounds again.
    menuFrame(400, 150, false);
    EXPECT_EQ(g_hoverButton, 0);
    EXPECT_EQ(g_hoverId, 0);
    menuFrame(kHelpX, kHelpY, false);
    EXPECT_EQ(played(), std::vector<int>{kSoundHelpHover});
    // Leaving gives back only its own id (1 is QUIT's, which keeps it).
    g_hoverButton = 1;
    menuFrame(400, 150, false);
    EXPECT_EQ(g_hoverButton, 1);
}

TEST_F(HelpInput, ThePageArrowsStepWithinTheThreePagesAndLoadTheirPictures)
{
    openHelp();
    // No previous page from the first one: no latch either.
    menuFrame(kPreviousX, kPreviousY, true);
    EXPECT_EQ(g_helpArrowState, 0);
    EXPECT_EQ(g_clickLatch, 0);
    menuFrame(kPreviousX, kPreviousY, false);
    struct Step {
        int x, y;
        int page;
    };
    // The page goes 0, 1, 2, 2, 1, 0, 0: a step past either end leaves the page and its picture as
    // they are.
    for (Step s : {Step{kNextX, kNextY, 1}, Step{kNextX, kNextY, 2}, Step{kNextX, kNextY, 2},
                   Step{kPreviousX, kPreviousY, 1}, Step{kPreviousX, kPreviousY, 0}, Step{kPreviousX, kPreviousY, 0}}) {
        const int before = g_helpPage;
        menuFrame(s.x, s.y, true);
        EXPECT_EQ(g_helpPage, s.page);
        EXPECT_EQ(pictureWidth(), kPictureWidth[s.page]);
        // The arrows differ at the ends. Next latches the click even on the last page, where
        // nothing moves, while previous latches only if there was a page to go back to. The
        // condition groups as (next or before > 0) ? 1 : 0.
        EXPECT_EQ(g_clickLatch, s.x == kNextX || before > 0 ? 1 : 0) << before;
        menuFrame(s.x, s.y, false);
    }
    // Turning pages is silent, unlike choosing a tab or an icon.
    EXPECT_EQ(played(), std::vector<int>{});
}

TEST_F(HelpInput, TheArrowStateNamesTheArrowUnderTheCursor)
{
    openHelp();
    struct Case {
        int page, x, y, state;
    };
    // State 1 is the next arrow, which reacts on the last page too; 2 is the previous arrow, which
    // needs a page above 0. So (430, 698) gives 0 on page 0, although it is the arrow's centre.
    // The edges are inclusive: 600 and 660 count, 599 and 661 do not.
    for (Case c :
         {Case{0, 600, 670, 1}, Case{0, 660, 726, 1}, Case{2, 630, 698, 1}, Case{0, 599, 698, 0}, Case{0, 661, 698, 0},
          Case{0, 630, 669, 0}, Case{0, 630, 727, 0}, Case{0, 430, 698, 0}, Case{1, 400, 670, 2}, Case{2, 460, 726, 2},
          Case{1, 399, 698, 0}, Case{1, 461, 698, 0}, Case{1, 500, 698, 0}}) {
        // Set directly, since the state follows from page and cursor without any click.
        g_helpPage = c.page;
        menuFrame(c.x, c.y, false);
        EXPECT_EQ(g_helpArrowState, c.state) << c.page << " " << c.x << ", " << c.y;
    }
}

TEST_F(HelpInput, ThePageArrowsBelongToTheIllustratedPagesAlone)
{
    openHelp();
    for (int tab : {1, 2, 3}) {
        openTab(tab);
        // On the middle page both arrows would have somewhere to go, so an unchanged page shows
        // that they were ignored.
        g_helpPage = 1;
        for (auto [x, y] : {std::pair{kNextX, kNextY}, std::pair{kPreviousX, kPreviousY}}) {
            menuFrame(x, y, true);
            EXPECT_EQ(g_helpArrowState, 0) << tab;
            EXPECT_EQ(g_helpPage, 1) << tab;
            EXPECT_EQ(g_clickLatch, 0) << tab;
            menuFrame(x, y, false);
        }
    }
}

TEST_F(HelpInput, TheGridPageArrowTurnsTheGridOnEveryTabAndClearsTheSelection)
{
    openHelp();
    for (int tab : {0, 1, 2, 3}) {
        openTab(tab);
        // Two presses turn the grid from 0 to 1 and back, which leaves it on page 0 for the next
        // tab.
        for (int expected : {1, 0}) {
            // Set before each press, because the press before it has cleared the selection.
            g_lexiconSelection = 4;
            menuFrame(kGridArrowX, kGridArrowY, true);
            EXPECT_EQ(g_lexiconArrowState, 1);
            EXPECT_EQ(g_lexiconGridPage, expected) << tab;
            EXPECT_EQ(g_lexiconSelection, -1) << tab;
            EXPECT_EQ(g_clickLatch, 1);
            menuFrame(kGridArrowX, kGridArrowY, false);
        }
    }
    EXPECT_EQ(played(), std::vector<int>{});
}

TEST_F(HelpInput, TheGridPageArrowTakesItsInclusiveRectangle)
{
    openHelp();
    struct Case {
        int x, y;
        bool on;
    };
    for (Case c : {Case{250, 650, true}, Case{307, 706, true}, Case{249, 678, false}, Case{308, 678, false},
                   Case{278, 649, false}, Case{278, 707, false}}) {
        // Read anew for each case because the hits flip it: the first takes it from 0 to 1, the
        // second back to 0, and the misses must leave it there.
        const int page = g_lexiconGridPage;
        menuClick(c.x, c.y);
        EXPECT_EQ(g_lexiconGridPage, c.on ? 1 - page : page) << c.x << ", " << c.y;
        menuFrame(c.x, c.y, false);
        EXPECT_EQ(g_lexiconArrowState, c.on ? 1 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(HelpInput, EachTabIsChosenInsideItsColumnsWithTheTabSound)
{
    openHelp();
    struct Case {
        int x, y, tab; // -1: no tab
    };
    // The columns are 548 to 656, 673 to 783, 799 to 907 and 924 to 977, all at y 8 to 250. The
    // gaps between them, such as 657 to 672, belong to no tab.
    for (Case c : {Case{548, 8, 0}, Case{656, 250, 0}, Case{673, 8, 1}, Case{783, 250, 1}, Case{799, 120, 2},
                   Case{907, 120, 2}, Case{924, 120, 3}, Case{977, 120, 3}, Case{547, 120, -1}, Case{657, 120, -1},
                   Case{672, 120, -1}, Case{784, 120, -1}, Case{798, 120, -1}, Case{908, 120, -1}, Case{923, 120, -1},
                   Case{978, 120, -1}, Case{602, 7, -1}, Case{602, 251, -1}}) {
        // Starting on tab 2 with entry 5 makes a miss visible as no change. Where tab 2 itself is
        // hit, the cleared selection, the latch and the sound show that the press counted.
        g_helpSubPage = 2;
        g_lexiconSelection = 5;
        menuFrame(c.x, c.y, true);
        EXPECT_EQ(g_helpSubPage, c.tab < 0 ? 2 : c.tab) << c.x << ", " << c.y;
        EXPECT_EQ(g_lexiconSelection, c.tab < 0 ? 5 : -1) << c.x << ", " << c.y;
        EXPECT_EQ(g_clickLatch, c.tab < 0 ? 0 : 1) << c.x << ", " << c.y;
        EXPECT_EQ(played(), c.tab < 0 ? std::vector<int>{} : std::vector<int>{kSoundMenuTab}) << c.x << ", " << c.y;
        menuFrame(c.x, c.y, false);
    }
}

TEST_F(HelpInput, TheIconsSelectTheirEntryOnEitherGridPage)
{
    openHelp();
    // First and last pixel of each icon column and row, both inclusive, so the loops below press
    // the four corners of all nine icons.
    const int columns[3][2] = {{90, 185}, {222, 320}, {358, 456}};
    const int rows[3][2] = {{190, 300}, {330, 440}, {475, 580}};
    for (int tab : {1, 2}) {
        openTab(tab);
        for (int page : {0, 1}) {
            g_lexiconGridPage = page;
            for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < 3; ++k) {
                    for (int x : columns[k]) {
                        for (int y : rows[r]) {
                            g_lexiconSelection = -1;
                            menuFrame(x, y, true);
                            // Entries count row by row, nine to a grid page: row 1, column 2 on
                            // page 1 gives 3 + 2 + 9 = 14.
                            EXPECT_EQ(g_lexiconSelection, 3 * r + k + 9 * page) << x << ", " << y;
                            EXPECT_EQ(g_clickLatch, 1);
                            EXPECT_EQ(played(), std::vector<int>{kSoundMenuPick});
                            // Without this release the latch would swallow the next corner's
                            // press.
                            menuFrame(x, y, false);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(HelpInput, BetweenAndBesideTheIconsAndOnTheOtherTabsNothingIsSelected)
{
    openHelp();
    struct Point {
        int x, y;
    };
    // The first six points lie one pixel left or right of a column at the height of the first row;
    // the last six lie one pixel above or below a row within the first column.
    const Point outside[] = {{89, 245},  {186, 245}, {221, 245}, {321, 245}, {357, 245}, {457, 245},
                             {137, 189}, {137, 301}, {137, 329}, {137, 441}, {137, 474}, {137, 581}};
    for (int tab : {0, 1, 2, 3}) {
        openTab(tab);
        for (Point p : outside) {
            menuFrame(p.x, p.y, true);
            EXPECT_EQ(g_lexiconSelection, -1) << tab << ": " << p.x << ", " << p.y;
            EXPECT_EQ(g_clickLatch, 0) << tab << ": " << p.x << ", " << p.y;
            menuFrame(p.x, p.y, false);
        }
        // On these two tabs even a press in the middle of the first icon selects nothing.
        if (tab == 0 || tab == 3) {
            menuClick(137, 245);
            EXPECT_EQ(g_lexiconSelection, -1) << tab;
        }
        EXPECT_EQ(played(), std::vector<int>{}) << tab;
    }
}

} // namespace
