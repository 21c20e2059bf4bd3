#include "game/main_loop.h"

#include "game/combat.h"
#include "game/enemy_death.h"
#include "game/frame_steps.h"
#include "game/level_input.h"
#include "game/menu_input.h"
#include "game/name_entry.h"
#include "game/placement.h"
#include "game/render_frame.h"
#include "game/shot_flights.h"
#include "game/shutdown.h"
#include "game/targeting.h"
#include "game/waves.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/sys/clock.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/particle_effects.h"
#include "world/unit_types.h"

#include <algorithm>

namespace {

constexpr uint32_t kFrameMs = 16;

void readClampedMouse()
{
    mainReadMouse();
    mainReadCursorPosition();
    g_mouseX = std::clamp(g_mouseX, 0, kScreenWidth - 1);
    g_mouseY = std::clamp(g_mouseY, 0, kScreenHeight - 1);
}

// Steps 2 to 8 of a frame: what the devices say and, while active, the screen's input.
void readInput()
{
    if (g_appActive == 0) {
        mainReadMouse();
        mainReadCursorPosition();
        return;
    }
    mainReadKeyboard();
    // The level and the menus each read the clamped mouse before their input.
    if (g_inGame == 1) {
        readClampedMouse();
        // step: the options panel over the level
        // Tested again: a panel closed just now lets the level input run in this frame.
        if (g_optionsOpen == 0) gameLevelInput();
    }
    // Tested again: a level left just now lets the menus read the mouse in this frame.
    if (g_inGame != 1) {
        readClampedMouse();
        gameMenuInput();
    }
    // The one latch release of the frame, after the level and the menu input.
    if (!mouseButtonDown(kMouseLeft)) g_clickLatch = 0;
}

void advanceParticles()
{
    if (g_appActive == 0 || g_levelPhase != kLevelRunning || !g_particleSystem) return;
    g_particleSystem->update(static_cast<uint32_t>(g_frameStart - g_prevFrameStart) / 1000.0);
}

// Runs `work` when the step's period has passed.
template <typename Work>
void runTimed(TimedStep step, uint32_t now, Work work)
{
    if (timedStepDue(step, now)) work();
}

} // namespace

void mainRunSimulation(uint32_t now)
{
    runTimed(TimedStep::HealthBarFade, now, stepHealthBarFade);
    runTimed(TimedStep::MainMenuButtonFade, now, stepMainMenuButtonFade);
    runTimed(TimedStep::ExitFlash, now, stepExitFlash);
    runTimed(TimedStep::ReloadTicks, now, stepReloadTicks);
    gameFlightStep();
    runTimed(TimedStep::DamageOverTime, now, gameDamageOverTimeStep);
    runTimed(TimedStep::CloseCombat, now, gameCloseCombatStep);
    runTimed(TimedStep::Type6Animation, now, gameVolleyAnimationStep);
    runTimed(TimedStep::Type7Animation, now, gameLongRangeAnimationStep);
    runTimed(TimedStep::DeathAnimation, now, gameDeathStep);
    if (timedStepPeriodPassed(TimedStep::SpawnAndWalk, now) && g_nextRoundCountdown == 0) {
        timedStepDue(TimedStep::SpawnAndWalk, now);
        gameSpawnAndWalk();
    }
    gamePlacementRequestStep();
    runTimed(TimedStep::Targeting, now, gameTargetingStep);
    if (timedStepPeriodPassed(TimedStep::OneSecond, now) && g_inGame == 1) {
        timedStepDue(TimedStep::OneSecond, now);
        stepOneSecond();
    }
    // step: the level-complete test
}

namespace {

// Steps 12 to 17: the fixed steps, then what the level phase and the briefing allow.
void runTimedSteps()
{
    const uint32_t now = sysClock().timerMs();
    runTimed(TimedStep::MenuBackdrop, now, stepMenuBackdrop);
    runTimed(TimedStep::FireworksBursts, now, stepFireworksBursts);
    runTimed(TimedStep::FireworksRockets, now, stepFireworksRockets);
    if (g_levelPhase != kLevelRunning) return;
    runTimed(TimedStep::TutorialPulse, now, stepTutorialPulse);
    if (g_briefingOpen == 0) mainRunSimulation(now);
    stepMusicRestart();
}

void capFrame()
{
    const uint32_t elapsed = sysClock().timerMs() - g_frameStart;
    if (elapsed < kFrameMs) sysClock().sleepMs(kFrameMs - elapsed);
}

} // namespace

void mainRunFrame()
{
    g_frameStart = sysClock().timerMs();
    readInput();
    // QUIT ends the loop from the menu input; nothing more of its frame runs.
    if (g_running == 0) return;
    advanceParticles();
    gameRenderFrame();
    g_prevFrameStart = g_frameStart;
    if (g_appActive != 0) runTimedSteps();
    // While the name dialog takes letters the loop does not sleep.
    if (g_appActive != 0 && gameNameEntry() == NameEntryFrame::Ended) return;
    capFrame();
}

bool mainLoopPass()
{
    if (g_running == 0) return false;
    mainPumpMessages();
    if (g_running == 0) return false;
    switch (mainDeviceState()) {
    case DeviceState::Lost: return true;
    case DeviceState::NeedsReset: mainResetDevice(); return true;
    case DeviceState::Usable: break;
    }
    mainRunFrame();
    return true;
}

int mainRunLoop()
{
    while (mainLoopPass()) {}
    return mainEndLoop();
}

int mainEndLoop()
{
    mainShutdown();
    return 0;
}
