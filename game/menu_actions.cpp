/*
 * Gives the menu buttons their shared click test, hover sound, music and background, tied together
 * by global latch and hover state.
 */
#include "game/menu_actions.h"

#include "platform/music_player.h"
#include "platform/sound.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "platform/utilities.h"
#include "world/game_state.h"

#include <cstdio>

bool menuFreeClick()
{
    // Only tests the latch; the caller sets it, or a held button would act every frame.
    return mouseButtonDown(kMouseLeft) && g_clickLatch == 0;
}

void menuHoverSound(bool onButton, int id, int sound, HoverReset reset)
{
    if (onButton) {
        if (g_hoverButton != id) soundPlay(sound);
        g_hoverButton = id;
    } else if (reset == HoverReset::Resets && g_hoverButton == id) {
        // Only its own id: giving back another button's id would replay that one's sound.
        g_hoverButton = 0;
    }
}

void menuStartTrack(const char* path)
{
    if (g_playMusic == 1) musicPlayTrack(path);
}

void menuStartRandomLevelTrack()
{
    char path[32];
    // Even an eleven-character number makes 28 bytes with the terminator, so it fits.
    std::snprintf(path, sizeof path, "musik\\ingame%i.mp3", randomInt(0, 3));
    menuStartTrack(path);
}

void menuShowBackground(const char* file)
{
    pngLoadFileTex(&g_texBackground, file, true, false);
}
