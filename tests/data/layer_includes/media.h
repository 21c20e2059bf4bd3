// A file above the backend that includes SDL.
#include <vector>
#include <SDL.h>
