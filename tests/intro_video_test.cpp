/*
 * Tests the video decoder on its own and then the intro player built on it, using a short film
 * generated for each test. The player tests keep the real decoder but replace the window, clock
 * and audio: the window records what it is shown and reports Escape, close and quit once the
 * virtual clock reaches scripted times. Since the clock is virtual, timing can be checked to the
 * millisecond. The last test puts back the default window and audio and replaces just the clock.
 */
#include "platform/intro_video.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/clock.h"
#include "platform/sys/video.h"
#include "platform/utilities.h"
#include "tests/generated_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kFrames = 10; // one second at ten pictures a second

// A red one-second WMV with a tone, as the content pack makes the intro.
::testing::AssertionResult makeRedWmv(const std::string& output)
{
    // The decoder test relies on these numbers: 64 by 48 pixels, and 10 pictures a second for 1
    // second, which gives kFrames.
    return makeMediaWithFfmpeg("-f lavfi -i color=c=red:s=64x48:r=10:d=1 -f lavfi -i sine=frequency=330:duration=1 "
                               "-c:v wmv2 -c:a wmav2 -b:a 64k -shortest",
                               output);
}

// Pixels are packed as 0xAARRGGBB. The cast drops the bits above the wanted byte: 0xFFC81020
// shifted by 16 is 0xFFC8, which becomes 0xC8.
uint8_t redOf(uint32_t argb)
{
    return static_cast<uint8_t>(argb >> 16);
}
uint8_t greenOf(uint32_t argb)
{
    return static_cast<uint8_t>(argb >> 8);
}
uint8_t blueOf(uint32_t argb)
{
    return static_cast<uint8_t>(argb);
}

class VideoMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useDummySdlDrivers();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its film.
        ASSERT_TRUE(makeRedWmv(m_folder / "Intro.wmv"));
    }

    CurrentTempFolder m_folder;
};

using VideoDecoderTest = VideoMediaTest;

TEST_F(VideoDecoderTest, DecodesEveryPictureAtItsTimeAndTheSound)
{
    VideoSystem video;
    std::unique_ptr<VideoDecoder> decoder = video.openVideo(m_folder / "Intro.wmv");
    ASSERT_TRUE(decoder);
    VideoFrame frame;
    std::vector<uint32_t> times;
    while (decoder->nextFrame(frame)) {
        ASSERT_EQ(frame.width, 64);
        ASSERT_EQ(frame.height, 48);
        ASSERT_EQ(frame.pixels.size(), 64u * 48u);
        // Row 24, column 32, at index 1568. The limits are loose because lossy compression and
        // colour conversion do not return pure red.
        const uint32_t middle = frame.pixels[24 * 64 + 32];
        EXPECT_GT(redOf(middle), 200);
        EXPECT_LT(greenOf(middle), 60);
        EXPECT_LT(blueOf(middle), 60);
        times.push_back(frame.timeMs);
    }
    ASSERT_EQ(static_cast<int>(times.size()), kFrames);
    // Pictures are 100 ms apart, with 1 ms allowed for rounding: picture 3 may be stamped 299 to
    // 301.
    for (int i = 0; i < kFrames; ++i) EXPECT_NEAR(times[static_cast<size_t>(i)], 100u * i, 1) << i;
    EXPECT_FALSE(decoder->nextFrame(frame)) << "the end stays the end";

    ASSERT_GT(decoder->audioRate(), 0);
    ASSERT_GE(decoder->audioChannels(), 1);
    std::vector<int16_t> sound;
    decoder->takeAudio(sound);
    // The samples of all channels share one vector, so the size is divided by the channels before
    // the rate: 88200 values in stereo at 44100 Hz are one second.
    const double seconds = static_cast<double>(sound.size()) / decoder->audioChannels() / decoder->audioRate();
    EXPECT_GT(seconds, 0.8);
    // The vector still holds the first batch here, so takeAudio has to clear it even when there is
    // nothing new to hand over.
    decoder->takeAudio(sound);
    EXPECT_TRUE(sound.empty()) << "sound is handed over once";
}

