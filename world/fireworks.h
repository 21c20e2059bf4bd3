// Fireworks: salvos of 40 rockets rising from two launch points.
#pragma once
#include <cstdint>

constexpr int kRockets = 40;

extern int32_t g_rocketX[kRockets];
extern int32_t g_rocketY[kRockets];
extern int32_t g_rocketRise[kRockets];        // pixels still to rise
extern int32_t g_rocketState[kRockets];       // 0 idle, 1 rising, 2 bursting
extern int32_t g_rocketFrame[kRockets];       // burst frame 0..16
extern int32_t g_rocketColor[kRockets];       // 0..2
extern int32_t g_rocketDriftDir[kRockets];    // 0 right, 1 left
extern int32_t g_rocketDriftPeriod[kRockets]; // steps between sideways pixels, 0..2
extern int32_t g_rocketDriftCount[kRockets];
extern int32_t g_fireworksSalvos; // salvos still to launch after this one

// Launches all 40 rockets; leaves g_fireworksSalvos to its callers.
void gameLaunchFireworks();
// The level start's reset: every field of rockets 0..19 to 0.
void fireworksResetFirstRockets();
