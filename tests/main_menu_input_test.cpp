// The main menu's QUIT, BACK, PLAY and TROPHIES buttons and the resume dialog, clicked through
// the menu input with the mouse globals, on the recording audio.
#include "game/main_loop.h"
#include "game/menu_input.h"
#include "game/screen_box.h"
#include "platform/ini.h"
#include "platform/language_texts.h"
#include "platform/music_player.h"
#include "platform/texture_slots.h"
#include "tests/generated_media.h"
#include "tests/level_controls_fixture.h"
#include "tests/program_fixture.h"
#include "world/level_start.h"
#include "world/snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A spot on the main menu that no button covers.
constexpr int kEmptyX = 500, kEmptyY = 150;

using Box = ScreenRect;

// Integer halves, so the result lies inside the box: for QUIT, (943 + 1008) / 2 = 975.
int midX(const Box& b)
{
    return (b.left + b.right) / 2;
}
int midY(const Box& b)
{
    return (b.top + b.bottom) / 2;
}

// The values stand in the order left, right, top, bottom, and both ends belong to the box. QUIT
// covers x 943 to 1008 and y 12 to 81.
constexpr Box kQuit{943, 1008, 12, 81};
constexpr Box kBack{942, 1016, 682, 718};
constexpr Box kPlay{700, 870, 280, 350};
constexpr Box kTrophies{294, 523, 495, 684};
constexpr Box kResume{380, 483, 320, 456};
constexpr Box kNewGame{530, 631, 320, 456};
constexpr Box kClose{674, 710, 433, 470};

// Drives the menu input without the main loop: the helpers set the mouse globals and call frame()
// themselves. Sounds are checked through played(), which hands out those recorded since its last
// call, so a bare call to it throws away what came before the step under test.
class MainMenuInput : public LevelControlsTest {
protected:
    void SetUp() override
    {
        LevelControlsTest::SetUp();
        for (const char* track : {"Intro.mp3", "trophy.mp3", "ingame0.mp3", "ingame1.mp3", "ingame2.mp3", "shop.mp3"})
            m_music.write(std::string("musik/") + track, std::string("not decoded by the recording"));
        g_musicPlayer = std::make_unique<CPlayerMP3>();
        g_playMusic = 1;
        g_inGame = 0;
        g_menuScreen = 0;
        g_showMouse = 1;
        g_running = 1;
        g_resumeDialogOpen = 0;
        g_nameDialogState = 0;
        g_hoverButton = 0;
        g_clickLatch = 0;
        g_profileLevelReached[0] = 0;
        // One frame on an empty spot settles the hover state, and its sounds are dropped, so each
        // test starts with nothing lit and nothing recorded.
        moveTo(kEmptyX, kEmptyY);
        frame();
        played();
    }
    void TearDown() override
    {
        // The player goes first, while what the base fixture has set up is still in place.
        g_musicPlayer.reset();
        LevelControlsTest::TearDown();
    }

    // One menu frame as the main loop runs it: the menu input, then the latch release.
    static void frame()
    {
        gameMenuInput();
        // The release comes after the menu input. A click's latch therefore survives its own frame
        // while the button is down, and is freed in the first frame with the button up.
        if (!leftDown()) g_clickLatch = 0;
    }
    // Leaves the button as it was, so this is a plain hover only when no press() is still held.
    static void at(int x, int y)
    {
        moveTo(x, y);
        frame();
    }
    static void press(int x, int y)
    {
        moveTo(x, y);
        // The button stays down over later frames until releaseButton() clears it. Tests that
        // check a latch use press() alone, since clickAt() ends with a frame that sets the latch
        // back to 0.
        g_mouseState.buttons[0] = 0x80;
        frame();
    }
    static void releaseButton()
    {
        g_mouseState.buttons[0] = 0;
        frame();
    }
    static void clickAt(int x, int y)
    {
        press(x, y);
        releaseButton();
    }

    std::string runningTrack() const { return m_audio.runningTrackName(); }
    // An empty result means that no background is set.
    static std::string background() { return g_texBackground ? g_texBackground->name : ""; }

    CurrentTempFolder m_music;
};

