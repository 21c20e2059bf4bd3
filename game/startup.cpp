#include "game/startup.h"

#include "game/frame_steps.h"
#include "game/loading_screen.h"
#include "game/render_frame.h"
#include "game/shutdown.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/graphics_device.h"
#include "platform/ini.h"
#include "platform/input.h"
#include "platform/intro_video.h"
#include "platform/language_texts.h"
#include "platform/main_window.h"
#include "platform/music_player.h"
#include "platform/sound.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/particle_effects.h"
#include "world/profiles.h"
#include "world/story.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kStoredNameBytes = 31; // a stored name holds at most 30
constexpr int kVideoNameBytes = 1024;
constexpr int kHighestLevelReached = 20;

// The file of a picture that has a German and an English version; nullptr for another language.
const char* languageFile(const char* german, const char* english)
{
    switch (g_language) {
    case 0: return german;
    case 1: return english;
    default: return nullptr;
    }
}

void loadTexture(Texture** slot, const char* file)
{
    if (file) pngLoadFileTex(slot, file, true, false);
}

// --- Folders, settings and profiles ---

// Makes the per-user folder; true when its settings file does not exist yet.
bool prepareUserFolder()
{
    g_userFolder = sysExpandAppData("%APPDATA%") + "\\" + g_gameTitle + "\\";
    sysCreateFolder(g_userFolder);
    FILE* settings = sysOpenFile(iniFilePath(), "rb");
    if (!settings) return true;
    std::fclose(settings);
    return false;
}

void readDisplaySettings()
{
    g_fullscreen = iniReadInt("Fullscreen", 1);
    g_showBackground = iniReadInt("ShowBackground", 1);
    g_moveSpeed = iniReadInt("MoveSpeed", 5);
    g_language = iniReadInt("L", 1);
    CLanguageTexts::instance()->setLanguage(g_language);
    g_showMouse = iniReadInt("ShowMouse", 1);
}

void copyNameText(char* slot, const char* key)
{
    std::snprintf(slot, kNameBytes, "%s", CLanguageTexts::instance()->getText(key).c_str());
}

void fillNameTexts()
{
    copyNameText(g_profileNames[0], "TEXT_PLAYER1");
    for (int slot = 1; slot < kNameSlots; ++slot) copyNameText(g_profileNames[slot], "TEXT_EMPTY");
    const char* defaults[kProfileSlots] = {"TEXT_PLAYER1", "TEXT_PLAYER2", "TEXT_PLAYER3"};
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        // Padded to the 27 characters a committed name occupies.
        std::snprintf(g_defaultProfileNames[slot], kNameBytes, "%-*s", kNamePadding,
                      CLanguageTexts::instance()->getText(defaults[slot]).c_str());
    }
}

// `storedActive` is the key "APR": the active slot, 0 when none was chosen; anything outside
// 1..3 is damage. Both take slot 1, so the two selectors always index the three slots.
void readProfileSlots(int32_t storedActive)
{
    for (int p = 1; p <= kProfileSlots; ++p) {
        const int i = p - 1;
        g_profileScore[i] = iniReadInt(profileKey("HiSc%d", p).c_str(), 0);
        g_profileUsed[i] = iniReadInt(profileKey("PRO%d", p).c_str(), p == 1 ? 1 : 0);
    }
    g_saveSlot = g_currentProfile = profileSlotValid(storedActive) ? storedActive : 1;
    for (int p = 1; p <= kProfileSlots; ++p) {
        const int32_t reached = iniReadInt(profileKey("LVPR%d", p).c_str(), 0);
        g_profileLevelReached[p - 1] = std::clamp(reached, -1, kHighestLevelReached);
    }
    g_savedGameFlag = iniReadInt(profileSavedLevelKey(g_saveSlot).c_str(), 0);
    for (int i = 0; i < kProfileSlots; ++i) {
        g_profileLevelStatus[i].fill(-1);
        g_profileProgress[i].fill(0);
    }
    for (int p = 1; p <= kProfileSlots; ++p) {
        const int i = p - 1;
        if (g_profileUsed[i] != 1) continue;
        char name[kStoredNameBytes];
        iniReadString(profileKey("PrName%d", p).c_str(), name, g_profileNames[i], sizeof name);
        std::snprintf(g_profileNames[i], kNameBytes, "%s", name);
    }
}


// --- Window, device and input ---

