/*
 * Checks the game's sound effects from the id table through loading out of an archive to playing
 * and release. The fixture builds an archive in a temporary folder and installs a RecordingAudio,
 * so the tests can compare exact lists of events instead of listening. A test may first change the
 * files that go into the archive, then calls openArchive and mainInitSound. The last tests use the
 * real mixer under a dummy driver, for its accepted formats and for its clean-up at process exit.
 */
#include "platform/sound.h"

#include "platform/gob.h"
#include "platform/ini.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/files.h"
#include "platform/sys/message_box.h"
#include "tests/effect_files.h"
#include "tests/generated_media.h"
#include "tools/pack/gob_writer.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

using Bytes = std::vector<uint8_t>;
using Op = RecordingAudio::Op;

// An archive of all effects, each with samples of its own, and the recording audio.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useDummySdlDrivers();
        sysSetHeadless(true);
        sysClearRecordedMessages();
        g_userFolder = m_folder.path() + "\\user\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
        g_playSound = 1;
        const std::vector<std::string> names = allEffectFiles();
        for (size_t i = 0; i < names.size(); ++i) {
            // The first two bytes hold the effect's index, low byte first, so no two effects have
            // equal samples: index 118 starts with 0x76, 0x00. effectOf relies on this to
            // recognise an effect.
            m_samples[names[i]] = Bytes{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0x11, 0x22, 0x33, 0x44};
        }
        sysSetAudio(&m_audio);
    }

    void TearDown() override
    {
        // Runs while the recording audio is still installed, because the release closes the device
        // there. Only then may the pointer to the fixture's member be taken back.
        mainReleaseSound();
        gobClose(g_gobArchive);
        sysSetAudio(nullptr);
        g_userFolder.clear();
        sysClearRecordedMessages();
        // A failed set-up or a missing device leaves this global at 0, which would silence the
        // tests that follow.
        g_playSound = 1;
    }

    // Writes the archive of the effects (as changed by the test) and opens it.
    void openArchive()
    {
        std::vector<PackFile> files;
        for (const auto& [name, samples] : m_samples) files.push_back({name, waveFile(kMono16, samples)});
        // These bytes go in as they are, without a wave header around them. A test that replaces a
        // file also erases it from m_samples, or the archive would hold the name twice.
        for (const auto& [name, bytes] : m_replaced) files.push_back({name, bytes});
        files.push_back({"readme.txt", Bytes{'x'}}); // an archive may hold more than effects
        const std::string path = m_folder / "Kestrane.gob";
        ASSERT_TRUE(gobWriteFile(path, files));
        gobClose(g_gobArchive);
        g_gobArchive = gobOpen(path.c_str());
        ASSERT_TRUE(g_gobArchive);
    }

    void initWithAllEffects()
    {
        openArchive();
        ASSERT_TRUE(mainInitSound());
        ASSERT_EQ(m_audio.effects.size(), static_cast<size_t>(kSoundEffectCount));
        // Drops what loading recorded, so that tests can compare the whole list with what they
        // play.
        m_audio.events.clear();
    }

    // The recorded effect made from the file `name`.
    int effectOf(const std::string& name) const
    {
        for (size_t i = 0; i < m_audio.effects.size(); ++i) {
            if (m_audio.effects[i].samples == m_samples.at(name)) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const RecordedMessage& message : sysRecordedMessages())
            texts.push_back(message.caption + ": " + message.text);
        return texts;
    }

    CurrentTempFolder m_folder;
    RecordingAudio m_audio;
    std::map<std::string, Bytes> m_samples;  // effect file -> its samples
    std::map<std::string, Bytes> m_replaced; // effect file -> other bytes in its place
};

