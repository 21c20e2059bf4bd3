// The game's state outside the level tables: screen and flow, level choice,
// level result, abilities, profile selection, settings, tutorial, name entry,
// and mainResetGlobals, which gives all of it its start value.
#pragma once
#include "platform/run_flags.h"

#include <cstdint>

constexpr int kProfileSlots = 3;
constexpr int kNameBytes = 32;
constexpr int kNameSlots = 4;    // three profile names and a spare slot after them
constexpr int kNamePadding = 27; // names are padded with blanks to 27 characters
constexpr int kNameInputBytes = 48;

// Screen and flow state.
extern int32_t g_inGame;
extern int32_t g_menuScreen; // 0 main, 2 profiles, 3 help, 4 shop, 5 trophies, 99 options
extern int32_t g_levelPhase; // 0 running, 1 halted, 2 level end or story; kept in the menus
extern int32_t g_briefingOpen;
extern int32_t g_levelMapOpen;
extern int32_t g_levelChosen;
extern int32_t g_storyMode;    // 0, 2 while a story is shown
extern int32_t g_storyChapter; // 0 opening, 1 after index 9, 2 after index 19
extern int32_t g_gameOverBox;
extern int32_t g_resumeDialogOpen;
extern uint8_t g_pauseMenuOpen;
extern uint8_t g_optionsOpen;
extern int32_t g_nameDialogState; // 2 while the name entry is open
extern int32_t g_clickLatch;
extern int32_t g_hoverButton;
extern int32_t g_hoverId; // the menu control under the mouse this frame, 0 none
extern int32_t g_helpSubPage;
extern int32_t g_helpPage;
extern int32_t g_lexiconGridPage;
extern int32_t g_lexiconSelection;
// The shop screen: entries 0..11 its items (ShopItemState), entry 12 the BUY button's hover.
enum ShopItemState : int32_t { kShopItemNormal = 0, kShopItemHovered = 1, kShopItemSelected = 2 };
constexpr int kShopBuyHover = 12;
extern int32_t g_shopItemState[kShopBuyHover + 1];
extern int32_t g_lexiconArrowState; // 1 while the cursor is on the encyclopedia page arrow
extern int32_t g_helpArrowState;    // 1 on the next-page arrow, 2 on the previous-page arrow

// Level choice and play settings.
extern int32_t g_currentLevel;     // -1 tutorial, 0..19
extern int32_t g_difficulty;       // 1 casual, 0 normal
extern int32_t g_gameSpeed;        // 1, 3
extern int32_t g_selectedKestrane; // -1 or unit slot
extern int32_t g_selectedKestraneType;
extern int32_t g_carryType; // 0 or unit type 1..7 being placed

// Level result.
extern int32_t g_levelStars;
extern int32_t g_reachedLevelStars;
extern int32_t g_levelRatingKills;
extern int32_t g_levelRatingPoints;
extern int32_t g_levelEndHover[3]; // the level-end dialog's replay, next-level and menu buttons are lit

// Special abilities: 1 freeze, 2 smite, 3 damage over time.
extern int32_t g_abilityUnlocked[3];
extern int32_t g_abilityCooldown[3];
extern int32_t g_smiteSeconds;

// Profile selection.
extern int32_t g_currentProfile; // name, trophies, tutorial, story flag, shop
extern int32_t g_saveSlot;       // progress keys and arrays
extern int32_t g_profileDeleteIdle[kProfileSlots];
extern char g_profileNames[kNameSlots][kNameBytes];
extern char g_defaultProfileNames[kProfileSlots][kNameBytes];

// Settings (those the platform reads are in platform/run_flags.h).
extern int32_t g_showBackground;
extern int32_t g_moveSpeed;
extern int32_t g_language; // 0 German, 1 English
extern int32_t g_showMouse;

// Fixed start values the game relies on.
extern int32_t g_levelCodeBase; // subtracted from every level-file byte
extern int32_t g_weaponUnlockedBase[3];

// Tutorial state.
extern int32_t g_tutorialStep;
extern int32_t g_tutorialMState; // stored beside the step, no other use
extern int32_t g_tutorialActive;
extern int32_t g_hintId;
extern int32_t g_hintOpen;
extern double g_tutorialPulse;
extern int32_t g_tutorialPulseDir;

// Profile-name entry.
extern char g_nameInput[kNameInputBytes];
extern uint8_t g_nameKeyLatches[3]; // letters, Backspace, Enter; 1 = armed
extern uint8_t g_nameCommit;

// Level controls the level start resets.
extern int32_t g_cellPlaceable;
extern int32_t g_placeRequest;
extern int32_t g_altCursor; // refusal mark of a failed placement
extern int32_t g_hoveredWeapon;
extern int32_t g_mouseOnEnemy;
extern int32_t g_formChangeCountdown;
extern int32_t g_trophyPopup;
extern int32_t g_trophyPopupTimer;
extern int32_t g_speedButtonHover;
extern int32_t g_menuButtonHover; // the menu button at the bottom left is lit
extern int32_t g_hintButtonHover; // the pause button at the bottom left is lit
extern int32_t g_quitConfirmHover;
extern int32_t g_playDialogCloseHover;
extern int32_t g_resumeDialogHoverYes;
extern int32_t g_resumeDialogHoverNo;
extern int32_t g_phaseBeforePause; // the level phase when the pause menu opened

// The briefing's controls, lit while the cursor is on them and they can act.
extern int32_t g_levelMapButtonHover;
extern int32_t g_startButtonHover;
extern int32_t g_mouseIcon; // on a level of the map that can be chosen

// Every game global to its start value; the first statement of the program.
void mainResetGlobals();
