// Desktop full screen for the game's SDL windows.
#pragma once

struct SDL_Window;

// Takes desktop full screen on the window's display. SDL asks the window manager for it and
// takes the display's size as the window's at once; without a window manager nobody grants
// the request and the window would keep its size and place, so it is first moved and sized
// to cover the display by itself. A refusal puts the window back; false then.
bool sdlEnterFullscreen(SDL_Window* window);