TEST_F(VideoDecoderTest, RefusesWhatIsNoVideo)
{
    // A valid media file with sound but no pictures, so being readable is not enough for openVideo
    // to accept it.
    ASSERT_TRUE(makeToneMp3(m_folder / "tone.mp3", 0.2));
    m_folder.write("garbage.wmv", std::string(5000, '\x7f'));
    VideoSystem video;
    for (const char* name : {"missing.wmv", "garbage.wmv", "tone.mp3"}) {
        EXPECT_FALSE(video.openVideo(m_folder / name)) << name;
    }
}

TEST_F(VideoDecoderTest, ATruncatedFileEndsEarlyWithoutHarm)
{
    const std::string whole = m_folder.read("Intro.wmv");
    int opened = 0;
    for (size_t keep : {whole.size() / 2, whole.size() / 3, size_t{6000}}) {
        m_folder.write("cut.wmv", whole.substr(0, keep));
        VideoSystem video;
        // Declared after the video system and so destroyed before it, at the end of each round,
        // ahead of the next write to the same file.
        std::unique_ptr<VideoDecoder> decoder = video.openVideo(m_folder / "cut.wmv");
        if (!decoder) continue; // a header cut short is refused, which is fine too
        ++opened;
        VideoFrame frame;
        // The loop also stops at 11 pictures, so a decoder that never reports the end fails the
        // check below instead of hanging the test.
        int frames = 0;
        while (decoder->nextFrame(frame) && frames <= kFrames) ++frames;
        EXPECT_LT(frames, kFrames) << keep;
    }
    EXPECT_GT(opened, 0) << "a file cut in half still opens";
}

