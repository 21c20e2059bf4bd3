/*
 * Runs the whole start-up headless and checks the globals, message boxes and presented frames it
 * leaves behind. Each StartUpTest first fills the game folder, settings and devices, because
 * mainStartUp reads them, and then calls it; the fixture's TearDown stops the run. Tests that
 * start the game several times call mainShutdown between passes. The loading-frame and splash
 * tests leave mainStartUp out: they bring up input, window and Direct3D and then call one drawing
 * function. Times come from the virtual clock, so durations can be checked to within a frame.
 */
#include "tests/startup_fixture.h"

#include "draw/frame.h"
#include "draw/loading_screen.h"
#include "game/frame_steps.h"
#include "game/loading_screen.h"
#include "game/startup.h"
#include "platform/bitmap_font.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/language_texts.h"
#include "platform/main_window.h"
#include "platform/music_player.h"
#include "platform/sound.h"
#include "platform/texture_slots.h"
#include "platform/utilities.h"
#include "tests/graphics_fixture.h"
#include "world/game_state.h"
#include "world/particle_effects.h"
#include "world/profiles.h"

namespace {

// The frame's cell is 524 wide (774 - 250) and 66 high. It starts at row 768 of the loading
// picture, just below the 768 rows shown as the background.
constexpr Rect kBarFrameSource{250, 768, 774, 834};

// One draw that cuts the bar frame's cell is enough to mark a loading frame, so frames presented
// for other reasons are passed over when the widths are collected.
bool isLoadingFrame(const RecordedFrame& frame)
{
    return std::any_of(frame.draws.begin(), frame.draws.end(),
                       [](const DrawCall& d) { return d.source == kBarFrameSource; });
}

// The fill width a loading frame shows; 0 when no fill was drawn.
int barFillWidth(const RecordedFrame& frame)
{
    // The fill's cell starts at row 834, where the bar frame's cell ends, and at the same left
    // edge of 250. Its right edge moves with the progress: 512 means a width of 262, which is half
    // of 524.
    for (const DrawCall& d : frame.draws) {
        if (d.source.top == 834 && d.source.left == 250) return d.source.right - d.source.left;
    }
    return 0;
}

class StartUpTest : public StartUpFixture {};

TEST_F(StartUpTest, NormalStartLoadsEverythingAndArmsTheTimers)
{
    linkPack();
    ASSERT_TRUE(mainStartUp());
    // The streamed front() is evaluated only when the expectation fails, that is when a message
    // exists, so an empty list is never read.
    EXPECT_TRUE(sysRecordedMessages().empty()) << sysRecordedMessages().front().text;
    EXPECT_TRUE(window.shown());
    EXPECT_EQ(window.title(), "Tesk Kestranes ENG");
    for (CBitmapFont* font : {g_pFontBold60, g_pFont24, g_pFontBold35, g_pFontMono, g_pFontMonoBold}) {
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->loaded);
    }
    for (Texture* slot : {g_texMouse, g_texHud01, g_texMG, g_texIG, g_texLB, g_texMapKLevel, g_texMapK, g_texFont}) {
        EXPECT_NE(slot, nullptr);
    }
    for (auto& type : g_texKestraneSheets)
        for (Texture* sheet : type) EXPECT_NE(sheet, nullptr);
    for (Texture* sheet : g_texEnemySheets) EXPECT_NE(sheet, nullptr);
    // By now the menu background has replaced the loading picture in this slot. The name belongs
    // to the default settings; see the test with ShowBackground=1000 for the other outcome.
    ASSERT_NE(g_texBackground, nullptr);
    EXPECT_EQ(g_texBackground->name, "m1_eng.png");
    for (int slot = 0; slot < kSoundEffectCount; ++slot) EXPECT_NE(g_soundBuffers[slot], nullptr) << slot;
    ASSERT_NE(g_musicPlayer, nullptr);
    EXPECT_TRUE(g_musicPlayer->isPlaying());
    EXPECT_NE(g_particleSystem, nullptr);
    EXPECT_GT(window.activations(), 0);
    // The clock is read after start-up has returned, so a timer armed before a step that moves the
    // clock on would fail the comparisons.
    const uint32_t now = clock.timerMs();
    EXPECT_EQ(g_lastFrameTime, now);
    EXPECT_EQ(g_prevFrameStart, now);
    for (uint32_t stamp : g_frameTimers) EXPECT_EQ(stamp, now);
    EXPECT_EQ(g_running, 1);
    EXPECT_EQ(g_menuScreen, 0);
    EXPECT_EQ(g_levelPhase, 0);
}

