/*
 * Composes the game's tracks one by one and checks each for length, loudness and headroom. The
 * file names and sample data gathered on the way then show that the expected set is complete and
 * that no two tracks are alike.
 */
#include "tools/pack/media.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

TEST(PackMusic, EveryTrackLastsAMinuteAndSoundsLikeNoOther)
{
    std::set<std::string> files, tunes;
    for (const media::TrackSpec& spec : media::gameTracks()) {
        const std::vector<int16_t> samples = media::composeTrack(spec);
        EXPECT_GE(samples.size(), 60u * media::kMusicRate) << spec.file;
        // Loud enough to hear, yet never at full scale.
        double energy = 0;
        int peak = 0;
        for (int16_t s : samples) {
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(std::sqrt(energy / samples.size()), 2000.0) << spec.file;
        EXPECT_LT(peak, 32000) << spec.file;
        files.insert(spec.file);
        // The raw sample bytes, two per sample, are the key, so tracks with identical samples
        // collapse into one entry and the final size check fails.
        tunes.insert(std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2));
    }
    EXPECT_EQ(files,
              (std::set<std::string>{"musik/Intro.mp3", "musik/Profil.mp3", "musik/hilfe.mp3", "musik/trophy.mp3",
                                     "musik/shop.mp3", "musik/ingame0.mp3", "musik/ingame1.mp3", "musik/ingame2.mp3"}));
    EXPECT_EQ(tunes.size(), files.size());
}
