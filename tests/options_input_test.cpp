// The options' controls on the options screen and in the panel over a level: what each click
// changes, sounds and writes, the volume steps and slider, the music switch and the hover ids.
#include "game/menu_input.h"
#include "game/options_input.h"
#include "platform/music_player.h"
#include "platform/run_flags.h"
#include "platform/sys/window_scripted.h"
#include "tests/harness/headless.h"
#include "tests/level_controls_fixture.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The volume before each test. Expected values build on it: -693 in the back end's units, and 40
// or 60 after one step down or up.
constexpr int kSliderStart = 50;

class OptionsInput : public LevelControlsTest {
protected:
    void SetUp() override
    {
        LevelControlsTest::SetUp();
        // The recording back end does not decode, so any content will do, but the files must exist
        // for a load to succeed.
        for (const char* track : {"Intro.mp3", "ingame0.mp3", "ingame1.mp3", "ingame2.mp3"})
            m_folders.game.write(std::string("musik/") + track, "mp3");
        sysSetWindow(&m_window);
        ASSERT_TRUE(m_window.create("options", 1024, 768, false));
        g_fullscreen = 0;
        g_useSystemCursor = 1;
        g_cursorShown = 1;
        g_playSound = 1;
        g_showMouse = 1;
        g_nameDialogState = 0;
        g_resumeDialogOpen = 0;
        g_musicPlayer = std::make_unique<CPlayerMP3>();
        g_playMusic = 1;
        g_musicVolumeSlider = kSliderStart;
        musicConvertVolume(kSliderStart);
        musicPlayTrack("musik\\Intro.mp3");
        // Tests that count loads start from this single menu track.
        ASSERT_EQ(m_audio.tracks.size(), 1u);
        showScreen();
        // played() hands over the sounds gathered so far and empties the list. Called for its
        // effect alone, as here, it keeps earlier sounds out of the next comparison.
        played();
    }
    // The global player must go while the base's recording is still in place, and the window must
    // be uninstalled before the member it points to is destroyed.
    void TearDown() override
    {
        g_musicPlayer.reset();
        sysSetWindow(nullptr);
        LevelControlsTest::TearDown();
    }

    // The options as a menu screen of their own, number 99, outside a level. Clearing the hover
    // button as well as the latch means that the next control touched counts as newly entered and
    // newly clicked.
    static void showScreen()
    {
        g_inGame = 0;
        g_menuScreen = 99;
        g_optionsOpen = 0;
        g_pauseMenuOpen = 0;
        g_hoverId = g_hoverButton = g_clickLatch = 0;
    }
    // The options as a panel over a halted level. frame() chooses between panel and screen by
    // g_inGame, so that flag has to match the rest of the state set here.
    static void showPanel()
    {
        g_inGame = 1;
        g_menuScreen = 0;
        g_optionsOpen = 1;
        g_pauseMenuOpen = 0;
        g_levelPhase = kLevelHalted;
        g_hoverId = g_hoverButton = g_clickLatch = 0;
    }

    // One input frame as the main loop runs it: on the menus the hover id is cleared first
    // and the main menu's OPTIONS button comes before the controls.
    static void frame()
    {
        if (g_inGame == 1) {
            gameOptionsPanelInput();
        } else {
            g_hoverId = 0;
            gameOptionsButtonInput();
            gameOptionsScreenInput();
        }
        // The latch is released only after the controls have run with the button up. It therefore
        // lasts for the whole press, which keeps a held button from clicking again on every frame.
        if (!leftDown()) g_clickLatch = 0;
    }
    static void hoverAt(int x, int y)
    {
        moveTo(x, y);
        g_mouseState.buttons[0] = 0;
        frame();
    }
    static void pressAt(int x, int y)
    {
        moveTo(x, y);
        // DirectInput marks a pressed button by the high bit of its byte.
        g_mouseState.buttons[0] = 0x80;
        frame();
    }
    // Runs a frame of its own at the same spot, because the latch is cleared by a frame and not by
    // the button alone. Hovering is handled in that frame too.
    static void lift()
    {
        g_mouseState.buttons[0] = 0;
        frame();
    }
    static void clickAt(int x, int y)
    {
        pressAt(x, y);
        lift();
    }
    // Gives -1 for a key that has never been written, which lets tests tell "not saved" from a
    // saved 0.
    static int setting(const char* key) { return iniReadInt(key, -1); }

