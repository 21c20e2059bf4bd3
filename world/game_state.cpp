// Storage of the game state and its start values.
#include "world/game_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "world/level_layout.h"
#include "world/level_tables.h"

// Everything here is zero until mainResetGlobals runs. Several real start values differ from zero,
// such as -1 for g_currentLevel, so code that runs earlier would read the wrong state.
int32_t g_inGame{};
int32_t g_menuScreen{};
int32_t g_levelPhase{};
int32_t g_briefingOpen{};
int32_t g_levelMapOpen{};
int32_t g_levelChosen{};
int32_t g_storyMode{};
int32_t g_storyChapter{};
int32_t g_gameOverBox{};
int32_t g_resumeDialogOpen{};
uint8_t g_pauseMenuOpen{};
uint8_t g_optionsOpen{};
int32_t g_nameDialogState{};
int32_t g_clickLatch{};
int32_t g_hoverButton{};
int32_t g_hoverId{};
int32_t g_shopItemState[kShopBuyHover + 1]{};
int32_t g_helpSubPage{};
int32_t g_helpPage{};
int32_t g_lexiconGridPage{};
int32_t g_lexiconSelection{};
int32_t g_lexiconArrowState{};
int32_t g_helpArrowState{};
int32_t g_currentLevel{};
int32_t g_difficulty{};
int32_t g_gameSpeed{};
int32_t g_selectedKestrane{};
int32_t g_selectedKestraneType{};
int32_t g_carryType{};
int32_t g_levelStars{};
int32_t g_reachedLevelStars{};
int32_t g_levelRatingKills{};
int32_t g_levelRatingPoints{};
int32_t g_levelEndHover[3]{};
int32_t g_abilityUnlocked[3]{};
int32_t g_abilityCooldown[3]{};
int32_t g_smiteSeconds{};
int32_t g_currentProfile{};
int32_t g_saveSlot{};
int32_t g_profileDeleteIdle[kProfileSlots]{};
// One slot more than g_defaultProfileNames has, so a loop over one array must not take its bound
// from the other.
char g_profileNames[kNameSlots][kNameBytes]{};
char g_defaultProfileNames[kProfileSlots][kNameBytes]{};
int32_t g_showBackground{};
int32_t g_moveSpeed{};
int32_t g_language{};
int32_t g_showMouse{};
int32_t g_levelCodeBase{};
int32_t g_weaponUnlockedBase[3]{};
int32_t g_tutorialStep{};
int32_t g_tutorialMState{};
int32_t g_tutorialActive{};
int32_t g_hintId{};
int32_t g_hintOpen{};
double g_tutorialPulse{};
int32_t g_tutorialPulseDir{};
char g_nameInput[kNameInputBytes]{};
uint8_t g_nameKeyLatches[3]{};
uint8_t g_nameCommit{};
int32_t g_cellPlaceable{};
int32_t g_placeRequest{};
int32_t g_altCursor{};
int32_t g_hoveredWeapon{};
int32_t g_mouseOnEnemy{};
int32_t g_formChangeCountdown{};
int32_t g_trophyPopup{};
int32_t g_trophyPopupTimer{};
int32_t g_menuButtonHover{};
int32_t g_speedButtonHover{};
int32_t g_hintButtonHover{};
int32_t g_quitConfirmHover{};
int32_t g_playDialogCloseHover{};
int32_t g_resumeDialogHoverYes{};
int32_t g_resumeDialogHoverNo{};
int32_t g_phaseBeforePause{};
int32_t g_levelMapButtonHover{};
int32_t g_startButtonHover{};
int32_t g_mouseIcon{};