// ---- Hover: the boxes, the ids and the sounds ----

struct HoverCase {
    const char* name;
    Box box;
    int screen;
    // The g_hoverId expected inside the box; outside it the id is 0.
    int id;
};

TEST_F(MainMenuInput, EachButtonTakesItsHoverIdInsideItsInclusiveBoxOnly)
{
    const HoverCase cases[] = {
        {"QUIT", kQuit, 0, 1}, {"BACK on the main menu", kBack, 0, 33}, {"BACK on the trophies", kBack, 5, 33},
        {"PLAY", kPlay, 0, 6}, {"TROPHIES", kTrophies, 0, 5},
    };
    for (const HoverCase& c : cases) {
        g_menuScreen = c.screen;
        const Box& b = c.box;
        // The four corners prove that both ends of each range belong to the button.
        for (auto [x, y] : {std::pair{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}}) {
            at(x, y);
            EXPECT_EQ(g_hoverId, c.id) << c.name << " at " << x << ", " << y;
        }
        // One pixel beyond the middle of each edge. For QUIT these are (942, 46), (1009, 46),
        // (975, 11) and (975, 82).
        for (auto [x, y] :
             {std::pair{b.left - 1, midY(b)}, {b.right + 1, midY(b)}, {midX(b), b.top - 1}, {midX(b), b.bottom + 1}}) {
            at(x, y);
            EXPECT_EQ(g_hoverId, 0) << c.name << " at " << x << ", " << y;
        }
        EXPECT_EQ(g_menuScreen, c.screen) << c.name << ": hovering clicks nothing";
    }
}

TEST_F(MainMenuInput, ButtonsOfTheMainMenuAreNotLitOnOtherScreens)
{
    // The other screens' own controls may lie there; the main menu's ids stay out.
    struct Lit {
        Box box;
        int id;
    };
    for (int screen : {2, 3, 4, 5, 99}) {
        g_menuScreen = screen;
        for (const Lit& b : {Lit{kQuit, 1}, Lit{kPlay, 6}, Lit{kTrophies, 5}}) {
            at(midX(b.box), midY(b.box));
            EXPECT_NE(g_hoverId, b.id) << screen;
            EXPECT_NE(g_hoverButton, b.id) << screen;
        }
    }
}

struct SoundCase {
    const char* name;
    Box box;
    int id;
    int sound;
    // Whether leaving the button sets g_hoverButton back to 0. Where it does not, the id stays and
    // coming back is silent.
    bool resets;
};

// The sound plays when the cursor is on a button whose id is not yet in g_hoverButton, which then
// takes that id. Unlike g_hoverId, g_hoverButton can outlast the visit: after leaving, QUIT still
// holds 1 while PLAY has gone back to 0.
TEST_F(MainMenuInput, AHoverSoundPlaysOnceOnEnteringAndAgainAfterLeavingOnlyForResettingButtons)
{
    const SoundCase cases[] = {
        {"QUIT", kQuit, 1, 205, false},
        {"BACK", kBack, 33, 205, false},
        {"PLAY", kPlay, 6, 222, true},
        {"TROPHIES", kTrophies, 5, 205, true},
    };
    for (const SoundCase& c : cases) {
        // Clears what the case before left behind, as QUIT and BACK keep their ids after the
        // cursor has gone.
        g_hoverButton = 0;
        at(midX(c.box), midY(c.box));
        EXPECT_EQ(played(), std::vector<int>{c.sound}) << c.name;
        EXPECT_EQ(g_hoverButton, c.id) << c.name;
        at(c.box.left, c.box.top);
        EXPECT_TRUE(played().empty()) << c.name << ": staying on the button is silent";
        at(kEmptyX, kEmptyY);
        EXPECT_EQ(g_hoverButton, c.resets ? 0 : c.id) << c.name;
        at(midX(c.box), midY(c.box));
        EXPECT_EQ(played(), c.resets ? std::vector<int>{c.sound} : std::vector<int>{}) << c.name << ": coming back";
    }
}

