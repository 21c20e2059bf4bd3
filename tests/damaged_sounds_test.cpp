// Sound effects of the content pack, damaged: the WAV reader refuses them or hands over samples
// that lie inside the file, and the mixer makes an effect of them or refuses it.
#include "platform/sound.h"
#include "platform/sys/audio.h"
#include "platform/wav_reader.h"
#include "tests/damaged_files.h"
#include "tests/generated_media.h"
#include "tests/graphics_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Offsets of each chunk's size field behind the RIFF header, and of the format record.
struct WaveLayout {
    std::vector<size_t> chunkSizes;
    // Stays 0 when no format chunk is found; a real record cannot lie there, since the RIFF header
    // does.
    size_t formatRecord = 0;
};

WaveLayout layoutOf(const std::vector<uint8_t>& wav)
{
    WaveLayout layout;
    // Each step is the 8-byte chunk header, the stated size and a pad byte after an odd size. A
    // 16-byte chunk at 12 leads to 36; one of 5 bytes would take 14. The condition makes sure that
    // a whole chunk header is left to read.
    for (size_t at = 12; at + 8 <= wav.size(); at += 8 + le32At(wav, at + 4) + (le32At(wav, at + 4) & 1u)) {
        layout.chunkSizes.push_back(at + 4);
        if (std::memcmp(&wav[at], "fmt ", 4) == 0) layout.formatRecord = at + 8;
    }
    return layout;
}

// A wave that opens has a format and exactly its stated samples, which lie inside the file.
void expectSamplesOfTheFile(const std::vector<uint8_t>& wav, const std::string& what)
{
    CWaveFile wave;
    // Refusing a damaged file is a valid outcome, so the checks below apply just to files that
    // open.
    if (!wave.openBytes(wav)) return;
    ASSERT_NE(wave.format(), nullptr) << what;
    // The smallest frame around samples is 44 bytes: RIFF header 12, format chunk header 8, format
    // record 16, data chunk header 8. The sum is made in 64 bits, so a stated size near the 32-bit
    // limit cannot wrap and pass.
    ASSERT_LE(uint64_t{wave.getSize()} + 12 + 8 + 16 + 8, wav.size()) << what << ": more samples than the file holds";
    // Asks for 16 bytes more than the wave states, so that a reader handing over too much is seen
    // in the count.
    std::vector<uint8_t> samples(wave.getSize() + 16u);
    uint32_t got = 0;
    ASSERT_TRUE(wave.read(samples.data(), static_cast<uint32_t>(samples.size()), &got)) << what;
    ASSERT_EQ(got, wave.getSize()) << what;
    samples.resize(got);
    // The samples must appear as one unbroken run behind the RIFF header; bytes made up or taken
    // from elsewhere would not be found.
    if (!samples.empty()) {
        ASSERT_NE(std::search(wav.begin() + 12, wav.end(), samples.begin(), samples.end()), wav.end()) << what;
    }
    ASSERT_TRUE(wave.read(samples.data(), 1, &got)) << what;
    ASSERT_EQ(got, 0u) << what << ": samples beyond the data chunk";
}

