/*
 * Keeps a time stamp and a period for each timed step, and holds the small steps that animate
 * menus and fireworks and count timers down. Timing and work are separate: timedStepDue tells
 * whether a period has passed and moves the stamp, while the step functions read no stamp and do
 * one tick per call, so the caller has to ask first. Their state lives in globals, from which the
 * next call goes on.
 */
#include "game/frame_steps.h"

#include "platform/music_player.h"
#include "platform/sound.h"
#include "platform/sys/screen_size.h"
#include "platform/utilities.h"
#include "world/fireworks.h"
#include "world/game_state.h"
#include "world/level_tables.h"

uint32_t g_frameTimers[kTimedStepCount]{};
uint32_t g_frameStart = 0;
uint32_t g_prevFrameStart = 0;

int32_t g_menuBackdropFrame = 0;
int32_t g_cloudPos[4] = {-200, 80, -300, 110};
int32_t g_mainMenuButtonAlpha[3] = {0, 0, 0};
int32_t g_mainMenuButtonDir[3] = {255, 255, 255};
int32_t g_clockSeconds = 0;

namespace {

struct StepTiming {
    uint32_t periodMs;
    bool dividedBySpeed;
};

// Indexed by TimedStep, so the rows must stay in the enum's order. A row missing at the end would
// be zero and make its step due on every test.
constexpr StepTiming kStepTimings[kTimedStepCount] = {
    {185, false}, // menu backdrop
    {85, false},  // fireworks bursts
    {6, false},   // fireworks rockets
    {85, true},   // tutorial pulse
    {30, true},   // health-bar fade
    {16, true},   // main-menu button fade
    {100, true},  // exit flash
    {30, true},   // reload and slow ticks
    {200, true},  // damage over time
    {80, true},   // close combat
    {200, true},  // type-6 animation
    {200, true},  // type-7 animation
    {180, true},  // death animation and splitting
    {35, true},   // spawn and walk
    {85, true},   // targeting and firing
    {1000, true}, // one-second step
};

void decreaseIfPositive(int32_t& value)
{
    if (value > 0) --value;
}

// A cloud strip drifts right and comes back at a random place left of the screen.
void driftCloud(int32_t& x, int32_t& y, int resetLow, int resetHigh, int yLow, int yHigh)
{
    if (x <= kScreenWidth) {
        ++x;
        return;
    }
    x = randomInt(resetLow, resetHigh);
    y = randomInt(yLow, yHigh);
}

// An unhurt enemy's health bar fades; percent as the bar shows it.
int32_t healthPercent(int slot)
{
    const int32_t scale = g_enemyHpScale[slot];
    // With a scale of 4, 500 hit points give 500 / 5 = 100 and 499 give 99. Outside 0..26 the hit
    // points themselves count as the percentage.
    return scale >= 0 && scale <= 26 ? g_enemyHp[slot] / (scale + 1) : g_enemyHp[slot];
}

} // namespace

void frameStepsReset()
{
    // With a zero stamp a step is due as soon as the clock has reached its period.
    for (uint32_t& stamp : g_frameTimers) stamp = 0;
    g_frameStart = 0;
    g_prevFrameStart = 0;
    g_menuBackdropFrame = 0;
    const int32_t clouds[4] = {-200, 80, -300, 110};
    for (int i = 0; i < 4; ++i) g_cloudPos[i] = clouds[i];
    for (int i = 0; i < 3; ++i) {
        g_mainMenuButtonAlpha[i] = 0;
        g_mainMenuButtonDir[i] = 255;
    }
    g_clockSeconds = 0;
}

uint32_t timedStepPeriod(TimedStep step)
{
    const StepTiming& timing = kStepTimings[static_cast<int>(step)];
    if (!timing.dividedBySpeed) return timing.periodMs;
    // A speed of 0 or less counts as 1, which rules out a division by zero. At speed 3 a 100 ms
    // period becomes 33 ms.
    const int32_t speed = g_gameSpeed > 0 ? g_gameSpeed : 1;
    return timing.periodMs / static_cast<uint32_t>(speed);
}

bool timedStepPeriodPassed(TimedStep step, uint32_t now)
{
    // This holds across a wrap of the clock: a stamp of 4294967290 and a now of 4 give 10.
    return now - g_frameTimers[static_cast<int>(step)] >= timedStepPeriod(step);
}

bool timedStepDue(TimedStep step, uint32_t now)
{
    if (!timedStepPeriodPassed(step, now)) return false;
    // The stamp becomes now, not the old stamp plus the period, so lost time is not made up: a 6
    // ms step asked after 20 ms runs once.
    g_frameTimers[static_cast<int>(step)] = now;
    return true;
}

void timedStepsRestamp(uint32_t now)
{
    for (uint32_t& stamp : g_frameTimers) stamp = now;
}