void registerWindowHooks()
{
    mainSetWindowHooks({.restampTimers = mainRestampTimers, .shutdown = mainShutdown});
}

void playIntroVideo()
{
    if (iniReadInt("PlayVideo", 1) == 0) return;
    char file[kVideoNameBytes];
    iniReadString("VideoFile", file, "Intro.wmv", sizeof file);
    mainPlayIntroVideo(file, g_fullscreen == 1);
}

void applyCursorSetting()
{
    g_useSystemCursor = iniReadInt("UseSysMouse", 1) != 0 ? 1 : 0;
    mainApplyCursorMode();
}

// A full screen the platform refuses leaves the game in a window for this run.
void applyWindowStyle()
{
    if (mainApplyWindowStyle() || g_fullscreen != 1) return;
    g_fullscreen = 0;
    mainApplyWindowStyle();
}

// --- Resources ---

void createFont(CBitmapFont*& font, const char* file)
{
    delete font;
    font = new CBitmapFont(file);
}

void loadFonts()
{
    createFont(g_pFontBold60, "IskoolaPotaBold60.fnt");
    createFont(g_pFont24, "IskoolaPota24.fnt");
    createFont(g_pFontBold35, "IskoolaPotaBold35.fnt");
    createFont(g_pFontMono, "DejaVuSansMono.fnt");
    createFont(g_pFontMonoBold, "DejaVuSansMono_bold.fnt");
}

struct SlotFile {
    Texture** slot;
    const char* file;
};

const char* menuAtlasFile()
{
    return languageFile("MG.png", "MG_eng.png");
}

const char* cursorFile()
{
    return languageFile("mouse.png", "mouse_eng.png");
}

constexpr const char* kHudFile = "hud-01.png";

// Another language has no background, and the load of the empty name reports it.
const char* mainMenuPictureFile()
{
    const char* file = languageFile("m1.png", "m1_eng.png");
    return file ? file : "";
}

std::array<SlotFile, 20> menuAndLevelPictures()
{
    return {{
        {&g_texMapKLevel, "MapK.png"},
        {&g_texMap, "Map1.png"},
        {&g_texMapTop, "Map1_1.png"},
        {&g_texParticleAtlas, "zusatz.png"},
        {&g_texM1Sky, "m1_sky.png"},
        {&g_texMM, "mm.png"},
        {&g_texStory, "intro.png"},
        {&g_texLightning, "blitz.png"},
        {&g_texHelpPicture, "hilfe1.png"},
        {&g_texFireworks, "feuerwkompl.png"},
        {&g_texIG, languageFile("IG.png", "IG_eng.png")},
        {&g_texFiBi, "FiBi.png"},
        {&g_texShop, "Shop.png"},
        {&g_texMapK, "MapK.png"},
        {&g_texFont, "font.png"},
        {&g_texFont2, "font2.png"},
        {&g_texLevelComplete, "levcompl.png"},
        {&g_texNewEnemy, "newenemy.png"},
        {&g_texNewKestrane, "newkestrane.png"},
        {&g_texLB, "LB.png"},
    }};
}

void loadMenuAndLevelPictures()
{
    for (const SlotFile& picture : menuAndLevelPictures()) loadTexture(picture.slot, picture.file);
}

// The sheet of Kestrane type 1..7 at upgrade level 0..3.
std::string kestraneSheetFile(int type, int level)
{
    constexpr const char* kLevelSuffixes[kKestraneLevels] = {"A", "b", "c", "d"};
    return "W" + std::to_string(type) + "_" + kLevelSuffixes[level] + ".png";
}

// Types firstType..lastType at their four upgrade levels.
void loadKestraneSheets(int firstType, int lastType)
{
    for (int type = firstType; type <= lastType; ++type) {
        for (int level = 0; level < kKestraneLevels; ++level)
            loadTexture(&g_texKestraneSheets[type - 1][level], kestraneSheetFile(type, level).c_str());
    }
}

constexpr const char* kEnemySheetFiles[kEnemySheetCount] = {
    "E1_A1.png", "E2_A1.png",  "E2_A2.png",  "E3_A1.png",  "E4_A1.png",  "E5_A1.png",  "E6_A1.png",  "E7_A1.png",
    "E8_A1.png", "E12_A1.png", "E14_A1.png", "E15_A1.png", "E16_A1.png", "E17_A1.png", "E18_A1.png",
};

