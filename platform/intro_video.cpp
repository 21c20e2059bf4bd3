/*
 * Plays a video file in a window of its own and blocks the caller until it is over.
 * mainPlayIntroVideo opens the decoder first and the window second, then hands both to
 * IntroPlayback, which decodes one picture ahead and holds it until the clock reaches its time.
 * playUntilEnded alternates between showing due pictures, a short sleep and the window's events,
 * and stops once g_videoPlaying is cleared.
 */
#include "platform/intro_video.h"

#include "platform/sys/audio.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/sys/video.h"

#include <algorithm>
#include <cctype>
#include <cstring>

int32_t g_videoPlaying = 0;

namespace {

constexpr char kVideoTitle[] = "Tesk Kestranes ENG";
// Esc, the end and a close request are noticed within this time.
constexpr uint32_t kPollMs = 100;

// Pictures shown at their time, sound handed to the mixer as it is decoded.
class IntroPlayback {
public:
    IntroPlayback(VideoDecoder& decoder, VideoWindow& window) : m_decoder(decoder), m_window(window)
    {
        // A rate of 0 leaves m_sound null, and passSound then queues nothing.
        if (decoder.audioRate() > 0) m_sound = sysAudio().openStream(decoder.audioRate(), decoder.audioChannels());
        m_hasFrame = m_decoder.nextFrame(m_frame);
        passSound();
        // The clock starts after the first picture is decoded, so the time spent opening the file
        // does not make the opening pictures late.
        m_startMs = sysClock().timerMs();
    }

    // Shows every picture that is due; false once the last one has been shown.
    bool showDueFrames()
    {
        while (m_hasFrame && m_frame.timeMs <= elapsedMs()) {
            m_window.show(m_frame);
            m_hasFrame = m_decoder.nextFrame(m_frame);
            passSound();
        }
        return m_hasFrame;
    }

    // The minimum keeps the unsigned subtraction from wrapping: a picture due at 500 ms gives 40
    // at 460 ms and 0 at 520 ms.
    uint32_t msUntilNextFrame() { return m_frame.timeMs - std::min(m_frame.timeMs, elapsedMs()); }

private:
    uint32_t elapsedMs() { return sysClock().timerMs() - m_startMs; }

    void passSound()
    {
        m_decoder.takeAudio(m_samples);
        if (m_sound && !m_samples.empty()) m_sound->queue(m_samples);
    }

    VideoDecoder& m_decoder;
    VideoWindow& m_window;
    std::unique_ptr<PcmStream> m_sound;
    std::vector<int16_t> m_samples;
    VideoFrame m_frame;
    bool m_hasFrame = false;
    uint32_t m_startMs = 0;
};

void playUntilEnded(IntroPlayback& playback, VideoWindow& window)
{
    g_videoPlaying = 1;
    while (g_videoPlaying == 1) {
        if (!playback.showDueFrames()) {
            g_videoPlaying = 0; // the end: no sleep in this pass
        } else {
            // A picture due in 40 ms sleeps 40, one due in 700 sleeps only 100 so that events are
            // still polled; the lower bound of 1 prevents a pass without any sleep.
            sysClock().sleepMs(std::clamp<uint32_t>(playback.msUntilNextFrame(), 1, kPollMs));
        }
        const VideoWindowRequests requests = window.pumpEvents();
        if (requests.closeVideo || requests.quitGame) g_videoPlaying = 0;
        if (window.escapeDown()) g_videoPlaying = 0;
    }
}

} // namespace

bool videoNameHasScheme(const char* fileName)
{
    const char* colon = std::strchr(fileName, ':');
    // At least two characters must precede the colon, so a drive letter as in "C:\Intro.wmv" is
    // not taken for a scheme, while "http:" is.
    if (!colon || colon - fileName < 2 || !std::isalpha(static_cast<unsigned char>(fileName[0]))) return false;
    return std::all_of(fileName, colon, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

int32_t mainPlayIntroVideo(const char* fileName, bool fullscreen)
{
    if (!fileName || !*fileName || videoNameHasScheme(fileName)) return kVideoFailed;
    std::unique_ptr<VideoDecoder> decoder = sysVideo().openVideo(sysResolvePath(fileName));
    if (!decoder) return kVideoFailed;
    std::unique_ptr<VideoWindow> window = sysVideo().createWindow(kVideoTitle, fullscreen);
    if (!window) return kVideoFailed;
    // Declared last and so destroyed first: it holds references to the decoder and the window.
    IntroPlayback playback(*decoder, *window);
    playUntilEnded(playback, *window);
    return kVideoOk;
}