    const RecordingAudio::Track& track() const { return m_audio.tracks.back(); }

    HeadlessGameFolders m_folders; // the game folder with the music is the current directory
    ScriptedWindow m_window;
};

// Somewhere on each control.
constexpr int kFullScreenX = 935, kFullScreenY = 115;
constexpr int kMusicX = 170, kMusicY = 420;
constexpr int kVolumeDownX = 318, kVolumeUpX = 857, kVolumeY = 419;
constexpr int kSoundX = 170, kSoundY = 266;
constexpr int kSystemCursorX = 425, kGameCursorX = 625, kCursorY = 586;
constexpr int kBackX = 979, kBackY = 700;
constexpr int kNowhereX = 600, kNowhereY = 200;

// The edges belong to the control. The latch is the value that a press inside leaves in
// g_clickLatch; it is not unique, as music and sound both use 20.
struct ControlBox {
    const char* name;
    int left, right, top, bottom;
    int latch;
};

// The boxes have gaps between them: volume down ends at 348, the slider runs from 360 to 810 and
// volume up begins at 827. A point one pixel outside one box is therefore in no other, and a latch
// of 0 can be expected there.
constexpr ControlBox kBoxes[] = {
    {"full screen", 890, 980, 70, 160, 1},
    {"music", 80, 260, 378, 463, 20},
    {"volume down", 287, 348, 390, 448, 25},
    {"volume up", 827, 888, 390, 448, 26},
    {"slider", 360, 810, 390, 448, 2600},
    {"sound", 80, 260, 229, 303, 20},
    {"system cursor", 350, 500, 549, 623, 20999},
    {"game cursor", 550, 700, 549, 623, 21999},
    {"back", 942, 1016, 682, 718, 1},
};

TEST_F(OptionsInput, EachControlActsInsideItsInclusiveRectangleAndSetsItsLatch)
{
    for (const ControlBox& c : kBoxes) {
        const int midX = (c.left + c.right) / 2;
        const int midY = (c.top + c.bottom) / 2;
        struct Point {
            int x, y;
            bool inside;
        };
        // The four corners, then one point a single pixel beyond each side. For music, (80, 378)
        // is inside and (79, 420) outside.
        const Point points[] = {{c.left, c.top, true},     {c.right, c.top, true},     {c.left, c.bottom, true},
                                {c.right, c.bottom, true}, {c.left - 1, midY, false},  {c.right + 1, midY, false},
                                {midX, c.top - 1, false},  {midX, c.bottom + 1, false}};
        for (const Point& p : points) {
            // Set up anew for each point, because the presses have effects: back closes the panel,
            // and the music switch turns music off, which would leave the volume controls dead.
            showPanel();
            g_playMusic = 1;
            pressAt(p.x, p.y);
            EXPECT_EQ(g_clickLatch, p.inside ? c.latch : 0) << c.name << " at " << p.x << ", " << p.y;
            lift();
        }
    }
}

TEST_F(OptionsInput, UnderTheNameDialogNothingActsAndBackNeedsTheDialogClosed)
{
    showPanel();
    g_nameDialogState = 2;
    for (const ControlBox& c : kBoxes) {
        pressAt((c.left + c.right) / 2, (c.top + c.bottom) / 2);
        EXPECT_EQ(g_clickLatch, 0) << c.name;
        EXPECT_EQ(g_hoverId, 0) << c.name;
        lift();
    }
    // State 1 separates two conditions: back wants the dialog state at 0, while the other controls
    // are held off only by state 2.
    g_nameDialogState = 1;
    clickAt(kBackX, kBackY);
    EXPECT_EQ(g_optionsOpen, 1);
    pressAt(kMusicX, kMusicY);
    EXPECT_EQ(g_clickLatch, 20) << "the other controls only need the dialog not open";
}

