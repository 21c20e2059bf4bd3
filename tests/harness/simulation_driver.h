// A level's simulation frames in the frame loop's order, for tests and
// benchmarks: each timed step runs when its period (divided by the game
// speed) has passed on the virtual clock, the flights and a pending
// placement every frame.
#pragma once
#include <cstdint>

#include "game/frame_steps.h"
#include "game/main_loop.h"
#include "platform/sys/clock.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/motion_path.h"

// Every game global at its start value and a level running and shown, on an
// empty grid without waves.
inline void startEmptyLevel()
{
    mainResetGlobals();
    g_inGame = 1;
    g_levelPhase = 0;
    g_briefingOpen = 0;
    g_nextRoundCountdown = 0;
}

class SimulationDriver {
public:
    explicit SimulationDriver(VirtualClock& clock) : m_clock(clock) { restamp(); }

    void restamp()
    {
        timedStepsRestamp(m_clock.timerMs());
        g_lastUpdateTime = m_clock.timerMs();
    }

    // One frame of the running level, then the clock moves on by frameMs.
    void frame(uint32_t frameMs = 16)
    {
        if (g_levelPhase == 0 && g_briefingOpen == 0) mainRunSimulation(m_clock.timerMs());
        m_clock.advance(frameMs);
    }

    void run(uint32_t ms, uint32_t frameMs = 16)
    {
        for (uint32_t t = 0; t < ms; t += frameMs) frame(frameMs);
    }

private:
    VirtualClock& m_clock;
};
