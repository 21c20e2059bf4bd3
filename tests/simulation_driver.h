// A level's simulation frames in the frame loop's order, for tests and
// benchmarks: each timed step runs when its period (divided by the game
// speed) has passed on the virtual clock, the flights and a pending
// placement every frame.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/combat.h"
#include "game/enemy_death.h"
#include "game/placement.h"
#include "game/shot_flights.h"
#include "game/targeting.h"
#include "game/waves.h"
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
        std::fill(std::begin(m_stamps), std::end(m_stamps), m_clock.timerMs());
        g_lastUpdateTime = m_clock.timerMs();
    }

    // One frame of the running level, then the clock moves on by frameMs.
    void frame(uint32_t frameMs = 16)
    {
        if (g_levelPhase == 0 && g_briefingOpen == 0) {
            if (due(Ticks, 30))
                reloadAndSlowTicks();
            gameFlightStep();
            if (due(DamageOverTime, 200))
                gameDamageOverTimeStep();
            if (due(CloseCombat, 80))
                gameCloseCombatStep();
            if (due(VolleyAnimation, 200))
                gameVolleyAnimationStep();
            if (due(LongRangeAnimation, 200))
                gameLongRangeAnimationStep();
            if (due(Death, 180))
                gameDeathStep();
            if (g_nextRoundCountdown == 0 && due(SpawnAndWalk, 35))
                gameSpawnAndWalk();
            gamePlacementRequestStep();
            if (due(Targeting, 85))
                gameTargetingStep();
            if (due(OneSecond, 1000) && g_nextRoundCountdown > 0)
                --g_nextRoundCountdown;
        }
        m_clock.advance(frameMs);
    }

    void run(uint32_t ms, uint32_t frameMs = 16)
    {
        for (uint32_t t = 0; t < ms; t += frameMs)
            frame(frameMs);
    }

private:
    enum Step { Ticks, DamageOverTime, CloseCombat, VolleyAnimation, LongRangeAnimation, Death, SpawnAndWalk,
                Targeting, OneSecond, StepCount };

    bool due(Step step, uint32_t period)
    {
        const uint32_t now = m_clock.timerMs();
        if (now - m_stamps[step] < period / static_cast<uint32_t>(std::max(1, static_cast<int>(g_gameSpeed))))
            return false;
        m_stamps[step] = now;
        return true;
    }

    static void reloadAndSlowTicks()
    {
        for (int i = 0; i < kWorkingSlots; ++i)
            if (g_kestraneReload[i] > 0)
                --g_kestraneReload[i];
        for (int e = 0; e < kScanSlots; ++e)
            if (g_enemySlowTimer[e] > 0)
                --g_enemySlowTimer[e];
    }

    VirtualClock& m_clock;
    uint32_t m_stamps[StepCount]{};
};