TEST_F(VideoDecoderTest, DamagedBytesEndTheVideoWithoutHarm)
{
    const std::string whole = m_folder.read("Intro.wmv");
    // A fixed seed damages the same bytes on each run, so a failure can be repeated.
    randomSeed(77);
    int opened = 0;
    for (int round = 0; round < 6; ++round) {
        std::string damaged = whole;
        for (int i = 0; i < 40; ++i) {
            // Relies on randomInt leaving out its upper bound; the size itself would be one past
            // the last byte.
            const size_t at = static_cast<size_t>(randomInt(0, static_cast<int>(damaged.size())));
            damaged[at] = static_cast<char>(randomInt(0, 256));
        }
        m_folder.write("damaged.wmv", damaged);
        VideoSystem video;
        std::unique_ptr<VideoDecoder> decoder = video.openVideo(m_folder / "damaged.wmv");
        if (!decoder) continue;
        ++opened;
        VideoFrame frame;
        std::vector<int16_t> sound;
        int frames = 0;
        // Damage may change the picture count or size, so the test asks only that decoding ends
        // and that each picture's pixels match its own dimensions. The limit of 1000 is far above
        // the ten pictures of the whole film.
        while (decoder->nextFrame(frame) && frames < 1000) {
            ++frames;
            EXPECT_EQ(frame.pixels.size(), static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
            decoder->takeAudio(sound);
        }
        EXPECT_LT(frames, 1000) << "round " << round << " never ended";
    }
    EXPECT_GT(opened, 0) << "the damage left no file to decode";
}

TEST(VideoName, SchemesAreRecognised)
{
    struct Case {
        const char* name;
        bool scheme;
    };
    // A colon alone does not make a scheme: a single letter before it is a drive, a backslash
    // before it means a path, and an empty scheme does not count.
    const Case cases[] = {
        {"http://example.org/Intro.wmv", true},
        {"file:Intro.wmv", true},
        {"rtmp:x", true},
        {"HTTPS://x", true},
        {"Intro.wmv", false},
        {"C:\\Intro.wmv", false},
        {"videos\\a:b.wmv", false},
        {":Intro.wmv", false},
        {"", false},
    };
    for (Case c : cases) EXPECT_EQ(videoNameHasScheme(c.name), c.scheme) << c.name;
}

// The video window's part played by a script: what it was shown and what the player does when.
struct WindowScript {
    // The default of UINT32_MAX lies far beyond the times these tests reach, so an event left
    // unset does not happen.
    uint32_t escapeFromMs = UINT32_MAX;
    uint32_t closeAtMs = UINT32_MAX;
    uint32_t quitAtMs = UINT32_MAX;
    std::vector<uint32_t> shownAtMs; // the clock when each picture was shown
    std::vector<uint32_t> shownFrameMs;
    int windowsMade = 0;
    // Raised by the window's constructor and lowered by its destructor, so zero after a play means
    // that each window made was also destroyed.
    int windowsLeft = 0;
    int videosOpened = 0;
};

// Writes into a script owned by the test, because the window itself is gone by the time the test
// looks at the results.
class ScriptedWindow : public VideoWindow {
public:
    explicit ScriptedWindow(WindowScript& script) : m_script(script) { ++m_script.windowsLeft; }
    ~ScriptedWindow() override { --m_script.windowsLeft; }
    void show(const VideoFrame& frame) override
    {
        m_script.shownAtMs.push_back(sysClock().timerMs());
        m_script.shownFrameMs.push_back(frame.timeMs);
    }
    VideoWindowRequests pumpEvents() override
    {
        const uint32_t now = sysClock().timerMs();
        // Close comes first, quit second. Both stay true once their time has passed, so a late
        // poll still sees them.
        return {now >= m_script.closeAtMs, now >= m_script.quitAtMs};
    }
    bool escapeDown() override { return sysClock().timerMs() >= m_script.escapeFromMs; }

private:
    WindowScript& m_script;
};

// The real decoder with a scripted window.
class ScriptedVideo : public VideoSystem {
public:
    explicit ScriptedVideo(WindowScript& script) : m_script(script) {}
    std::unique_ptr<VideoDecoder> openVideo(const std::string& path) override
    {
        // Counted before the attempt, so a file that fails to open counts too.
        ++m_script.videosOpened;
        return VideoSystem::openVideo(path);
    }
    std::unique_ptr<VideoWindow> createWindow(const std::string&, bool) override
    {
        ++m_script.windowsMade;
        return std::make_unique<ScriptedWindow>(m_script);
    }

private:
    WindowScript& m_script;
};

class IntroVideoTest : public VideoMediaTest {
protected:
    void SetUp() override
    {
        VideoMediaTest::SetUp();
        sysSetClock(&m_clock);
        sysSetAudio(&m_audio);
        sysSetVideo(&m_video);
    }
    void TearDown() override
    {
        sysSetVideo(nullptr);
        sysSetAudio(nullptr);
        sysSetClock(nullptr);
    }

    WindowScript m_script;
    // Starts away from zero, so a player that took picture times for clock times would be caught.
    VirtualClock m_clock{5000};
    RecordingAudio m_audio;
    // Keeps a reference to m_script, which is therefore declared first.
    ScriptedVideo m_video{m_script};
};

TEST_F(IntroVideoTest, PlaysToItsEndShowingEachPictureOnTime)
{
    // The case differs from the file on disk, Intro.wmv, and the player must find it all the same.
    EXPECT_EQ(mainPlayIntroVideo("intro.WMV", false), kVideoOk);
    EXPECT_EQ(g_videoPlaying, 0);
    ASSERT_EQ(static_cast<int>(m_script.shownAtMs.size()), kFrames);
    for (size_t i = 0; i < m_script.shownAtMs.size(); ++i) {
        // Picture times count from the start of the film: a picture stamped 300 is due at 5300 and
        // may appear at 5301 at the latest.
        const uint32_t due = 5000 + m_script.shownFrameMs[i];
        EXPECT_GE(m_script.shownAtMs[i], due) << i;
        EXPECT_LE(m_script.shownAtMs[i], due + 1) << i;
    }
    EXPECT_EQ(m_clock.timerMs(), m_script.shownAtMs.back()) << "the last picture is not followed by a sleep";
    EXPECT_EQ(m_script.windowsLeft, 0);
    EXPECT_FALSE(m_audio.streamed.empty()) << "the sound went to the mixer";
    EXPECT_EQ(m_audio.events.back().op, RecordingAudio::Op::ReleaseStream);
}

TEST_F(IntroVideoTest, EscEndsItWithinOnePoll)
{
    struct Case {
        uint32_t escapeFromMs;
        size_t framesAtMost;
    };
    // Escape held from the start allows one picture. From 5450, the five due at 5000 to 5400 have
    // been shown, and a sixth at 5500 may still slip in before the poll.
    for (Case c : {Case{5000, 1}, Case{5450, 6}}) {
        // Assigning resets the counters but keeps the object, so the reference held by m_video
        // stays valid.
        m_script = {};
        m_script.escapeFromMs = c.escapeFromMs;
        m_clock.set(5000);
        EXPECT_EQ(mainPlayIntroVideo("Intro.wmv", true), kVideoOk);
        EXPECT_EQ(g_videoPlaying, 0);
        EXPECT_LE(m_script.shownAtMs.size(), c.framesAtMost) << c.escapeFromMs;
        EXPECT_LE(m_clock.timerMs(), std::max(c.escapeFromMs, 5000u) + 100u);
        EXPECT_EQ(m_script.windowsLeft, 0);
    }
}

TEST_F(IntroVideoTest, CloseAndQuitRequestsEndIt)
{
    m_script.closeAtMs = 5300;
    EXPECT_EQ(mainPlayIntroVideo("Intro.wmv", false), kVideoOk);
    EXPECT_LE(m_clock.timerMs(), 5400u);
    m_script = {};
    m_script.quitAtMs = 5200;
    m_clock.set(5000);
    EXPECT_EQ(mainPlayIntroVideo("Intro.wmv", false), kVideoOk);
    EXPECT_LE(m_clock.timerMs(), 5300u);
    EXPECT_LT(m_script.shownAtMs.size(), static_cast<size_t>(kFrames));
}

TEST_F(IntroVideoTest, AMissingOrRefusedFileIsSkippedLeavingNothing)
{
    for (const char* name : {"Outro.wmv", "http://example.org/Intro.wmv", "file:Intro.wmv", ""}) {
        EXPECT_EQ(mainPlayIntroVideo(name, false), kVideoFailed) << name;
    }
    EXPECT_EQ(mainPlayIntroVideo(nullptr, false), kVideoFailed);
    EXPECT_EQ(m_script.videosOpened, 1) << "only the plain missing file is looked for";
    EXPECT_EQ(m_script.windowsMade, 0);
    // An unchanged clock shows that a skipped film costs no waiting.
    EXPECT_EQ(m_clock.timerMs(), 5000u);
    EXPECT_EQ(g_videoPlaying, 0);
}

// The SDL window under the dummy video driver and the mixer under the dummy audio driver.
using IntroVideoWindowTest = VideoMediaTest;

TEST_F(IntroVideoWindowTest, PlaysInARealWindow)
{
    VirtualClock clock;
    sysSetClock(&clock);
    EXPECT_EQ(mainPlayIntroVideo("Intro.wmv", false), kVideoOk);
    EXPECT_EQ(mainPlayIntroVideo("Intro.wmv", true), kVideoOk);
    // The clock is a local variable and must be uninstalled before it goes out of scope.
    sysSetClock(nullptr);
    // The last picture is due 900 ms into each play.
    EXPECT_GE(clock.timerMs(), 2u * 900u) << "both plays ran to their last picture";
}

} // namespace
