// The tutorial's state machine: the events of the level's controls that move a tutorial step,
// open or close a hint, halt or resume the level, and the points at which the state is saved
// in the current profile. Each event runs its table of rows in order, every row seeing the
// effects of the rows before it.
#pragma once

// START does nothing while the tutorial's briefing boxes are still to be read.
bool tutorialHoldsStart();
// At the step that asks for a build pick the pause button neither lights up nor reacts.
bool tutorialLocksPauseButton();
// While the first Kestrane is carried to the grid, selling and the right button do nothing.
bool tutorialHoldsSellAndRightClick();

// A click on the briefing's level-map button, after the map has opened or closed.
void tutorialLevelMapClicked();
// START accepted: the tutorial level's lessons begin; below the last lesson the level waits halted.
void tutorialStartAccepted();
// A click on the pause button, before the button halts or resumes the level.
void tutorialPauseClicked();
// A build-bar pick of `type`, after its price is paid.
void tutorialTypePicked(int type);
// A Kestrane was placed on the grid.
void tutorialKestranePlaced();
// A unit's panel was opened by a click on the unit.
void tutorialPanelOpened();
// The panel was used or left: an upgrade click, a level-0 unit sold, the panel closed, a right click.
void tutorialPanelUsed();
// An enemy of `type` was spawned: the hint that waits for this type opens and halts the level.
void tutorialEnemySpawned(int type);
// A wave has just ended (the wave index has moved on).
void tutorialWaveEnded();
// A star carrier's star was credited; `starTotal` is the profile's star count after it.
void tutorialStarCredited(int starTotal);
