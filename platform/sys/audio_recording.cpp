/*
 * Logs audio calls and keeps just enough track state for tests to read back. The effect, track and
 * stream objects handed out write into the RecordingAudio that made them, so it must outlive them.
 * Track controls such as run and stop are logged first, may then fail on request, and only then
 * change the track. Playback does not advance by itself: finishTrack marks an end, and
 * takeCompletion reports it.
 */
#include "platform/sys/audio_recording.h"

#include <algorithm>
#include <filesystem>

namespace {

class RecordedEffect : public EffectBuffer {
public:
    RecordedEffect(RecordingAudio& audio, int index) : m_audio(audio), m_index(index) {}
    ~RecordedEffect() override
    {
        // The entry is marked and stays in the list, so the indexes held by other effects remain
        // valid.
        m_audio.effects[static_cast<size_t>(m_index)].released = true;
        m_audio.record(RecordingAudio::Op::ReleaseEffect, m_index);
    }
    void restart() override { m_audio.record(RecordingAudio::Op::Restart, m_index); }

private:
    RecordingAudio& m_audio;
    int m_index;
};

class RecordedTrack : public MusicTrack {
public:
    using Op = RecordingAudio::Op;
    using Mode = RecordingAudio::TrackMode;

    RecordedTrack(RecordingAudio& audio, int index) : m_audio(audio), m_index(index) {}
    ~RecordedTrack() override
    {
        track().released = true;
        m_audio.record(Op::ReleaseTrack, m_index);
    }

    bool run() override
    {
        return perform(Op::Run, [&](RecordingAudio::Track& t) {
            // Running from a stop drops an end not yet taken; resuming from a pause keeps it, so
            // takeCompletion can still report it.
            if (t.mode == Mode::Stopped) t.ended = false;
            t.mode = Mode::Running;
        });
    }
    bool pause() override
    {
        return perform(Op::Pause, [](RecordingAudio::Track& t) { t.mode = Mode::Paused; });
    }
    bool stop() override
    {
        return perform(Op::Stop, [](RecordingAudio::Track& t) { t.mode = Mode::Stopped; });
    }
    bool seekToStart() override
    {
        return perform(Op::SeekToStart, [](RecordingAudio::Track& t) { t.positionMs = 0; });
    }
    bool setVolume(int32_t hundredthsDb) override
    {
        return perform(
            Op::SetVolume, [&](RecordingAudio::Track& t) { t.volume = hundredthsDb; }, hundredthsDb);
    }
    bool takeCompletion() override
    {
        RecordingAudio::Track& t = track();
        // An end is held back while the track is paused, and clearing the flag makes it report
        // once.
        const bool ended = t.ended && t.mode == Mode::Running;
        if (ended) t.ended = false;
        return ended;
    }

private:
    // Looked up by index each time, because adding a track can move the vector's elements and
    // would leave a stored reference dangling.
    RecordingAudio::Track& track() { return m_audio.tracks[static_cast<size_t>(m_index)]; }

    template <typename Change>
    bool perform(Op op, Change change, int32_t value = 0)
    {
        // Recorded before the failure check, so a call that is made to fail still appears in the
        // events.
        m_audio.record(op, m_index, value);
        if (m_audio.failNextTrackCall) {
            m_audio.failNextTrackCall = false;
            return false;
        }
        change(track());
        return true;
    }

    RecordingAudio& m_audio;
    int m_index;
};

class RecordedStream : public PcmStream {
public:
    explicit RecordedStream(RecordingAudio& audio) : m_audio(audio) {}
    ~RecordedStream() override { m_audio.record(RecordingAudio::Op::ReleaseStream, 0); }
    void queue(std::span<const int16_t> samples) override
    {
        // Samples of successive streams are appended to one list, and queueing adds no event.
        m_audio.streamed.insert(m_audio.streamed.end(), samples.begin(), samples.end());
    }

private:
    RecordingAudio& m_audio;
};

} // namespace

void RecordingAudio::finishTrack(int track)
{
    // An index outside the list throws std::out_of_range.
    Track& t = tracks.at(static_cast<size_t>(track));
    if (t.mode == TrackMode::Running) t.ended = true;
}

int RecordingAudio::restartsOf(int effect) const
{
    // Compares whole events, so it relies on restart being recorded with the default value 0.
    return static_cast<int>(std::count(events.begin(), events.end(), Event{Op::Restart, effect, 0}));
}

std::string RecordingAudio::runningTrackName() const
{
    for (auto track = tracks.rbegin(); track != tracks.rend(); ++track) {
        if (track->released || track->mode != TrackMode::Running) continue;
        // "music/a.ogg" gives "a.ogg". Without a slash, npos + 1 wraps to 0 and the whole path is
        // returned.
        return track->path.substr(track->path.find_last_of('/') + 1);
    }
    return "";
}

bool RecordingAudio::openDevice()
{
    record(Op::OpenDevice, 0);
    // The attempt is already logged, but only a successful one counts in devicesOpen.
    if (!deviceAvailable) return false;
    ++devicesOpen;
    return true;
}

void RecordingAudio::closeDevice()
{
    record(Op::CloseDevice, 0);
    --devicesOpen;
}

std::unique_ptr<EffectBuffer> RecordingAudio::createEffect(const PcmFormat& format, std::span<const uint8_t> samples)
{
    // Needs at least one whole frame: 16-bit stereo has a blockAlign of 4, so 3 bytes give null.
    if (!isPlayablePcm(format) || samples.size() < format.blockAlign) return nullptr;
    effects.push_back({format, std::vector<uint8_t>(samples.begin(), samples.end())});
    return std::make_unique<RecordedEffect>(*this, static_cast<int>(effects.size()) - 1);
}

std::unique_ptr<MusicTrack> RecordingAudio::openMusic(const std::string& path)
{
    std::error_code error;
    // The error_code overload returns false for a path it cannot examine, where the other would
    // throw.
    if (!deviceAvailable || !std::filesystem::is_regular_file(path, error)) return nullptr;
    tracks.push_back({path});
    return std::make_unique<RecordedTrack>(*this, static_cast<int>(tracks.size()) - 1);
}

std::unique_ptr<PcmStream> RecordingAudio::openStream(int rate, int channels)
{
    // Streams have no list, so the object is 0 and the value carries the rate.
    record(Op::OpenStream, 0, rate);
    if (!deviceAvailable) return nullptr;
    streamRate = rate;
    streamChannels = channels;
    return std::make_unique<RecordedStream>(*this);
}
