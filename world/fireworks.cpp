// Rocket table and salvo launch.
#include "world/fireworks.h"

#include <algorithm>

#include "platform/sound.h"
#include "platform/utilities.h"

// Parallel arrays: index i is the same rocket in each of them.
int32_t g_rocketX[kRockets]{};
int32_t g_rocketY[kRockets]{};
int32_t g_rocketRise[kRockets]{};
int32_t g_rocketState[kRockets]{};
int32_t g_rocketFrame[kRockets]{};
int32_t g_rocketColor[kRockets]{};
int32_t g_rocketDriftDir[kRockets]{};
int32_t g_rocketDriftPeriod[kRockets]{};
int32_t g_rocketDriftCount[kRockets]{};
int32_t g_fireworksSalvos = 0;

void gameLaunchFireworks()
{
    for (int i = 0; i < kRockets; ++i) {
        // Rockets 0..19 start at x 220, rockets 20..39 at x 820.
        g_rocketX[i] = i < kRockets / 2 ? 220 : 820;
        g_rocketY[i] = 620;
        g_rocketRise[i] = randomInt(380, 580);
        g_rocketDriftDir[i] = randomInt(0, 2);
        g_rocketDriftPeriod[i] = randomInt(0, 3);
        // The count starts at the full period drawn just above, so the period must be set first.
        g_rocketDriftCount[i] = g_rocketDriftPeriod[i];
        g_rocketColor[i] = randomInt(0, 3);
        g_rocketState[i] = 1;
        g_rocketFrame[i] = 0;
        // The colour also picks the launch sound: colour 2 plays kSoundRocketLaunch + 2.
        soundPlay(kSoundRocketLaunch + g_rocketColor[i]);
    }
}

void fireworksResetFirstRockets()
{
    // Rockets 20..39 keep their values. A new per-rocket array must join this list to be reset
    // too.
    for (int32_t* field : {g_rocketX, g_rocketY, g_rocketRise, g_rocketState, g_rocketFrame, g_rocketColor,
                           g_rocketDriftDir, g_rocketDriftPeriod, g_rocketDriftCount}) {
        std::fill(field, field + kRockets / 2, 0);
    }
}
