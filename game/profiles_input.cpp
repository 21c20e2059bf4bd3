/*
 * Handles the mouse on the main menu's profiles button, on the profile slots and on the name
 * dialog's OK button. Each function first tests whether its screen is active, and an open name
 * dialog blocks the button and the slots beneath it. A click acts through menuFreeClick and then
 * takes g_clickLatch. Slots count from 0 here, but profileCreate, profileLoad and profileReset are
 * given slot + 1.
 */
#include "game/profiles_input.h"

#include "game/menu_actions.h"
#include "platform/sound.h"
#include "platform/sound_ids.h"
#include "world/profiles.h"

namespace {

constexpr ScreenRect kProfilesButton{73, 250, 353, 620};
constexpr int32_t kProfilesButtonId = 222;
constexpr int32_t kProfilesHoverId = 2;
constexpr int32_t kProfilesScreen = 2;

// The rows of slots 1..3 and the three columns their buttons take.
struct SlotRow {
    int top, bottom;
};
constexpr SlotRow kSlotRows[kProfileSlots] = {{157, 241}, {292, 377}, {431, 517}};
constexpr int kNameLeft = 80, kNameRight = 600;
constexpr int kCreateLeft = 671, kCreateRight = 760;
constexpr int kDeleteLeft = 837, kDeleteRight = 925;

// Joins a column's left and right edges with the slot's top and bottom. The create button of slot
// index 1 becomes {671, 760, 292, 377}.
ScreenRect inRow(int slot, int left, int right)
{
    return {left, right, kSlotRows[slot].top, kSlotRows[slot].bottom};
}

bool onCreate(int slot)
{
    return cursorIn(inRow(slot, kCreateLeft, kCreateRight));
}

bool onDelete(int slot)
{
    return cursorIn(inRow(slot, kDeleteLeft, kDeleteRight));
}

bool onName(int slot)
{
    return cursorIn(inRow(slot, kNameLeft, kNameRight));
}

bool slotUsed(int slot)
{
    return g_profileUsed[slot] == 1;
}

bool nameDialogOpen()
{
    return g_nameDialogState == 2;
}

bool profilesScreenActs()
{
    return g_menuScreen == kProfilesScreen && !nameDialogOpen();
}

bool profilesButtonActs()
{
    return g_menuScreen == 0 && !nameDialogOpen() && g_resumeDialogOpen != 1;
}

void openProfilesScreen()
{
    soundPlay(kSoundMenuPick);
    g_menuScreen = kProfilesScreen;
    g_clickLatch = 1;
    menuStartTrack("musik\\Profil.mp3");
    menuShowBackground("UM-HG.png");
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        // An idle value of 1 means disarmed, so a first press made on an earlier visit cannot
        // count as half of a deletion.
        if (slotUsed(slot)) g_profileDeleteIdle[slot] = 1;
    }
}

} // namespace

void menuProfilesButton()
{
    const bool on = profilesButtonActs() && cursorIn(kProfilesButton);
    if (on) g_hoverId = kProfilesHoverId;
    menuHoverSound(on, kProfilesButtonId, kSoundScreenHover, HoverReset::Resets);
    if (on && menuFreeClick()) openProfilesScreen();
}

void menuProfilesHoverIds()
{
    if (!profilesScreenActs()) return;
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        // Create counts only on a free slot and delete only on a used one, so a slot offers one of
        // the two at a time. The boxes do not overlap, so at most one id is written.
        if (!slotUsed(slot) && onCreate(slot)) g_hoverId = kProfileCreateHoverIds[slot];
        if (slotUsed(slot) && onDelete(slot)) g_hoverId = kProfileDeleteHoverIds[slot];
    }
}

void menuNameDialogOkButton()
{
    const bool shown = nameDialogOpen() && (g_menuScreen == 0 || g_menuScreen == kProfilesScreen);
    if (!shown || !cursorIn(kNameDialogOkButton) || !menuFreeClick()) return;
    // The click only raises this flag; the name itself is not handled here.
    g_nameCommit = 1;
    g_clickLatch = 1;
}

void menuProfilesClicks()
{
    if (!profilesScreenActs() || !menuFreeClick()) return;
    // Create, name and delete cover separate columns (671 to 760, 80 to 600, 837 to 925). A click
    // that creates a profile therefore cannot also load or delete it in the later loops.
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (!slotUsed(slot) && onCreate(slot)) profileCreate(slot + 1);
    }
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (slotUsed(slot) && onName(slot)) profileLoad(slot + 1);
    }
    // A press on an armed delete button empties the slot; any other click disarms it.
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (!slotUsed(slot)) continue;
        if (onDelete(slot)) {
            // Nothing in this loop arms the button, so the first press goes to profileReset just
            // as the second does.
            profileReset(slot + 1, false);
        } else {
            g_profileDeleteIdle[slot] = 1;
        }
    }
    // Whatever it hit, so the next button needs a fresh press.
    g_clickLatch = 1;
}
