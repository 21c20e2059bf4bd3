/*
 * Checks music playback on three levels: the player's state machine against a recording back end,
 * the start-up routine that reads the settings and creates the global player, and the real mixer
 * with a short generated MP3. In the first two, the recording's tracks and events show which calls
 * got past the player. A successful load leaves the player stopped, and play and pause move it on
 * from there. The end of a track is polled with isComplete, after which the caller stops, rewinds
 * and plays to loop it. The volume conversions are checked on their own, without a player.
 */
#include "platform/music_player.h"

#include "platform/ini.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/files.h"
#include "platform/sys/message_box.h"
#include "tests/generated_media.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using Op = RecordingAudio::Op;
using Mode = RecordingAudio::TrackMode;

// Runs the test inside a fresh folder holding "musik/intro.mp3", with the recording audio.
class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written in lower case with a slash, while the tests ask for "musik\\Intro.mp3", so a
        // load succeeds only if the lookup accepts backslashes and ignores case.
        m_folder.write("musik/intro.mp3", std::string("not decoded by the recording"));
        sysSetAudio(&m_audio);
    }
    // The recording is a member of the fixture, so it must be uninstalled before the fixture dies.
    // Players local to a test body are gone by now and could still reach it while they were
    // destroyed.
    void TearDown() override { sysSetAudio(nullptr); }

    // A player brought into `state` the way the game gets there.
    void enterState(CPlayerMP3& player, int state)
    {
        // kNone is reached through a load that fails, the other states through a load that
        // succeeds and leaves the player stopped, plus one pause or play. Clearing the events at
        // the end means that a test sees only what its own calls send to the back end.
        ASSERT_EQ(player.hrLoad(state == CPlayerMP3::kNone ? "musik\\missing.mp3" : "musik\\Intro.mp3"),
                  state == CPlayerMP3::kNone ? kMusicBackendFailed : kMusicOk);
        if (state == CPlayerMP3::kPaused) {
            ASSERT_EQ(player.hrPause(), kMusicOk);
        }
        if (state == CPlayerMP3::kPlaying) {
            ASSERT_EQ(player.hrPlay(), kMusicOk);
        }
        ASSERT_EQ(player.state(), state);
        m_audio.events.clear();
    }

    // The track created last. A load must have succeeded before this is called, since back() needs
    // a non-empty list. A failed load adds no track, so this then still gives the one before it.
    RecordingAudio::Track& track() { return m_audio.tracks.back(); }

    CurrentTempFolder m_folder;
    RecordingAudio m_audio;
};

TEST_F(MusicPlayerTest, EveryOperationFollowsTheStateTable)
{
    enum Operation { Play, Pause, Rewind, Stop, SetVolume };
    struct Case {
        int from;
        Operation operation;
        int32_t result;
        int to;
    };
    // States are 0 nothing loaded, 1 stopped, 2 paused and 3 playing. The row {3, Rewind,
    // kMusicOk, 1} says that rewinding a playing track succeeds and leaves it stopped, not playing
    // from the start. A refused operation keeps its state, as in {3, Play, kMusicCannotPlay, 3}.
    const Case cases[] = {
        {0, Play, kMusicCannotPlay, 0},
        {1, Play, kMusicOk, 3},
        {2, Play, kMusicOk, 3},
        {3, Play, kMusicCannotPlay, 3},
        {0, Pause, kMusicCannotPause, 0},
        {1, Pause, kMusicOk, 2},
        {2, Pause, kMusicCannotPause, 2},
        {3, Pause, kMusicOk, 2},
        {0, Rewind, kMusicCannotRewind, 0},
        {1, Rewind, kMusicOk, 1},
        {2, Rewind, kMusicOk, 1},
        {3, Rewind, kMusicOk, 1},
        {0, Stop, kMusicCannotStop, 0},
        {1, Stop, kMusicCannotStop, 1},
        {2, Stop, kMusicOk, 1},
        {3, Stop, kMusicOk, 1},
        {0, SetVolume, kMusicCannotSetVolume, 0},
        {1, SetVolume, kMusicOk, 1},
        {2, SetVolume, kMusicOk, 2},
        {3, SetVolume, kMusicOk, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from state " << c.from << ", operation " << c.operation);
        // A new player for each row, so that no state carries over from the row before.
        CPlayerMP3 player;
        enterState(player, c.from);
        int32_t result = 0;
        switch (c.operation) {
        case Play: result = player.hrPlay(); break;
        case Pause: result = player.hrPause(); break;
        case Rewind: result = player.hrRewind(); break;
        case Stop: result = player.hrStop(); break;
        case SetVolume: result = player.hrSetVolume(-500); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(player.state(), c.to);
        if (c.result != kMusicOk) {
            EXPECT_TRUE(m_audio.events.empty()) << "a refused call reached the back end";
        }
    }
}

TEST_F(MusicPlayerTest, QueriesFollowTheState)
{
    CPlayerMP3 player;
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(player.canPlay());
    enterState(player, CPlayerMP3::kStopped);
    EXPECT_TRUE(player.isLoaded());
    EXPECT_TRUE(player.canPlay());
    EXPECT_TRUE(player.canPause());
    EXPECT_FALSE(player.canStop());
    EXPECT_FALSE(player.isPlaying());
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.canPlay());
    EXPECT_TRUE(player.canStop());
}

TEST_F(MusicPlayerTest, PauseOnAStoppedTrackThenPlayPlaysIt)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kStopped);
    EXPECT_EQ(player.hrPause(), kMusicOk);
    EXPECT_EQ(track().mode, Mode::Paused);
    EXPECT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_EQ(track().mode, Mode::Running);
}