void stepMenuBackdrop()
{
    g_menuBackdropFrame = g_menuBackdropFrame < 9 ? g_menuBackdropFrame + 1 : 0;
    driftCloud(g_cloudPos[0], g_cloudPos[1], -400, -200, 10, 80);
    driftCloud(g_cloudPos[2], g_cloudPos[3], -600, -300, 50, 100);
}

void stepFireworksBursts()
{
    bool anyActive = false;
    for (int r = 0; r < kRockets; ++r) {
        if (g_rocketState[r] == 1 || g_rocketState[r] == 2) anyActive = true;
        if (g_rocketState[r] != 2) continue;
        if (g_rocketFrame[r] < 16)
            ++g_rocketFrame[r];
        else
            g_rocketState[r] = 0;
    }
    // anyActive still counts a rocket whose burst ended in this call, so the next salvo starts one
    // call later at the earliest.
    if (!anyActive && g_fireworksSalvos > 0) {
        --g_fireworksSalvos;
        gameLaunchFireworks();
    }
}

void stepFireworksRockets()
{
    for (int r = 0; r < kRockets; ++r) {
        if (g_rocketRise[r] > 0 && g_rocketState[r] == 1) {
            g_rocketRise[r] -= 2;
            g_rocketY[r] -= 2;
            // A rocket climbs straight up until its y is below 400. From then on it moves one
            // pixel sideways whenever the drift count is 0, so a drift period of 3 gives one pixel
            // every 4 calls.
            if (g_rocketY[r] >= 400) continue;
            if (g_rocketDriftCount[r] > 0) {
                --g_rocketDriftCount[r];
            } else {
                g_rocketDriftCount[r] = g_rocketDriftPeriod[r];
                g_rocketX[r] += g_rocketDriftDir[r] == 0 ? 1 : -1;
            }
        } else if (g_rocketState[r] == 1) {
            g_rocketState[r] = 2;
            g_rocketFrame[r] = 0;
            soundPlay(kSoundRocketBurstBase + randomInt(1, 4));
        }
    }
}

void stepTutorialPulse()
{
    if (g_tutorialPulseDir == 0 && 0.5 > g_tutorialPulse)
        g_tutorialPulse += 0.1;
    else
        g_tutorialPulseDir = 1;
    // Both tests run in one call, so the call that turns the pulse at the top also takes the first
    // 0.1 off.
    if (g_tutorialPulseDir == 1 && g_tutorialPulse > 0.0)
        g_tutorialPulse -= 0.1;
    else
        g_tutorialPulseDir = 0;
}

void stepHealthBarFade()
{
    for (int slot = 0; slot < kScanSlots; ++slot) {
        if (g_enemyFlash[slot] >= 2 && healthPercent(slot) == 100) g_enemyFlash[slot] -= 2;
    }
}

void stepMainMenuButtonFade()
{
    constexpr int32_t kStep[3] = {3, 4, 2};
    constexpr int32_t kFloor[3] = {80, 80, 100};
    constexpr int32_t kTop = 250;
    for (int i = 0; i < 3; ++i) {
        int32_t& alpha = g_mainMenuButtonAlpha[i];
        int32_t& dir = g_mainMenuButtonDir[i];
        if (alpha < kTop && dir == 255)
            alpha += kStep[i];
        else if (alpha >= kTop && dir == 255)
            dir = 0;
        // The turn at the top and the first step down share a call, but the turn at the floor
        // takes a call of its own. Button 0 climbs to 252, drops to 249 at the turn, falls to 78
        // and only then turns.
        if (alpha > kFloor[i] && dir == 0)
            alpha -= kStep[i];
        else if (alpha <= kFloor[i] && dir == 0)
            dir = 255;
    }
}

void stepExitFlash()
{
    if (g_exitFlashFrame < 8) {
        ++g_exitFlashFrame;
        return;
    }
    g_exitFlash = 0;
    g_exitFlashFrame = 0;
}

void stepReloadTicks()
{
    for (int slot = 0; slot < kWorkingSlots; ++slot) decreaseIfPositive(g_kestraneReload[slot]);
    for (int slot = 0; slot < kScanSlots; ++slot) decreaseIfPositive(g_enemySlowTimer[slot]);
}

void stepOneSecond()
{
    decreaseIfPositive(g_abilityCooldown[0]);
    decreaseIfPositive(g_abilityCooldown[1]);
    decreaseIfPositive(g_smiteSeconds);
    decreaseIfPositive(g_abilityCooldown[2]);
    decreaseIfPositive(g_altCursor);
    decreaseIfPositive(g_nextRoundCountdown);
    if (g_clockSeconds > 0) {
        // A timer of 2 needs two calls to run out, and a third clears the popup. The call that
        // sets the clock from 0 to 59 leaves the popup alone.
        if (g_trophyPopupTimer > 0)
            --g_trophyPopupTimer;
        else
            g_trophyPopup = 0;
        --g_clockSeconds;
    } else {
        g_clockSeconds = 59;
    }
}

void stepMusicRestart()
{
    if (g_playMusic != 1 || !g_musicPlayer || !g_musicPlayer->isComplete()) return;
    musicRestartTrack();
}
