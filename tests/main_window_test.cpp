/*
 * Checks how the main window is created, placed, activated, closed and switched between window and
 * full screen. A scripted window and a virtual clock stand in for the system, and messages are
 * recorded instead of shown. Tests either hand an event straight to the handler or feed it with a
 * time and pump, then compare the game globals with what the window recorded. Two hooks into the
 * fixture note when timers are restamped and how often a shutdown is asked for.
 */
#include "platform/main_window.h"

#include "platform/graphics_device.h"
#include "platform/ini.h"
#include "platform/intro_video.h"
#include "platform/music_player.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/sys/renderer_recording.h"
#include "platform/sys/window_scripted.h"
#include "tests/generated_media.h"
#include "tests/harness/temp_folder.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        sysSetHeadless(true);
        sysClearRecordedMessages();
        sysSetClock(&clock);
        sysSetWindow(&window);
        g_userFolder = folder.path() + "/";
        // Both hooks capture this fixture, so TearDown() has to remove them before it is
        // destroyed.
        mainSetWindowHooks({[this](uint32_t now) { restamps.push_back(now); }, [this] { ++shutdowns; }});
    }
    void TearDown() override
    {
        // The device is released while the scripted window and the clock are still installed.
        mainReleaseDirect3D();
        mainSetWindowHooks({});
        sysSetWindow(nullptr);
        sysSetClock(nullptr);
        g_userFolder.clear();
    }

    // Keeps the order creation, screen size, style.
    void create(bool fullscreen)
    {
        g_fullscreen = fullscreen ? 1 : 0;
        ASSERT_TRUE(mainCreateWindow());
        mainReadScreenSize();
        ASSERT_TRUE(mainApplyWindowStyle());
    }
    void send(WindowEventKind kind) { mainHandleWindowEvent(WindowEvent{kind}); }

    // A start other than 0 tells an absolute time from an elapsed one in the restamp check.
    VirtualClock clock{5000};
    ScriptedWindow window;
    TempFolder folder;
    std::vector<uint32_t> restamps;
    int shutdowns = 0;
};

} // namespace

TEST_F(MainWindow, IsMadeWithTheGamesTitleAndClientArea)
{
    g_fullscreen = 0;
    ASSERT_TRUE(mainCreateWindow());
    EXPECT_EQ(window.title(), "Tesk Kestranes ENG");
    EXPECT_EQ(window.clientWidth(), 1024);
    EXPECT_EQ(window.clientHeight(), 768);
    EXPECT_FALSE(window.fullscreen());
    // Creation leaves the window hidden until mainShowWindow() is called.
    EXPECT_FALSE(window.shown());
    mainShowWindow();
    EXPECT_TRUE(window.shown());
    EXPECT_EQ(shutdowns, 0);
}

TEST_F(MainWindow, UnusableWindowingSystemReportsAndShutsDown)
{
    window.failInitialise();
    EXPECT_FALSE(mainCreateWindow());
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].caption, "FEHLER");
    EXPECT_EQ(sysRecordedMessages()[0].text, "RegisterClassEx fehlgeschlagen!");
    EXPECT_EQ(sysRecordedMessages()[0].icon, MessageBoxIcon::Information);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MainWindow, WindowThatCannotBeMadeShutsDownWithoutAMessage)
{
    window.failCreate();
    EXPECT_FALSE(mainCreateWindow());
    EXPECT_TRUE(sysRecordedMessages().empty());
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MainWindow, WindowIsCentredOnTheDesktopFrameIncluded)
{
    struct Case {
        int desktopWidth, desktopHeight;
        WindowFrame frame;
        int x, y;
    };
    // Window and frame are centred together, and x and y are where the client area starts. With a
    // frame of 30 at the top and 4 on the other sides, 1080 gives (1080 - 802) / 2 + 30 = 169. A
    // desktop that is too small gives negative values: (800 - 1032) / 2 + 4 = -112.
    const Case cases[] = {
        {1920, 1080, {0, 0, 0, 0}, 448, 156},
        {1920, 1080, {30, 4, 4, 4}, 448, 169},
        {800, 600, {30, 4, 4, 4}, -112, -71},
    };
    for (const Case& c : cases) {
        window.setDesktop(c.desktopWidth, c.desktopHeight);
        window.setFrame(c.frame);
        create(false);
        EXPECT_EQ(window.x(), c.x) << c.desktopWidth;
        EXPECT_EQ(window.y(), c.y) << c.desktopWidth;
        EXPECT_FALSE(window.fullscreen());
    }
    g_fullscreen = 1;
    ASSERT_TRUE(mainApplyWindowStyle());
    EXPECT_TRUE(window.fullscreen());
}