TEST_F(MusicPlayerTest, RewindOnAStoppedTrackMovesOnlyThePosition)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kStopped);
    track().positionMs = 12000;
    EXPECT_EQ(player.hrRewind(), kMusicOk);
    EXPECT_EQ(player.state(), CPlayerMP3::kStopped);
    EXPECT_EQ(track().positionMs, 0);
    EXPECT_EQ(m_audio.events, (std::vector<RecordingAudio::Event>{{Op::SeekToStart, 0, 0}}));
}

TEST_F(MusicPlayerTest, RewindWhilePlayingStopsThenSeeks)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kPlaying);
    track().positionMs = 3000;
    EXPECT_EQ(player.hrRewind(), kMusicOk);
    // The order counts: the track is stopped first and then moved to its start. On a stopped track
    // the seek is the only event.
    EXPECT_EQ(m_audio.events, (std::vector<RecordingAudio::Event>{{Op::Stop, 0, 0}, {Op::SeekToStart, 0, 0}}));
    EXPECT_EQ(track().mode, Mode::Stopped);
    EXPECT_EQ(track().positionMs, 0);
}

TEST_F(MusicPlayerTest, StopKeepsThePosition)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kPlaying);
    track().positionMs = 4500;
    EXPECT_EQ(player.hrStop(), kMusicOk);
    EXPECT_EQ(track().positionMs, 4500);
}

TEST_F(MusicPlayerTest, VolumeIsKeptWithinSilenceAndFull)
{
    struct Case {
        int32_t asked, handed;
    };
    // The range is -10000 to 0. So 500 is cut to 0, while -20000 and INT32_MIN are raised to
    // -10000, and -693 lies inside and is handed on unchanged. Out-of-range requests still return
    // kMusicOk.
    for (Case c : {Case{500, 0}, Case{-20000, -10000}, Case{-693, -693}, Case{INT32_MIN, -10000}, Case{0, 0}}) {
        CPlayerMP3 player;
        enterState(player, CPlayerMP3::kStopped);
        EXPECT_EQ(player.hrSetVolume(c.asked), kMusicOk);
        EXPECT_EQ(track().volume, c.handed) << c.asked;
    }
}

TEST_F(MusicPlayerTest, AFailingBackEndCallKeepsTheState)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kStopped);
    // The flag serves a single call: the second hrPlay succeeds without the test resetting it. The
    // player may change its state only after the back end has agreed, so the failed play leaves it
    // stopped and the failed stop leaves it playing.
    m_audio.failNextTrackCall = true;
    EXPECT_EQ(player.hrPlay(), kMusicBackendFailed);
    EXPECT_EQ(player.state(), CPlayerMP3::kStopped);
    EXPECT_EQ(player.hrPlay(), kMusicOk);
    m_audio.failNextTrackCall = true;
    EXPECT_EQ(player.hrStop(), kMusicBackendFailed);
    EXPECT_EQ(player.state(), CPlayerMP3::kPlaying);
}

TEST_F(MusicPlayerTest, LoadingAMissingFileLeavesNothingLoaded)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kPlaying);
    // A failed load does not fall back to the track that was playing. That track is released, the
    // file name is emptied and the state returns to kNone, so a later play is refused.
    EXPECT_EQ(player.hrLoad("musik\\shop.mp3"), kMusicBackendFailed);
    EXPECT_EQ(player.state(), CPlayerMP3::kNone);
    EXPECT_TRUE(player.fileName().empty());
    EXPECT_TRUE(track().released) << "the previous track is dropped before the load";
    EXPECT_EQ(player.hrPlay(), kMusicCannotPlay);
    EXPECT_EQ(player.hrLoad(nullptr), kMusicBackendFailed);
}

