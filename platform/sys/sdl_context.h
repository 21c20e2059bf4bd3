// The SDL window and renderer in use, for the backend files that draw into the
// game's window themselves (the intro video). Null while none exists.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

SDL_Window* sdlWindow();
// The window's renderer; null when the game draws through the recording renderer.
SDL_Renderer* sdlRenderer();

// Set by the window backend when it makes or destroys them.
void sdlSetContext(SDL_Window* window, SDL_Renderer* renderer);
