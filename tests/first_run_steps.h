// The first run's steps as a player clicks and types them through the script runner: the name
// dialog, PLAY, the opening story, the tutorial level followed bubble by bubble and held to its
// end. Each step is script text, one command a line.
#pragma once
#include <string>
#include <utility>

namespace tutorial_script {

// The controls and cells the bubbles point at.
inline const std::string kLevelMapButton = "click 120 657\n";
inline const std::string kStartButton = "click 537 665\n";
inline const std::string kPauseButton = "click 126 722\n";
inline const std::string kCrossbowButton = "click 259 722\n";

inline std::string clickCell(int column, int row)
{
    return "click " + std::to_string((column + 1) * 66 + 33) + " " + std::to_string((row + 1) * 66 + 33) + "\n";
}

inline std::string waitMs(int ms)
{
    return "wait " + std::to_string(ms) + "\n";
}

// The state with the tutorial keys of profile 1 as the settings file holds them.
inline const std::string kCheckpoint = "state\nsettings TuTZ1\nsettings ETE1\nsettings MTuTZ1\n";

inline const std::string kEnter = "key 28 down\nwait 32\nkey 28 up\nwait 32\n";
inline const std::string kPlayButton = "click 785 315\nwait 200\n";
inline const std::string kOnTheStory = "click 512 300\n";      // away from every button: turns the page
inline const std::string kStoryPageButton = "click 976 690\n"; // closes the story
inline const std::string kNextLevelButton = "click 635 537\nwait 200\n";

// The name dialog of the first start answered with a typed name.
inline const std::string kNameTheProfile = "wait 500\n" + kCheckpoint + "type anna\n" + kEnter + kCheckpoint;

// From the main menu: PLAY, the opening story paged twice and closed, the briefing's three boxes
// by the level-map button, and START.
inline const std::string kIntoTheTutorial = kPlayButton + kCheckpoint + kOnTheStory + kCheckpoint + kOnTheStory +
                                            kCheckpoint + kStoryPageButton + kCheckpoint + kLevelMapButton +
                                            kCheckpoint + kLevelMapButton + kCheckpoint + kStartButton;

// Six more crossbows bought with the gold at hand after the tutorial's end, by the road the
// undead and the flyers take along the bottom and by the exit: enough to win the level.
inline std::string sixMoreCrossbows()
{
    std::string script;
    for (auto [column, row] : {std::pair{2, 7}, {4, 7}, {5, 6}, {11, 7}, {12, 5}, {11, 3}})
        script += "place 1 " + std::to_string(column) + " " + std::to_string(row) + "\n";
    return script;
}

// The six more crossbows hold the road to the last wave.
inline const std::string kHoldTheRoad = sixMoreCrossbows() + waitMs(300000) + kCheckpoint;

// The briefing boxes, the first lessons and the first Kestrane, from the level's start.
inline std::string firstLessons()
{
    return kCheckpoint + kPauseButton + kCheckpoint + kPauseButton + kCheckpoint + kCrossbowButton + kCheckpoint +
           clickCell(3, 2) + kCheckpoint;
}

// Six crossbows by the road: the first at the bend (3, 2), then five more, while the level runs.
inline std::string moreCrossbows()
{
    std::string script;
    for (auto [column, row] : {std::pair{5, 2}, {1, 3}, {7, 6}, {9, 6}, {1, 5}})
        script += "place 1 " + std::to_string(column) + " " + std::to_string(row) + "\n";
    return script;
}

// The hints of the tutorial level, each closed by the pause button, and the unit panel after
// the third wave. Every wait reaches past the moment its box opens; an open hint halts the level.
inline std::string tutorialLevelHints()
{
    return moreCrossbows() + waitMs(25000) + kCheckpoint + kPauseButton + kCheckpoint + waitMs(60000) + kCheckpoint +
           kPauseButton + kCheckpoint + waitMs(105000) + kCheckpoint + clickCell(3, 2) + kCheckpoint +
           clickCell(12, 0) + kCheckpoint + waitMs(15000) + kCheckpoint + kPauseButton + kCheckpoint + waitMs(40000) +
           kCheckpoint + kPauseButton + kCheckpoint;
}

// From an empty settings folder to the tutorial level won, its level-end dialog open.
inline std::string firstRunThroughTheTutorial()
{
    return kNameTheProfile + kIntoTheTutorial + firstLessons() + tutorialLevelHints() + kHoldTheRoad;
}

} // namespace tutorial_script