TEST_F(MusicPlayerTest, BothSpellingsOfTheMenuTrackFindOneFile)
{
    CPlayerMP3 player;
    ASSERT_EQ(player.hrLoad("musik\\Intro.mp3"), kMusicOk);
    ASSERT_EQ(player.hrLoad("MUSIK\\intro.mp3"), kMusicOk);
    ASSERT_EQ(m_audio.tracks.size(), 2u);
    // The back end gets the spelling found on disk, whereas fileName() keeps the spelling the
    // caller used last.
    EXPECT_EQ(m_audio.tracks[0].path, "musik/intro.mp3");
    EXPECT_EQ(m_audio.tracks[1].path, "musik/intro.mp3");
    EXPECT_EQ(player.fileName(), "MUSIK\\intro.mp3");
}

TEST_F(MusicPlayerTest, CompletionIsReportedOnceAndOnlyWhilePlaying)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kPlaying);
    EXPECT_FALSE(player.isComplete());
    m_audio.finishTrack(0);
    ASSERT_EQ(player.hrPause(), kMusicOk);
    // Asking while paused must not use up the end of the track. It stays pending and is reported
    // once the player is playing again, and the query after that gives false.
    EXPECT_FALSE(player.isComplete()) << "a paused player reports no end";
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_TRUE(player.isComplete());
    EXPECT_FALSE(player.isComplete());
}

TEST_F(MusicPlayerTest, TheMainLoopsRestartLoopsTheTrack)
{
    CPlayerMP3 player;
    enterState(player, CPlayerMP3::kPlaying);
    track().positionMs = 90000;
    m_audio.finishTrack(0);
    ASSERT_TRUE(player.isComplete());
    // Reporting the end leaves the player in its playing state, where hrPlay would be refused, so
    // it has to be stopped first. Stopping keeps the position at 90000, which is why the rewind is
    // needed before playing.
    player.hrStop();
    player.hrRewind();
    player.hrPlay();
    EXPECT_EQ(player.state(), CPlayerMP3::kPlaying);
    EXPECT_EQ(track().mode, Mode::Running);
    EXPECT_EQ(track().positionMs, 0);
    EXPECT_FALSE(player.isComplete());
}

// Start-up's music with settings in a fresh per-user folder.
class MusicStartTest : public MusicPlayerTest {
protected:
    void SetUp() override
    {
        // The base comes first because the settings folder is created inside its temporary folder.
        // Headless mode turns error boxes into records that the tests can count.
        MusicPlayerTest::SetUp();
        sysSetHeadless(true);
        sysClearRecordedMessages();
        g_userFolder = m_folder.path() + "\\user\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
        mainResetGlobals();
    }
    void TearDown() override
    {
        // The global player outlives the test body, so it must be dropped while the recording that
        // holds its track is still installed. The base teardown takes the recording away.
        g_musicPlayer.reset();
        g_userFolder.clear();
        sysClearRecordedMessages();
        mainResetGlobals();
        MusicPlayerTest::TearDown();
    }
};

TEST_F(MusicStartTest, PlaysTheMenuTrackAtTheSetVolume)
{
    struct Case {
        int32_t stored; // "MusicVolume" in the file; INT32_MIN: not there
        int32_t volume;
        int32_t hundredthsDb;
    };
    // The case without a stored value has to come first, because the settings file lasts through
    // the loop and a value once written stays there. It shows the default of 100. Out-of-range
    // values are clamped before they are converted, so 150 acts as 100 and -5 as 0.
    for (Case c :
         {Case{INT32_MIN, 100, 0}, Case{50, 50, -693}, Case{150, 100, 0}, Case{0, 0, -10000}, Case{-5, 0, -10000}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored != INT32_MIN) iniWriteInt("MusicVolume", c.stored);
        // The old player goes before the list with its track is cleared. With the list empty, the
        // size of 1 below counts this start's load alone.
        g_musicPlayer.reset();
        m_audio.tracks.clear();
        EXPECT_TRUE(mainStartMusic());
        ASSERT_TRUE(g_musicPlayer);
        EXPECT_EQ(g_musicPlayer->state(), CPlayerMP3::kPlaying);
        EXPECT_EQ(g_musicVolume, c.volume);
        EXPECT_EQ(g_musicVolumeSlider, c.volume);
        EXPECT_EQ(g_musicVolumeDb, c.hundredthsDb);
        ASSERT_EQ(m_audio.tracks.size(), 1u);
        EXPECT_EQ(track().path, "musik/intro.mp3");
        EXPECT_EQ(track().volume, c.hundredthsDb);
        EXPECT_EQ(track().mode, Mode::Running);
        EXPECT_STREQ(g_musicPath, "musik\\Intro.mp3");
        EXPECT_TRUE(sysRecordedMessages().empty());
    }
}

