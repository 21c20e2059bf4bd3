// The audio seam: sound effects, music tracks and a PCM stream for the intro video.
// SDL2_mixer in a real run; tests install a recording (platform/sys/audio_recording.h).
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The rate the mixer plays at: effects of this rate play without being resampled.
constexpr int kMixerRate = 44100;

// The sample format of an effect as its WAV file states it.
struct PcmFormat {
    uint16_t formatTag = 0; // 1 integer PCM, 3 IEEE float
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// One loaded sound effect on a mixer channel of its own.
class EffectBuffer {
public:
    virtual ~EffectBuffer() = default;
    // Stops the effect, sets it back to its first sample and plays it once, so an effect
    // never overlaps with itself while different effects sound together.
    virtual void restart() = 0;
};

// One opened music file. Stopping keeps the position, as a media graph does; only
// seekToStart moves it back.
class MusicTrack {
public:
    virtual ~MusicTrack() = default;
    // Plays from the current position (resumes a paused track).
    virtual bool run() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool seekToStart() = 0;
    // Volume in hundredths of a decibel, -10000 (silence) .. 0 (full).
    virtual bool setVolume(int32_t hundredthsDb) = 0;
    // True once when playback has reached the end of the track since it last ran.
    virtual bool takeCompletion() = 0;
};

// Interleaved signed 16-bit samples queued for playback while a video runs.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    virtual void queue(std::span<const int16_t> samples) = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    // Opens the playback device for the sound effects; false when there is none.
    // Each successful call is balanced by one closeDevice.
    virtual bool openDevice() = 0;
    virtual void closeDevice() = 0;
    // Makes an effect from samples in `format`; null when the format cannot be played
    // or there are no whole sample frames.
    virtual std::unique_ptr<EffectBuffer> createEffect(const PcmFormat& format, std::span<const uint8_t> samples) = 0;
    // Opens a music file at a plain local path; null when it is missing or cannot be decoded.
    virtual std::unique_ptr<MusicTrack> openMusic(const std::string& path) = 0;
    // A stream of `channels` interleaved 16-bit samples at `rate`; null without a device.
    // While it exists it takes the place of the music.
    virtual std::unique_ptr<PcmStream> openStream(int rate, int channels) = 0;
};

// Whether effects in this format can be made: integer PCM of 8, 16 or 32 bits or 32-bit float,
// 1 to 8 channels, 1000 to 384000 samples a second, a block of one sample per channel.
bool isPlayablePcm(const PcmFormat& format);

// The mixer's linear music volume (0..128) for a volume in hundredths of a decibel.
int mixerVolumeFromHundredthsDb(int32_t hundredthsDb);

// The audio back end in use: SDL2_mixer unless a test installed another.
Audio& sysAudio();
// Installs a back end (nullptr restores SDL2_mixer). The caller keeps ownership.
void sysSetAudio(Audio* audio);