TEST_F(MainMenuInput, AKeepingButtonSoundsAgainOnceAnotherButtonHasTakenTheHover)
{
    at(midX(kQuit), midY(kQuit));
    // PLAY overwrites QUIT's 1 with its own 6, so QUIT counts as newly entered afterwards and
    // sounds again.
    at(midX(kPlay), midY(kPlay));
    EXPECT_EQ(g_hoverButton, 6);
    played();
    at(midX(kQuit), midY(kQuit));
    EXPECT_EQ(played(), std::vector<int>{205});
}

// PLAY and TROPHIES clear g_hoverButton only while it holds their own id. If they cleared it
// whenever the cursor was elsewhere, QUIT's 1 would be lost on the empty spot and its sound would
// play a second time.
TEST_F(MainMenuInput, AResettingButtonGivesBackOnlyItsOwnId)
{
    at(midX(kQuit), midY(kQuit));
    EXPECT_EQ(played(), std::vector<int>{205});
    at(kEmptyX, kEmptyY); // PLAY and TROPHIES are left alone by the cursor, QUIT keeps its id
    EXPECT_EQ(g_hoverButton, 1);
    at(midX(kQuit), midY(kQuit));
    EXPECT_TRUE(played().empty());
}

// ---- Clicks ----

TEST_F(MainMenuInput, TrophiesOpensItsScreenWithItsTrackAndBackground)
{
    // Hovering first gets the hover sound out of the way, so the list after the press holds the
    // click sound alone.
    at(midX(kTrophies), midY(kTrophies));
    played();
    press(midX(kTrophies), midY(kTrophies));
    EXPECT_EQ(g_menuScreen, 5);
    EXPECT_EQ(g_clickLatch, 20);
    EXPECT_EQ(runningTrack(), "trophy.mp3");
    EXPECT_EQ(background(), "UM-HG.png");
    EXPECT_EQ(played(), std::vector<int>{201});
    EXPECT_EQ(g_inGame, 0);
}

TEST_F(MainMenuInput, AClickNeedsAFreshPressAndTheButtonUpFreesTheLatch)
{
    // A latch other than 0 blocks the click whatever its value. The press must be let go for one
    // frame and made again before it counts.
    g_clickLatch = 7; // an earlier click still held
    press(midX(kTrophies), midY(kTrophies));
    EXPECT_EQ(g_menuScreen, 0);
    releaseButton();
    EXPECT_EQ(g_clickLatch, 0);
    press(midX(kTrophies), midY(kTrophies));
    EXPECT_EQ(g_menuScreen, 5);
}

TEST_F(MainMenuInput, WithoutMusicTheButtonsStartNoTrack)
{
    g_playMusic = 0;
    clickAt(midX(kTrophies), midY(kTrophies));
    EXPECT_EQ(g_menuScreen, 5);
    clickAt(midX(kBack), midY(kBack));
    EXPECT_EQ(g_menuScreen, 0);
    EXPECT_TRUE(m_audio.tracks.empty());
}

// Screens 2 to 5 go back to the menu track, while 99 keeps the track that is running. The
// background follows the language in each case, and the slider's value is written to the settings.
TEST_F(MainMenuInput, BackLeadsEveryScreenToTheMainMenuWritingTheVolume)
{
    struct Case {
        int screen, language;
        const char* track; // the one that plays afterwards
        const char* background;
    };
    const Case cases[] = {
        {2, 0, "Intro.mp3", "m1.png"},     {3, 1, "Intro.mp3", "m1_eng.png"}, {4, 0, "Intro.mp3", "m1.png"},
        {5, 1, "Intro.mp3", "m1_eng.png"}, {99, 0, "shop.mp3", "m1.png"},     {99, 1, "shop.mp3", "m1_eng.png"},
    };
    for (const Case& c : cases) {
        g_language = c.language;
        CLanguageTexts::instance()->setLanguage(c.language);
        // Another track runs beforehand, so Intro.mp3 afterwards proves a change and shop.mp3
        // proves that the music was left alone.
        musicPlayTrack("musik\\shop.mp3");
        g_musicVolumeSlider = 37;
        // The stored value differs from the slider's 37, so reading 37 later proves that the click
        // wrote it.
        iniWriteInt("MusicVolume", 80);
        g_menuScreen = c.screen;
        at(midX(kBack), midY(kBack));
        played();
        press(midX(kBack), midY(kBack));
        EXPECT_EQ(g_menuScreen, 0) << c.screen;
        // The cursor is still on BACK, yet the click itself has cleared the hover id.
        EXPECT_EQ(g_hoverId, 0) << c.screen;
        EXPECT_EQ(g_clickLatch, 1) << c.screen;
        EXPECT_EQ(iniReadInt("MusicVolume", -1), 37) << c.screen;
        EXPECT_EQ(runningTrack(), c.track) << c.screen;
        EXPECT_EQ(background(), c.background) << c.screen;
        EXPECT_EQ(played(), std::vector<int>{201}) << c.screen;
        releaseButton();
    }
    // The language lives in a global and in a shared instance, both of which outlast this test, so
    // both are set back.
    g_language = 0;
    CLanguageTexts::instance()->setLanguage(0);
}

