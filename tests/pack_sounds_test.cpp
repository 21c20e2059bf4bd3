/*
 * Checks the synthesised sound effects by reading them back through the game's own wave reader.
 * The effects are made once and shared by the tests, and a decoding helper turns a file into
 * samples and a rate for the length and loudness limits. Other tests match the effect names to the
 * game's sound ids, repeat the synthesis to compare bytes, and check the header of a three-sample
 * file.
 */
#include "platform/sound.h"
#include "platform/wav_reader.h"
#include "tools/pack/sound_effects.h"
#include "tools/pack/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {

const std::vector<PackFile>& effects()
{
    // Synthesised on the first call and kept for the rest of the process, so the returned
    // reference stays valid.
    static const std::vector<PackFile> files = sounds::synthesiseEffects();
    return files;
}

struct Decoded {
    std::vector<int16_t> samples;
    uint32_t rate = 0;
};

Decoded decode(const PackFile& file)
{
    CWaveFile wave;
    // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. Without a format the result keeps rate 0, and the caller's ASSERT on the rate stops
    // before dividing by it.
    EXPECT_TRUE(wave.openBytes(file.data)) << file.name;
    Decoded d;
    if (!wave.format()) return d;
    d.rate = wave.format()->samplesPerSecond;
    std::vector<uint8_t> bytes(wave.getSize());
    uint32_t read = 0;
    EXPECT_TRUE(wave.read(bytes.data(), wave.getSize(), &read));
    // Sized from the bytes really read, so an odd last byte is dropped and the copy stays inside
    // the buffer.
    d.samples.resize(read / 2);
    std::memcpy(d.samples.data(), bytes.data(), d.samples.size() * 2);
    return d;
}

} // namespace

TEST(PackSounds, EveryEffectTheGamePlaysIsMade)
{
    const auto names = sounds::effectNames();
    ASSERT_EQ(names.size(), static_cast<size_t>(kSoundEffectCount));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Ids without a file give null and are skipped.
    for (int id = 0; id < 1000; ++id) {
        const char* file = soundFileOf(id);
        if (!file) continue;
        EXPECT_NE(std::find(names.begin(), names.end(), file), names.end()) << file;
    }
}

TEST(PackSounds, EffectsAreShortAudiblePcmAndDistinct)
{
    std::set<std::string> seen;
    for (const PackFile& file : effects()) {
        const Decoded d = decode(file);
        ASSERT_EQ(d.rate, static_cast<uint32_t>(synth::kEffectRate)) << file.name;
        const double seconds = static_cast<double>(d.samples.size()) / d.rate;
        EXPECT_GT(seconds, 0.02) << file.name;
        EXPECT_LT(seconds, 3.5) << file.name;
        int peak = 0;
        for (int16_t s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 20000) << file.name;
        // Ends quietly, without a click.
        EXPECT_LT(std::abs(static_cast<int>(d.samples.back())), 3000) << file.name;
        EXPECT_TRUE(seen.insert(std::string(file.data.begin(), file.data.end())).second)
            << file.name << " sounds like another effect";
    }
}

TEST(PackSounds, SynthesisIsDeterministic)
{
    // One effect of a fresh run is compared with the shared copy from an earlier run.
    EXPECT_EQ(sounds::synthesiseEffects()[7].data, effects()[7].data);
    synth::Mixer a(8000, 5), b(8000, 5);
    for (synth::Mixer* m : {&a, &b}) m->add(synth::Noise{0, 0.2, 0.5, 2000, 500});
    EXPECT_EQ(a.finish(), b.finish());
}

TEST(PackSounds, WavFileHasTheRiffLayout)
{
    const auto wav = synth::wavFile({0, 1000, -1000}, 22050);
    // 44 header bytes, then three samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    CWaveFile wave;
    ASSERT_TRUE(wave.openBytes(wav));
    EXPECT_EQ(wave.getSize(), 6u);
    EXPECT_EQ(wave.format()->channels, 1);
}
