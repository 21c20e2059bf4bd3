// The options page: music with its volume, sound effects, the cursor choice and the window
// mode, drawn on the options screen of the menus and as the panel over a level.
#pragma once

// Over a level (g_optionsOpen set) the page brings its own background; on the menu screen
// it stands on the menu backdrop.
void drawOptions();
