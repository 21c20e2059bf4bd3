// The profiles button of the main menu, the profiles screen's create, load and two-press
// delete buttons, and the OK button of the profile-name dialog.
#pragma once
#include "game/screen_box.h"
#include "world/game_state.h"

#include <cstdint>

// Hover ids of the create and delete buttons of slots 1..3 (at index slot - 1).
constexpr int32_t kProfileCreateHoverIds[kProfileSlots] = {39, 34, 35};
constexpr int32_t kProfileDeleteHoverIds[kProfileSlots] = {36, 37, 38};

// The name dialog's OK button.
constexpr ScreenRect kNameDialogOkButton{680, 749, 250, 320};

// PROFILES on the main menu: opens the profiles screen with every delete button disarmed.
void menuProfilesButton();
// The hover ids of the create buttons of free slots and the delete buttons of used ones.
void menuProfilesHoverIds();
// The OK button asks the name entry to commit in this frame.
void menuNameDialogOkButton();
// A click on the profiles screen: create, load, delete (two presses); any click takes the latch.
void menuProfilesClicks();
