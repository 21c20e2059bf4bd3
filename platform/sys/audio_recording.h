// An audio back end for tests: plays nothing and keeps every call made on it.
#pragma once
#include "platform/sys/audio.h"

#include <string>
#include <vector>

class RecordingAudio : public Audio {
public:
    enum class Op {
        OpenDevice,
        CloseDevice,
        Restart,
        ReleaseEffect,
        Run,
        Pause,
        Stop,
        SeekToStart,
        SetVolume,
        ReleaseTrack,
        OpenStream,
        ReleaseStream
    };
    // One call: the effect, track or stream it concerns (its index) and a value (the volume).
    struct Event {
        Op op;
        int object;
        int32_t value;
        bool operator==(const Event&) const = default;
    };
    struct Effect {
        PcmFormat format;
        std::vector<uint8_t> samples;
        bool released = false;
    };
    enum class TrackMode { Stopped, Paused, Running };
    struct Track {
        std::string path;
        TrackMode mode = TrackMode::Stopped;
        int positionMs = 0; // tests move it to stand for playback
        int32_t volume = 0;
        bool ended = false; // reached its end while running, not yet taken
        bool released = false;
    };

    // Settings of the recording.
    bool deviceAvailable = true;
    // The next track operation fails (once).
    bool failNextTrackCall = false;

    // What happened.
    std::vector<Event> events;
    std::vector<Effect> effects;
    std::vector<Track> tracks;
    std::vector<int16_t> streamed;
    int streamRate = 0;
    int streamChannels = 0;
    int devicesOpen = 0;

    // The track reaches its end: a running track reports completion once.
    void finishTrack(int track);
    // How many times the effect was restarted.
    int restartsOf(int effect) const;
    // The file name (without its folder) of the newest track that runs; "" when none runs.
    std::string runningTrackName() const;

    bool openDevice() override;
    void closeDevice() override;
    std::unique_ptr<EffectBuffer> createEffect(const PcmFormat& format, std::span<const uint8_t> samples) override;
    // Opens any path that names an existing regular file while the device is available: music
    // and effects share one mixer.
    std::unique_ptr<MusicTrack> openMusic(const std::string& path) override;
    std::unique_ptr<PcmStream> openStream(int rate, int channels) override;

    void record(Op op, int object, int32_t value = 0) { events.push_back({op, object, value}); }
};