TEST(SoundIds, NameTheirFiles)
{
    struct Case {
        int id;
        const char* file;
    };
    const Case cases[] = {
        {1, "sounds\\bal1.wav"},
        {100, "sounds\\gmino4.wav"},
        {175, "sounds\\skgd2.wav"},
        {209, "sounds\\Coin.wav"},
        {225, "sounds\\LVEnd.wav"},
        {350, "sounds\\blitz.wav"},
        {365, "sounds\\fw5.wav"},
        {999, "sounds\\gameover.wav"},
        {0, nullptr},
        {3, nullptr},
        {211, nullptr},
        {128, "sounds\\tankd2.wav"},
        {129, nullptr},
        {-1, nullptr},
        {1000, nullptr},
    };
    for (Case c : cases) {
        const char* file = soundFileOf(c.id);
        // Compared as strings because GoogleTest compares plain char pointers by address, and a
        // std::string must not be built from a null pointer.
        EXPECT_EQ(file ? std::string(file) : "none", c.file ? std::string(c.file) : "none") << c.id;
    }
}

TEST(SoundIds, EveryIdHasASlotOfItsOwnBeforeTheThreeUnplayedEffects)
{
    std::set<std::string> played;
    // The range runs past both ends of the ids in use, so an unexpected file for a negative or a
    // too large id would raise the count.
    for (int id = -10; id <= 1100; ++id) {
        if (const char* name = soundFileOf(id)) played.insert(name);
    }
    EXPECT_EQ(played.size(), 116u);
    const std::vector<std::string> names = allEffectFiles();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "one file per effect";
    // The slot order is part of the contract: the 116 files that ids play fill slots 0 to 115, and
    // the three files without an id come last, which makes 119.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 116), played);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 116, names.end()),
              (std::vector<std::string>{"sounds\\boss1end.wav", "sounds\\boss2end.wav", "sounds\\boss3end.wav"}));
    EXPECT_EQ(soundFileOfSlot(-1), nullptr);
    EXPECT_EQ(soundFileOfSlot(kSoundEffectCount), nullptr);
}

TEST_F(SoundTest, LoadsEveryEffectAndPlaysEachIdsOwn)
{
    initWithAllEffects();
    EXPECT_TRUE(messages().empty());
    soundPlay(225);
    EXPECT_EQ(m_audio.events, (std::vector<RecordingAudio::Event>{{Op::Restart, effectOf("sounds\\LVEnd.wav"), 0}}));
    m_audio.events.clear();
    // Ids without a file are played too and must add nothing; the set then holds the index of each
    // effect that was restarted.
    for (int id = -10; id <= 1100; ++id) soundPlay(id);
    std::set<int> restarted;
    for (const RecordingAudio::Event& event : m_audio.events) restarted.insert(event.object);
    EXPECT_EQ(restarted.size(), 116u) << "every id plays an effect of its own";
    for (const char* boss : {"sounds\\boss1end.wav", "sounds\\boss2end.wav", "sounds\\boss3end.wav"}) {
        EXPECT_EQ(m_audio.restartsOf(effectOf(boss)), 0) << boss << " is loaded but no id plays it";
    }
}

TEST_F(SoundTest, ARepeatedRequestRestartsTheOneEffect)
{
    initWithAllEffects();
    soundPlay(209);
    soundPlay(209);
    // The second request goes to the same recorded effect and restarts it; no further copy is
    // created for overlapping playback.
    EXPECT_EQ(m_audio.events, (std::vector<RecordingAudio::Event>{{Op::Restart, effectOf("sounds\\Coin.wav"), 0},
                                                                  {Op::Restart, effectOf("sounds\\Coin.wav"), 0}}));
}

TEST_F(SoundTest, IdsWithoutAnEffectAndSoundOffPlayNothing)
{
    initWithAllEffects();
    // Besides gaps between valid ids, this includes 1 << 30, which would reach far outside any
    // table if the id were used as an index unchecked.
    for (int id : {0, 3, 211, 129, 226, 1000, -1, 1 << 30}) soundPlay(id);
    EXPECT_TRUE(m_audio.events.empty());
    m_audio.events.clear();
    g_playSound = 0;
    for (int id : {1, 209, 225, 999}) soundPlay(id);
    EXPECT_TRUE(m_audio.events.empty());
}