TEST_F(MainMenuInput, BackFromTheTrophiesScreenRestartsTheMenuTrackFromItsStart)
{
    clickAt(midX(kTrophies), midY(kTrophies));
    const size_t before = m_audio.tracks.size();
    clickAt(midX(kBack), midY(kBack));
    // The recording gains one entry per started track. One more entry means that the menu track
    // was opened anew and not carried on from an earlier position.
    ASSERT_EQ(m_audio.tracks.size(), before + 1);
    EXPECT_EQ(runningTrack(), "Intro.mp3");
    EXPECT_EQ(m_audio.tracks.back().positionMs, 0);
}

TEST_F(MainMenuInput, BackWritesTheVolumeOnEveryClick)
{
    g_musicVolumeSlider = 64;
    for (int round = 0; round < 2; ++round) {
        // Spoiling the stored value in each round makes the second write visible. Code that wrote
        // only a changed slider would leave 5 there.
        iniWriteInt("MusicVolume", 5);
        clickAt(midX(kTrophies), midY(kTrophies));
        clickAt(midX(kBack), midY(kBack));
        EXPECT_EQ(iniReadInt("MusicVolume", -1), 64) << round;
    }
}

TEST_F(MainMenuInput, BackOnTheMainMenuIsOnlyLit)
{
    iniWriteInt("MusicVolume", 5);
    g_musicVolumeSlider = 64;
    press(midX(kBack), midY(kBack));
    EXPECT_EQ(g_hoverId, 33);
    // The button is still down, so a latch of 0 shows that BACK did not take the press at all.
    EXPECT_EQ(g_clickLatch, 0);
    EXPECT_EQ(iniReadInt("MusicVolume", -1), 5);
    EXPECT_TRUE(m_audio.tracks.empty());
}

TEST_F(MainMenuInput, PlayStartsTheProfilesLevelWithALevelTrack)
{
    struct Case {
        int reached, level;
    };
    for (Case c : {Case{0, 0}, Case{6, 6}}) {
        g_inGame = 0;
        g_menuScreen = 0;
        g_profileLevelReached[0] = c.reached;
        at(midX(kPlay), midY(kPlay));
        played();
        press(midX(kPlay), midY(kPlay));
        EXPECT_EQ(g_inGame, 1) << c.reached;
        EXPECT_EQ(g_currentLevel, c.level) << c.reached;
        EXPECT_EQ(levelOfLives(), c.level) << c.reached;
        EXPECT_EQ(g_briefingOpen, 1) << c.reached;
        EXPECT_EQ(g_clickLatch, 20) << c.reached << ": the held press does not reach the level";
        EXPECT_EQ(g_resumeDialogOpen, 0);
        const std::string track = runningTrack();
        EXPECT_TRUE(track == "ingame0.mp3" || track == "ingame1.mp3" || track == "ingame2.mp3") << track;
        EXPECT_EQ(played(), std::vector<int>{201});
        // Without this the latch of 20 would still be set in the next case and its press on PLAY
        // would be ignored.
        releaseButton();
    }
}

