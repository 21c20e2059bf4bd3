#include "game/level_preparation.h"

#include "platform/sound.h"
#include "world/game_state.h"
#include "world/level_tables.h"

namespace {
constexpr int kStartSound = 217;
constexpr int kTutorialDoneStep = 120;
} // namespace

void levelPreparationStart()
{
    g_briefingOpen = 0;
    g_levelPhase = 0;
    soundPlay(kStartSound);
    if (g_tutorialStep < kTutorialDoneStep) g_levelPhase = 1;
    for (int slot = 0; slot < kLeaveSlots; ++slot) {
        g_enemyX[slot] = 1000;
        g_enemyY[slot] = 100;
        g_enemyState[slot] = 0;
    }
    g_levelChosen = 0;
}
