// A world file that reaches up into the drawing.
#include "platform/ini.h"
#include "draw/frame.h"
