/*
 * Holds the game's shared texture pointers and releases them together. All are null from program
 * start, before any code runs, and are reached elsewhere through extern declarations. The release
 * hands textureRelease the address of each slot rather than the texture, which lets it change the
 * slot itself.
 */
#include "platform/texture_slots.h"

Texture* g_texBackground = nullptr;
Texture* g_texMouse = nullptr;
Texture* g_texHud01 = nullptr;
Texture* g_texMG = nullptr;
Texture* g_texIG = nullptr;
Texture* g_texLB = nullptr;
Texture* g_texMM = nullptr;
Texture* g_texM1Sky = nullptr;
Texture* g_texUmHg = nullptr;
Texture* g_texMapKLevel = nullptr;
Texture* g_texMapK = nullptr;
Texture* g_texMap = nullptr;
Texture* g_texMapTop = nullptr;
Texture* g_texParticleAtlas = nullptr;
Texture* g_texStory = nullptr;
Texture* g_texLightning = nullptr;
Texture* g_texHelpPicture = nullptr;
Texture* g_texFireworks = nullptr;
Texture* g_texFiBi = nullptr;
Texture* g_texShop = nullptr;
Texture* g_texFont = nullptr;
Texture* g_texFont2 = nullptr;
Texture* g_texLevelComplete = nullptr;
Texture* g_texNewEnemy = nullptr;
Texture* g_texNewKestrane = nullptr;
Texture* g_texKestraneSheets[kKestraneTypes][kKestraneLevels] = {};
Texture* g_texEnemySheets[kEnemySheetCount] = {};

// The single slots are listed by hand, so a new one must be added to this list or it is not
// released here; the two sheet arrays are walked whole and follow their constants.
void texturesReleaseAllSlots()
{
    // clang-format off
    Texture** single[] = {&g_texBackground, &g_texMouse,       &g_texHud01,     &g_texMG,         &g_texIG,
                          &g_texLB,         &g_texMM,          &g_texM1Sky,     &g_texUmHg,       &g_texMapKLevel,
                          &g_texMapK,       &g_texMap,         &g_texMapTop,    &g_texParticleAtlas, &g_texStory,
                          &g_texLightning,  &g_texHelpPicture, &g_texFireworks, &g_texFiBi,       &g_texShop,
                          &g_texFont,       &g_texFont2,       &g_texLevelComplete, &g_texNewEnemy, &g_texNewKestrane};
    // clang-format on
    for (Texture** slot : single) textureRelease(slot);
    // The loops bind by reference: a copy would give textureRelease the address of a temporary
    // pointer and leave the slot itself untouched.
    for (auto& type : g_texKestraneSheets)
        for (Texture*& slot : type) textureRelease(&slot);
    for (Texture*& slot : g_texEnemySheets) textureRelease(&slot);
}
