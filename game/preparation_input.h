// The briefing before a level: the level map and its level buttons, the difficulty and START.
#pragma once

// The level input's preparation, in the frames in which the briefing is open.
void gamePreparationInput();
