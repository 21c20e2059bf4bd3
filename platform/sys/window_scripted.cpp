/*
 * Stands in for the game's window without opening one: fed events wait in a queue until the clock
 * reaches their time, preset switches decide which requests fail, and the requests that succeed
 * are recorded in fields a test can read.
 */
#include "platform/sys/window_scripted.h"

#include "platform/sys/clock.h"
#include "platform/sys/renderer_recording.h"

void ScriptedWindow::feed(uint32_t atMs, WindowEventKind kind)
{
    m_events.push_back({atMs, kind});
}

bool ScriptedWindow::create(const std::string& title, int width, int height, bool fullscreen)
{
    if (!m_creates) return false;
    m_exists = true;
    m_title = title;
    m_width = width;
    m_height = height;
    m_fullscreen = fullscreen;
    return true;
}

bool ScriptedWindow::applyMode(bool fullscreen, int x, int y)
{
    // A refused change leaves the count, the mode and the position as they were.
    if (!m_exists || (fullscreen && !m_fullscreenWorks)) return false;
    ++m_modeChanges;
    m_fullscreen = fullscreen;
    if (!fullscreen) {
        m_x = x;
        m_y = y;
    }
    m_shown = true;
    return true;
}

void ScriptedWindow::desktopSize(int& width, int& height) const
{
    width = m_desktopWidth;
    height = m_desktopHeight;
}

void ScriptedWindow::showCursor(bool shown)
{
    m_cursorShown = shown;
    ++m_cursorChanges;
}

bool ScriptedWindow::pollEvent(WindowEvent& event)
{
    // Only the front event is looked at, so events come out in feeding order: one fed for 100
    // after one for 500 waits until 500.
    if (m_events.empty() || m_events.front().atMs > sysClock().timerMs()) return false;
    event.kind = m_events.front().kind;
    m_events.pop_front();
    return true;
}

std::unique_ptr<Renderer> ScriptedWindow::createRenderer()
{
    if (!m_exists || !m_rendererWorks) return nullptr;
    return std::make_unique<RecordingRenderer>();
}