TEST_F(MainMenuInput, PlayChoosesEachOfTheThreeLevelTracks)
{
    std::vector<bool> seen(3, false);
    // The choice varies from click to click, so the test repeats it. With three equally likely,
    // independent choices, 40 clicks would miss one of them about 3 times in 10 million.
    for (int i = 0; i < 40; ++i) {
        g_inGame = 0;
        clickAt(midX(kPlay), midY(kPlay));
        const std::string track = runningTrack();
        ASSERT_EQ(track.substr(0, 6), "ingame");
        // The seventh character is the track's digit: "ingame2.mp3" marks entry 2. A character
        // other than 0, 1 or 2 makes at() throw instead of writing outside the vector.
        seen.at(static_cast<size_t>(track[6] - '0')) = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true));
}

TEST_F(MainMenuInput, QuitEndsTheLoopWithoutASound)
{
    at(midX(kQuit), midY(kQuit));
    played();
    press(midX(kQuit), midY(kQuit));
    EXPECT_EQ(g_running, 0);
    EXPECT_TRUE(played().empty());
}

// The whole frame around the menu input.
class QuitFrame : public HeadlessProgramTest {};

// The first pass only hovers and is presented. The pass with the click still returns true,
// although it clears g_running and presents nothing; the pass after it returns false.
TEST_F(QuitFrame, AQuitClickEndsItsFrameAndTheLoop)
{
    InputStep onQuit;
    onQuit.x = midX(kQuit);
    onQuit.y = midY(kQuit);
    onQuit.atMs = clock.timerMs();
    input.feed(onQuit);
    ASSERT_TRUE(mainLoopPass());
    const int presented = recorder().presentCount();
    // The second step is stamped with the time the first pass has moved on to, so it is due in the
    // very next pass.
    onQuit.atMs = clock.timerMs();
    onQuit.left = true;
    input.feed(onQuit);
    ASSERT_TRUE(mainLoopPass());
    EXPECT_EQ(g_running, 0);
    EXPECT_EQ(recorder().presentCount(), presented) << "the frame of the click is not drawn";
    EXPECT_FALSE(mainLoopPass());
}

TEST_F(MainMenuInput, QuitActsOnlyOnTheMainMenu)
{
    g_menuScreen = 5;
    clickAt(midX(kQuit), midY(kQuit));
    EXPECT_EQ(g_running, 1);
}

TEST_F(MainMenuInput, WithoutShowMouseNothingReactsButTheLatchIsReleased)
{
    g_showMouse = 0;
    g_clickLatch = 9;
    clickAt(midX(kTrophies), midY(kTrophies));
    clickAt(midX(kQuit), midY(kQuit));
    EXPECT_EQ(g_menuScreen, 0);
    EXPECT_EQ(g_running, 1);
    // The release is frame()'s own step after the menu input and does not depend on g_showMouse.
    EXPECT_EQ(g_clickLatch, 0);
    EXPECT_TRUE(played().empty());
}

// ---- The resume dialog and the modality of the dialogs ----

class ResumeDialog : public MainMenuInput {
protected:
    // Level 3 saved with 777 gold in round 2, then left.
    void saveLevel()
    {
        g_inGame = 1;
        g_currentLevel = 3;
        gameStartLevel(3, kStartChosen);
        g_briefingOpen = 0; // saved while it ran
        g_money = 777;
        g_round = 2;
        gameSaveSnapshot();
        ASSERT_EQ(g_savedGameFlag, 1);
        // The live values are wiped after saving, so 777 gold and round 2 can come back only from
        // the snapshot.
        g_inGame = 0;
        g_money = 0;
        g_round = 0;
        g_currentLevel = 0;
        // The profile's level differs from the saved level 3, which lets the tests tell a resumed
        // game from a new one.
        g_profileLevelReached[0] = 5;
    }
    // Each of `boxes` takes neither the cursor nor a click: the dialog stays over the main menu.
    static void expectInert(const std::vector<Box>& boxes)
    {
        for (const Box& b : boxes) {
            // Hovering is checked before clicking, so a button that lights up but ignores the
            // press fails as well.
            at(midX(b), midY(b));
            EXPECT_EQ(g_hoverId, 0);
            clickAt(midX(b), midY(b));
            EXPECT_EQ(g_menuScreen, 0);
            EXPECT_EQ(g_inGame, 0);
            EXPECT_EQ(g_resumeDialogOpen, 1);
        }
    }
    // Saves a level and clicks PLAY, which opens the dialog because a save exists. The button is
    // up and the sounds are dropped on return, so the next press counts as a fresh one.
    void openDialog()
    {
        saveLevel();
        clickAt(midX(kPlay), midY(kPlay));
        ASSERT_EQ(g_resumeDialogOpen, 1);
        played();
    }
};

