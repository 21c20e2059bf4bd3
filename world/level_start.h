// Starting a level: picks the level from the request and the profile's progress,
// resets the level tables, loads the level file and pictures, and on a resume
// reads the snapshot over all of it.
#pragma once

enum LevelStartMode : int {
    kStartNewGame = 1, // continue with the profile's progress
    kStartChosen = 2,  // exactly this level
    kStartReplay = 5,  // the same level again, keeping the unit types of the slots
    kStartResume = 99, // the saved level from its snapshot
};

void gameStartLevel(int level, int mode);
