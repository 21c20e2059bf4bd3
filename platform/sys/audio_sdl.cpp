// The audio seam over SDL2_mixer: effects on channels of their own, music through the
// mixer's music stream, the video's sound through the music hook.
#include "platform/sys/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int kMixerChannels = 2;
// In sample frames: 1024 at 44100 a second is about 23 ms of sound per buffer.
constexpr int kMixerChunkSize = 1024;

// Everything that plays holds the mixer open; it closes with the last of them.
int g_mixerUsers = 0;

// The first user opens the device and later ones only raise the count. Each success must be
// matched by one releaseMixer; a failure leaves the count at 0 and the audio subsystem shut down
// again.
bool acquireMixer()
{
    if (g_mixerUsers > 0) {
        ++g_mixerUsers;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, kMixerChannels, kMixerChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_mixerUsers = 1;
    return true;
}

void releaseMixer()
{
    // A call without users does nothing. With two users the count drops to 1 and the mixer stays
    // open; the next call closes it.
    if (g_mixerUsers == 0 || --g_mixerUsers > 0) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct MixerSpec {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

// The opened device may differ from the format asked for, so conversions use what the mixer
// reports. The mixer must be open at this point.
MixerSpec mixerSpec()
{
    MixerSpec spec;
    Mix_QuerySpec(&spec.rate, &spec.format, &spec.channels);
    return spec;
}

// Converts whole sample frames into the mixer's format.
std::vector<Uint8> convertToMixer(SDL_AudioFormat format, int channels, int rate, std::span<const uint8_t> bytes)
{
    const MixerSpec spec = mixerSpec();
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, spec.format,
                                                 static_cast<Uint8>(spec.channels), spec.rate);
    std::vector<Uint8> converted;
    if (!stream) return converted;
    // The flush pushes out the samples the converter holds back for resampling; without it the end
    // of the effect could be missing.
    if (SDL_AudioStreamPut(stream, bytes.data(), static_cast<int>(bytes.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        converted.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size()));
        // A failed read gives an empty result, which createEffect treats as failure.
        converted.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    return converted;
}

// Expects a format that passed isPlayablePcm: tag 3 is then 32-bit float, and the default case can
// only be 32-bit integer. WAV samples are little-endian, and its 8-bit samples are unsigned.
SDL_AudioFormat sdlFormatOf(const PcmFormat& format)
{
    if (format.formatTag == 3) return AUDIO_F32LSB;
    switch (format.bitsPerSample) {
    case 8: return AUDIO_U8;
    case 16: return AUDIO_S16LSB;
    default: return AUDIO_S32LSB;
    }
}

// Effects take the lowest free mixer channel and keep it for their lifetime. The table is
// never destroyed: effects held in static storage (the game's effect table) are destroyed at
// the process's exit in an order no one controls, and each still gives its channel back.
std::vector<bool>& channelTable()
{
    static auto* const table = new std::vector<bool>();
    return *table;
}

int takeChannel()
{
    std::vector<bool>& taken = channelTable();
    size_t channel = 0;
    while (channel < taken.size() && taken[channel]) ++channel;
    // With channels 0 and 2 taken the search stops at 1; the table grows only when no entry is
    // free.
    if (channel == taken.size()) taken.push_back(true);
    taken[channel] = true;
    // An argument of -1 only asks for the count. The mixer's channels are only ever raised here,
    // since lowering the number would stop effects on the higher ones.
    if (Mix_AllocateChannels(-1) <= static_cast<int>(channel)) Mix_AllocateChannels(static_cast<int>(channel) + 1);
    return static_cast<int>(channel);
}

void freeChannel(int channel)
{
    channelTable()[static_cast<size_t>(channel)] = false;
}

class SdlEffect : public EffectBuffer {
public:
    SdlEffect(std::vector<Uint8> samples, Mix_Chunk* chunk, int channel)
        : m_samples(std::move(samples)), m_chunk(chunk), m_channel(channel)
    {}

    ~SdlEffect() override
    {
        // The channel is halted before its chunk goes, and is given back only once nothing plays
        // on it. The mixer is released last because the calls before it need it open. m_samples
        // outlives this body, so the chunk never points at freed memory.
        Mix_HaltChannel(m_channel);
        Mix_FreeChunk(m_chunk);
        freeChannel(m_channel);
        releaseMixer();
    }

    void restart() override
    {
        Mix_HaltChannel(m_channel);
        // The last argument counts extra loops, so 0 plays the effect once.
        Mix_PlayChannel(m_channel, m_chunk, 0);
    }

private:
    std::vector<Uint8> m_samples; // the chunk points into these
    Mix_Chunk* m_chunk;
    int m_channel;
};

class SdlMusic;
SdlMusic* g_musicOwner = nullptr; // the track the mixer's music stream plays
bool g_streamHooked = false;      // a video stream holds the music stream

// The mixer plays one music at a time, so tracks take turns as g_musicOwner. A track that loses
// the stream saves its position in leaveMixer, and its next run starts the music again from there.
// Volume and position set on a track that is not the owner are kept until it runs.
class SdlMusic : public MusicTrack {
public:
    explicit SdlMusic(Mix_Music* music) : m_music(music) {}

    ~SdlMusic() override
    {
        // Leaving first clears g_musicOwner, which would otherwise point at a destroyed track.
        if (g_musicOwner == this) leaveMixer();
        Mix_FreeMusic(m_music);
        releaseMixer();
    }

    bool run() override
    {
        if (g_musicOwner == this) {
            if (m_paused) Mix_ResumeMusic();
            m_paused = false;
            return true;
        }
        // A video stream has the music output, so no track can start until that stream is
        // destroyed.
        if (g_streamHooked) return false;
        if (g_musicOwner) g_musicOwner->leaveMixer();
        // The mixer has one volume for all music, so the previous owner's setting must be replaced
        // before this track sounds.
        Mix_VolumeMusic(m_volume);
        if (Mix_PlayMusic(m_music, 0) != 0) return false;
        // Seeking acts on the music being played, so it has to follow Mix_PlayMusic.
        if (m_position > 0) Mix_SetMusicPosition(m_position);
        g_musicOwner = this;
        m_paused = false;
        m_completionTaken = false;
        return true;
    }

    bool pause() override
    {
        if (g_musicOwner == this) Mix_PauseMusic();
        m_paused = true;
        return true;
    }

    bool stop() override
    {
        if (g_musicOwner == this) leaveMixer();
        m_paused = false;
        return true;
    }

    bool seekToStart() override
    {
        m_position = 0;
        if (g_musicOwner == this) Mix_SetMusicPosition(0);
        return true;
    }

    bool setVolume(int32_t hundredthsDb) override
    {
        m_volume = mixerVolumeFromHundredthsDb(hundredthsDb);
        if (g_musicOwner == this) Mix_VolumeMusic(m_volume);
        return true;
    }

    bool takeCompletion() override
    {
        // The end shows as a track that still owns the stream while the mixer has stopped playing.
        // A stop gives up ownership, so it does not count as completion.
        if (g_musicOwner != this || m_paused || m_completionTaken || Mix_PlayingMusic()) return false;
        m_completionTaken = true;
        return true;
    }

    // Halts the stream, keeping the position for the next run.
    void leaveMixer()
    {
        // Read before the halt ends playback. A negative result means the position is unknown, and
        // the last saved one is kept.
        const double position = Mix_GetMusicPosition(m_music);
        if (position >= 0) m_position = position;
        Mix_HaltMusic();
        g_musicOwner = nullptr;
    }

private:
    Mix_Music* m_music;
    double m_position = 0;
    int m_volume = MIX_MAX_VOLUME;
    bool m_paused = false;
    bool m_completionTaken = false;
};

class SdlStream : public PcmStream {
public:
    explicit SdlStream(SDL_AudioStream* stream) : m_stream(stream)
    {
        // The current track gives up the output with its position saved. The hook is installed
        // last because the mixer's thread may call fill at once.
        if (g_musicOwner) g_musicOwner->leaveMixer();
        g_streamHooked = true;
        Mix_HookMusic(&SdlStream::fill, this);
    }

    ~SdlStream() override
    {
        // Unhooking comes first so that the mixer's thread can no longer call fill when the stream
        // is freed.
        Mix_HookMusic(nullptr, nullptr);
        g_streamHooked = false;
        SDL_FreeAudioStream(m_stream);
        releaseMixer();
    }

    void queue(std::span<const int16_t> samples) override
    {
        std::lock_guard lock(m_mutex);
        SDL_AudioStreamPut(m_stream, samples.data(), static_cast<int>(samples.size_bytes()));
    }

private:
    static void SDLCALL fill(void* self, Uint8* out, int length)
    {
        auto* stream = static_cast<SdlStream*>(self);
        std::lock_guard lock(stream->m_mutex);
        const int got = SDL_AudioStreamGet(stream->m_stream, out, length);
        const int filled = got > 0 ? got : 0;
        // The mixer expects the whole buffer filled, so a shortfall becomes silence: 1000 bytes
        // for a length of 4096 leave 3096 zeroed.
        std::memset(out + filled, 0, static_cast<size_t>(length - filled));
    }

    SDL_AudioStream* m_stream;
    std::mutex m_mutex; // the mixer's thread drains what the game's thread queues
};

class SdlAudio : public Audio {
public:
    bool openDevice() override { return acquireMixer(); }
    void closeDevice() override { releaseMixer(); }

    std::unique_ptr<EffectBuffer> createEffect(const PcmFormat& format, std::span<const uint8_t> samples) override
    {
        if (!isPlayablePcm(format)) return nullptr;
        // Drops a partial frame at the end: 10 bytes with a blockAlign of 4 give 8.
        const size_t wholeFrames = samples.size() / format.blockAlign * format.blockAlign;
        // The mixer is acquired last, so a rejected input holds no count to give back, and it must
        // be open before convertToMixer asks for its format. The upper limit is there because SDL
        // takes the length as an int.
        if (wholeFrames == 0 || wholeFrames > INT32_MAX || !acquireMixer()) return nullptr;
        std::vector<Uint8> converted =
            convertToMixer(sdlFormatOf(format), format.channels, static_cast<int>(format.samplesPerSecond),
                           samples.first(wholeFrames));
        Mix_Chunk* chunk =
            converted.empty() ? nullptr : Mix_QuickLoad_RAW(converted.data(), static_cast<Uint32>(converted.size()));
        if (!chunk) {
            releaseMixer();
            return nullptr;
        }
        // Moving the vector keeps its heap block, so the chunk's pointer into it stays valid. From
        // here the effect owns the mixer count and releases it when destroyed.
        return std::make_unique<SdlEffect>(std::move(converted), chunk, takeChannel());
    }

    std::unique_ptr<MusicTrack> openMusic(const std::string& path) override
    {
        if (!acquireMixer()) return nullptr;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        // The track would have released the mixer in its destructor; with no track made, it is
        // released here.
        if (!music) {
            releaseMixer();
            return nullptr;
        }
        return std::make_unique<SdlMusic>(music);
    }

    std::unique_ptr<PcmStream> openStream(int rate, int channels) override
    {
        if (rate <= 0 || channels < 1 || channels > 8 || !acquireMixer()) return nullptr;
        const MixerSpec spec = mixerSpec();
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, spec.format,
                                                     static_cast<Uint8>(spec.channels), spec.rate);
        if (!stream) {
            releaseMixer();
            return nullptr;
        }
        return std::make_unique<SdlStream>(stream);
    }
};

SdlAudio g_sdlAudio;
Audio* g_activeAudio = nullptr;

} // namespace

Audio& sysAudio()
{
    // A null g_activeAudio selects the SDL2_mixer back end.
    return g_activeAudio ? *g_activeAudio : g_sdlAudio;
}

void sysSetAudio(Audio* audio)
{
    g_activeAudio = audio;
}