TEST_F(ResumeDialog, WithASavedLevelTheFirstPlayOnlyOpensTheDialog)
{
    saveLevel();
    at(midX(kPlay), midY(kPlay));
    played();
    press(midX(kPlay), midY(kPlay));
    EXPECT_EQ(g_resumeDialogOpen, 1);
    EXPECT_EQ(g_inGame, 0);
    // The press that opened the dialog stays latched, so holding it cannot also click something in
    // the dialog.
    EXPECT_EQ(g_clickLatch, 20);
    EXPECT_TRUE(played().empty()) << "opening the dialog makes no sound";
    EXPECT_TRUE(m_audio.tracks.empty());
    releaseButton();
    EXPECT_EQ(g_inGame, 0);
}

// Resume brings back level 3 with its gold and round and without a briefing. New game takes level
// 5 from the profile and opens the briefing. Each case saves and opens the dialog again, because
// the case before has started a level.
TEST_F(ResumeDialog, ResumeContinuesTheSavedLevelAndNewGameStartsTheProfilesLevelAfresh)
{
    struct Case {
        const char* name;
        Box box;
        int level;
        bool resumed; // the saved gold and round, no briefing
    };
    for (const Case& c : {Case{"Resume", kResume, 3, true}, Case{"New game", kNewGame, 5, false}}) {
        openDialog();
        press(midX(c.box), midY(c.box));
        EXPECT_EQ(g_inGame, 1) << c.name;
        EXPECT_EQ(g_resumeDialogOpen, 0) << c.name;
        EXPECT_EQ(g_currentLevel, c.level) << c.name;
        EXPECT_EQ(levelOfLives(), c.level) << c.name;
        // The left side is true only when both values match the snapshot; for a new game at least
        // one must differ.
        EXPECT_EQ(g_money == 777 && g_round == 2, c.resumed) << c.name;
        EXPECT_EQ(g_briefingOpen, c.resumed ? 0 : 1) << c.name;
        EXPECT_EQ(g_clickLatch, 20) << c.name;
        EXPECT_EQ(runningTrack().substr(0, 6), "ingame") << c.name;
        EXPECT_EQ(played(), std::vector<int>{201}) << c.name;
        releaseButton();
    }
}

TEST_F(ResumeDialog, NewGameOfAProfileAtTheStartPlaysTheTutorial)
{
    openDialog();
    // Set after openDialog(), whose saving step puts 5 here. New game then starts level -1,
    // whereas PLAY without a save starts level 0 for the same profile.
    g_profileLevelReached[0] = 0;
    clickAt(midX(kNewGame), midY(kNewGame));
    EXPECT_EQ(g_currentLevel, -1);
    EXPECT_EQ(levelOfLives(), -1);
}

// Closing acts like BACK: it shares the hover id 33 and the sounds, writes the volume, leaves the
// latch at 1 and starts the menu track.
TEST_F(ResumeDialog, CloseReturnsToTheMainMenuWithTheMenuTrack)
{
    openDialog();
    g_musicVolumeSlider = 42;
    iniWriteInt("MusicVolume", 3);
    at(midX(kClose), midY(kClose));
    EXPECT_EQ(played(), std::vector<int>{205});
    EXPECT_EQ(g_hoverId, 33);
    press(midX(kClose), midY(kClose));
    EXPECT_EQ(g_resumeDialogOpen, 0);
    EXPECT_EQ(g_inGame, 0);
    EXPECT_EQ(g_menuScreen, 0);
    EXPECT_EQ(g_hoverId, 0);
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_EQ(iniReadInt("MusicVolume", -1), 42);
    EXPECT_EQ(runningTrack(), "Intro.mp3");
    EXPECT_EQ(played(), std::vector<int>{201});
    EXPECT_EQ(g_savedGameFlag, 1) << "the save stays for a later PLAY";
}