// Enemy sheets first..last of the loading order.
void loadEnemySheets(int first, int last)
{
    for (int sheet = first; sheet <= last; ++sheet) loadTexture(&g_texEnemySheets[sheet], kEnemySheetFiles[sheet]);
}

// The picture table with its loading frames; the bar skips 70 %.
void loadTextureTable()
{
    loadMenuAndLevelPictures();
    loadKestraneSheets(1, 4);
    mainDrawLoadingFrame(0.4);
    loadKestraneSheets(5, 7);
    mainDrawLoadingFrame(0.5);
    loadEnemySheets(0, 2);
    mainDrawLoadingFrame(0.6);
    loadEnemySheets(3, 5);
    mainDrawLoadingFrame(0.8);
    loadEnemySheets(6, 8);
    mainDrawLoadingFrame(0.9);
    loadEnemySheets(9, kEnemySheetCount - 1);
    mainDrawLoadingFrame(1.0);
}

void loadMenuBackground()
{
    if (g_showBackground != 0) mainLoadMainMenuPicture();
}

// The archive's pictures that the loading below loads after the fonts, in its order; the
// decoder takes them all at once.
std::vector<std::string> picturesLoadedAfterTheFonts()
{
    std::vector<std::string> names;
    const auto add = [&names](const char* file) {
        if (file) names.emplace_back(file);
    };
    add(menuAtlasFile());
    add(cursorFile());
    add(kHudFile);
    for (const SlotFile& picture : menuAndLevelPictures()) add(picture.file);
    for (int type = 1; type <= kKestraneTypes; ++type)
        for (int level = 0; level < kKestraneLevels; ++level) names.push_back(kestraneSheetFile(type, level));
    for (const char* file : kEnemySheetFiles) add(file);
    if (g_showBackground != 0) add(mainMenuPictureFile());
    return names;
}

} // namespace

void mainLoadMainMenuPicture()
{
    pngLoadFileTex(&g_texBackground, mainMenuPictureFile(), true, false);
}

void mainRestampTimers(uint32_t nowMs)
{
    g_lastFrameTime = nowMs;
    timedStepsRestamp(nowMs);
}

void mainLoadCursorAndHud()
{
    loadTexture(&g_texMouse, cursorFile());
    loadTexture(&g_texHud01, kHudFile);
}

bool mainLoadAll()
{
    if (!mainInitDirect3D()) return false;
    mainShowPublisherSplash();
    const PicturesDecodedAhead decodedAhead(picturesLoadedAfterTheFonts());
    loadFonts();
    loadTexture(&g_texMG, menuAtlasFile());
    mainDrawLoadingFrame(0.0);
    mainStartMusic();
    mainDrawLoadingFrame(0.1);
    if (!mainInitSound()) return false;
    mainDrawLoadingFrame(0.2);
    mainLoadCursorAndHud();
    mainDrawLoadingFrame(0.3);
    loadTextureTable();
    loadMenuBackground();
    storyBuild();
    return true;
}

bool mainStartUp()
{
    mainResetGlobals();
    frameStepsReset();
    randomSeed(sysClock().tickCount());
    g_programFolder = sysCurrentFolder() + "\\";
    const bool firstRun = prepareUserFolder();
    g_gobArchive = gobOpen("Kestrane.gob");
    CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif");
    readDisplaySettings();
    fillNameTexts();
    const int32_t storedActive = iniReadInt("APR", 1);
    // A stored slot outside 1..3, 0 included, reads as slot 1 and keeps its name: only a first
    // run asks for one.
    readProfileSlots(storedActive);
    profileLoad(g_currentProfile);
    if (!gameLoadLevel(0)) {
        mainErrorBox("gameLoadLevel fehlgeschlagen!");
        return false;
    }
    registerWindowHooks();
    if (!mainInitDirectInput()) return false;
    if (!mainCreateWindow()) return false;
    mainReadScreenSize();
    // The video player makes its decoder and window when it plays and releases them at its
    // end, so nothing is prepared for it here.
    playIntroVideo();
    mainShowWindow();
    applyCursorSetting();
    applyWindowStyle();
    if (!mainLoadAll()) {
        g_running = 0;
        mainShutdown();
        return false;
    }
    mainCreateParticleSystem();
    mainActivateWindow();
    const uint32_t now = sysClock().timerMs();
    mainRestampTimers(now);
    g_prevFrameStart = now;
    if (firstRun) profileCreate(1);
    return true;
}