TEST_F(MainWindow, FullScreenFollowsActivationAndAWindowFollowsFocus)
{
    struct Case {
        bool fullscreen;
        // ignoredOff is the event that switches the other mode off; in this mode it must leave
        // g_appActive at 1.
        WindowEventKind off, on, ignoredOff;
    };
    const Case cases[] = {
        {true, WindowEventKind::Deactivated, WindowEventKind::Activated, WindowEventKind::FocusLost},
        {false, WindowEventKind::FocusLost, WindowEventKind::FocusGained, WindowEventKind::Deactivated},
    };
    for (const Case& c : cases) {
        create(c.fullscreen);
        g_appActive = 1;
        send(c.ignoredOff);
        EXPECT_EQ(g_appActive, 1) << "full screen " << c.fullscreen;
        send(c.off);
        EXPECT_EQ(g_appActive, 0) << "full screen " << c.fullscreen;
        send(c.on);
        EXPECT_EQ(g_appActive, 1) << "full screen " << c.fullscreen;
    }
}

TEST_F(MainWindow, ReactivationRestampsTheTimersOnce)
{
    create(false);
    g_playMusic = 0;
    mainSetActive(false);
    // Repeated calls show that only the change from inactive to active restamps. The stamp is the
    // time of that change, 5000 + 1234 = 6234.
    mainSetActive(false);
    EXPECT_TRUE(restamps.empty());
    clock.advance(1234);
    mainSetActive(true);
    mainSetActive(true);
    ASSERT_EQ(restamps.size(), 1u);
    EXPECT_EQ(restamps[0], 6234u);
}

TEST_F(MainWindow, DeactivationPausesTheMusicAndReactivationResumesItOnlyWhenMusicIsOn)
{
    create(false);
    LoadedIntroTrack music;
    ASSERT_TRUE(music.loaded);
    for (int32_t musicOn : {1, 0}) {
        g_playMusic = musicOn;
        // Starts the track only if it is not already playing: the round with music on ends with it
        // running, and hrPlay() is then skipped.
        ASSERT_TRUE(g_musicPlayer->isPlaying() || g_musicPlayer->hrPlay() == kMusicOk);
        g_appActive = 1;
        mainSetActive(false);
        EXPECT_EQ(g_musicPlayer->state(), CPlayerMP3::kPaused) << "music on " << musicOn;
        mainSetActive(true);
        EXPECT_EQ(g_musicPlayer->state(), musicOn == 1 ? CPlayerMP3::kPlaying : CPlayerMP3::kPaused)
            << "music on " << musicOn;
    }
}

TEST_F(MainWindow, CloseEndsTheVideoAndTheGameAndQuitEndsTheGame)
{
    g_videoPlaying = 1;
    send(WindowEventKind::Close);
    EXPECT_EQ(g_videoPlaying, 0);
    EXPECT_EQ(g_running, 0);
    g_running = 1;
    g_videoPlaying = 1;
    send(WindowEventKind::Quit);
    EXPECT_EQ(g_running, 0);
    // Unlike Close, Quit leaves the video flag as it was.
    EXPECT_EQ(g_videoPlaying, 1);
}