TEST_F(ResumeDialog, EachHoverFlagIsSetInsideItsInclusiveBoxOnly)
{
    openDialog();
    struct Case {
        Box box;
        int32_t* flag;
    };
    const Case cases[] = {
        {kResume, &g_resumeDialogHoverYes}, {kNewGame, &g_resumeDialogHoverNo}, {kClose, &g_playDialogCloseHover}};
    for (const Case& c : cases) {
        const Box& b = c.box;
        // Two opposite corners are enough to touch all four inclusive edges.
        for (auto [x, y] : {std::pair{b.left, b.top}, {b.right, b.bottom}}) {
            at(x, y);
            EXPECT_EQ(*c.flag, 1) << x << ", " << y;
            // The sum catches a second flag left on from another button, which the check of a
            // single flag would miss.
            int lit = g_resumeDialogHoverYes + g_resumeDialogHoverNo + g_playDialogCloseHover;
            EXPECT_EQ(lit, 1) << x << ", " << y;
        }
        for (auto [x, y] :
             {std::pair{b.left - 1, midY(b)}, {b.right + 1, midY(b)}, {midX(b), b.top - 1}, {midX(b), b.bottom + 1}}) {
            at(x, y);
            EXPECT_EQ(*c.flag, 0) << x << ", " << y;
        }
    }
    at(midX(kClose), midY(kClose));
    // The cursor stays on the close button while the dialog goes away, so the next frame itself
    // has to clear the flag.
    g_resumeDialogOpen = 0;
    frame();
    EXPECT_EQ(g_playDialogCloseHover, 0) << "no flag without the dialog";
}

TEST_F(ResumeDialog, WhileItIsOpenOnlyQuitAndTheBackAreaTakeTheCursor)
{
    openDialog();
    // PLAY and TROPHIES lie outside the dialog but are dead while it is open. BACK still lights up
    // and sounds, as it does on the plain main menu.
    expectInert({kPlay, kTrophies});
    EXPECT_TRUE(played().empty());
    at(midX(kBack), midY(kBack));
    EXPECT_EQ(g_hoverId, 33);
    EXPECT_EQ(played(), std::vector<int>{205});
    at(midX(kQuit), midY(kQuit));
    EXPECT_EQ(g_hoverId, 1);
    EXPECT_EQ(played(), std::vector<int>{205});
    press(midX(kQuit), midY(kQuit));
    EXPECT_EQ(g_running, 0);
}

// The name dialog takes precedence over the resume dialog: its buttons go dead although it stays
// open, and so does BACK, which the resume dialog alone leaves lit. QUIT works through both.
TEST_F(ResumeDialog, UnderTheNameDialogNothingButQuitTakesTheCursor)
{
    openDialog();
    g_nameDialogState = 2;
    expectInert({kResume, kNewGame, kClose, kPlay, kTrophies, kBack});
    EXPECT_EQ(g_resumeDialogHoverYes + g_resumeDialogHoverNo + g_playDialogCloseHover, 0);
    EXPECT_TRUE(played().empty());
    at(midX(kQuit), midY(kQuit));
    EXPECT_EQ(g_hoverId, 1);
    press(midX(kQuit), midY(kQuit));
    EXPECT_EQ(g_running, 0);
}

TEST_F(MainMenuInput, UnderTheNameDialogTheMainMenuButtonsRestAndBackIsDark)
{
    g_nameDialogState = 2;
    for (const Box& b : {kPlay, kTrophies, kBack}) {
        at(midX(b), midY(b));
        EXPECT_EQ(g_hoverId, 0);
        clickAt(midX(b), midY(b));
    }
    EXPECT_EQ(g_menuScreen, 0);
    EXPECT_EQ(g_inGame, 0);
    EXPECT_TRUE(played().empty());
    // On the main menu a click on BACK does nothing in any case, so the block is shown on a screen
    // where it would otherwise lead back.
    g_menuScreen = 5;
    clickAt(midX(kBack), midY(kBack));
    EXPECT_EQ(g_menuScreen, 5) << "BACK waits for the name";
}

} // namespace
