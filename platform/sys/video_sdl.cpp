// The intro video's own window: a streaming texture stretched over the client area.
#include "platform/sys/video.h"

#include "platform/sys/screen_size.h"
#include "platform/sys/sdl_fullscreen.h"

#include <SDL.h>

#include <vector>

namespace {

// The window an event concerns; 0 for events of no window.
Uint32 windowOf(const SDL_Event& event)
{
    // The id lives in a different union member for each event type. Types not listed give 0, which
    // pumpEvents takes as not the video's.
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
    }
}

// Owns the window, the renderer and the one texture. create runs once, before show or pumpEvents;
// the destructor undoes however much of it succeeded.
class SdlVideoWindow : public VideoWindow {
public:
    bool create(const std::string& title, bool fullscreen)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        m_videoStarted = true;
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                                    kScreenHeight, SDL_WINDOW_HIDDEN);
        if (!m_window) return false;
        if (fullscreen && !sdlEnterFullscreen(m_window)) return false;
        SDL_ShowWindow(m_window);
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (!m_renderer) return false;
        // Read before hiding, so the destructor can restore it; the destructor takes an existing
        // renderer as the sign that the cursor was touched.
        m_cursorWasShown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
        SDL_ShowCursor(SDL_DISABLE);
        SDL_RaiseWindow(m_window);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderPresent(m_renderer);
        return true;
    }

    ~SdlVideoWindow() override
    {
        // The texture goes first: destroying the renderer frees its textures, and the pointer
        // would then dangle.
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) {
            SDL_ShowCursor(m_cursorWasShown ? SDL_ENABLE : SDL_DISABLE);
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window) SDL_DestroyWindow(m_window);
        // SDL counts the subsystem's starts, so this ends only the one made in create; a main
        // window that started video keeps it.
        if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void show(const VideoFrame& frame) override
    {
        if (!fitTexture(frame.width, frame.height)) return;
        // The pitch is in bytes, four to an ARGB8888 pixel: a frame 320 wide has rows of 1280
        // bytes. The pixels must cover height such rows.
        SDL_UpdateTexture(m_texture, nullptr, frame.pixels.data(), frame.width * 4);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

    VideoWindowRequests pumpEvents() override
    {
        VideoWindowRequests requests;
        // Held back until the queue is empty; pushed back inside the loop, they would be polled
        // again and the loop would not end.
        std::vector<SDL_Event> others;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const bool closing = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE;
            if (windowOf(event) == SDL_GetWindowID(m_window)) {
                requests.closeVideo = requests.closeVideo || closing;
                continue; // the video's window answers its own events
            }
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT) continue;
            requests.quitGame = requests.quitGame || closing || event.type == SDL_QUIT;
            others.push_back(event);
        }
        // The main window answers its own events, the quit request among them, in its own pump.
        for (SDL_Event& other : others) SDL_PushEvent(&other);
        return requests;
    }

    bool escapeDown() override
    {
        int keys = 0;
        const Uint8* state = SDL_GetKeyboardState(&keys);
        // The array is indexed by scancode and keys is its length. SDL refreshes it while pumping
        // events, so the answer is as old as the last pump.
        return state && SDL_SCANCODE_ESCAPE < keys && state[SDL_SCANCODE_ESCAPE];
    }

private:
    bool fitTexture(int width, int height)
    {
        // After a failed creation m_texture is null, so the next frame tries again even at the
        // same size.
        if (m_texture && width == m_textureWidth && height == m_textureHeight) return true;
        if (m_texture) SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        m_textureWidth = width;
        m_textureHeight = height;
        return m_texture != nullptr;
    }

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    bool m_cursorWasShown = true;
};

VideoSystem g_defaultVideo;
VideoSystem* g_activeVideo = nullptr;

} // namespace

std::unique_ptr<VideoWindow> VideoSystem::createWindow(const std::string& title, bool fullscreen)
{
    auto window = std::make_unique<SdlVideoWindow>();
    // On failure the unique_ptr destroys the half-made window, which releases whatever create had
    // obtained.
    if (!window->create(title, fullscreen)) return nullptr;
    return window;
}

VideoSystem& sysVideo()
{
    return g_activeVideo ? *g_activeVideo : g_defaultVideo;
}

void sysSetVideo(VideoSystem* video)
{
    // Not owned: the installed system must outlive its use, and null brings the default back.
    g_activeVideo = video;
}
