/*
 * Runs the on-screen controls of a level: tests the buttons' boxes against the cursor, records
 * hovers and, on a free click, changes the phase, speed, money or screen. The controls share the
 * globals for open dialogs, so a change made by one is seen by those tested after it, and
 * g_clickLatch keeps one press from working two of them. Smite has two stages: its button arms it
 * for a time, and gameSmiteClick makes the kill. The ways out of a level here meet in
 * gameLeaveLevel, which shows the main menu and frees the slots.
 */
#include "game/level_controls_input.h"

#include "game/build_bar.h"
#include "game/level_end.h"
#include "game/menu_actions.h"
#include "game/placement.h"
#include "game/rewards.h"
#include "game/screen_box.h"
#include "game/startup.h"
#include "game/tutorial.h"
#include "platform/main_window.h"
#include "platform/sound.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/snapshot.h"
#include "world/unit_types.h"

#include <algorithm>
#include <iterator>

namespace {

// Latch codes of the controls' clicks.
constexpr int kMenuLatch = 33;
constexpr int kPauseLatch = 44;
constexpr int kAbilityLatch = 55;
constexpr int kSpeedLatch = 246;
constexpr int kSmiteLatch = 345;

constexpr int kNormalSpeed = 1;
constexpr int kFastSpeed = 3;
constexpr int kTutorialLevel = -1;
constexpr char kMenuTrack[] = "musik\\intro.mp3";

constexpr ScreenRect kMenuButton{25, 78, 695, 748};
constexpr ScreenRect kGameOverButton{710, 746, 436, 470};
constexpr ScreenRect kSpeedButton{943, 990, 698, 748};
constexpr ScreenRect kPauseButton{96, 157, 692, 753};

// Pause-menu rows from the top; neighbours share an edge row, and the upper row takes it.
enum class PauseMenuRow { Continue, Options, Restart, SaveAndQuit };
struct PauseMenuButton {
    PauseMenuRow row;
    ScreenRect box;
};
constexpr PauseMenuButton kPauseMenu[] = {
    {PauseMenuRow::Continue, {331, 692, 194, 264}},
    {PauseMenuRow::Options, {331, 692, 264, 334}},
    {PauseMenuRow::Restart, {331, 692, 334, 404}},
    {PauseMenuRow::SaveAndQuit, {331, 692, 404, 474}},
};

enum Ability { kFreeze, kSmite, kDamageOverTime, kAbilityCount };
static_assert(kAbilityCount == kLevelAbilities);
struct AbilityButton {
    ScreenRect box;
    int cost;
};
constexpr AbilityButton kAbilityButtons[kAbilityCount] = {
    {{5, 55, 67, 117}, 66},
    {{5, 55, 131, 181}, 222},
    {{5, 55, 195, 245}, 88},
};
constexpr int kFirstAbilityButtonState = 7; // g_buildButtonState entries 7..9
constexpr int kButtonsClearedByPause = 9;   // the build buttons and the first two abilities
constexpr int kAbilityCooldownSeconds = 100;
constexpr int kSmiteSeconds = 10;
constexpr int kFreezeTicks = 120;
constexpr int kDamageOverTimeTicks = 50;
// The smite box around an enemy, in screen pixels from its playfield position.
constexpr int kSmiteBoxNear = 60;
constexpr int kSmiteBoxFar = 180;

bool pauseMenuOpen()
{
    return g_pauseMenuOpen != 0;
}

void openPauseMenu()
{
    // Saved before the phase changes, so that Continue can give it back: a level already halted by
    // the pause button stays halted.
    g_phaseBeforePause = g_levelPhase;
    g_levelPhase = kLevelHalted;
    g_pauseMenuOpen = 1;
    // This covers entries 0..8. Entry 9, the third ability, is set back to 0 by abilityButton,
    // which treats an open pause menu as not hovered.
    std::fill_n(g_buildButtonState, kButtonsClearedByPause, 0);
    g_smiteSeconds = 0;
    g_carryType = 0; // dropped: the price is not given back
    g_infoPanelOpen = 0;
}

// A finished level has its own dialog's Menu button: its pause menu would save a level already
// credited, and each resume of it would end it and credit it again.
void menuButton()
{
    const bool acts = g_gameOverBox == 0 && !pauseMenuOpen() && !levelEndDialogOpen();
    g_menuButtonHover = acts && cursorIn(kMenuButton) ? 1 : 0;
    if (g_menuButtonHover == 0 || !menuFreeClick()) return;
    g_clickLatch = kMenuLatch;
    // During the briefing the button leaves the level at once, with no pause menu and no snapshot.
    if (g_briefingOpen == 1) {
        g_resumeDialogOpen = 0;
        gameLeaveLevel();
    } else {
        openPauseMenu();
    }
}

// Restart and save and quit run the level on before they start it again or leave it.
void closePauseMenuAndRun()
{
    g_levelPhase = kLevelRunning;
    g_pauseMenuOpen = 0;
    soundPlay(kSoundMenuPick);
}

void choosePauseMenuRow(PauseMenuRow row)
{
    switch (row) {
    case PauseMenuRow::Continue:
        g_levelPhase = g_phaseBeforePause;
        g_pauseMenuOpen = 0;
        break;
    case PauseMenuRow::Options:
        // The phase stays halted while the options are open, and g_phaseBeforePause keeps its
        // value.
        g_pauseMenuOpen = 0;
        g_optionsOpen = 1;
        break;
    case PauseMenuRow::Restart:
        closePauseMenuAndRun();
        g_storyMode = 0;
        gameStartLevel(g_currentLevel, kStartReplay);
        break;
    case PauseMenuRow::SaveAndQuit:
        closePauseMenuAndRun();
        // The snapshot comes first because gameLeaveLevel frees the unit and enemy slots; a later
        // one would find them empty.
        if (g_currentLevel != kTutorialLevel) gameSaveSnapshot();
        g_resumeDialogOpen = 0;
        gameLeaveLevel();
        break;
    }
}

void pauseMenu()
{
    if (!pauseMenuOpen()) return;
    for (const PauseMenuButton& button : kPauseMenu) {
        if (!cursorIn(button.box) || !menuFreeClick()) continue;
        choosePauseMenuRow(button.row);
        // After the level start of a restart, which frees the latch.
        g_clickLatch = kMenuLatch;
        return;
    }
}

void gameOverBox()
{
    g_quitConfirmHover = g_briefingOpen == 0 && g_gameOverBox == 1 && cursorIn(kGameOverButton) ? 1 : 0;
    // gameShowMainMenu sets g_inGame to 0, so a box still marked as open cannot leave the level a
    // second time.
    if (g_quitConfirmHover == 0 || !menuFreeClick() || g_inGame != 1) return;
    // Held into the main menu, the button must not click there as well.
    g_clickLatch = kMenuLatch;
    gameLeaveLevel();
}

bool levelControlsFree()
{
    return g_briefingOpen == 0 && g_gameOverBox == 0 && !pauseMenuOpen();
}

void speedButton()
{
    g_speedButtonHover = levelControlsFree() && cursorIn(kSpeedButton) ? 1 : 0;
    if (g_speedButtonHover == 0 || !menuFreeClick()) return;
    g_clickLatch = kSpeedLatch;
    soundPlay(kSoundMenuPick);
    // Any speed other than 1 goes back to 1. timedStepPeriod divides by this value, so fast speed
    // turns the 1000 ms step into a 333 ms one.
    g_gameSpeed = g_gameSpeed == kNormalSpeed ? kFastSpeed : kNormalSpeed;
}

void pauseButton()
{
    const bool canAct = levelControlsFree() && !tutorialLocksPauseButton();
    // The pause button keeps its hover in g_hintButtonHover.
    g_hintButtonHover = canAct && cursorIn(kPauseButton) ? 1 : 0;
    if (g_hintButtonHover == 0 || !menuFreeClick()) return;
    tutorialPauseClicked();
    g_clickLatch = kPauseLatch;
    soundPlay(kSoundMenuPick);
    // In any other phase the click is taken and heard, but the phase stays as it is.
    if (g_levelPhase == kLevelRunning)
        g_levelPhase = kLevelHalted;
    else if (g_levelPhase == kLevelHalted)
        g_levelPhase = kLevelRunning;
}

// The effect is a plain function pointer, so a lambda passed in must capture nothing. Enemies that
// start walking after the call are not affected.
void forEachWalkingEnemy(void (*effect)(int slot))
{
    for (int slot = 0; slot < kScanSlots; ++slot)
        if (g_enemyState[slot] == kEnemyWalking) effect(slot);
}

void applyAbility(int ability)
{
    switch (ability) {
    // The timer is set, not added to, so the freeze never stacks. At normal speed 120 ticks of 30
    // ms last about 3.6 seconds.
    case kFreeze: forEachWalkingEnemy([](int slot) { g_enemySlowTimer[slot] = kFreezeTicks; }); break;
    case kSmite: g_smiteSeconds = kSmiteSeconds; break;
    case kDamageOverTime:
        forEachWalkingEnemy([](int slot) {
            if (g_enemyType[slot] != kEnemySpider) g_enemyDotTicks[slot] = kDamageOverTimeTicks;
        });
        break;
    }
}

// Tests neither price nor cooldown: abilityButton must have done so, or the money could fall below
// 0.
void useAbility(int ability)
{
    g_clickLatch = kAbilityLatch;
    soundPlay(kSoundMenuPick);
    g_money -= kAbilityButtons[ability].cost;
    if (profileSlotValid(g_saveSlot)) ++g_profileProgress[g_saveSlot - 1][kProgressAbilitiesUsed];
    applyAbility(ability);
    g_abilityCooldown[ability] = kAbilityCooldownSeconds;
    buildBarReturnCarried();
    // Using another ability disarms a smite still waiting. Smite itself is left out, because
    // applyAbility has just set its seconds.
    if (ability != kSmite) g_smiteSeconds = 0;
}

void abilityButton(int ability)
{
    if (g_abilityUnlocked[ability] != 1 || g_gameOverBox == 1) return;
    int32_t& state = g_buildButtonState[kFirstAbilityButtonState + ability];
    const AbilityButton& button = kAbilityButtons[ability];
    // Having exactly the price is enough: 222 gold buys a smite. The cooldown set by a use makes
    // this false on the next call, which clears the state.
    const bool hovered =
        cursorIn(button.box) && g_abilityCooldown[ability] == 0 && g_money >= button.cost && !pauseMenuOpen();
    if (!hovered) {
        state = 0;
        return;
    }
    if (state == 0) state = 1;
    if (menuFreeClick()) useAbility(ability);
}

// The simulation can run on in the menus after a level is left, so units and enemies still in
// their slots would go on acting there.
void clearLevelSlots()
{
    for (int slot = 0; slot < kLeaveSlots; ++slot) {
        g_kestraneState[slot] = kKestraneFree;
        g_kestraneFrame[slot] = 0;
        g_kestraneX[slot] = 0;
        g_kestraneY[slot] = 0;
        g_enemyFrame[slot] = 0;
        g_enemyX[slot] = 1000;
        g_enemyY[slot] = 0;
        g_enemyState[slot] = kEnemyFree;
        // A mark left on a freed slot would strike the next enemy that walks in it.
        g_kestraneMeleeTarget[slot] = -1;
    }
}

} // namespace

