// The window-and-events seam: the game's one window, its events, its cursor and its
// renderer. The SDL implementation is the default; tests install a scripted window.
#pragma once
#include "platform/sys/renderer.h"

#include <memory>
#include <string>

enum class WindowEventKind {
    Close,     // the window's close request
    Quit,      // the application was asked to quit
    Activated, // the window became the active one (the activation the full-screen game acts on)
    Deactivated,
    FocusGained, // keyboard focus (what a windowed game acts on)
    FocusLost,
    MouseOverClient, // the cursor moved over the client area
    MouseOverFrame,  // the cursor left the client area for the frame or beyond
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Close;
};

struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

class Window {
public:
    virtual ~Window() = default;
    // Readies the windowing system; false when it cannot be used.
    virtual bool initialise() = 0;
    // Makes the window, hidden, with a client area of width × height.
    virtual bool create(const std::string& title, int width, int height, bool fullscreen) = 0;
    virtual bool exists() const = 0;
    virtual void show() = 0;
    // Full screen covers the desktop with the logical screen letterboxed; a window puts its
    // client area's top-left corner at (x, y). False when the mode cannot be taken.
    virtual bool applyMode(bool fullscreen, int x, int y) = 0;
    // The size the platform's frame adds around the client area.
    virtual WindowFrame frame() const = 0;
    virtual void desktopSize(int& width, int& height) const = 0;
    // Makes the window the active one with the keyboard focus.
    virtual void activate() = 0;
    virtual void showCursor(bool shown) = 0;
    // Takes the next waiting event; false when none waits.
    virtual bool pollEvent(WindowEvent& event) = 0;
    // The renderer drawing the logical screen into the window, letterboxed into whatever size
    // the window really has (or recording, in a headless run); null on failure.
    virtual std::unique_ptr<Renderer> createRenderer() = 0;
};

// The window in use: SDL's unless a test installed another.
Window& sysWindow();
// Installs a window (nullptr restores SDL's). The caller keeps ownership.
void sysSetWindow(Window* window);
