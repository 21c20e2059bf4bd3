// The main window: creation, its mode (window or full screen), its events, activity and
// the cursor. The mode and activity flags (g_fullscreen, g_appActive, g_running,
// g_useSystemCursor, g_cursorShown) live in platform/run_flags.h.
#pragma once
#include "platform/sys/screen_size.h"
#include "platform/sys/window.h"

#include <cstdint>
#include <functional>

// Window title (and, where the platform has one, class name).
inline constexpr char g_gameTitle[] = "Tesk Kestranes ENG";

// The desktop size, read by start-up before the window is first styled.
extern int32_t g_screenWidth;
extern int32_t g_screenHeight;

// What the platform needs done in the game program, registered by the program at start-up.
struct MainWindowHooks {
    // Set g_lastFrameTime and every stamp of the main loop's timed steps to nowMs.
    std::function<void(uint32_t nowMs)> restampTimers;
    // mainShutdown: release everything made so far.
    std::function<void()> shutdown;
};
void mainSetWindowHooks(MainWindowHooks hooks);
// Runs the registered shutdown, if any.
void mainRunShutdownHook();

// Makes the window (hidden until mainShowWindow). A windowing system that cannot be used
// shows "RegisterClassEx fehlgeschlagen!" (caption "FEHLER"); either failure runs the
// shutdown hook and returns false.
bool mainCreateWindow();
// Reads the desktop size into g_screenWidth and g_screenHeight.
void mainReadScreenSize();
void mainShowWindow();
// Makes the window the active one with the keyboard focus.
void mainActivateWindow();
// Gives the window the mode of g_fullscreen: full screen covers the desktop, a window is
// centred on it (a window larger than the desktop gets a negative position). False when
// the mode cannot be taken.
bool mainApplyWindowStyle();
// Shows or hides the system cursor as g_useSystemCursor asks, keeping g_cursorShown.
void mainApplyCursorMode();

// The window's event handling.
void mainHandleWindowEvent(const WindowEvent& event);
// Handles every waiting event.
void mainPumpMessages();

// Records a change of activity: becoming active resumes the music (when on) and re-stamps
// the timers; becoming inactive pauses the music. The current value does nothing.
void mainSetActive(bool active);
