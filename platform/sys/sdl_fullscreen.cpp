/*
 * Remembers the window's rectangle, changes it, and puts it back only when SDL refuses.
 */
#include "platform/sys/sdl_fullscreen.h"

#include <SDL.h>

bool sdlEnterFullscreen(SDL_Window* window)
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so either kind of full screen returns
    // early, before the rectangle is touched.
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) return true;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0) {
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, x, y);
    return false;
}