TEST_F(OptionsInput, EachSwitchPlaysItsSoundsFlipsItsSettingAndWritesItAtOnce)
{
    struct Case {
        const char* name;
        int x, y;
        const char* key;
        int32_t* value;
        std::vector<int> firstSounds, secondSounds;
        int first, second;
    };
    // A copy of g_useSystemCursor, refreshed after each click, so that the table can point to it
    // just as it points to the other settings.
    int32_t systemCursor = 0;
    // Sound 205 comes with entering a control and 201 with the click, so the second click on the
    // same spot has no 205. Full screen has no hover sound. The cursor rows are choices and not
    // switches, so a second click leaves the value as it is. The order matters: the game cursor
    // comes first and the system cursor last, which restores the starting state for the second
    // pass.
    const Case cases[] = {
        {"full screen", kFullScreenX, kFullScreenY, "Fullscreen", &g_fullscreen, {201}, {201}, 1, 0},
        {"music", kMusicX, kMusicY, "PlayMusic", &g_playMusic, {205, 201}, {201}, 0, 1},
        // Switched off with a click; the click of switching on comes while sound is still off.
        {"sound", kSoundX, kSoundY, "PlaySound", &g_playSound, {205, 201}, {}, 0, 1},
        {"game cursor", kGameCursorX, kCursorY, "UseSysMouse", &systemCursor, {205, 201}, {201}, 0, 0},
        {"system cursor", kSystemCursorX, kCursorY, "UseSysMouse", &systemCursor, {205, 201}, {201}, 1, 1},
    };
    for (bool panel : {false, true}) {
        for (const Case& c : cases) {
            // Resets the hover button, so the first click below also enters the control and plays
            // its hover sound.
            panel ? showPanel() : showScreen();
            hoverAt(kNowhereX, kNowhereY);
            played();
            clickAt(c.x, c.y);
            systemCursor = g_useSystemCursor;
            EXPECT_EQ(played(), c.firstSounds) << c.name;
            EXPECT_EQ(*c.value, c.first) << c.name;
            EXPECT_EQ(setting(c.key), c.first) << c.name;
            clickAt(c.x, c.y);
            systemCursor = g_useSystemCursor;
            EXPECT_EQ(played(), c.secondSounds) << c.name;
            EXPECT_EQ(*c.value, c.second) << c.name;
            EXPECT_EQ(setting(c.key), c.second) << c.name;
        }
    }
    EXPECT_EQ(setting("MusicVolume"), -1) << "written only when the options are left";
}

TEST_F(OptionsInput, VolumeStepsOfTenStopAtTheEndsWithTheClickStillPlayed)
{
    g_musicVolumeSlider = 100;
    for (int expected = 90; expected >= 0; expected -= 10) {
        clickAt(kVolumeDownX, kVolumeY);
        EXPECT_EQ(g_musicVolumeSlider, expected);
        EXPECT_EQ(played(), std::vector<int>{201}) << expected;
    }
    // One click more than the ten that lead from 100 to 0. The value stays at 0, but the click is
    // still heard; the upper end behaves the same below.
    clickAt(kVolumeDownX, kVolumeY);
    EXPECT_EQ(g_musicVolumeSlider, 0);
    EXPECT_EQ(played(), std::vector<int>{201});
    for (int expected = 10; expected <= 100; expected += 10) {
        clickAt(kVolumeUpX, kVolumeY);
        EXPECT_EQ(g_musicVolumeSlider, expected);
    }
    played();
    clickAt(kVolumeUpX, kVolumeY);
    EXPECT_EQ(g_musicVolumeSlider, 100);
    EXPECT_EQ(played(), std::vector<int>{201});
    EXPECT_EQ(setting("MusicVolume"), -1);
}

TEST_F(OptionsInput, TheSliderMapsTheCursorFrom395To775OntoTheVolumeSilently)
{
    struct Case {
        int x, volume;
    };
    // The volume is (x - 395) * 100 / 380, cut to a whole number and kept within 0 to 100. At 398
    // that is 300 / 380 and so 0, at 399 it is 400 / 380 and so 1, and at 584 it is 49.7 and so
    // 49. The clickable box is wider than this span, so 360 gives 0 and 810 gives 100.
    for (Case c : {Case{360, 0}, Case{394, 0}, Case{395, 0}, Case{398, 0}, Case{399, 1}, Case{432, 9}, Case{433, 10},
                   Case{584, 49}, Case{585, 50}, Case{774, 99}, Case{775, 100}, Case{810, 100}}) {
        clickAt(c.x, kVolumeY);
        EXPECT_EQ(g_musicVolumeSlider, c.volume) << c.x;
    }
    EXPECT_TRUE(played().empty());
}

