// The level screen's mouse input, once a frame while a level is shown and its options panel
// is closed, from the mouse state read at the start of the frame.
#pragma once

// One pass in its fixed order: the level-end dialog, the cursor cell and the enemies under
// it, the unit panel, right-click cancel and the placement click (or the preparation while
// the briefing is open), the level controls, the build bar and the ability buttons.
void gameLevelInput();