ScreenRect levelSpeedButton()
{
    return kSpeedButton;
}

ScreenRect levelAbilityButton(int ability)
{
    // An index outside 0..2 gives an empty box instead of a read past the table.
    return ability >= 0 && ability < kAbilityCount ? kAbilityButtons[ability].box : ScreenRect{};
}

int levelAbilityCost(int ability)
{
    return ability >= 0 && ability < kAbilityCount ? kAbilityButtons[ability].cost : 0;
}

void gameLevelControlsInput()
{
    // Comes first so that a pause menu opened here already blocks the speed and pause buttons in
    // the same call.
    menuButton();
    pauseMenu();
    gameOverBox();
    speedButton();
    pauseButton();
}

void gameAbilityButtonsInput()
{
    for (int ability = 0; ability < kAbilityCount; ++ability) abilityButton(ability);
}

void gameSmiteClick(int enemySlot)
{
    // Must stay ahead of the next test, which uses the slot as an index.
    if (enemySlot < 0 || enemySlot >= kScanSlots) return;
    if (g_smiteSeconds <= 0 || g_enemyState[enemySlot] != kEnemyWalking || !menuFreeClick() ||
        g_levelPhase != kLevelRunning)
        return;
    const int x = g_enemyX[enemySlot];
    const int y = g_enemyY[enemySlot];
    // An enemy at (300, 200) is hit at x 360..480 and y 260..380.
    if (!cursorIn({x + kSmiteBoxNear, x + kSmiteBoxFar, y + kSmiteBoxNear, y + kSmiteBoxFar})) return;
    // Taken so that later slots in the same pass cannot use this press. g_smiteSeconds is not
    // lowered here, so a new press can strike again while seconds remain.
    g_clickLatch = kSmiteLatch;
    gameKillEnemy(enemySlot, KillPlace::SmiteClick);
}

void gameShowMainMenu()
{
    mainLoadMainMenuPicture();
    menuStartTrack(kMenuTrack);
    soundPlay(kSoundMenuPick);
    g_inGame = 0;
    g_menuScreen = 0;
}

// Does not take the latch: the caller has to, or a button still held would also click in the main
// menu.
void gameLeaveLevel()
{
    gameShowMainMenu();
    if (g_useSystemCursor == 1 && g_cursorShown == 0) mainApplyCursorMode();
    clearLevelSlots();
}
