// The loose media of the pack: the eight music tracks (synthesised, encoded to MP3) and the
// intro video (frames drawn with cairo, a short fanfare, encoded to WMV), both by the ffmpeg
// program with bit-exact settings so that two runs give the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace media {

struct TrackSpec {
    const char* file; // path below the data folder, e.g. "musik/Intro.mp3"
    int bpm;
    int root; // key as semitones from A4
    bool minor;
    int progression[4]; // chord per bar, as scale degrees 0..6
    int lead;           // synth::Wave of the melody
    int drums;          // 0 none, 1 soft, 2 driving, 3 march
    uint32_t seed;
};

// The eight tracks the game plays.
const std::vector<TrackSpec>& gameTracks();

// A track's samples at kMusicRate, mono, at least 60 s long.
constexpr int kMusicRate = 44100;
std::vector<int16_t> composeTrack(const TrackSpec& spec);

// Encodes the track below `outDir` unless it is there and up to date; false with a message on failure.
bool writeTrack(const TrackSpec& spec, const std::string& outDir, std::string& error);

// The intro video "Intro.wmv" below `outDir`, encoded when missing or outdated.
bool writeIntroVideo(const std::string& outDir, std::string& error);

} // namespace media
