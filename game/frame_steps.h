// The main loop's timed steps: their stamps and periods, and the small steps that
// belong to the loop itself (menu backdrop, fireworks stepping, tutorial pulse,
// health-bar fade, main-menu button fade, exit flash, reload and slow ticks,
// the one-second step and the music restart).
#pragma once
#include <cstdint>

// Every timed step of the frame, in frame order.
enum class TimedStep {
    MenuBackdrop,
    FireworksBursts,
    FireworksRockets,
    TutorialPulse,
    HealthBarFade,
    MainMenuButtonFade,
    ExitFlash,
    ReloadTicks,
    DamageOverTime,
    CloseCombat,
    Type6Animation,
    Type7Animation,
    DeathAnimation,
    SpawnAndWalk,
    Targeting,
    OneSecond,
    Count
};
constexpr int kTimedStepCount = static_cast<int>(TimedStep::Count);

// One time stamp per timed step (ms of the game clock).
extern uint32_t g_frameTimers[kTimedStepCount];
extern uint32_t g_frameStart;
extern uint32_t g_prevFrameStart;

// Loop-owned state of the fixed steps.
extern int32_t g_menuBackdropFrame; // 0..9
extern int32_t g_cloudPos[4];       // x, y of cloud strip 1, then of strip 2
extern int32_t g_mainMenuButtonAlpha[3];
extern int32_t g_mainMenuButtonDir[3]; // 255 rising, 0 falling
extern int32_t g_clockSeconds;         // 0..59, never reset by a level start

// The loop state above to its program-start values.
void frameStepsReset();

// The step's period in ms at the current game speed.
uint32_t timedStepPeriod(TimedStep step);
// True when the step's period has passed since its stamp (unsigned difference).
bool timedStepPeriodPassed(TimedStep step, uint32_t now);
// When the period has passed: sets the stamp to `now` and answers true.
bool timedStepDue(TimedStep step, uint32_t now);
// Every stamp to `now`.
void timedStepsRestamp(uint32_t now);

void stepMenuBackdrop();
// Bursting rockets advance their frame; a new salvo starts when none is in the air.
void stepFireworksBursts();
// Rising rockets climb and drift; a rocket whose climb is used up bursts.
void stepFireworksRockets();
void stepTutorialPulse();
void stepHealthBarFade();
void stepMainMenuButtonFade();
void stepExitFlash();
void stepReloadTicks();
void stepOneSecond();
// Loops the music: a finished track starts again from its beginning.
void stepMusicRestart();
