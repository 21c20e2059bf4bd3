// The pack's intro video and music, damaged: the decoder refuses them or gives whole pictures at
// times that never run backwards, and the music player loads, plays and stops them or refuses.
#include "platform/music_player.h"
#include "platform/sys/video.h"
#include "tests/damaged_files.h"
#include "tests/generated_media.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The start of the file is enough for the decoder to find its streams and many pictures.
constexpr size_t kVideoPrefix = 192 * 1024;
// Bounds the work per file. It also applies to lastPictureMs, which in a longer video reports the
// time of picture 400 rather than of the true last one.
constexpr int kMostFrames = 400;

class DamagedMedia : public ::testing::Test {
protected:
    // Runs ahead of each test body, so the dummy drivers are chosen before a video system or
    // player exists.
    void SetUp() override { useDummySdlDrivers(); }
    CurrentTempFolder folder;
};

TEST_F(DamagedMedia, TheIntroVideoDecodesWholePicturesInTimeOrEnds)
{
    const std::vector<uint8_t> video = cut(packFile("Intro.wmv"), kVideoPrefix);
    // cut() quietly returns less when the file is shorter, so the size is checked here.
    ASSERT_EQ(video.size(), kVideoPrefix);
    Damage damage(0x1A7);
    // Mutant 0 is the undamaged prefix, which gives the final count something that should open.
    // Cuts follow as 1 to 5, flips in the first 4096 bytes as 6 to 13, and 20 flips spread over
    // the prefix as 14 to 21.
    std::vector<std::vector<uint8_t>> mutants = {video};
    for (size_t length : {size_t{100}, size_t{1000}, size_t{5000}, size_t{20000}, size_t{80000}})
        mutants.push_back(cut(video, length));
    for (int i = 0; i < 8; ++i)
        mutants.push_back(damage.flipped(video, 1 + static_cast<int>(damage.below(3)), 0, 4096));
    for (int i = 0; i < 8; ++i) mutants.push_back(damage.flipped(video, 20));
    VideoSystem system;
    int opened = 0;
    for (size_t i = 0; i < mutants.size(); ++i) {
        folder.write("damaged.wmv", mutants[i]);
        // The decoder lives for one pass of the loop, so it is gone before the next mutant
        // overwrites the file.
        std::unique_ptr<VideoDecoder> decoder = system.openVideo(folder / "damaged.wmv");
        if (!decoder) continue;
        ++opened;
        VideoFrame frame;
        std::vector<int16_t> sound;
        // Starts again at 0 for each mutant. Equal times on neighbouring pictures pass; only a
        // step back fails.
        uint32_t previousMs = 0;
        int frames = 0;
        while (frames < kMostFrames && decoder->nextFrame(frame)) {
            ++frames;
            ASSERT_GE(frame.width, 1) << "mutant " << i;
            ASSERT_GE(frame.height, 1) << "mutant " << i;
            ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height))
                << "mutant " << i;
            ASSERT_GE(frame.timeMs, previousMs) << "mutant " << i << ": time ran backwards";
            previousMs = frame.timeMs;
            decoder->takeAudio(sound);
            // A video without sound reports no channels, and the remainder below would then divide
            // by zero. With two channels, an odd number of samples would mean a torn pair.
            if (decoder->audioChannels() > 0) {
                ASSERT_EQ(sound.size() % static_cast<size_t>(decoder->audioChannels()), 0u) << "mutant " << i;
            }
        }
    }
    EXPECT_GT(opened, 0) << "the damage left no video to decode";
}

// The last picture's time, or 0 when the file does not open.
uint32_t lastPictureMs(const std::string& path)
{
    // Declared before the decoder, so it is destroyed after it.
    VideoSystem system;
    std::unique_ptr<VideoDecoder> decoder = system.openVideo(path);
    VideoFrame frame;
    uint32_t last = 0;
    for (int frames = 0; decoder && frames < kMostFrames && decoder->nextFrame(frame); ++frames) last = frame.timeMs;
    return last;
}

TEST_F(DamagedMedia, ADamagedStampKeepsPicturesWithinTheVideosLength)
{
    const std::vector<uint8_t> video = packFile("Intro.wmv");
    folder.write("Intro.wmv", video);
    // Measured with the same function and picture limit as the damaged copy, so the two times are
    // comparable.
    const uint32_t lengthMs = lastPictureMs(folder / "Intro.wmv");
    ASSERT_GT(lengthMs, 0u);
    // Of this seed's damage to the first 400 KB, the eightieth moves a picture's stamp minutes on.
    Damage damage(5);
    std::vector<uint8_t> damaged;
    // Each round damages the sound video afresh, so nothing adds up and only the last copy is
    // kept. The first 79 rounds just move the generator on: 40 flips take 80 draws, 6320 in total.
    // Changing the seed, the flip count, the range or the rounds gives a different mutant.
    for (int i = 0; i < 80; ++i) damaged = damage.flipped(video, 40, 0, 400 * 1024);
    folder.write("damaged.wmv", damaged);
    // A damaged file that does not open counts as 0 and passes too. The margin is one second.
    EXPECT_LE(lastPictureMs(folder / "damaged.wmv"), lengthMs + 1000) << "the intro would stand still past its end";
}

TEST_F(DamagedMedia, TheMusicPlayerLoadsPlaysAndStopsDamagedTracksOrRefusesThem)
{
    const std::vector<uint8_t> track = cut(packFile("musik/Intro.mp3"), 96 * 1024);
    ASSERT_FALSE(track.empty());
    Damage damage(0x3B3);
    std::vector<std::vector<uint8_t>> mutants;
    // Length 0 makes an empty file, which the player must also load or refuse by the rules below.
    for (size_t length : {size_t{0}, size_t{3}, size_t{10}, size_t{128}, size_t{417}, size_t{4096}})
        mutants.push_back(cut(track, length));
    for (int i = 0; i < 10; ++i)
        mutants.push_back(damage.flipped(track, 1 + static_cast<int>(damage.below(3)), 0, 512));
    for (int i = 0; i < 6; ++i) mutants.push_back(damage.flipped(track, 200));
    std::filesystem::create_directories(folder / "musik");
    for (size_t i = 0; i < mutants.size(); ++i) {
        folder.write("musik/Intro.mp3", mutants[i]);
        // A new player per mutant, so no state carries over from the track before.
        CPlayerMP3 player;
        if (player.hrLoad("musik\\Intro.mp3") != kMusicOk) {
            // A refused load must leave the player in the same state as release() does.
            EXPECT_EQ(player.state(), CPlayerMP3::kNone) << "mutant " << i;
            continue;
        }
        EXPECT_EQ(player.hrPlay(), kMusicOk) << "mutant " << i;
        EXPECT_EQ(player.hrSetVolume(-2000), kMusicOk) << "mutant " << i;
        // The answer is ignored, since a damaged track may or may not have ended by now; the call
        // just has to return.
        player.isComplete();
        EXPECT_EQ(player.hrStop(), kMusicOk) << "mutant " << i;
        // Rewinding has to succeed on a stopped track, so it comes after hrStop and before
        // release.
        EXPECT_EQ(player.hrRewind(), kMusicOk) << "mutant " << i;
        player.release();
        EXPECT_EQ(player.state(), CPlayerMP3::kNone) << "mutant " << i;
    }
}

} // namespace
