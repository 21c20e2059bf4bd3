#include "game/simulation_sound.h"

#include "platform/sound.h"
#include "world/game_state.h"

void simulationSound(int id)
{
    if (g_levelPhase == 0 && g_inGame == 1)
        soundPlay(id);
}
