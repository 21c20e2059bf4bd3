#include "game/shutdown.h"

#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/graphics_device.h"
#include "platform/input.h"
#include "platform/music_player.h"
#include "platform/sound.h"
#include "platform/texture_slots.h"
#include "world/particle_effects.h"

namespace {

void deleteFont(CBitmapFont*& font)
{
    delete font;
    font = nullptr;
}

} // namespace

void mainShutdown()
{
    deleteFont(g_pFontBold60);
    deleteFont(g_pFont24);
    deleteFont(g_pFontBold35);
    deleteFont(g_pFontMono);
    deleteFont(g_pFontMonoBold);
    delete g_particleSystem;
    g_particleSystem = nullptr;
    mainReleaseSound();
    texturesReleaseAllSlots();
    mainReleaseDirect3D();
    // The player goes here, not with the program's globals, so its track closes while the
    // audio back end still runs.
    g_musicPlayer.reset();
    mainReleaseDirectInput();
    gobClose(g_gobArchive);
}
