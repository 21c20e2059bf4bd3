/*
 * Connects the system window to the game's run flags. Start-up reads the desktop size before
 * mainApplyWindowStyle, which centres the window from it. Afterwards mainPumpMessages drains the
 * waiting events into mainHandleWindowEvent, which changes the run flag, the cursor or, through
 * mainSetActive, the music and timers. The game program supplies its own shutdown and timer steps
 * through g_hooks, and an unset hook is skipped.
 */
#include "platform/main_window.h"

#include "platform/intro_video.h"
#include "platform/music_player.h"
#include "platform/run_flags.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"

#include <utility>

int32_t g_screenWidth = kScreenWidth;
int32_t g_screenHeight = kScreenHeight;

namespace {

MainWindowHooks g_hooks;

void setCursorShown(bool shown)
{
    // The call and the flag change together, since the callers compare g_cursorShown to avoid
    // showing or hiding the cursor twice.
    sysWindow().showCursor(shown);
    g_cursorShown = shown ? 1 : 0;
}

} // namespace

void mainSetWindowHooks(MainWindowHooks hooks)
{
    g_hooks = std::move(hooks);
}

void mainRunShutdownHook()
{
    if (g_hooks.shutdown) g_hooks.shutdown();
}

bool mainCreateWindow()
{
    if (!sysWindow().initialise()) {
        sysMessageBox("FEHLER", "RegisterClassEx fehlgeschlagen!", MessageBoxIcon::Information);
        mainRunShutdownHook();
        return false;
    }
    if (!sysWindow().create(g_gameTitle, kScreenWidth, kScreenHeight, g_fullscreen == 1)) {
        mainRunShutdownHook();
        return false;
    }
    return true;
}

void mainReadScreenSize()
{
    int width = 0;
    int height = 0;
    sysWindow().desktopSize(width, height);
    g_screenWidth = width;
    g_screenHeight = height;
}

void mainShowWindow()
{
    sysWindow().show();
}

void mainActivateWindow()
{
    sysWindow().activate();
}

bool mainApplyWindowStyle()
{
    const WindowFrame f = sysWindow().frame();
    const int outerWidth = kScreenWidth + f.left + f.right;
    const int outerHeight = kScreenHeight + f.top + f.bottom;
    // The outer size is centred, then the frame's left and top are added to reach the client area.
    // With a 1920 × 1080 desktop and a frame of 8 left, 8 right, 31 top and 8 bottom, the outer
    // size is 1040 × 807 and the result is x = 448, y = 167.
    const int x = (g_screenWidth - outerWidth) / 2 + f.left;
    const int y = (g_screenHeight - outerHeight) / 2 + f.top;
    return sysWindow().applyMode(g_fullscreen == 1, x, y);
}

void mainApplyCursorMode()
{
    if (g_useSystemCursor == 0 && g_cursorShown) setCursorShown(false);
    if (g_useSystemCursor != 0 && !g_cursorShown) setCursorShown(true);
}

void mainHandleWindowEvent(const WindowEvent& event)
{
    switch (event.kind) {
    case WindowEventKind::Close:
        // Also ends the loop in playUntilEnded if the intro is still on; Quit clears only
        // g_running.
        g_videoPlaying = 0;
        g_running = 0;
        break;
    case WindowEventKind::Quit: g_running = 0; break;
    case WindowEventKind::Activated:
    case WindowEventKind::Deactivated:
        // Full screen follows activation and a window follows keyboard focus, so just one of the
        // two event pairs counts in either mode.
        if (g_fullscreen == 1) mainSetActive(event.kind == WindowEventKind::Activated);
        break;
    case WindowEventKind::FocusGained:
    case WindowEventKind::FocusLost:
        if (g_fullscreen != 1) mainSetActive(event.kind == WindowEventKind::FocusGained);
        break;
    case WindowEventKind::MouseOverClient:
        if (g_useSystemCursor == 0 && g_cursorShown) setCursorShown(false);
        break;
    case WindowEventKind::MouseOverFrame:
        if (g_useSystemCursor == 0 && !g_cursorShown) setCursorShown(true);
        break;
    }
}

void mainPumpMessages()
{
    WindowEvent event;
    while (sysWindow().pollEvent(event)) mainHandleWindowEvent(event);
}

void mainSetActive(bool active)
{
    const uint8_t value = active ? 1 : 0;
    // A repeated event must not stamp the timers again or restart the music.
    if (value == g_appActive) return;
    g_appActive = value;
    if (active) {
        if (g_playMusic == 1 && g_musicPlayer) g_musicPlayer->hrPlay();
        if (g_hooks.restampTimers) g_hooks.restampTimers(sysClock().timerMs());
    } else if (g_musicPlayer) {
        g_musicPlayer->hrPause();
    }
}
