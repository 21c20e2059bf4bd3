// The menu backdrop every menu screen stands on, and the main menu over it: the animated
// scene, the hover highlights, the resume dialog, the options button and the captions.
#pragma once

// Sky, the two drifting cloud strips and the full-screen background of the menu screen.
void drawMenuBackdrop();
// The animated tile and the three fading button layers of the main menu.
void drawMainMenuScene();
// Quit, back, play and profiles highlights, the resume dialog and the options button.
void drawMenuHighlightsAndDialog();
// Help, trophies and shop highlights, then the four button captions of the main menu.
void drawMainMenuHighlightsAndCaptions();