// Builds the mutants in a fixed order: cuts, chunk sizes, format fields, then random flips. Each
// one starts from the whole file, so a size or format mutant has a single wrong field.
std::vector<std::vector<uint8_t>> damagedWaves(const std::vector<uint8_t>& wav, uint64_t seed)
{
    Damage damage(seed);
    const WaveLayout layout = layoutOf(wav);
    // A plain EXPECT, because ASSERT cannot be used in a function that returns a value. Without a
    // format record the format values would be written over the RIFF header.
    EXPECT_NE(layout.formatRecord, 0u);
    std::vector<std::vector<uint8_t>> mutants;
    for (size_t length : damage.cutLengths(wav.size(), 800)) mutants.push_back(cut(wav, length));
    std::vector<size_t> sizeFields = layout.chunkSizes;
    sizeFields.push_back(4); // the RIFF chunk's own
    for (size_t field : sizeFields) {
        for (uint32_t value : hostileWords(wav.size())) {
            std::vector<uint8_t> mutant = wav;
            putLe(mutant, field, value, 4);
            mutants.push_back(mutant);
        }
    }
    // Format fields: tag, channels, rate, bytes a second, block, bits.
    const std::vector<uint32_t> formatValues = {0, 1, 2, 3, 7, 8, 9, 0xFF, 0xFFFF, 384001, 999, 0x7FFFFFFF, 0xFFFFFFFF};
    // Pairs of offset in the format record and width in bytes; six fields times thirteen values
    // give 78 mutants.
    for (const auto& [offset, size] : {std::pair{0, 2}, {2, 2}, {4, 4}, {8, 4}, {12, 2}, {14, 2}}) {
        for (uint32_t value : formatValues) {
            std::vector<uint8_t> mutant = wav;
            putLe(mutant, layout.formatRecord + static_cast<size_t>(offset), value, size);
            mutants.push_back(mutant);
        }
    }
    for (int i = 0; i < 200; ++i) mutants.push_back(damage.flipped(wav, 1 + static_cast<int>(damage.below(3)), 0, 64));
    return mutants;
}

class DamagedSounds : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedSounds, OpenWithSamplesInsideTheFileOrNotAtAll)
{
    const std::vector<uint8_t> wav = packEntry(GetParam());
    ASSERT_GT(wav.size(), 44u);
    const std::vector<std::vector<uint8_t>> mutants = damagedWaves(wav, wav.size());
    for (size_t i = 0; i < mutants.size(); ++i)
        expectSamplesOfTheFile(mutants[i], std::string(GetParam()) + " mutant " + std::to_string(i));
}

TEST_P(DamagedSounds, TheMixerMakesAnEffectOrRefusesIt)
{
    useDummySdlDrivers();
    sysSetHeadless(true);
    const std::vector<uint8_t> wav = packEntry(GetParam());
    ASSERT_GT(wav.size(), 44u);
    // The seed is one higher than in the test above, so the random damage differs between the two.
    const std::vector<std::vector<uint8_t>> mutants = damagedWaves(wav, wav.size() + 1);
    int made = 0;
    // Takes every third mutant, which still reaches all the kinds of damage.
    for (size_t i = 0; i < mutants.size(); i += 3) {
        ArchiveFixture archive({{GetParam(), mutants[i]}});
        CWaveFile wave;
        const bool opens = wave.openBytes(mutants[i]);
        // The && keeps the format from being read when the file did not open.
        const bool playable =
            opens && isPlayablePcm(PcmFormat{wave.format()->formatTag, wave.format()->channels,
                                             wave.format()->samplesPerSecond, wave.format()->averageBytesPerSecond,
                                             wave.format()->blockAlign, wave.format()->bitsPerSample});
        std::unique_ptr<EffectBuffer> effect = mainLoadWaveSound(GetParam());
        // Checked in one direction: an unplayable format must give no effect, while a playable one
        // may still be refused, which the next step skips.
        if (!playable) {
            ASSERT_EQ(effect, nullptr) << "mutant " << i << ": an effect of a format that cannot be played";
        }
        if (!effect) continue;
        ++made;
        effect->restart();
    }
    EXPECT_GT(made, 0) << "no mutant stayed playable";
}

INSTANTIATE_TEST_SUITE_P(PackEntry, DamagedSounds, ::testing::Values("sounds\\bal1.wav", "sounds\\kmino1.wav"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Test names may hold no backslash or dot, so the 7 characters of the
                             // folder and the 4 of the extension are cut off: the first entry
                             // becomes "bal1". A new entry needs a folder and extension of the
                             // same lengths.
                             return std::string(param.param).substr(7, std::strlen(param.param) - 11);
                         });

} // namespace
