/*
 * Switches a level from its briefing to running and empties the enemy slots.
 */
#include "game/level_preparation.h"

#include "game/tutorial.h"
#include "platform/sound.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

void levelPreparationStart()
{
    g_briefingOpen = 0;
    g_levelPhase = kLevelRunning;
    soundPlay(kSoundLevelStart);
    tutorialStartAccepted();
    // Freed slots keep this parking position, so scans must test the state.
    for (int slot = 0; slot < kLeaveSlots; ++slot) {
        g_enemyX[slot] = 1000;
        g_enemyY[slot] = 100;
        g_enemyState[slot] = kEnemyFree;
    }
    g_levelChosen = 0;
}
