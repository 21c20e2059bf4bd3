/*
 * Runs the game's main window on SDL and hands out whichever window is in use. After initialise
 * and create, applyMode switches between full screen and a window, and createRenderer supplies
 * what draws into it. pollEvent turns SDL's events into the game's own through translate, with a
 * queue between them because one SDL event may give none, one or two. The window and renderer are
 * also passed to a shared SDL context, which is told again at each re-creation.
 */
#include "platform/sys/window.h"

#include "platform/sys/renderer_recording.h"
#include "platform/sys/renderer_sdl.h"
#include "platform/sys/screen_size.h"
#include "platform/sys/sdl_context.h"
#include "platform/sys/sdl_fullscreen.h"

#include <SDL.h>

#include <cstring>
#include <deque>

namespace {

// Drivers without a screen: draw into the recording renderer, rasterised only for a screenshot.
bool headlessDriver()
{
    // Null until SDL's video has started, so the name is checked before it is compared.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

class SdlWindow : public Window {
public:
    ~SdlWindow() override
    {
        // This object is static and dies at program exit, when SDL may already be shut down and
        // its windows gone with it.
        if (m_window && SDL_WasInit(SDL_INIT_VIDEO)) SDL_DestroyWindow(m_window);
    }

    bool initialise() override
    {
        if (m_initialised) return true;
        // A failure leaves the flag false, so a later call tries again; a success is not repeated
        // and adds just one to SDL's start count.
        m_initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return m_initialised;
    }

    // A full-screen window is made as a window first and then takes the display, so that it
    // covers the display by the same steps as a later switch does.
    bool create(const std::string& title, int width, int height, bool fullscreen) override
    {
        if (!initialise()) return false;
        if (m_window) SDL_DestroyWindow(m_window);
        m_width = width;
        m_height = height;
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_HIDDEN);
        // Ahead of the null check, so that after a failed creation the context is given null and
        // not the destroyed window.
        sdlSetContext(m_window, nullptr);
        if (!m_window) return false;
        if (fullscreen) sdlEnterFullscreen(m_window); // a refusal leaves a window; taking the mode later reports it
        return true;
    }

    bool exists() const override { return m_window != nullptr; }

    void show() override
    {
        if (m_window) SDL_ShowWindow(m_window);
    }

    bool applyMode(bool fullscreen, int x, int y) override
    {
        if (!m_window) return false;
        if (!(fullscreen ? sdlEnterFullscreen(m_window) : leaveFullscreen(x, y))) return false;
        SDL_ShowWindow(m_window);
        return true;
    }

    WindowFrame frame() const override
    {
        WindowFrame f;
        if (!m_window || SDL_GetWindowBordersSize(m_window, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
        return f;
    }

    void desktopSize(int& width, int& height) const override
    {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        } else {
            width = kScreenWidth;
            height = kScreenHeight;
        }
    }

    void activate() override
    {
        if (!m_window) return;
        SDL_RaiseWindow(m_window);
        SDL_SetWindowInputFocus(m_window);
    }

    void showCursor(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

    bool pollEvent(WindowEvent& event) override
    {
        // Loops because translate may queue nothing for an event. A focus gain queues two: this
        // call returns Activated, the next returns FocusGained without asking SDL.
        while (m_pending.empty()) {
            SDL_Event e;
            if (!SDL_PollEvent(&e)) return false;
            translate(e);
        }
        event = m_pending.front();
        m_pending.pop_front();
        return true;
    }

    std::unique_ptr<Renderer> createRenderer() override
    {
        if (!m_window) return nullptr;
        if (headlessDriver()) return std::make_unique<RecordingRenderer>();
        // SDL reads this hint when a texture is created, so it is set before the renderer can make
        // any.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_Renderer* renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return nullptr;
        sdlSetContext(m_window, renderer);
        return sysMakeSdlRenderer(renderer, true, OutputFit::Letterboxed);
    }

private:
    // SDL leaves restoring the window's own size to the window manager; it is set here.
    bool leaveFullscreen(int x, int y)
    {
        // The size given to create is put back, so a window made at 800 × 600 returns to that. If
        // SDL refuses, neither size nor position is touched.
        if (SDL_SetWindowFullscreen(m_window, 0) != 0) return false;
        SDL_SetWindowSize(m_window, m_width, m_height);
        SDL_SetWindowPosition(m_window, x, y);
        return true;
    }

    void push(WindowEventKind kind) { m_pending.push_back(WindowEvent{kind}); }

    void translate(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_QUIT: push(WindowEventKind::Quit); break;
        // Resets are noted for the rendering side and not queued for the game; true marks a reset
        // of the whole device, false one of the render targets alone.
        case SDL_RENDER_TARGETS_RESET: sdlNoteRenderReset(false); break;
        case SDL_RENDER_DEVICE_RESET: sdlNoteRenderReset(true); break;
        case SDL_MOUSEMOTION: push(WindowEventKind::MouseOverClient); break;
        case SDL_WINDOWEVENT:
            // SDL's queue is shared, so window events of other windows, such as the video's, are
            // passed over.
            if (!m_window || e.window.windowID != SDL_GetWindowID(m_window)) break;
            translateWindowEvent(e.window.event);
            break;
        default: break;
        }
    }

    void translateWindowEvent(Uint8 kind)
    {
        switch (kind) {
        case SDL_WINDOWEVENT_CLOSE: push(WindowEventKind::Close); break;
        // The game may act on activation or on keyboard focus, so SDL's one event feeds both
        // kinds, activation first.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            push(WindowEventKind::Activated);
            push(WindowEventKind::FocusGained);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            push(WindowEventKind::Deactivated);
            push(WindowEventKind::FocusLost);
            break;
        case SDL_WINDOWEVENT_ENTER: push(WindowEventKind::MouseOverClient); break;
        case SDL_WINDOWEVENT_LEAVE: push(WindowEventKind::MouseOverFrame); break;
        default: break;
        }
    }

    SDL_Window* m_window = nullptr;
    int m_width = kScreenWidth;
    int m_height = kScreenHeight;
    bool m_initialised = false;
    std::deque<WindowEvent> m_pending;
};

SdlWindow g_sdlWindow;
Window* g_installedWindow = nullptr;

} // namespace

Window& sysWindow()
{
    return g_installedWindow ? *g_installedWindow : g_sdlWindow;
}

void sysSetWindow(Window* window)
{
    g_installedWindow = window;
}
