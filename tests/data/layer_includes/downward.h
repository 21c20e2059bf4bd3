// A game file that includes only its own layer and those below, one of them beside it.
#include <vector>
#include "platform/sys/clock.h"
#include "world/game_state.h"
#include "game/waves.h"
#include "media.h"