TEST_F(OptionsInput, TheSliderFollowsAHeldButtonWhateverTheLatch)
{
    pressAt(kVolumeUpX, kVolumeY);
    EXPECT_EQ(g_clickLatch, 26);
    EXPECT_EQ(g_musicVolumeSlider, kSliderStart + 10);
    // The button is still down from the step button, yet the slider takes over and replaces latch
    // 26 with its own. At 700 the volume is 305 * 100 / 380 = 80.
    moveTo(700, kVolumeY);
    frame();
    EXPECT_EQ(g_musicVolumeSlider, 80);
    EXPECT_EQ(g_clickLatch, 2600);
    moveTo(500, kVolumeY);
    frame();
    EXPECT_EQ(g_musicVolumeSlider, 27);
    moveTo(kVolumeUpX, kVolumeY);
    frame();
    // Arriving with the button held finds the slider's latch still set, so no step is taken. Going
    // back onto the slider works at once, since it ignores the latch.
    EXPECT_EQ(g_musicVolumeSlider, 27) << "the step button needs a fresh click";
    moveTo(395, kVolumeY);
    frame();
    EXPECT_EQ(g_musicVolumeSlider, 0);
}

TEST_F(OptionsInput, EveryVolumeChangeReachesTheMixerInHundredthsOfADecibel)
{
    struct Case {
        int x, volume, db;
    };
    for (Case c : {Case{775, 100, 0}, Case{585, 50, -693}, Case{433, 10, -2302}, Case{395, 0, -10000}}) {
        clickAt(c.x, kVolumeY);
        ASSERT_EQ(g_musicVolumeSlider, c.volume);
        EXPECT_EQ(g_musicVolumeDb, c.db) << c.volume;
        EXPECT_EQ(track().volume, c.db) << c.volume;
    }
    // One step up from the 0 that the last case left gives 10, hence -2302.
    clickAt(kVolumeUpX, kVolumeY);
    EXPECT_EQ(track().volume, -2302) << "the steps apply it too";
}

TEST_F(OptionsInput, MusicSwitchedOnOnTheScreenRestartsTheTrackLoaded)
{
    clickAt(kMusicX, kMusicY);
    EXPECT_EQ(track().mode, RecordingAudio::TrackMode::Stopped);
    m_audio.tracks.back().positionMs = 5000;
    // Changed behind the controls' back, so the track still has the old volume. The -2302 below
    // can only come from switching the music on, which applies the slider's value again.
    g_musicVolumeSlider = 10;
    clickAt(kMusicX, kMusicY);
    ASSERT_EQ(m_audio.tracks.size(), 1u) << "no track is loaded";
    EXPECT_EQ(track().mode, RecordingAudio::TrackMode::Running);
    EXPECT_EQ(track().positionMs, 0);
    EXPECT_EQ(track().volume, -2302);
    EXPECT_STREQ(g_musicPath, "musik\\Intro.mp3");
}

TEST_F(OptionsInput, MusicSwitchedOnOverALevelStartsARandomLevelTrack)
{
    const std::set<std::string> levelTracks = {"musik\\ingame0.mp3", "musik\\ingame1.mp3", "musik\\ingame2.mp3"};
    std::set<std::string> tracks;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        showPanel();
        clickAt(kMusicX, kMusicY);
        ASSERT_EQ(g_playMusic, 0);
        EXPECT_EQ(track().mode, RecordingAudio::TrackMode::Stopped);
        // Counted after switching off, so the one additional track is the one loaded by switching
        // on.
        const size_t loaded = m_audio.tracks.size();
        // Seeded directly before the click that draws the track, which makes each pass repeatable.
        // Over the 30 seeds each of the three level tracks must turn up at least once.
        randomSeed(seed);
        clickAt(kMusicX, kMusicY);
        ASSERT_EQ(m_audio.tracks.size(), loaded + 1);
        EXPECT_TRUE(levelTracks.contains(g_musicPath)) << g_musicPath;
        EXPECT_EQ(track().mode, RecordingAudio::TrackMode::Running);
        EXPECT_EQ(track().volume, -693);
        tracks.insert(g_musicPath);
    }
    EXPECT_EQ(tracks, levelTracks);
}

