/*
 * Checks the launch of the fireworks: what each rocket gets from the random generator, which
 * rockets the level start clears, and which sounds are played. Rockets and generator are global
 * state, so tests seed before they launch. Expected values come from replaying the same seed,
 * which ties them to the launch's order of draws. The sound test packs small waves into an
 * archive, starts sound on a recording device and compares the restarts with the rocket colours.
 */
#include "world/fireworks.h"

#include "platform/gob.h"
#include "platform/sound.h"
#include "platform/sys/audio_recording.h"
#include "platform/utilities.h"
#include "tests/harness/temp_folder.h"
#include "tools/pack/gob_writer.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct Rocket {
    int rise, driftDir, driftPeriod, colour;
};

// The rockets a launch makes from the generator, drawn in the order the launch draws.
std::vector<Rocket> expectedRockets(uint32_t seed)
{
    randomSeed(seed);
    std::vector<Rocket> rockets;
    for (int i = 0; i < kRockets; ++i) {
        Rocket r{};
        // Gives 380 to 579; a draw of 41 becomes 421. Each rocket takes four draws, so one more or
        // fewer would shift all that follow.
        r.rise = randomDraw() % 200 + 380;
        r.driftDir = randomDraw() % 2;
        r.driftPeriod = randomDraw() % 3;
        r.colour = randomDraw() % 3;
        rockets.push_back(r);
    }
    return rockets;
}

TEST(Fireworks, LaunchSetsEveryRocketFromTheGenerator)
{
    for (uint32_t seed : {1u, 77u, 123456u}) {
        const std::vector<Rocket> expected = expectedRockets(seed);
        // The launch must leave the salvo count alone.
        g_fireworksSalvos = 3;
        // Remains of an earlier flight in one rocket, to show that the launch overwrites them.
        g_rocketState[4] = 2;
        g_rocketFrame[4] = 9;
        // Seeded again because working out the expected rockets has used up draws.
        randomSeed(seed);
        gameLaunchFireworks();
        for (int i = 0; i < kRockets; ++i) {
            // The first twenty start on the left, the rest on the right.
            EXPECT_EQ(g_rocketX[i], i < 20 ? 220 : 820);
            EXPECT_EQ(g_rocketY[i], 620);
            EXPECT_EQ(g_rocketRise[i], expected[i].rise) << i;
            EXPECT_EQ(g_rocketDriftDir[i], expected[i].driftDir) << i;
            EXPECT_EQ(g_rocketDriftPeriod[i], expected[i].driftPeriod) << i;
            EXPECT_EQ(g_rocketDriftCount[i], expected[i].driftPeriod) << i;
            EXPECT_EQ(g_rocketColor[i], expected[i].colour) << i;
            EXPECT_EQ(g_rocketState[i], 1);
            EXPECT_EQ(g_rocketFrame[i], 0);
        }
        EXPECT_EQ(g_fireworksSalvos, 3);
    }
}

TEST(Fireworks, LevelStartResetClearsOnlyTheFirstTwentyRockets)
{
    randomSeed(5);
    gameLaunchFireworks();
    fireworksResetFirstRockets();
    for (int i = 0; i < kRockets; ++i) {
        EXPECT_EQ(g_rocketState[i], i < 20 ? 0 : 1) << i;
        // The later rockets keep the 820 from the launch, so the reset stops at index 20.
        EXPECT_EQ(g_rocketX[i], i < 20 ? 0 : 820) << i;
    }
}

// A mono 16-bit PCM WAVE of two samples.
std::vector<uint8_t> tinyWave()
{
    std::vector<uint8_t> w;
    auto text = [&w](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i]));
    };
    auto u32 = [&w](uint32_t v) {
        for (int b = 0; b < 4; ++b) w.push_back(static_cast<uint8_t>(v >> (8 * b)));
    };
    auto u16 = [&w](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // 4 for the form type, 24 for the format chunk and 12 for the data chunk.
    u32(40);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    text("data");
    u32(4);
    // Lowest byte first, so the samples are 0x2000 and then 0x1000.
    u32(0x10002000u);
    return w;
}

// An archive holding every effect: those the sound ids name and the three boss endings.
std::string writeEffectArchive(const TempFolder& folder)
{
    std::vector<PackFile> files;
    for (const char* boss : {"sounds\\boss1end.wav", "sounds\\boss2end.wav", "sounds\\boss3end.wav"}) {
        files.push_back({boss, tinyWave()});
    }
    for (int id = 0; id <= 1000; ++id) {
        const char* file = soundFileOf(id);
        // Ids without a file give null, and a file already in the list is not packed a second
        // time.
        if (file && std::none_of(files.begin(), files.end(), [file](const PackFile& f) { return f.name == file; })) {
            files.push_back({file, tinyWave()});
        }
    }
    const std::string path = folder / "Kestrane.gob";
    return gobWriteFile(path, files) ? path : std::string();
}

TEST(Fireworks, EveryRocketRestartsTheLaunchSoundOfItsColour)
{
    RecordingAudio audio;
    // The device has to be in place before sound starts, so that the effects are created on it.
    sysSetAudio(&audio);
    TempFolder folder;
    GobArchive* saved = g_gobArchive;
    g_gobArchive = gobOpen(writeEffectArchive(folder).c_str());
    ASSERT_NE(g_gobArchive, nullptr);
    g_playSound = 1;
    ASSERT_TRUE(mainInitSound());
    // Drops what the start of sound recorded; only the launch's events are left to count.
    audio.events.clear();

    randomSeed(99);
    gameLaunchFireworks();
    std::map<int, int> rocketsByColour;
    for (int i = 0; i < kRockets; ++i) {
        ++rocketsByColour[g_rocketColor[i]];
    }
    std::map<int, int> restartsByEffect;
    for (const RecordingAudio::Event& e : audio.events) {
        ASSERT_EQ(e.op, RecordingAudio::Op::Restart);
        ++restartsByEffect[e.object];
    }
    // The recorder knows sound objects, not colours, so the counts are compared in sorted order:
    // colours used 12, 15 and 13 times need three objects restarted 12, 13 and 15 times.
    std::vector<int> colourCounts, effectCounts;
    for (auto [colour, n] : rocketsByColour) colourCounts.push_back(n);
    for (auto [effect, n] : restartsByEffect) effectCounts.push_back(n);
    std::sort(colourCounts.begin(), colourCounts.end());
    std::sort(effectCounts.begin(), effectCounts.end());
    EXPECT_EQ(effectCounts, colourCounts);

    mainReleaseSound();
    gobClose(g_gobArchive);
    g_gobArchive = saved;
    // The recorder is local to this test, so the global must not keep its address.
    sysSetAudio(nullptr);
}

} // namespace
