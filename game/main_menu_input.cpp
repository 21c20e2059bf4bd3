#include "game/main_menu_input.h"

#include "game/menu_actions.h"
#include "game/startup.h"
#include "platform/ini.h"
#include "platform/sound.h"
#include "platform/sound_ids.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/profiles.h"

namespace {

enum MenuScreen : int {
    kMainMenu = 0,
    kProfilesScreen = 2,
    kHelpScreen = 3,
    kShopScreen = 4,
    kTrophiesScreen = 5,
    kOptionsScreen = 99,
};

constexpr int kNameDialogOpen = 2;
constexpr int kFirstLevel = 0;
constexpr int kTutorialLevel = -1;
constexpr char kMenuTrack[] = "musik\\Intro.mp3";
constexpr char kTrophiesTrack[] = "musik\\trophy.mp3";
constexpr char kScreenBackground[] = "UM-HG.png";

// A button with a hover sound: its box, the id it writes to g_hoverButton and g_hoverId, and
// the latch code its click sets.
struct MenuButton {
    ScreenRect box;
    int id;
    SoundId hoverSound;
    HoverReset reset;
    int latch;
};

constexpr MenuButton kQuitButton{{943, 1008, 12, 81}, 1, kSoundMenuHover, HoverReset::Keeps, 0};
constexpr MenuButton kBackButton{{942, 1016, 682, 718}, 33, kSoundMenuHover, HoverReset::Keeps, 1};
constexpr MenuButton kPlayButton{{700, 870, 280, 350}, 6, kSoundPlayHover, HoverReset::Resets, 20};
constexpr MenuButton kTrophiesButton{{294, 523, 495, 684}, 5, kSoundMenuHover, HoverReset::Resets, 20};
// The dialog's close button shares BACK's id.
constexpr MenuButton kDialogClose{{674, 710, 433, 470}, 33, kSoundMenuHover, HoverReset::Keeps, 1};
constexpr ScreenRect kDialogResume{380, 483, 320, 456};
constexpr ScreenRect kDialogNewGame{530, 631, 320, 456};
constexpr int kLevelStartLatch = 20;

// The cursor is on `button` while it can act: the button takes g_hoverId and its hover sound.
bool hovered(const MenuButton& button, bool canAct)
{
    const bool on = canAct && cursorIn(button.box);
    if (on) g_hoverId = button.id;
    menuHoverSound(on, button.id, button.hoverSound, button.reset);
    return on;
}

bool nameDialogOpen()
{
    return g_nameDialogState == kNameDialogOpen;
}

bool backLeavesScreen()
{
    switch (g_menuScreen) {
    case kProfilesScreen:
    case kHelpScreen:
    case kShopScreen:
    case kTrophiesScreen:
    case kOptionsScreen: return true;
    default: return false;
    }
}

// The way back to the main menu that BACK and the dialog's close button share.
void returnToMainMenu(int latch)
{
    g_hoverId = 0;
    iniWriteInt("MusicVolume", g_musicVolumeSlider);
    g_clickLatch = latch;
    g_menuScreen = kMainMenu;
}

// A level started from the main menu plays a level track. The latch is set after the level
// start, which frees it, so a press still held does not reach the level.
void startLevelFromMenu(int level, int mode)
{
    soundPlay(kSoundMenuPick);
    menuStartRandomLevelTrack();
    g_resumeDialogOpen = 0;
    gameStartLevel(level, mode);
    g_inGame = 1;
    g_clickLatch = kLevelStartLatch;
}

bool resumeDialogActs()
{
    return g_menuScreen == kMainMenu && g_resumeDialogOpen == 1 && !nameDialogOpen();
}

} // namespace

bool mainMenuButtonsFree()
{
    return g_menuScreen == kMainMenu && !nameDialogOpen() && g_resumeDialogOpen == 0;
}

bool mainMenuQuitButton()
{
    if (!hovered(kQuitButton, g_menuScreen == kMainMenu) || !menuFreeClick()) return false;
    g_running = 0;
    return true;
}

void menuBackButton()
{
    if (!hovered(kBackButton, !nameDialogOpen()) || !menuFreeClick() || !backLeavesScreen()) return;
    soundPlay(kSoundMenuPick);
    // The options screen's track is the one that played before it, so it goes on.
    if (g_menuScreen != kOptionsScreen) menuStartTrack(kMenuTrack);
    mainLoadMainMenuPicture();
    returnToMainMenu(kBackButton.latch);
}

void mainMenuResumeDialog()
{
    const bool acts = resumeDialogActs();
    g_resumeDialogHoverYes = acts && cursorIn(kDialogResume) ? 1 : 0;
    g_resumeDialogHoverNo = acts && cursorIn(kDialogNewGame) ? 1 : 0;
    g_playDialogCloseHover = hovered(kDialogClose, acts) ? 1 : 0;
    if (!acts || !menuFreeClick()) return;
    if (g_resumeDialogHoverYes == 1) {
        startLevelFromMenu(kFirstLevel, kStartResume);
    } else if (g_resumeDialogHoverNo == 1) {
        g_currentLevel = kTutorialLevel;
        startLevelFromMenu(kTutorialLevel, kStartNewGame);
    } else if (g_playDialogCloseHover == 1) {
        soundPlay(kSoundMenuPick);
        g_resumeDialogOpen = 0;
        menuStartTrack(kMenuTrack);
        returnToMainMenu(kDialogClose.latch);
    }
}

void mainMenuPlayButton()
{
    if (!hovered(kPlayButton, mainMenuButtonsFree()) || !menuFreeClick()) return;
    if (g_savedGameFlag == 1) {
        g_resumeDialogOpen = 1;
        g_clickLatch = kPlayButton.latch;
        return;
    }
    g_currentLevel = kFirstLevel;
    startLevelFromMenu(kFirstLevel, kStartNewGame);
}

void mainMenuTrophiesButton()
{
    if (!hovered(kTrophiesButton, mainMenuButtonsFree()) || !menuFreeClick()) return;
    soundPlay(kSoundMenuPick);
    g_menuScreen = kTrophiesScreen;
    g_clickLatch = kTrophiesButton.latch;
    menuStartTrack(kTrophiesTrack);
    menuShowBackground(kScreenBackground);
}