TEST_F(MainWindow, GameCursorHidesTheSystemCursorOverTheClientArea)
{
    create(false);
    g_useSystemCursor = 0;
    g_cursorShown = 1;
    send(WindowEventKind::MouseOverClient);
    send(WindowEventKind::MouseOverClient);
    EXPECT_FALSE(window.cursorShown());
    EXPECT_EQ(g_cursorShown, 0);
    // Two events over the client area make one change, because the cursor is hidden only while
    // g_cursorShown says it is visible.
    EXPECT_EQ(window.cursorChanges(), 1);
    send(WindowEventKind::MouseOverFrame);
    EXPECT_TRUE(window.cursorShown());
    EXPECT_EQ(g_cursorShown, 1);
}

TEST_F(MainWindow, SystemCursorIsNeverHiddenOrShownByMouseEvents)
{
    create(false);
    g_useSystemCursor = 1;
    for (WindowEventKind k : {WindowEventKind::MouseOverClient, WindowEventKind::MouseOverFrame}) send(k);
    EXPECT_EQ(window.cursorChanges(), 0);
    g_useSystemCursor = 0;
    // The new mode takes effect at once, without waiting for a mouse event.
    mainApplyCursorMode();
    EXPECT_FALSE(window.cursorShown());
}

TEST_F(MainWindow, PumpHandlesOnlyTheEventsThatHaveArrived)
{
    create(false);
    window.feed(5000, WindowEventKind::FocusLost);
    // Stamped 100 ms ahead, so the first pump at 5000 leaves it queued. An event is due as soon as
    // the clock reaches its time.
    window.feed(5100, WindowEventKind::Close);
    mainPumpMessages();
    EXPECT_EQ(g_appActive, 0);
    EXPECT_EQ(g_running, 1);
    clock.advance(100);
    mainPumpMessages();
    EXPECT_EQ(g_running, 0);
}

TEST_F(MainWindow, SwitchingModeWritesTheSettingAndRestylesTheWindow)
{
    create(false);
    ASSERT_TRUE(mainInitDirect3D());
    const int changes = window.modeChanges();
    // Asking for the mode already in use changes nothing. The default of -7 coming back shows that
    // no setting was written either.
    mainSetFullscreen(false);
    EXPECT_EQ(window.modeChanges(), changes);
    EXPECT_EQ(iniReadInt("Fullscreen", -7), -7);

    mainSetFullscreen(true);
    EXPECT_EQ(g_fullscreen, 1);
    EXPECT_TRUE(window.fullscreen());
    EXPECT_EQ(iniReadInt("Fullscreen", -7), 1);
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(MainWindow, RefusedSwitchIsUndoneSettingIncluded)
{
    create(false);
    ASSERT_TRUE(mainInitDirect3D());
    window.refuseFullscreen();
    mainSetFullscreen(true);
    EXPECT_EQ(g_fullscreen, 0);
    EXPECT_FALSE(window.fullscreen());
    // A 0 instead of the default -7 means that the old mode was written back, so the next start
    // does not read the refused one.
    EXPECT_EQ(iniReadInt("Fullscreen", -7), 0);
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].text, "Grafikformat nicht unterstützt");
}

// Runs without the fixture and so without its scripted window. The screen size is only required to
// be positive, and the test releases the device itself.
TEST(SdlMainWindow, HeadlessRunsDrawThroughTheRecordingRenderer)
{
    mainResetGlobals();
    g_fullscreen = 0;
    ASSERT_TRUE(mainCreateWindow());
    mainReadScreenSize();
    EXPECT_GT(g_screenWidth, 0);
    EXPECT_TRUE(mainApplyWindowStyle());
    mainShowWindow();
    ASSERT_TRUE(mainInitDirect3D());
    EXPECT_NE(dynamic_cast<RecordingRenderer*>(mainDevice()), nullptr);
    mainPumpMessages();
    EXPECT_EQ(g_running, 1);
    EXPECT_EQ(mainDeviceState(), DeviceState::Usable);
    mainReleaseDirect3D();
}
