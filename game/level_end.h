// The end of a won level: its rating and stars, the profile's progress, the chapter stories,
// and the input while the level phase is 2 (the level-end dialog and a story shown over the level).
#pragma once
#include "game/screen_box.h"

// The rating of the level just played, from its kills, points, stars and lives.
struct LevelRating {
    int result = 0;        // kills / 10 + points / 10 + stars collected, + 300 with no life lost
    bool lifeLost = false; // fewer lives than at the start
    int stars = 0;         // 0..3
};

// The stars a result earns: three need no life lost.
int levelStarsFor(int result, bool lifeLost);
// The rating of the current level values (the rating counters set by the level end).
LevelRating levelRating();

// The dialog's buttons, as entries of g_levelEndHover.
enum LevelEndButton { kLevelEndReplay, kLevelEndNext, kLevelEndMenu, kLevelEndButtons };

// The level-end dialog's buttons and the page button of a story.
constexpr ScreenRect kLevelEndReplayButton{366, 436, 500, 575};
constexpr ScreenRect kLevelEndNextButton{600, 670, 500, 575};
constexpr ScreenRect kLevelEndMenuButton{483, 553, 500, 575};
constexpr ScreenRect kStoryPageButton{950, 1003, 680, 720};

// The level-end dialog (or a chapter story over it) stands over the finished level.
bool levelEndDialogOpen();

// The main loop's level-complete test: once the last round is over, rates the level, stores
// the profile's progress and opens the level-end dialog (or a chapter story over it).
void gameLevelCompleteTest();

// The level input's first step while the level phase is 2: the dialog's three buttons, the
// story's page turns and its page button.
void gameLevelEndInput();
