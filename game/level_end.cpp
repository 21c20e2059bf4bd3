#include "game/level_end.h"

#include "game/level_controls_input.h"
#include "game/placement.h"
#include "platform/ini.h"
#include "platform/sound.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "platform/utilities.h"
#include "world/fireworks.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/story.h"
#include "world/unit_types.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kLastLevel = 19;
constexpr int kRatingDivisor = 10;
constexpr int kNoLifeLostBonus = 300;
constexpr int kStoryShown = 2;
constexpr int kLevelEndOpened = 2;
constexpr int kPageButtonHoverId = 33;
constexpr int kLevelEndLatch = 1;
constexpr int kButtonsClearedAtTheEnd = 9; // the build buttons and the first two abilities
constexpr int kChapterSalvosAfterTheFirst = 2;

// Levels below index 10 finished with all 15 lives count towards a trophy.
constexpr int kFullLives = 15;
constexpr int kFullLivesLevelsBelow = 10;

// The highest rule a result passes gives the stars.
struct StarRule {
    int stars;
    int resultAbove;
    bool needsEveryLife;
};
constexpr StarRule kStarRules[] = {{3, 300, true}, {2, 200, false}, {1, 100, false}};

// Finishing the level before `levelReached` ends a chapter with its story.
struct ChapterEnd {
    int levelReached;
    int chapter;
    const char* picture;
};
constexpr ChapterEnd kChapterEnds[] = {{10, 1, "bossende1.png"}, {20, 2, "bossende2.png"}};

constexpr ScreenRect kLevelEndButtonBoxes[kLevelEndButtons] = {kLevelEndReplayButton, kLevelEndNextButton,
                                                               kLevelEndMenuButton};

bool storyShown()
{
    return g_storyMode == kStoryShown;
}

void openLevelEndDialog()
{
    std::fill(std::begin(g_levelEndHover), std::end(g_levelEndHover), 0);
    g_levelPhase = kLevelEndOrStory;
    g_levelEndState = kLevelEndOpened;
    std::fill_n(g_buildButtonState, kButtonsClearedAtTheEnd, 0);
    g_smiteSeconds = 0;
    g_carryType = 0;
    g_infoPanelOpen = 0;
}

void showChapterStory(int p, int levelReached)
{
    if (g_storyChapter != 0) return;
    for (const ChapterEnd& end : kChapterEnds) {
        if (end.levelReached != levelReached) continue;
        g_storyChapter = end.chapter;
        iniWriteInt(profileKey("WF%d", p).c_str(), end.chapter);
        pngLoadFileTex(&g_texStory, end.picture, true, false);
        g_storyMode = kStoryShown;
        storyBuild();
        return;
    }
}

// The result, the stars owned, the level reached, the statistics and the score of profile p.
void storeProgress(int p, const LevelRating& rating)
{
    const int slot = p - 1;
    const int levelReached = g_currentLevel + 1;
    ProfileProgress& progress = g_profileProgress[slot];
    if (g_currentLevel < kFullLivesLevelsBelow && g_lives == kFullLives)
        progress[kProgressFullLives] = addUpTo(progress[kProgressFullLives], 1);
    if (g_levelStars > g_reachedLevelStars) {
        iniWriteInt(profileLevelStatusKey(p, levelReached).c_str(), g_levelStars);
        g_profileLevelStatus[slot][levelReached] = g_levelStars;
        g_starComplete[slot] = addUpTo(g_starComplete[slot], g_levelStars - std::max(g_reachedLevelStars, 0));
        iniWriteInt(profileKey("StarKomplett%d", p).c_str(), g_starComplete[slot]);
    }
    const std::string reachedKey = profileKey("LVPR%d", p);
    iniWriteInt(reachedKey.c_str(), levelReached);
    g_profileLevelReached[slot] = iniReadInt(reachedKey.c_str(), 0);
    for (int e = 0; e < kSnapshotProgressEntries; ++e) iniWriteInt(profileProgressKey(p, e).c_str(), progress[e]);
    g_profileScore[slot] = addUpTo(g_profileScore[slot], rating.result);
    iniWriteInt(profileKey("HiSc%d", p).c_str(), g_profileScore[slot]);
    showChapterStory(p, levelReached);
}

void hoverPageButton()
{
    if (!storyShown()) return;
    if (cursorIn(kStoryPageButton)) {
        if (g_hoverId != kPageButtonHoverId) soundPlay(kSoundMenuHover);
        g_hoverId = kPageButtonHoverId;
    } else if (g_hoverId == kPageButtonHoverId) {
        g_hoverId = 0;
    }
}

