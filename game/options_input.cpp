#include "game/options_input.h"

#include "game/menu_actions.h"
#include "platform/graphics_device.h"
#include "platform/ini.h"
#include "platform/main_window.h"
#include "platform/music_player.h"
#include "platform/run_flags.h"
#include "platform/sound.h"
#include "platform/sound_ids.h"
#include "world/game_state.h"

#include <algorithm>

namespace {

constexpr int kOptionsScreen = 99;
constexpr int kMainMenu = 0;
constexpr int kNameDialogOpen = 2;
constexpr int kVolumeStep = 10;
constexpr int kMaxVolume = 100;
// The cursor's x where the slider reads 0 and 100.
constexpr int kSliderLeft = 395;
constexpr int kSliderRight = 775;

constexpr ScreenRect kOptionsButton{20, 110, 20, 110};
constexpr int kOptionsButtonHover = 2222;
constexpr int kOptionsButtonHoverId = 2999;

enum class Control {
    FullScreen,
    Music,
    VolumeDown,
    VolumeUp,
    VolumeSlider,
    Sound,
    SystemCursor,
    GameCursor,
    PanelBack
};

// What a control needs, besides the cursor on it, to light and act.
enum class Needs { NoNameDialog, MusicOn, PanelOpen };

struct OptionsControl {
    Control control;
    ScreenRect box;
    Needs needs;
    int hoverId;     // written to g_hoverId for the drawing; 0 none
    int hoverButton; // its id for the hover sound; 0 takes no part
    SoundId hoverSound;
    HoverReset reset;
    int latch;
};

// In the order of the input.
constexpr OptionsControl kControls[] = {
    {Control::FullScreen, kOptionsFullScreenSwitch, Needs::NoNameDialog, 0, 2, kSoundNone, HoverReset::Resets, 1},
    {Control::Music,
     {80, 260, 378, 463},
     Needs::NoNameDialog,
     kOptionsHoverMusic,
     kOptionsHoverMusic,
     kSoundMenuHover,
     HoverReset::Keeps,
     20},
    {Control::VolumeDown,
     {287, 348, 390, 448},
     Needs::MusicOn,
     kOptionsHoverVolumeDown,
     0,
     kSoundNone,
     HoverReset::Keeps,
     25},
    {Control::VolumeUp,
     {827, 888, 390, 448},
     Needs::MusicOn,
     kOptionsHoverVolumeUp,
     0,
     kSoundNone,
     HoverReset::Keeps,
     26},
    {Control::VolumeSlider,
     {360, 810, 390, 448},
     Needs::MusicOn,
     kOptionsHoverSlider,
     0,
     kSoundNone,
     HoverReset::Keeps,
     2600},
    {Control::Sound,
     {80, 260, 229, 303},
     Needs::NoNameDialog,
     kOptionsHoverSound,
     kOptionsHoverSound,
     kSoundMenuHover,
     HoverReset::Keeps,
     20},
    {Control::SystemCursor,
     {350, 500, 549, 623},
     Needs::NoNameDialog,
     kOptionsHoverSystemCursor,
     kOptionsHoverSystemCursor,
     kSoundMenuHover,
     HoverReset::Keeps,
     20999},
    {Control::GameCursor,
     {550, 700, 549, 623},
     Needs::NoNameDialog,
     kOptionsHoverGameCursor,
     kOptionsHoverGameCursor,
     kSoundMenuHover,
     HoverReset::Keeps,
     21999},
    {Control::PanelBack,
     {942, 1016, 682, 718},
     Needs::PanelOpen,
     kOptionsHoverBack,
     kOptionsHoverBack,
     kSoundMenuHover,
     HoverReset::Keeps,
     1},
};

bool met(Needs needs)
{
    switch (needs) {
    case Needs::NoNameDialog: return g_nameDialogState != kNameDialogOpen;
    case Needs::MusicOn: return g_nameDialogState != kNameDialogOpen && g_playMusic == 1;
    case Needs::PanelOpen: return g_nameDialogState == 0 && g_optionsOpen == 1;
    }
    return false;
}

// Over a level nothing clears g_hoverId each frame, so a control gives back only its own id.
void showHover(int id, bool onControl)
{
    if (id == 0) return;
    if (onControl)
        g_hoverId = id;
    else if (g_hoverId == id)
        g_hoverId = 0;
}

// The volume 0..100 the slider takes with the cursor at x.
int sliderValueAt(int x)
{
    const int clamped = std::clamp(x, kSliderLeft, kSliderRight);
    return std::clamp(kMaxVolume * (clamped - kSliderLeft) / (kSliderRight - kSliderLeft), 0, kMaxVolume);
}

void setVolume(int volume)
{
    g_musicVolumeSlider = std::clamp(volume, 0, kMaxVolume);
    musicApplyVolume(g_musicVolumeSlider);
}

void switchMusic()
{
    if (g_playMusic == 1) {
        g_playMusic = 0;
        if (g_musicPlayer) g_musicPlayer->hrStop();
    } else {
        g_playMusic = 1;
        setVolume(g_musicVolumeSlider);
        // Over a level a fresh level track; on the screen the track last loaded, from its start.
        if (g_optionsOpen == 1)
            menuStartRandomLevelTrack();
        else
            musicRestartTrack();
    }
    iniWriteInt("PlayMusic", g_playMusic);
}

void chooseCursor(bool system)
{
    g_useSystemCursor = system ? 1 : 0;
    mainApplyCursorMode();
    iniWriteInt("UseSysMouse", g_useSystemCursor);
}

void leavePanel()
{
    g_hoverId = 0;
    iniWriteInt("MusicVolume", g_musicVolumeSlider);
    g_pauseMenuOpen = 1;
    g_optionsOpen = 0;
}

void act(Control control)
{
    // The slider is silent; every other control clicks, and with sound off the click is
    // silent too, so switching sound on plays nothing.
    if (control != Control::VolumeSlider) soundPlay(kSoundMenuPick);
    switch (control) {
    case Control::FullScreen: mainSetFullscreen(g_fullscreen == 0); break; // it writes the setting
    case Control::Music: switchMusic(); break;
    case Control::VolumeDown: setVolume(g_musicVolumeSlider - kVolumeStep); break;
    case Control::VolumeUp: setVolume(g_musicVolumeSlider + kVolumeStep); break;
    case Control::VolumeSlider: setVolume(sliderValueAt(g_mouseX)); break;
    case Control::Sound:
        g_playSound = g_playSound == 1 ? 0 : 1;
        iniWriteInt("PlaySound", g_playSound);
        break;
    case Control::SystemCursor: chooseCursor(true); break;
    case Control::GameCursor: chooseCursor(false); break;
    case Control::PanelBack: leavePanel(); break;
    }
}

// The slider follows a held button whatever the latch; the others need a fresh click.
bool pressed(Control control)
{
    return control == Control::VolumeSlider ? mouseButtonDown(kMouseLeft) : menuFreeClick();
}

// The panel's BACK is not there on the options screen, where the menus' own BACK, run before,
// owns the id both share: it must not give that id back.
bool shown(const OptionsControl& c)
{
    return c.needs != Needs::PanelOpen || g_optionsOpen == 1;
}

void controlsInput()
{
    for (const OptionsControl& c : kControls) {
        if (!shown(c)) continue;
        const bool onControl = cursorIn(c.box) && met(c.needs);
        showHover(c.hoverId, onControl);
        if (c.hoverButton != 0) menuHoverSound(onControl, c.hoverButton, c.hoverSound, c.reset);
        if (!onControl || !pressed(c.control)) continue;
        g_clickLatch = c.latch;
        act(c.control);
    }
}

} // namespace

void gameOptionsButtonInput()
{
    const bool canAct = g_menuScreen == kMainMenu && g_nameDialogState != kNameDialogOpen && g_resumeDialogOpen != 1;
    const bool onButton = canAct && cursorIn(kOptionsButton);
    if (onButton) g_hoverId = kOptionsButtonHoverId;
    menuHoverSound(onButton, kOptionsButtonHover, kSoundScreenHover, HoverReset::Resets);
    if (!onButton || !menuFreeClick()) return;
    soundPlay(kSoundMenuPick);
    g_menuScreen = kOptionsScreen;
    g_clickLatch = 1;
    menuShowBackground("UM-HG.png");
}

void gameOptionsScreenInput()
{
    if (g_inGame == 0 && g_menuScreen == kOptionsScreen) controlsInput();
}

void gameOptionsPanelInput()
{
    if (g_inGame == 1 && g_optionsOpen == 1) controlsInput();
}