TEST_F(MusicStartTest, TheTrackSettingServesOnlyTheFirstTrack)
{
    m_folder.write("musik/hilfe.mp3", std::string("help"));
    iniWriteString("MusicFile", "Musik\\Hilfe.mp3");
    mainStartMusic();
    EXPECT_EQ(track().path, "musik/hilfe.mp3");
    EXPECT_EQ(g_musicPlayer->fileName(), "Musik\\Hilfe.mp3");
    // The path variable still names the menu track, so the setting changes what is loaded at
    // start-up and not what is remembered as the current music path.
    EXPECT_STREQ(g_musicPath, "musik\\Intro.mp3");
}

TEST_F(MusicStartTest, WithMusicOffTheTrackWaitsLoaded)
{
    // Switching music off skips playing and setting the volume, not loading. The slider still
    // takes the stored 40, and the track stands ready in the stopped state.
    iniWriteInt("PlayMusic", 0);
    iniWriteInt("MusicVolume", 40);
    mainStartMusic();
    EXPECT_EQ(g_playMusic, 0);
    EXPECT_EQ(g_musicPlayer->state(), CPlayerMP3::kStopped);
    EXPECT_EQ(g_musicVolumeSlider, 40);
    EXPECT_TRUE(m_audio.events.empty()) << "neither volume nor play reached the track";
}

TEST_F(MusicStartTest, AMissingTrackIsReportedAndTheGameGoesOnWithoutMusic)
{
    iniWriteString("MusicFile", "musik\\nothing.mp3");
    iniWriteInt("MusicVolume", 70);
    // A failed load does not fail the start-up. The player object exists but holds nothing, so
    // later calls on it are refused by its state and callers need no null check.
    EXPECT_TRUE(mainStartMusic());
    ASSERT_TRUE(g_musicPlayer);
    EXPECT_EQ(g_musicPlayer->state(), CPlayerMP3::kNone);
    EXPECT_EQ(g_musicVolumeSlider, 70) << "leaving the options writes the saved volume back, not 0";
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].caption, "Fehler");
    EXPECT_EQ(sysRecordedMessages()[0].text, "CPlayerMP3::hrLoad fehlgeschlagen! :(");
    EXPECT_EQ(g_musicPlayer->hrPlay(), kMusicCannotPlay);
}

TEST_F(MusicStartTest, WithoutAnAudioDeviceTheMusicStaysSilentWithoutAMessage)
{
    m_audio.deviceAvailable = false;
    EXPECT_TRUE(mainStartMusic());
    ASSERT_TRUE(g_musicPlayer);
    EXPECT_FALSE(g_musicPlayer->isLoaded());
    EXPECT_TRUE(sysRecordedMessages().empty()) << "the sound device's message alone tells of the missing device";
    EXPECT_EQ(m_audio.devicesOpen, 0);
}

TEST(MusicVolume, SettingsConvertToHundredthsOfADecibel)
{
    struct Case {
        int setting;
        int32_t hundredthsDb;
    };
    // The values fit 1000 times the natural logarithm of setting / 100, cut towards zero: 50 gives
    // 1000 * ln 0.5 = -693.1, so -693, and 75 gives -287.7, so -287. Zero has no logarithm and
    // gets the lower end of the range, -10000.
    const Case cases[] = {{100, 0},   {90, -105}, {80, -223},  {75, -287},  {70, -356},  {60, -510},
                          {50, -693}, {40, -916}, {30, -1203}, {25, -1386}, {20, -1609}, {10, -2302},
                          {5, -2995}, {2, -3912}, {1, -4605},  {0, -10000}};
    for (Case c : cases) {
        musicConvertVolume(c.setting);
        EXPECT_EQ(g_musicVolumeDb, c.hundredthsDb) << c.setting;
        EXPECT_FLOAT_EQ(g_musicVolumeScale, c.setting * 0.01f);
    }
}