TEST_F(StartUpTest, MissingArchiveEndsWithTheLevelMessageBeforeAnyDevice)
{
    // Nothing was linked, so the game folder is empty. The closed input and the empty window title
    // below show that start-up gave up before it reached either.
    EXPECT_FALSE(mainStartUp());
    EXPECT_TRUE(messageShown("gameLoadLevel fehlgeschlagen!"));
    EXPECT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_FALSE(input.isOpen());
    EXPECT_TRUE(window.title().empty());
}

TEST_F(StartUpTest, MissingSoundEffectEndsWithItsMessageAfterTheShutdown)
{
    // Unlike a missing picture or missing music, a missing sound effect makes mainStartUp return
    // false. It must have cleaned up by then: the globals below are expected null without a
    // mainShutdown from the test.
    writeArchiveWithout({soundFileOfSlot(kSoundEffectCount - 1)});
    link("musik");
    EXPECT_FALSE(mainStartUp());
    EXPECT_TRUE(messageShown("mainLoadWaveSound fehlgeschlagen!"));
    EXPECT_EQ(g_running, 0);
    EXPECT_EQ(mainDevice(), nullptr);
    EXPECT_EQ(g_gobArchive, nullptr);
    EXPECT_EQ(g_pFontMonoBold, nullptr);
    EXPECT_EQ(g_texMG, nullptr);
    EXPECT_FALSE(input.isOpen());
}

