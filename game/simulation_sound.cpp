/*
 * Gates simulation sounds on the level's state; a refused one is dropped, not queued.
 */
#include "game/simulation_sound.h"

#include "platform/sound.h"
#include "world/game_state.h"
#include "world/unit_types.h"

void simulationSound(int id)
{
    if (g_levelPhase == kLevelRunning && g_inGame == 1) soundPlay(id);
}