TEST_F(SoundTest, TheSettingSwitchesEffectsOffForTheRun)
{
    // Has to be written before mainInitSound, which takes the setting over into g_playSound.
    iniWriteInt("PlaySound", 0);
    openArchive();
    ASSERT_TRUE(mainInitSound());
    EXPECT_EQ(g_playSound, 0);
    EXPECT_EQ(m_audio.effects.size(), static_cast<size_t>(kSoundEffectCount)) << "effects load all the same";
    m_audio.events.clear();
    soundPlay(201);
    EXPECT_TRUE(m_audio.events.empty());
}

TEST_F(SoundTest, AnyEffectThatCannotBeLoadedEndsSetUp)
{
    // The fields are format tag, channels, sample rate, bytes per second, bytes per frame and bits
    // per sample, so 22050 * 3 gives 66150. The header is consistent and only the 24 bits make it
    // unplayable.
    PcmFormat twentyFourBit{1, 1, 22050, 66150, 3, 24};
    PcmFormat noFrames = kMono16;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a missing effect no id plays", [&] { m_samples.erase("sounds\\boss2end.wav"); }},
        {"two missing effects",
         [&] {
             m_samples.erase("sounds\\bal1.wav");
             m_samples.erase("sounds\\gameover.wav");
         }},
        {"a file the reader refuses",
         [&] {
             m_samples.erase("sounds\\MENU1.wav");
             // A RIFF header with the largest possible size and no chunk behind it.
             m_replaced["sounds\\MENU1.wav"] = Bytes{'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E'};
         }},
        {"a format the mixer cannot play",
         [&] {
             m_samples.erase("sounds\\Coin.wav");
             m_replaced["sounds\\Coin.wav"] = waveFile(twentyFourBit, Bytes(30, 1));
         }},
        {"no samples",
         [&] {
             m_samples.erase("sounds\\fw3.wav");
             m_replaced["sounds\\fw3.wav"] = waveFile(noFrames, Bytes{});
         }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        // GoogleTest sets the fixture up only once per test, so each case does it by hand. This
        // refills every entry of m_samples that the case before erased, and sysCreateFolder has to
        // succeed again for the folder that already exists.
        SetUp();
        damage();
        openArchive();
        EXPECT_FALSE(mainInitSound());
        EXPECT_EQ(g_playSound, 0);
        // Exactly one message is expected, even in the case where two files are missing.
        EXPECT_EQ(messages(), std::vector<std::string>{"Fehler: mainLoadWaveSound fehlgeschlagen!"});
        TearDown();
        // SetUp refills m_samples but doesn't touch this map, so a replaced file would otherwise
        // damage the next case too.
        m_replaced.clear();
        m_audio = RecordingAudio();
    }
}

TEST_F(SoundTest, WithoutAnArchiveEveryEffectIsMissing)
{
    gobClose(g_gobArchive);
    EXPECT_FALSE(mainInitSound());
    EXPECT_TRUE(m_audio.effects.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"Fehler: mainLoadWaveSound fehlgeschlagen!"});
}

TEST_F(SoundTest, WithoutADeviceTheGameGoesOnSilent)
{
    m_audio.deviceAvailable = false;
    openArchive();
    // Unlike a missing effect, a missing device isn't a failure: set-up returns true and only
    // turns the sound off.
    EXPECT_TRUE(mainInitSound());
    EXPECT_EQ(g_playSound, 0);
    EXPECT_TRUE(m_audio.effects.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"Fehler: DirectSoundCreate8 fehlgeschlagen!\n\nEs wird Ihnen kein "
                                                   "Sound zur Verf\xFCgung stehen."});
    g_playSound = 1; // switched on again in the options
    m_audio.events.clear();
    // The flag alone must not be enough to play: no effect was loaded, so the request has to end
    // without an event.
    soundPlay(201);
    EXPECT_TRUE(m_audio.events.empty());
}

