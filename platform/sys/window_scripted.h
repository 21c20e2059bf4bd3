// A window for tests and scripted runs: events are fed with the time they arrive at (on
// the clock seam), and what the game asked of the window is kept for inspection.
#pragma once
#include "platform/sys/window.h"

#include <cstdint>
#include <deque>

class ScriptedWindow : public Window {
public:
    // The event arrives once the clock reads atMs or later.
    void feed(uint32_t atMs, WindowEventKind kind);

    bool initialise() override { return m_initialises; }
    bool create(const std::string& title, int width, int height, bool fullscreen) override;
    bool exists() const override { return m_exists; }
    void show() override { m_shown = true; }
    bool applyMode(bool fullscreen, int x, int y) override;
    WindowFrame frame() const override { return m_frame; }
    void desktopSize(int& width, int& height) const override;
    void activate() override { ++m_activations; }
    void showCursor(bool shown) override;
    bool pollEvent(WindowEvent& event) override;
    std::unique_ptr<Renderer> createRenderer() override;

    // Test controls.
    void failInitialise() { m_initialises = false; }
    void failCreate() { m_creates = false; }
    void failRenderer() { m_rendererWorks = false; }
    void refuseFullscreen() { m_fullscreenWorks = false; }
    void setDesktop(int width, int height) { m_desktopWidth = width, m_desktopHeight = height; }
    void setFrame(const WindowFrame& frame) { m_frame = frame; }

    // What the game did.
    const std::string& title() const { return m_title; }
    int clientWidth() const { return m_width; }
    int clientHeight() const { return m_height; }
    bool fullscreen() const { return m_fullscreen; }
    int x() const { return m_x; }
    int y() const { return m_y; }
    bool shown() const { return m_shown; }
    bool cursorShown() const { return m_cursorShown; }
    int cursorChanges() const { return m_cursorChanges; }
    int modeChanges() const { return m_modeChanges; }
    int activations() const { return m_activations; }

private:
    struct Timed {
        uint32_t atMs;
        WindowEventKind kind;
    };
    std::deque<Timed> m_events;
    bool m_initialises = true;
    bool m_creates = true;
    bool m_rendererWorks = true;
    bool m_fullscreenWorks = true;
    bool m_exists = false;
    bool m_shown = false;
    bool m_fullscreen = false;
    bool m_cursorShown = true;
    int m_cursorChanges = 0;
    int m_modeChanges = 0;
    int m_activations = 0;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_desktopWidth = 1920;
    int m_desktopHeight = 1080;
    WindowFrame m_frame;
    std::string m_title;
};
