// The game's texture slots. Each starts empty; loading into a slot releases what it held.
#pragma once
#include "platform/textures.h"

constexpr int kKestraneTypes = 7;
constexpr int kKestraneLevels = 4;
constexpr int kEnemySheetCount = 15;

extern Texture* g_texBackground;    // loading picture, publisher picture, then the menu background
extern Texture* g_texMouse;         // "mouse.png": cursors, dialog panels, health bars
extern Texture* g_texHud01;         // "hud-01.png"
extern Texture* g_texMG;            // "MG.png"
extern Texture* g_texIG;            // "IG.png": icons, buttons, trophies
extern Texture* g_texLB;            // "LB.png": dialog and build-bar buttons
extern Texture* g_texMM;            // "mm.png": main-menu parts and cloud strips
extern Texture* g_texM1Sky;         // "m1_sky.png"
extern Texture* g_texUmHg;          // "um-hg.png"
extern Texture* g_texMapKLevel;     // "MapK.png": level-select map
extern Texture* g_texMapK;          // "MapK.png": its second copy
extern Texture* g_texMap;           // playfield of the current level
extern Texture* g_texMapTop;        // foreground pieces of the current level
extern Texture* g_texParticleAtlas; // "zusatz.png"
extern Texture* g_texStory;         // story pictures
extern Texture* g_texLightning;     // "blitz.png"
extern Texture* g_texHelpPicture;   // current help page
extern Texture* g_texFireworks;     // "feuerwkompl.png"
extern Texture* g_texFiBi;          // "FiBi.png": encyclopedia pictures
extern Texture* g_texShop;          // "Shop.png"
extern Texture* g_texFont;          // "font.png": character strips
extern Texture* g_texFont2;         // "font2.png"
extern Texture* g_texLevelComplete; // "levcompl.png"
extern Texture* g_texNewEnemy;      // "newenemy.png"
extern Texture* g_texNewKestrane;   // "newkestrane.png"

// Kestrane sheets by type − 1 and upgrade level ("W<t>_A.png", "_b", "_c", "_d").
extern Texture* g_texKestraneSheets[kKestraneTypes][kKestraneLevels];
// Enemy sheets in loading order: "E1_A1.png", "E2_A1.png", "E2_A2.png", "E3_A1.png" .. "E8_A1.png",
// "E12_A1.png", "E14_A1.png" .. "E18_A1.png".
extern Texture* g_texEnemySheets[kEnemySheetCount];

// Releases every slot above.
void texturesReleaseAllSlots();
