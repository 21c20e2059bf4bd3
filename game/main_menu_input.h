// The main menu's QUIT, PLAY and TROPHIES buttons, the dialog that offers to resume a saved
// level, and the BACK button that leads every other menu screen back to the main menu.
#pragma once

// The main menu is shown with neither the name dialog nor the resume dialog over it, so its
// buttons other than QUIT take hover and clicks.
bool mainMenuButtonsFree();

// QUIT, on the main menu under any dialog: ends the program's loop. True when it did; the rest
// of the frame is then skipped and the loop's end shuts the program down.
bool mainMenuQuitButton();
// BACK: lit on every screen while no name dialog is open; its click leads the profiles, help,
// shop, trophies and options screens back to the main menu.
void menuBackButton();
// The resume dialog's buttons while it is open: resume the saved level, start a new game, close.
void mainMenuResumeDialog();
// PLAY: the next level, or the resume dialog when the profile has a saved level.
void mainMenuPlayButton();
// TROPHIES: the trophies screen.
void mainMenuTrophiesButton();
