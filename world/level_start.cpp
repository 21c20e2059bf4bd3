// The level start, step by step.
#include "world/level_start.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/ini.h"
#include "platform/main_window.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "world/fireworks.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/snapshot.h"
#include "world/story.h"
#include "world/unit_types.h"

namespace {

// Starts a level in a fixed order: choose the level from the request and the profile, halt play,
// reset the tables, read the level file and pictures, then set up controls, tutorial and counters.
// The slot and wave resets precede the file, since they would wipe what it stores. A resume takes
// its difficulty from the snapshot before the file is read and loads the snapshot itself last,
// over the fresh values.
constexpr int kLastLevel = 19;

void loadPicture(Texture** slot, const char* name)
{
    pngLoadFileTex(slot, name, true, false);
}

void loadLevelPictures(int level)
{
    char name[32];
    loadPicture(&g_texMapKLevel, "MapK.png");
    std::snprintf(name, sizeof name, "Map%d.png", level + 1);
    loadPicture(&g_texMap, name);
    std::snprintf(name, sizeof name, "Map%d_1.png", level + 1);
    loadPicture(&g_texMapTop, name);
    loadPicture(&g_texStory, "intro.png");
    storyBuild();
    loadPicture(&g_texUmHg, "um-hg.png");
}

// Slots count from 1, hence p - 1; the status index is level + 1, so the tutorial (-1) uses entry
// 0. With an invalid slot the globals keep their earlier values.
void copyProfileIntoLevel(int p, int level)
{
    if (!profileSlotValid(p)) {
        return;
    }
    const ProfileProgress& progress = g_profileProgress[p - 1];
    g_reachedLevelStars = g_profileLevelStatus[p - 1][level + 1];
    g_type12Bonus = 15 * progress[kProgressType12Bonus];
    for (int i = 0; i < 8; ++i) {
        g_shopUpgrades[i] = progress[kProgressFirstUpgradeItem + i];
    }
}

void resetLevelControls()
{
    g_levelPhase = kLevelRunning;
    g_levelChosen = 0;
    g_levelRatingKills = 0;
    g_levelRatingPoints = 0;
    std::fill(std::begin(g_abilityCooldown), std::end(g_abilityCooldown), 0);
    g_smiteSeconds = 0;
    g_playDialogCloseHover = 0;
    g_levelEndState = 0;
    g_exitFlash = 0;
    g_exitFlashFrame = 0;
    g_levelMapOpen = 0;
    g_trophyPopup = 0;
    g_trophyPopupTimer = 0;
    g_gameOverBox = 0;
    g_quitConfirmHover = 0;
}

// Rewinds an unfinished tutorial section to its first step: on level -1, step 95 goes back to 90
// and step 104 to 100, while 109 leaves the tutorial off. On levels 0 and 1 a resume keeps the
// step as it was.
void placeTutorial(int mode)
{
    g_tutorialActive = 0;
    g_hintOpen = 0;
    const int step = g_tutorialStep;
    if (g_currentLevel == -1) {
        if (step < 100) {
            g_tutorialActive = 1;
            g_tutorialStep = 90;
        } else if (step <= 108) {
            g_tutorialActive = 1;
            g_tutorialStep = 100;
            g_hintId = 0;
        }
    } else if (g_currentLevel == 0) {
        if (step < 115 && mode != kStartResume) {
            g_hintId = 10;
            g_tutorialStep = 111;
        }
    } else if (g_currentLevel == 1) {
        if (step < 125 && mode != kStartResume) {
            g_tutorialActive = 1;
            g_tutorialStep = 121;
        }
    }
}

// Must run before gameLoadSnapshot, or it would wipe the points, kills and stars that a resume
// brings back.
void resetLevelCounters()
{
    g_spawnCountdown = 0;
    g_altCursor = 0;
    g_placeRequest = 0;
    g_resumeDialogHoverYes = 0;
    g_resumeDialogHoverNo = 0;
    g_mouseOnEnemy = 0;
    g_starsCollected = 0;
    g_enemiesKilled = 0;
    g_points = 0;
    g_hoveredWeapon = 0;
}

} // namespace

void gameStartLevel(int level, int mode)
{
    const int p = g_saveSlot;
    const bool slotValid = profileSlotValid(p);
    level = std::clamp(level, -1, kLastLevel);
    // The saved level also becomes the reached level, so the progress check further down settles
    // on the same one. The clamp starts at 0, so a resume never lands on the tutorial.
    if (mode == kStartResume && slotValid) {
        const int saved = std::clamp(iniReadInt(profileKey("SLVPR%d", p).c_str(), 0), 0, kLastLevel);
        g_profileLevelReached[p - 1] = saved;
        g_currentLevel = level = saved;
    }
    g_levelPhase = kLevelHalted;
    // True for a replay and a resume, which keep the unit types and attacking flags.
    levelResetSlots(mode >= kStartReplay);
    fireworksResetFirstRockets();
    g_gameSpeed = 1;
    g_speedButtonHover = 0;
    g_formChangeCountdown = 0;
    if (g_useSystemCursor && !g_cursorShown) {
        mainApplyCursorMode();
    }
    g_carryType = 0;
    g_cellPlaceable = 0;
    g_selectedKestrane = -1;
    if (slotValid) {
        int& reached = g_profileLevelReached[p - 1];
        reached = std::clamp(reached, -1, kLastLevel);
        // Progress overrides the request here: asking for level 0 with 7 reached starts 7. With 0
        // reached the requested level stands, which lets the tutorial start.
        if (mode != kStartChosen && mode != kStartReplay && reached != 0) {
            g_currentLevel = level = reached;
            g_starComplete[p - 1] = iniReadInt(profileKey("StarKomplett%d", p).c_str(), 0);
        }
    }
    levelResetWaveState();
    // The casual cut and the start gold both depend on g_difficulty, so it has to be in place
    // before gameLoadLevel.
    if (mode == kStartResume && snapshotReadChecked()) {
        g_difficulty = snapshotDifficulty();
    }
    gameLoadLevel(level);
    loadLevelPictures(level);
    gameComputeStartMoney();
    copyProfileIntoLevel(p, level);
    g_tutorialPulse = 0.0;
    g_tutorialPulseDir = 0;
    levelResetShots();
    g_moveSpeed = 5;
    g_clickLatch = 0;
    resetLevelControls();
    levelResetRoute();
    // Only a level begun anew opens the briefing. A replay or a resume starts without it, also
    // after a level that was left from its briefing, which leaves the flag set.
    g_briefingOpen = mode < 3 ? 1 : 0;
    // Has to follow resetLevelControls, which sets the phase to running and would undo the story
    // phase.
    if (profileSlotValid(g_currentProfile) && g_storySeen[g_currentProfile - 1] == 0) {
        g_storyMode = 2;
        g_levelPhase = kLevelEndOrStory;
    }
    placeTutorial(mode);
    resetLevelCounters();
    if (mode == kStartResume) {
        gameLoadSnapshot();
    }
}