TEST(MusicVolume, MixerScaleFollowsTheDecibels)
{
    // The values fit 128 * 10^(db / 2000), rounded to nearest: -2000 gives 12.8 and so 13, and
    // -10000 gives about 0.001 and so 0. Anything above 0 is held at 128.
    EXPECT_EQ(mixerVolumeFromHundredthsDb(0), 128);
    EXPECT_EQ(mixerVolumeFromHundredthsDb(-602), 64) << "-6 dB halves the amplitude";
    EXPECT_EQ(mixerVolumeFromHundredthsDb(-2000), 13);
    EXPECT_EQ(mixerVolumeFromHundredthsDb(-10000), 0);
    EXPECT_EQ(mixerVolumeFromHundredthsDb(300), 128);
    // Starts one above the highest volume, so the first comparison holds too. Equal neighbours are
    // allowed, because many 50-step values round to the same mixer volume.
    int previous = 129;
    for (int32_t db = 0; db >= -10000; db -= 50) {
        const int volume = mixerVolumeFromHundredthsDb(db);
        EXPECT_LE(volume, previous) << db;
        previous = volume;
    }
}

// The real mixer under SDL's dummy audio driver, with a generated MP3.
class MixerMusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dummy drivers are chosen before a test loads its first track, so no sound hardware
        // is needed. The relative folder below lands in m_folder, which is the current directory.
        useDummySdlDrivers();
        std::filesystem::create_directories("musik");
        ASSERT_TRUE(makeToneMp3(m_folder / "musik/Intro.mp3", 0.3));
    }

    // Polls the player for its end for at most a few seconds of real playback.
    static bool waitForCompletion(CPlayerMP3& player)
    {
        // At least 300 * 10 ms = 3 s, ten times the length of the generated track. A true result
        // has used up the one report of the end, so the caller's next isComplete gives false.
        for (int i = 0; i < 300; ++i) {
            if (player.isComplete()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    CurrentTempFolder m_folder;
};

TEST_F(MixerMusicTest, PlaysAnMp3ToItsEndAndLoopsIt)
{
    CPlayerMP3 player;
    ASSERT_EQ(player.hrLoad("musik\\intro.mp3"), kMusicOk);
    EXPECT_EQ(player.hrSetVolume(-693), kMusicOk);
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_FALSE(player.isComplete()) << "a 0.3 s track cannot have ended at once";
    ASSERT_TRUE(waitForCompletion(player));
    EXPECT_FALSE(player.isComplete()) << "the end is reported once";
    EXPECT_EQ(player.hrStop(), kMusicOk);
    EXPECT_EQ(player.hrRewind(), kMusicOk);
    EXPECT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_TRUE(waitForCompletion(player)) << "after stop, rewind and play the track plays again";
}

TEST_F(MixerMusicTest, PauseHoldsTheTrackUntilItResumes)
{
    CPlayerMP3 player;
    ASSERT_EQ(player.hrLoad("musik\\Intro.mp3"), kMusicOk);
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    ASSERT_EQ(player.hrPause(), kMusicOk);
    // Longer than the whole 0.3 s track, which would have run out by now had it not been paused.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(player.isComplete());
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_TRUE(waitForCompletion(player));
}

TEST_F(MixerMusicTest, ACutOrDamagedMp3PlaysToWhereItEnds)
{
    std::string bytes = m_folder.read("musik/Intro.mp3");
    bytes.resize(bytes.size() / 2);
    // The first 600 bytes stay intact, and from there one byte in every 211 is altered; an XOR
    // with a value other than zero cannot leave a byte as it was. The load must still succeed, and
    // the end must still be reported.
    for (size_t i = 600; i < bytes.size(); i += 211) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    m_folder.write("musik/cut.mp3", bytes);
    CPlayerMP3 player;
    ASSERT_EQ(player.hrLoad("musik\\cut.mp3"), kMusicOk);
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_TRUE(waitForCompletion(player));
}

TEST_F(MixerMusicTest, AFileThatIsNoMp3IsNotLoaded)
{
    // A run of 5a bytes holds no MP3 frame header, since a header begins with eleven set bits. The
    // file exists but has to be refused just like the missing one below.
    m_folder.write("musik/broken.mp3", std::string(4096, '\x5a'));
    CPlayerMP3 player;
    EXPECT_EQ(player.hrLoad("musik\\broken.mp3"), kMusicBackendFailed);
    EXPECT_EQ(player.state(), CPlayerMP3::kNone);
    EXPECT_EQ(player.hrLoad("musik\\missing.mp3"), kMusicBackendFailed);
}

} // namespace