namespace {

// Copies text into a name slot, padded with blanks to 27 characters and terminated.
void setPaddedName(char (&slot)[kNameBytes], const char* text)
{
    // Clears the bytes behind the terminator as well: a padded name takes 27 characters and a
    // zero, leaving 4 of the 32 bytes. Because the slot is wiped first, text must not point into
    // it.
    std::memset(slot, 0, sizeof slot);
    // Width 27 pads and precision 31 cuts: "Player 1" gets 19 blanks, while a text of 40
    // characters keeps its first 31 and the terminator fills the slot.
    std::snprintf(slot, sizeof slot, "%-*.*s", kNamePadding, kNameBytes - 1, text);
}

void resetScreenAndFlow()
{
    // This list takes only int32_t globals that start at 0. The uint8_t flags and those with
    // another start value are set one by one below.
    for (int32_t* v :
         {&g_inGame, &g_menuScreen, &g_levelPhase, &g_briefingOpen, &g_levelMapOpen, &g_levelChosen, &g_storyMode,
          &g_storyChapter, &g_gameOverBox, &g_resumeDialogOpen, &g_nameDialogState, &g_clickLatch, &g_hoverButton,
          &g_hoverId, &g_helpSubPage, &g_helpPage, &g_lexiconGridPage, &g_lexiconArrowState, &g_helpArrowState}) {
        *v = 0;
    }
    g_pauseMenuOpen = 0;
    g_optionsOpen = 0;
    g_appActive = 1;
    g_running = 1;
    g_lexiconSelection = -1;
    // Covers all 13 entries. For the last, the BUY button's hover, kShopItemNormal is simply 0,
    // not lit.
    std::fill(std::begin(g_shopItemState), std::end(g_shopItemState), kShopItemNormal);
}

void resetLevelChoiceAndResult()
{
    // -1 selects the tutorial; 0 would already be the first regular level.
    g_currentLevel = -1;
    g_difficulty = 1;
    g_gameSpeed = 1;
    g_selectedKestrane = 0;
    g_selectedKestraneType = -1;
    g_carryType = 0;
    g_levelStars = -1;
    g_reachedLevelStars = -1;
    g_levelRatingKills = 0;
    g_levelRatingPoints = 0;
    std::fill(std::begin(g_levelEndHover), std::end(g_levelEndHover), 0);
    std::fill(std::begin(g_abilityUnlocked), std::end(g_abilityUnlocked), 0);
    std::fill(std::begin(g_abilityCooldown), std::end(g_abilityCooldown), 0);
    g_smiteSeconds = 0;
}

void resetProfileSelection()
{
    g_currentProfile = 0;
    g_saveSlot = 0;
    // Starts at 1 for each profile, unlike the zeroed hover flags, so it must not be moved into a
    // list of zeros.
    std::fill(std::begin(g_profileDeleteIdle), std::end(g_profileDeleteIdle), 1);
    // Runs over all four slots, the spare one included, whereas the default names below fill only
    // three.
    for (auto& name : g_profileNames) {
        setPaddedName(name, "Empty");
    }
    // Raising kProfileSlots needs more names here: entries left out would be null pointers, which
    // setPaddedName would hand to snprintf as text.
    const char* defaults[kProfileSlots] = {"Player 1", "Player 2", "Player 3"};
    for (int i = 0; i < kProfileSlots; ++i) {
        setPaddedName(g_defaultProfileNames[i], defaults[i]);
    }
}

void resetSettings()
{
    // Some of these settings are declared outside game_state.h, so this reset also writes state
    // that is shared with the platform code.
    g_fullscreen = 1;
    g_showBackground = 0;
    g_moveSpeed = 5;
    g_language = 1;
    g_showMouse = 1;
    g_playMusic = 1;
    g_playSound = 1;
    g_musicVolume = 30;
    g_musicVolumeSlider = 0;
    g_useSystemCursor = 1;
    g_cursorShown = 1;
    // The size limit cuts a path that is too long for the buffer and still terminates it.
    std::snprintf(g_musicPath, sizeof g_musicPath, "%s", "musik\\Intro.mp3");
}

void resetTutorialAndNameEntry()
{
    g_tutorialStep = 0;
    g_tutorialMState = 0;
    g_tutorialActive = 0;
    g_hintId = 0;
    g_hintOpen = 0;
    g_tutorialPulse = 0.0;
    g_tutorialPulseDir = 0;
    // Clears the whole buffer, not just its first character, so no part of an earlier name stays
    // behind the terminator.
    std::fill(std::begin(g_nameInput), std::end(g_nameInput), '\0');
    // The latches start armed (1), while the commit flag next to them starts at 0.
    std::fill(std::begin(g_nameKeyLatches), std::end(g_nameKeyLatches), uint8_t{1});
    g_nameCommit = 0;
}

void resetLevelControls()
{
    for (int32_t* v :
         {&g_cellPlaceable, &g_placeRequest, &g_altCursor, &g_hoveredWeapon, &g_mouseOnEnemy, &g_formChangeCountdown,
          &g_trophyPopup, &g_trophyPopupTimer, &g_menuButtonHover, &g_speedButtonHover, &g_hintButtonHover,
          &g_quitConfirmHover, &g_playDialogCloseHover, &g_resumeDialogHoverYes, &g_resumeDialogHoverNo,
          &g_phaseBeforePause, &g_levelMapButtonHover, &g_startButtonHover, &g_mouseIcon}) {
        *v = 0;
    }
}

// The level tables as the level start leaves them, before any level was started.
void resetLevelTables()
{
    // The level_layout and level_tables side has its own reset functions; the lines after these
    // calls set the remaining tables and counters directly.
    levelResetSlots(false);
    levelResetShots();
    levelResetWaveState();
    levelResetRoute();
    std::fill(std::begin(g_levelGrid), std::end(g_levelGrid), kCellFree);
    // -1 marks a cell without a unit type, apart from the unit types 1..7.
    std::fill(std::begin(g_cellKestraneType), std::end(g_cellKestraneType), -1);
    // The flags form a two-dimensional array, so each row is filled on its own; std::fill cannot
    // assign a number to a whole row.
    for (auto& row : g_waveStarFlag) {
        std::fill(std::begin(row), std::end(row), 0);
    }
    for (int32_t* v : {&g_pathLength, &g_spawnCountdown, &g_lives, &g_startLives, &g_money, &g_levelGoldTens,
                       &g_levelGoldUnits, &g_points, &g_starsCollected, &g_enemiesKilled, &g_type12Bonus, &g_exitFlash,
                       &g_exitFlashFrame, &g_levelEndState}) {
        *v = 0;
    }
    // Starts at 0 here, while mainResetGlobals sets the separate g_weaponUnlockedBase to 1.
    std::fill(std::begin(g_weaponUnlocked), std::end(g_weaponUnlocked), 0);
    std::fill(std::begin(g_shopUpgrades), std::end(g_shopUpgrades), 0);
    // Before the first level start the spawn step waits.
    g_nextRoundCountdown = 5;
}

} // namespace

// Hands each group of globals to its own helper, then sets the two fixed bases. A new global with
// a start value other than zero needs a line in one of these helpers. Calling this later in a run
// would discard live state: the profile names, for example, all go back to "Empty".
void mainResetGlobals()
{
    resetScreenAndFlow();
    resetLevelChoiceAndResult();
    resetProfileSelection();
    resetSettings();
    resetTutorialAndNameEntry();
    resetLevelControls();
    resetLevelTables();
    // Must be set before a level file is decoded, since this value is subtracted from its bytes
    // and would otherwise still be 0.
    g_levelCodeBase = kLevelCodeBase;
    std::fill(std::begin(g_weaponUnlockedBase), std::end(g_weaponUnlockedBase), 1);
}