TEST_F(StartUpTest, MissingPictureIsReportedAndLeavesOnlyItsSlotEmpty)
{
    // The case keeps the address of the global, not its value, because the pointer is set only
    // during start-up and is read afterwards.
    struct Case {
        const char* file;
        Texture** slot;
    };
    // The sheet names count from one and the arrays from zero: "W7_d" is row 6, and its d, the
    // fourth letter, is column 3. The last case takes the end of the enemy array.
    const Case cases[] = {
        {"blitz.png", &g_texLightning},
        {"mouse_eng.png", &g_texMouse},
        {"W7_d.png", &g_texKestraneSheets[6][3]},
        {"E18_A1.png", &g_texEnemySheets[kEnemySheetCount - 1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // All passes share one fixture, so the folder and the recorded messages are emptied first;
        // otherwise the old archive or an old message would spoil the count of one below.
        clearGameFolder();
        writeArchiveWithout({c.file});
        link("musik");
        sysClearRecordedMessages();
        ASSERT_TRUE(mainStartUp());
        EXPECT_TRUE(messageShown(std::string("pngLoadFileTex (") + c.file + ") fehlgeschlagen"));
        EXPECT_EQ(sysRecordedMessages().size(), 1u);
        EXPECT_EQ(*c.slot, nullptr);
        // Another picture's slot shows that loading went on past the gap.
        EXPECT_NE(g_texShop, nullptr);
        // The game has to be shut down before the next pass replaces the archive and starts it
        // again.
        mainShutdown();
    }
}

TEST_F(StartUpTest, MissingMusicIsReportedAndStartUpGoesOnWithoutIt)
{
    link("Kestrane.gob");
    ASSERT_TRUE(mainStartUp());
    EXPECT_TRUE(messageShown("CPlayerMP3::hrLoad fehlgeschlagen! :("));
    // The player object exists even when its file could not be loaded, so a null check does not
    // tell whether there is music; isLoaded does.
    ASSERT_NE(g_musicPlayer, nullptr);
    EXPECT_FALSE(g_musicPlayer->isLoaded());
    EXPECT_NE(g_soundBuffers[0], nullptr);
    EXPECT_NE(g_texBackground, nullptr);
}

TEST_F(StartUpTest, WithoutAnAudioDeviceOnlyTheSoundDevicesMessageAppears)
{
    linkPack();
    // Has to be set before mainStartUp, which looks for the device. The effects and the music must
    // then stay quiet about their own failures, since one message is allowed in total.
    audio.deviceAvailable = false;
    ASSERT_TRUE(mainStartUp());
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    // The text is compared byte by byte in Windows-1252, where \xFC is the u with two dots. A
    // UTF-8 literal would hold two bytes there and not match.
    EXPECT_EQ(sysRecordedMessages()[0].text,
              "DirectSoundCreate8 fehlgeschlagen!\n\nEs wird Ihnen kein Sound zur Verf\xFC"
              "gung stehen.");
    EXPECT_EQ(g_playSound, 0);
    EXPECT_NE(g_texBackground, nullptr);
}

TEST_F(StartUpTest, DamagedSettingsFileStartsWithTheDefaults)
{
    linkPack();
    // Broken in a different way on each line: control bytes in a value, a number too large for 64
    // bits, a value that is no number, a key without "=", "=" without a key, and a section that is
    // never closed.
    const char damaged[] = "\x00\xff\r\n[Brv]\r\nL=\x01\x02zz\r\nAPR=99999999999999999999\r\nFullscreen=\xfe\r\n"
                           "ShowBackground\r\n=\r\n[Brv";
    // The length is passed because the text begins with a zero byte, at which a plain C string
    // would end. The 1 taken off is the literal's own terminator.
    writeSettings(std::string(damaged, sizeof damaged - 1));
    ASSERT_TRUE(mainStartUp());
    EXPECT_EQ(g_fullscreen, 1);
    EXPECT_EQ(g_language, 1);
    EXPECT_EQ(g_showBackground, 1);
    EXPECT_EQ(g_currentProfile, 1);
    EXPECT_EQ(g_saveSlot, 1);
    // A damaged file still counts as an existing one: the name dialog stays closed, whereas a
    // first run sets this to 2.
    EXPECT_EQ(g_nameDialogState, 0);
}

TEST_F(StartUpTest, FirstRunCreatesProfileOneAndOpensTheNameDialog)
{
    // No settings are written here, and the missing file is what makes this a first run. Start-up
    // itself must create it, as the last expectation checks.
    linkPack();
    ASSERT_TRUE(mainStartUp());
    EXPECT_EQ(g_nameDialogState, 2);
    EXPECT_EQ(g_currentProfile, 1);
    EXPECT_EQ(g_saveSlot, 1);
    EXPECT_EQ(g_profileUsed[0], 1);
    EXPECT_EQ(g_profileLevelReached[0], -1);
    EXPECT_TRUE(std::filesystem::exists(appData / settingsFile()));
}

TEST_F(StartUpTest, StoredActiveSlotOutsideOneToThreeTakesSlotOne)
{
    struct Case {
        const char* stored; // "APR" with the file's offset of 1000
        int32_t slot;
        int32_t dialog;
    };
    // With the offset of 1000 taken off, the stored slots are 0, 7, -3 and 3. Only the last lies
    // within 1 to 3 and is kept.
    const Case cases[] = {
        {"1000", 1, 0}, // none chosen: slot 1 keeps its name
        {"1007", 1, 0},
        {"997", 1, 0},
        {"1003", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        clearGameFolder();
        linkPack();
        writeSettingsLines(std::string("APR=") + c.stored +
                           "\r\nPRO1=1001\r\nPRO3=1001\r\nPrName3=Ada\r\n"
                           "StarKomplett3=1012\r\nStarKomplett1=1004\r\n");
        ASSERT_TRUE(mainStartUp());
        EXPECT_EQ(g_currentProfile, c.slot);
        EXPECT_EQ(g_saveSlot, c.slot);
        EXPECT_EQ(g_nameDialogState, c.dialog);
        // The two profiles store different star values, 12 and 4 without the offset, so this shows
        // that the data came from the chosen slot and not just that the slot number is right.
        EXPECT_EQ(g_starComplete[c.slot - 1], c.slot == 3 ? 12 : 4);
        mainShutdown();
    }
}

TEST_F(StartUpTest, ProfileWithManyUpgradesGetsTheThirdAbility)
{
    linkPack();
    // Without the offset, profile 2 holds 901 in shop2_15 and 1 in shop2_10. The second ability
    // stays locked while the third opens, so the abilities do not depend on being unlocked in
    // order.
    writeSettingsLines("APR=1002\r\nPRO2=1001\r\nshop2_15=1901\r\nshop2_10=1001\r\n");
    ASSERT_TRUE(mainStartUp());
    EXPECT_EQ(g_abilityUnlocked[0], 1);
    EXPECT_EQ(g_abilityUnlocked[1], 0);
    EXPECT_EQ(g_abilityUnlocked[2], 1);
}

TEST_F(StartUpTest, LoadingBarFillsInTenFramesWithoutSeventyPercent)
{
    linkPack();
    ASSERT_TRUE(mainStartUp());
    ASSERT_NE(window.device, nullptr);
    std::vector<int> widths;
    for (const RecordedFrame& frame : window.device->frames) {
        if (isLoadingFrame(frame)) widths.push_back(barFillWidth(frame));
    }
    // Each width is the whole part of 524 times the progress, such as 157 for 0.3 (157.2). The
    // step from 314 to 419 is the gap at 0.7, which would give 366.
    EXPECT_EQ(widths, (std::vector<int>{0, 52, 104, 157, 209, 262, 314, 419, 471, 524}));
}

TEST_F(StartUpTest, WithoutTheMenuBackgroundTheLoadingPictureStays)
{
    linkPack();
    // 1000 is a stored 0. The slot then keeps the picture of the loading screen instead of the
    // menu's.
    writeSettingsLines("ShowBackground=1000\r\n");
    ASSERT_TRUE(mainStartUp());
    ASSERT_NE(g_texBackground, nullptr);
    EXPECT_EQ(g_texBackground->name, "splash_lb.png");
}

TEST_F(StartUpTest, RefusedFullScreenStartsInAWindow)
{
    linkPack();
    // Full screen is the default, so no setting is needed to provoke the refusal. Start-up must
    // still succeed and correct g_fullscreen to match the window.
    window.refuseFullscreen();
    ASSERT_TRUE(mainStartUp());
    EXPECT_EQ(g_fullscreen, 0);
    EXPECT_FALSE(window.fullscreen());
}

TEST_F(StartUpTest, UnknownLanguageLoadsNoLanguagePicturesAndReportsTheBackground)
{
    linkPack();
    writeSettingsLines("L=1002\r\n");
    ASSERT_TRUE(mainStartUp());
    EXPECT_EQ(g_texMG, nullptr);
    EXPECT_EQ(g_texIG, nullptr);
    EXPECT_EQ(g_texMouse, nullptr);
    EXPECT_NE(g_texHud01, nullptr);
    // The background has no file name for language 2, hence the empty brackets. The other language
    // pictures are skipped without a message, so this stays the only one.
    EXPECT_TRUE(messageShown("pngLoadFileTex () fehlgeschlagen"));
    EXPECT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_TRUE(CLanguageTexts::instance()->getText("TEXT_LOADING").empty());
}

TEST_F(StartUpTest, WindowClosedWhileLoadingLetsTheLoadingFinish)
{
    linkPack();
    // The event is due before start-up begins. Closing does not make mainStartUp return false, so
    // a caller learns of it from g_running alone.
    window.feed(clock.timerMs(), WindowEventKind::Close);
    ASSERT_TRUE(mainStartUp());
    EXPECT_EQ(g_running, 0);
    EXPECT_NE(g_texEnemySheets[kEnemySheetCount - 1], nullptr);
    EXPECT_NE(g_particleSystem, nullptr);
}

// The loading frame on its own: the picture, the bar frame and the fill at each progress value.
class LoadingFrameTest : public StartUpFixture {
protected:
    // The backend must be installed by the base before input, window and device are created on it.
    // A fatal failure here keeps the test body from running, so the tests may use window.device
    // unchecked.
    void SetUp() override
    {
        StartUpFixture::SetUp();
        ASSERT_TRUE(mainInitDirectInput());
        ASSERT_TRUE(mainCreateWindow());
        ASSERT_TRUE(mainInitDirect3D());
    }
};

TEST_F(LoadingFrameTest, BarFillIsTheWholePartOf524TimesTheProgress)
{
    const std::pair<double, int> cases[] = {{0.0, 0},   {0.1, 52},  {0.2, 104}, {0.3, 157}, {0.4, 209},
                                            {0.5, 262}, {0.6, 314}, {0.8, 419}, {0.9, 471}, {1.0, 524}};
    // The picture is 900 rows high because the bar frame and the fill are cut from below row 768,
    // outside the part shown as the background.
    ArchiveFixture archive({{"splash_lb.png", pngFilled(1024, 900, 0xFF336699u)}});
    for (const auto& [progress, width] : cases) {
        SCOPED_TRACE(progress);
        EXPECT_EQ(loadingBarWidth(progress), width);
        mainDrawLoadingFrame(progress);
        const RecordedFrame& frame = window.device->frames.back();
        // Two draws are the minimum: at progress 0 there is only the picture and the bar frame,
        // without a fill.
        ASSERT_GE(frame.draws.size(), 2u);
        EXPECT_EQ(frame.clearColour, 0xFF000000u);
        EXPECT_EQ(frame.draws[0].source, (Rect{0, 0, 1024, 768}));
        EXPECT_EQ(frame.draws[1].source, kBarFrameSource);
        EXPECT_EQ(frame.draws[1].transform.dx, 250.0f);
        EXPECT_EQ(frame.draws[1].transform.dy, 640.0f);
        EXPECT_EQ(barFillWidth(frame), width);
    }
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(LoadingFrameTest, LostDeviceDrawsNothing)
{
    ArchiveFixture archive({{"splash_lb.png", pngFilled(1024, 900, 0xFF336699u)}});
    window.device->setDeviceState(DeviceState::Lost);
    mainDrawLoadingFrame(0.5);
    EXPECT_TRUE(window.device->frames.empty());
    EXPECT_EQ(g_texBackground, nullptr);
}

class PublisherSplashTest : public LoadingFrameTest {
protected:
    void SetUp() override
    {
        LoadingFrameTest::SetUp();
        // mainStartUp is not called here, so the program folder is set by hand to the folder that
        // writePicture fills.
        g_programFolder = game.path() + "\\";
    }
    void TearDown() override
    {
        // Checked after each splash test and before the base shuts anything down, so the splash
        // itself must have released its picture.
        EXPECT_EQ(g_texBackground, nullptr);
        LoadingFrameTest::TearDown();
    }
    void writePicture() const { game.write("branding/publisher.png", pngFilled(64, 48, 0xFFCC8800u)); }

    uint32_t timedSplash()
    {
        const uint32_t start = clock.timerMs();
        mainShowPublisherSplash();
        return clock.timerMs() - start;
    }
};

TEST_F(PublisherSplashTest, EndsAfterFourSecondsOrOnEscOrTheLeftButton)
{
    struct Case {
        const char* what;
        uint32_t pressAfterMs; // 0: nothing pressed
        bool left;
        uint32_t atLeastMs;
        uint32_t belowMs;
    };
    // The upper bounds leave room for about one frame: a press at 100 ms may end the splash from
    // 100 to 116 ms.
    const Case cases[] = {
        {"nothing", 0, false, kPublisherSplashMs, kPublisherSplashMs + 16},
        {"Esc", 100, false, 100, 117},
        {"left button", 100, true, 100, 117},
    };
    writePicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pressAfterMs) {
            InputStep press;
            // The clock runs on from case to case, so the press is set relative to the present
            // time.
            press.atMs = clock.timerMs() + c.pressAfterMs;
            press.left = c.left;
            if (!c.left) press.keysDown = {kKeyEscape};
            input.feed(press);
        }
        const size_t framesBefore = window.device->frames.size();
        const uint32_t elapsed = timedSplash();
        EXPECT_GE(elapsed, c.atLeastMs);
        EXPECT_LT(elapsed, c.belowMs);
        EXPECT_GT(window.device->frames.size(), framesBefore);
        EXPECT_EQ(window.device->frames.back().draws.size(), 1u);
        EXPECT_EQ(g_texBackground, nullptr);
        // A step without keys lets go of Esc or the button. Still held, it would end the next
        // splash at once, as the following test shows.
        InputStep release;
        release.atMs = clock.timerMs();
        input.feed(release);
    }
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(PublisherSplashTest, EscHeldFromTheVideoEndsItAtOnce)
{
    writePicture();
    InputStep held;
    held.keysDown = {kKeyEscape};
    input.feed(held);
    EXPECT_EQ(timedSplash(), 0u);
    EXPECT_TRUE(window.device->frames.empty());
}

TEST_F(PublisherSplashTest, WithoutItsFileItIsSkippedSilentlyAndAtOnce)
{
    // writePicture was not called. The picture is optional, so its absence must cost neither time
    // nor a message, unlike the game's other pictures.
    EXPECT_EQ(timedSplash(), 0u);
    EXPECT_TRUE(window.device->frames.empty());
    EXPECT_TRUE(sysRecordedMessages().empty());
}

} // namespace
