// The video seam: decoding a local video file (FFmpeg) and the window it plays in (SDL).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One decoded picture in 32-bit ARGB, rows top to bottom.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t timeMs = 0; // when it is due, from the start of the video
};

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    // Decodes the next picture; false at the end of the video.
    virtual bool nextFrame(VideoFrame& frame) = 0;
    // The sound track's format; a rate of 0 means the video has no sound.
    virtual int audioRate() const = 0;
    virtual int audioChannels() const = 0;
    // Moves the interleaved 16-bit sound decoded so far into `samples` (replacing its content).
    virtual void takeAudio(std::vector<int16_t>& samples) = 0;
};

// What the player asked of the video window since the last pump.
struct VideoWindowRequests {
    bool closeVideo = false; // the video's window was closed
    bool quitGame = false;   // the game was asked to quit (left queued for the main window)
};

class VideoWindow {
public:
    virtual ~VideoWindow() = default;
    virtual void show(const VideoFrame& frame) = 0;
    // Takes the waiting events.
    virtual VideoWindowRequests pumpEvents() = 0;
    // Whether Esc is held at this moment.
    virtual bool escapeDown() = 0;
};

class VideoSystem {
public:
    virtual ~VideoSystem() = default;
    // Opens a plain local file; null when it is missing or holds no decodable video.
    virtual std::unique_ptr<VideoDecoder> openVideo(const std::string& path);
    // A window of 1024 x 768 centred on the desktop, or covering the screen in full screen,
    // with the cursor hidden over it; null when it cannot be made.
    virtual std::unique_ptr<VideoWindow> createWindow(const std::string& title, bool fullscreen);
};

// The video back end in use: FFmpeg and SDL unless a test installed another.
VideoSystem& sysVideo();
// Installs a back end (nullptr restores the default). The caller keeps ownership.
void sysSetVideo(VideoSystem* video);