// A dialog button acts while the left button is down over it; under a story none does.
bool dialogButtonPressed(LevelEndButton button)
{
    return g_levelEndHover[button] == 1 && !storyShown();
}

void nextLevel()
{
    g_storyMode = 0;
    ++g_currentLevel;
    soundPlay(kSoundMenuPick);
    gameStartLevel(g_currentLevel, kStartChosen);
}

void replay()
{
    soundPlay(kSoundMenuPick);
    g_storyMode = 0;
    gameStartLevel(g_currentLevel, kStartReplay);
}

void freeLevelSlots()
{
    for (int slot = 0; slot < kLeaveSlots; ++slot) {
        g_kestraneState[slot] = kKestraneFree;
        g_enemyState[slot] = kEnemyFree;
        // A mark left on a freed slot would strike the next enemy that walks in it.
        g_kestraneMeleeTarget[slot] = -1;
    }
}

// Held into the main menu, the button must not click its TROPHIES button as well.
void backToMainMenu()
{
    g_clickLatch = kLevelEndLatch;
    freeLevelSlots();
    g_storyMode = 0;
    gameShowMainMenu();
}

std::vector<StoryPanel>* shownStory()
{
    return g_storyChapter >= 0 && g_storyChapter < kStorySequences ? &g_storyPanels[g_storyChapter] : nullptr;
}

void turnStoryPage()
{
    if (!storyShown() || cursorIn(kStoryPageButton) || g_clickLatch != 0) return;
    g_clickLatch = kLevelEndLatch;
    if (std::vector<StoryPanel>* story = shownStory()) storyNextPanel(*story);
}

void closeOpeningStory()
{
    soundPlay(kSoundMenuPick);
    g_storyMode = 0;
    if (profileSlotValid(g_currentProfile)) {
        g_storySeen[g_currentProfile - 1] = 1;
        iniWriteInt(profileKey("GSt%d", g_currentProfile).c_str(), 1);
    }
    g_levelPhase = kLevelRunning;
}

// The dialog stays beneath the fireworks.
void closeChapterStory()
{
    soundPlay(kSoundMenuPick);
    g_storyMode = 0;
    g_fireworksSalvos = kChapterSalvosAfterTheFirst;
    gameLaunchFireworks();
}

// A story shown before the level ended is the opening story of the level start, whatever the
// level: closing it lets the level run rather than leave it at the dialog of a level not played.
void pageButton()
{
    if (!storyShown() || !cursorIn(kStoryPageButton)) return;
    if (g_levelEndState == kLevelEndOpened)
        closeChapterStory();
    else
        closeOpeningStory();
}

} // namespace

int levelStarsFor(int result, bool lifeLost)
{
    for (const StarRule& rule : kStarRules)
        if (result > rule.resultAbove && !(rule.needsEveryLife && lifeLost)) return rule.stars;
    return 0;
}

LevelRating levelRating()
{
    LevelRating rating;
    rating.lifeLost = g_lives < g_startLives;
    rating.result = g_levelRatingKills + g_levelRatingPoints + g_starsCollected;
    if (!rating.lifeLost) rating.result += kNoLifeLostBonus;
    rating.stars = levelStarsFor(rating.result, rating.lifeLost);
    return rating;
}

bool levelEndDialogOpen()
{
    return g_levelEndState != 0;
}

// Only a shown level ends: the simulation also runs on in the menus after a level was left
// running, and a wave finished there must not credit the level left.
void gameLevelCompleteTest()
{
    if (g_inGame != 1 || g_round <= g_roundCount) return;
    g_levelRatingPoints = g_points / kRatingDivisor;
    g_levelRatingKills = g_enemiesKilled / kRatingDivisor;
    openLevelEndDialog();
    const LevelRating rating = levelRating();
    g_levelStars = rating.stars;
    soundPlay(kSoundLevelComplete);
    if (profileSlotValid(g_saveSlot)) storeProgress(g_saveSlot, rating);
}

void gameLevelEndInput()
{
    for (int button = 0; button < kLevelEndButtons; ++button)
        g_levelEndHover[button] = cursorIn(kLevelEndButtonBoxes[button]) ? 1 : 0;
    hoverPageButton();
    if (!mouseButtonDown(kMouseLeft)) return;
    if (dialogButtonPressed(kLevelEndNext) && g_currentLevel != kLastLevel) {
        nextLevel();
        return;
    }
    if (dialogButtonPressed(kLevelEndReplay)) {
        replay();
        return;
    }
    turnStoryPage();
    pageButton();
    if (dialogButtonPressed(kLevelEndMenu)) backToMainMenu();
}