TEST_F(SoundTest, ReleaseFreesEveryEffectAndThenTheDevice)
{
    initWithAllEffects();
    mainReleaseSound();
    for (const RecordingAudio::Effect& effect : m_audio.effects) EXPECT_TRUE(effect.released);
    EXPECT_EQ(m_audio.devicesOpen, 0);
    // The device closes last, after the effects that were made on it.
    EXPECT_EQ(m_audio.events.back().op, Op::CloseDevice);
    soundPlay(209);
    EXPECT_EQ(m_audio.events.back().op, Op::CloseDevice) << "nothing plays after the release";
}

// The real mixer under SDL's dummy audio driver.
TEST_F(SoundTest, TheMixerTakesEveryEffectAndPlaysThem)
{
    // At 22050 frames of 2 bytes per second, 4410 bytes are 2205 frames. Resizing keeps the first
    // six bytes and pads the rest.
    for (auto& [name, samples] : m_samples) samples.resize(4410, 0x40); // 0.1 s each
    sysSetAudio(nullptr);
    openArchive();
    ASSERT_TRUE(mainInitSound());
    EXPECT_TRUE(messages().empty());
    // Covers the three effects that no id plays as well, since every slot has to be filled.
    for (int slot = 0; slot < kSoundEffectCount; ++slot) EXPECT_TRUE(g_soundBuffers[slot]) << slot;
    for (int id : {209, 209, 201, 999, 1}) soundPlay(id);
}

TEST(MixerEffects, AcceptThePcmFormatsOfWaveFiles)
{
    useDummySdlDrivers();
    struct Case {
        PcmFormat format;
        size_t bytes;
        bool playable;
    };
    // The rejected formats each break one rule: 24 bits, format tag 2, a stereo 16-bit frame given
    // as 2 bytes instead of 4, no channel, nine channels, a rate of 0, and a single byte of data
    // where one frame needs two.
    const Case cases[] = {
        {{1, 1, 22050, 22050, 1, 8}, 100, true},     {{1, 2, 44100, 176400, 4, 16}, 400, true},
        {{3, 2, 48000, 384000, 8, 32}, 800, true},   {{1, 1, 11025, 44100, 4, 32}, 40, true},
        {{1, 1, 22050, 66150, 3, 24}, 300, false},   {{2, 1, 22050, 11025, 512, 4}, 1024, false},
        {{1, 2, 22050, 88200, 2, 16}, 400, false},   {{1, 0, 22050, 0, 0, 16}, 400, false},
        {{1, 9, 22050, 396900, 18, 16}, 360, false}, {{1, 1, 0, 0, 2, 16}, 400, false},
        {{1, 1, 22050, 44100, 2, 16}, 1, false},
    };
    Audio& mixer = sysAudio();
    for (const Case& c : cases) {
        const Bytes samples(c.bytes, 0x20);
        EXPECT_EQ(mixer.createEffect(c.format, samples) != nullptr, c.playable)
            << c.format.formatTag << " " << c.format.channels << " " << c.format.bitsPerSample;
    }
}

// A process that ends without the game's shutdown destroys the loaded effects at its exit,
// whatever else of the audio back end is destroyed before them (the sanitizers end the child
// with an error when an effect touches a destroyed table).
TEST(SoundEffectsAtExit, AProcessEndingWithoutTheShutdownDestroysItsEffectsSafely)
{
    // The threadsafe style runs the test binary anew for the child instead of only forking, which
    // matters because audio code may have started threads by then.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    useDummySdlDrivers();
    const auto loadEffectsAndExit = [] {
        sysSetAudio(nullptr);
        const PcmFormat mono16{1, 1, 22050, 44100, 2, 16};
        const std::vector<uint8_t> samples(4410, 0);
        for (int slot = 0; slot < 3; ++slot) g_soundBuffers[slot] = sysAudio().createEffect(mono16, samples);
        g_soundBuffers[1].reset(); // a free channel between two taken ones
        // std::exit runs the destructors of static objects, which is the step under test. Code 2
        // separates effects that were never created from a crash during that clean-up.
        std::exit(g_soundBuffers[0] && g_soundBuffers[2] ? 0 : 2);
    };
    EXPECT_EXIT(loadEffectsAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
