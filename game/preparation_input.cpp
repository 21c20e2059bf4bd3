#include "game/preparation_input.h"

#include "game/level_preparation.h"
#include "game/screen_box.h"
#include "game/tutorial.h"
#include "platform/sound.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/level_start.h"
#include "world/profiles.h"

#include <iterator>

namespace {

constexpr int kPreparationLatch = 1;

constexpr ScreenRect kLevelMapButton{85, 156, 620, 695};
constexpr ScreenRect kCasualButton{202, 297, 516, 592};
constexpr ScreenRect kNormalButton{426, 503, 516, 592};
constexpr ScreenRect kStartButton{500, 575, 630, 700};

struct Span {
    int low;
    int high;
    bool holds(int v) const { return v >= low && v <= high; }
};
// The map's 20 level buttons, five to a row: button 5 (row - 1) + column stands for level button - 1.
constexpr Span kLevelColumns[] = {{112, 192}, {222, 301}, {332, 411}, {442, 521}, {552, 631}};
constexpr Span kLevelRows[] = {{215, 300}, {315, 400}, {415, 500}, {515, 600}};
constexpr int kLevelsPerRow = 5;

constexpr int kCasual = 1;
constexpr int kNormal = 0;
constexpr int kNoResult = -1;

void levelMapButton()
{
    g_levelMapButtonHover = cursorIn(kLevelMapButton) ? 1 : 0;
    if (g_levelMapButtonHover == 0 || !mouseButtonDown(kMouseLeft) || g_clickLatch != 0) return;
    g_clickLatch = kPreparationLatch;
    g_levelMapOpen = g_levelMapOpen == 0 ? 1 : 0;
    tutorialLevelMapClicked();
    soundPlay(kSoundLevelMap);
}

// Button 1..20 under the cursor, 0 for none.
int levelButtonUnderCursor()
{
    for (int row = 0; row < static_cast<int>(std::size(kLevelRows)); ++row) {
        if (!kLevelRows[row].holds(g_mouseY)) continue;
        for (int column = 0; column < kLevelsPerRow; ++column)
            if (kLevelColumns[column].holds(g_mouseX)) return kLevelsPerRow * row + column + 1;
    }
    return 0;
}

// A level can be chosen when it or the level before it (the tutorial before the first) has a result.
bool levelButtonChoosable(int button)
{
    if (button == 0 || !profileSlotValid(g_currentProfile)) return false;
    const ProfileLevelStatus& results = g_profileLevelStatus[g_currentProfile - 1];
    return results[button] != kNoResult || results[button - 1] != kNoResult;
}

void levelButtons()
{
    if (g_clickLatch != 0 || g_levelMapOpen != 1) return;
    const int button = levelButtonUnderCursor();
    if (!levelButtonChoosable(button)) {
        g_mouseIcon = 0;
        return;
    }
    g_mouseIcon = 1;
    if (!mouseButtonDown(kMouseLeft)) return;
    const int level = button - 1;
    g_currentLevel = level;
    g_levelMapOpen = 0;
    gameStartLevel(level, kStartChosen);
    soundPlay(kSoundLevelChosen);
    // Held on, the click must not reach the difficulty buttons beneath the map.
    g_clickLatch = kPreparationLatch;
}

// A level that casual mode shortens starts again under the new difficulty, as the level map
// would start it: else its rounds and waves stayed those of the difficulty it was loaded
// under, and a resume, which reads the file under the saved difficulty, would not match them.
void difficultyButton(const ScreenRect& box, int from, int to)
{
    if (!mouseButtonDown(kMouseLeft) || g_clickLatch != 0 || g_difficulty != from || !cursorIn(box)) return;
    soundPlay(kSoundLevelStart);
    g_difficulty = to;
    if (levelCutForCasual(g_currentLevel)) {
        gameStartLevel(g_currentLevel, kStartChosen);
        g_clickLatch = kPreparationLatch;
    } else {
        gameComputeStartMoney();
    }
}

void briefing()
{
    g_startButtonHover = !tutorialHoldsStart() && cursorIn(kStartButton) ? 1 : 0;
    difficultyButton(kCasualButton, kNormal, kCasual);
    difficultyButton(kNormalButton, kCasual, kNormal);
    if (g_startButtonHover == 1 && mouseButtonDown(kMouseLeft)) levelPreparationStart();
}

} // namespace

void gamePreparationInput()
{
    levelMapButton();
    levelButtons();
    if (!mouseButtonDown(kMouseLeft)) g_clickLatch = 0;
    g_levelChosen = 1;
    if (g_levelMapOpen == 0) briefing();
}

ScreenRect preparationStartButton()
{
    return kStartButton;
}

ScreenRect preparationDifficultyButton(bool normal)
{
    return normal ? kNormalButton : kCasualButton;
}