TEST_F(OptionsInput, WhileMusicIsOffTheVolumeControlsAreDeadAndTheOthersWork)
{
    clickAt(kMusicX, kMusicY);
    ASSERT_EQ(g_playMusic, 0);
    played();
    // The last position, 600, lies on the slider. With music off, a press sets neither latch nor
    // hover id on any of the three.
    for (int x : {kVolumeDownX, kVolumeUpX, 600}) {
        pressAt(x, kVolumeY);
        EXPECT_EQ(g_clickLatch, 0) << x;
        EXPECT_EQ(g_hoverId, 0) << x;
        lift();
    }
    EXPECT_EQ(g_musicVolumeSlider, kSliderStart);
    EXPECT_TRUE(played().empty());
    clickAt(kSoundX, kSoundY);
    EXPECT_EQ(g_playSound, 0);
    clickAt(kMusicX, kMusicY);
    EXPECT_EQ(g_playMusic, 1);
}

TEST_F(OptionsInput, TheFullScreenSwitchChangesTheWindowAndARefusalIsUndone)
{
    clickAt(kFullScreenX, kFullScreenY);
    EXPECT_TRUE(m_window.fullscreen());
    EXPECT_EQ(g_fullscreen, 1);
    clickAt(kFullScreenX, kFullScreenY);
    EXPECT_FALSE(m_window.fullscreen());
    // From here on the window turns full screen down. The switch must then put both the variable
    // and the saved setting back to 0 and show one message.
    m_window.refuseFullscreen();
    sysClearRecordedMessages();
    clickAt(kFullScreenX, kFullScreenY);
    EXPECT_EQ(g_fullscreen, 0);
    EXPECT_EQ(setting("Fullscreen"), 0);
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].text, "Grafikformat nicht unterstützt");
}

TEST_F(OptionsInput, TheFullScreenSwitchTakesTheHoverButtonSilentlyAndGivesItBack)
{
    hoverAt(kMusicX, kMusicY);
    EXPECT_EQ(played(), std::vector<int>{205});
    hoverAt(kFullScreenX, kFullScreenY);
    // The switch claims the hover button without a hover id or a sound, and gives it up when the
    // cursor leaves. The music switch does not give it up, so returning to it from empty space is
    // silent, but returning after the full-screen switch plays 205 again.
    EXPECT_EQ(g_hoverButton, 2);
    EXPECT_EQ(g_hoverId, 0) << "lit by the cursor alone";
    EXPECT_TRUE(played().empty());
    hoverAt(kNowhereX, kNowhereY);
    EXPECT_EQ(g_hoverButton, 0);
    hoverAt(kMusicX, kMusicY);
    EXPECT_EQ(played(), std::vector<int>{205}) << "music lost the hover button to the switch";
    hoverAt(kNowhereX, kNowhereY);
    hoverAt(kMusicX, kMusicY);
    EXPECT_TRUE(played().empty()) << "the music switch keeps its hover button";
}

TEST_F(OptionsInput, TheCursorChoicesShowAndHideTheSystemCursorOnceEach)
{
    clickAt(kGameCursorX, kCursorY);
    EXPECT_EQ(g_useSystemCursor, 0);
    EXPECT_EQ(g_cursorShown, 0);
    EXPECT_FALSE(m_window.cursorShown());
    // Counts the changes made to the window's cursor. Choosing what is already chosen must add
    // none, and going back to the system cursor must add exactly one.
    const int changes = m_window.cursorChanges();
    clickAt(kGameCursorX, kCursorY);
    EXPECT_EQ(m_window.cursorChanges(), changes);
    clickAt(kSystemCursorX, kCursorY);
    EXPECT_EQ(g_useSystemCursor, 1);
    EXPECT_EQ(g_cursorShown, 1);
    EXPECT_TRUE(m_window.cursorShown());
    EXPECT_EQ(m_window.cursorChanges(), changes + 1);
}

TEST_F(OptionsInput, OverALevelEachControlIsLitOnlyWhileTheCursorIsOnIt)
{
    struct Case {
        int x, y, id;
    };
    const Case cases[] = {{kMusicX, kMusicY, 50},          {kVolumeDownX, kVolumeY, 44},
                          {kVolumeUpX, kVolumeY, 45},      {600, kVolumeY, 4500},
                          {kSoundX, kSoundY, 51},          {kSystemCursorX, kCursorY, 51999},
                          {kGameCursorX, kCursorY, 52999}, {kBackX, kBackY, 33}};
    // Over a level, frame() does not clear the hover id, so the panel's own input has to do it
    // when the cursor leaves a control.
    showPanel();
    for (const Case& c : cases) {
        hoverAt(c.x, c.y);
        EXPECT_EQ(g_hoverId, c.id) << c.x << ", " << c.y;
        hoverAt(kNowhereX, kNowhereY);
        EXPECT_EQ(g_hoverId, 0) << c.id;
    }
    // Straight from one control onto the next.
    for (const Case& c : cases) {
        // No empty frame in between here: the id of the control just left must not hide that of
        // the new one.
        hoverAt(c.x, c.y);
        EXPECT_EQ(g_hoverId, c.id);
    }
    hoverAt(kFullScreenX, kFullScreenY);
    EXPECT_EQ(g_hoverId, 0);
}

