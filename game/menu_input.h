// The menu screens' mouse input, once a frame while no level is shown and the window is
// active, from the clamped mouse read just before it.
#pragma once

// One pass in its fixed order: the main menu's buttons, the options, the resume dialog, the
// profiles screen and the name dialog's OK button, the shop and the help screen.
void gameMenuInput();