TEST_F(OptionsInput, ThePanelsBackWritesTheVolumeAndReopensThePauseMenu)
{
    showPanel();
    clickAt(kVolumeDownX, kVolumeY);
    EXPECT_EQ(setting("MusicVolume"), -1);
    hoverAt(kNowhereX, kNowhereY);
    played();
    // Only the press, without lifting: back acts in the frame the button goes down, and the latch
    // of 1 is still there to be checked.
    pressAt(kBackX, kBackY);
    EXPECT_EQ(played(), (std::vector<int>{205, 201}));
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_EQ(g_hoverId, 0);
    EXPECT_EQ(g_optionsOpen, 0);
    EXPECT_EQ(g_pauseMenuOpen, 1);
    // The level stays halted, because back leads to the pause menu and not into the game.
    EXPECT_EQ(g_levelPhase, kLevelHalted);
    EXPECT_EQ(setting("MusicVolume"), kSliderStart - 10);
    lift();
    // Untouched, the volume is written all the same.
    iniWriteInt("MusicVolume", 7);
    showPanel();
    clickAt(kBackX, kBackY);
    EXPECT_EQ(setting("MusicVolume"), kSliderStart - 10);
}

TEST_F(OptionsInput, OnTheScreenTheMenusOwnBackServesAndThePanelsDoesNothing)
{
    // The same spot closes the panel over a level. Here frame() runs only the OPTIONS button and
    // the screen's controls, and neither may save the volume or open the pause menu.
    clickAt(kBackX, kBackY);
    EXPECT_EQ(setting("MusicVolume"), -1);
    EXPECT_EQ(g_pauseMenuOpen, 0);
}

TEST_F(OptionsInput, TheMainMenusOptionsButtonOpensTheScreenOnTheOptionsBackground)
{
    g_menuScreen = 0;
    // Released beforehand, so that a texture at the end shows that opening the screen has loaded
    // one.
    textureRelease(&g_texBackground);
    // The button reaches from 20 to 110 with both edges included. Moving to the opposite corner
    // stays inside and plays no second hover sound, while 111 and 19 are outside.
    hoverAt(20, 20);
    EXPECT_EQ(g_hoverId, 2999);
    EXPECT_EQ(played(), std::vector<int>{221});
    hoverAt(110, 110);
    EXPECT_TRUE(played().empty());
    hoverAt(111, 60);
    EXPECT_EQ(g_hoverId, 0);
    EXPECT_EQ(g_hoverButton, 0) << "the button gives its hover back";
    hoverAt(60, 19);
    pressAt(60, 60);
    // Sound 221 is heard again because leaving the button gave its hover back.
    EXPECT_EQ(played(), (std::vector<int>{221, 201}));
    EXPECT_EQ(g_menuScreen, 99);
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_NE(g_texBackground, nullptr);
}

TEST_F(OptionsInput, TheOptionsButtonWaitsForTheDialogsAndActsOnlyOnTheMainMenu)
{
    struct Case {
        const char* name;
        int screen, nameDialog, resumeDialog;
    };
    // Each case breaks one condition and keeps the others: the name dialog open, the resume dialog
    // open, or a screen other than the main menu. The click lies well inside the button, yet it
    // must neither change screen nor take the hover nor make a sound.
    for (const Case& c : {Case{"name dialog", 0, 2, 0}, Case{"resume dialog", 0, 0, 1}, Case{"profiles", 2, 0, 0}}) {
        g_menuScreen = c.screen;
        g_nameDialogState = c.nameDialog;
        g_resumeDialogOpen = c.resumeDialog;
        clickAt(60, 60);
        EXPECT_EQ(g_menuScreen, c.screen) << c.name;
        EXPECT_EQ(g_hoverButton, 0) << c.name;
        EXPECT_TRUE(played().empty()) << c.name;
    }
}

} // namespace
