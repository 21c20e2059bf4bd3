#include "game/name_entry.h"

#include "platform/ini.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/sound_ids.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <algorithm>
#include <cstring>

namespace {

bool keyDown(uint8_t code)
{
    return (g_keyboardState[code] & kKeyDown) != 0;
}

bool armed(NameKeyLatch latch)
{
    return g_nameKeyLatches[latch] == 1;
}

void spend(NameKeyLatch latch)
{
    g_nameKeyLatches[latch] = 0;
}

void arm(NameKeyLatch latch)
{
    g_nameKeyLatches[latch] = 1;
}

int typedLength()
{
    return static_cast<int>(strnlen(g_nameInput, kNameInputBytes - 1));
}

// A committed name occupies 27 bytes; the slot ends right after them, whatever it held before.
void copyName(char (&slot)[kNameBytes], const char* name)
{
    std::memcpy(slot, name, kNamePadding);
    slot[kNamePadding] = '\0';
}

// Empty, ten blanks, or the same first ten characters as another slot's name.
bool nameRefused(int slot)
{
    const char* name = g_profileNames[slot];
    if (name[0] == '\0' || std::strncmp(name, "          ", kNameMaxLetters) == 0) return true;
    for (int other = 0; other < kProfileSlots; ++other) {
        if (other != slot && std::strncmp(name, g_profileNames[other], kNameMaxLetters) == 0) return true;
    }
    return false;
}

// No profile was current: slot 1 becomes it, for both selectors.
void adoptFirstSlot()
{
    g_currentProfile = 1;
    g_saveSlot = 1;
    g_profileUsed[0] = 1;
    for (const char* key : {"PRO1", "PR", "APR"}) iniWriteInt(key, 1);
}

void commitName()
{
    g_nameCommit = 0;
    spend(kNameLatchEnter);
    if (g_currentProfile == 0) adoptFirstSlot();
    const int p = g_currentProfile;
    if (profileSlotValid(p)) {
        char(&name)[kNameBytes] = g_profileNames[p - 1];
        copyName(name, g_nameInput);
        if (nameRefused(p - 1)) copyName(name, g_defaultProfileNames[p - 1]);
        iniWriteString(profileKey("PrName%d", p).c_str(), name);
        iniWriteInt(profileKey("PRO%d", p).c_str(), 1);
    }
    std::fill(std::begin(g_profileDeleteIdle), std::end(g_profileDeleteIdle), 1);
    g_nameDialogState = 0;
}

// True when a Backspace press was taken, even on an empty name.
bool backspaceTaken()
{
    if (!keyDown(kKeyBackspace)) {
        arm(kNameLatchBackspace);
        return false;
    }
    if (!armed(kNameLatchBackspace)) return false;
    spend(kNameLatchBackspace);
    const int length = typedLength();
    if (length > 0) {
        g_nameInput[length - 1] = '\0';
        soundPlay(kSoundMenuPick);
    }
    return true;
}

// One letter per press: the first letter key down types, and no other letter types until
// every letter key is up again.
void scanLetters()
{
    int keysUp = 0;
    for (int letter = 0; letter < kLetterCount; ++letter) {
        if (!keyDown(g_letterKeys[letter])) {
            ++keysUp;
        } else if (armed(kNameLatchLetters)) {
            const int length = typedLength();
            g_nameInput[length] = static_cast<char>('A' + letter);
            g_nameInput[length + 1] = '\0';
            spend(kNameLatchLetters);
            soundPlay(kSoundMenuPick);
            break;
        }
    }
    if (!armed(kNameLatchLetters) && keysUp == kLetterCount) arm(kNameLatchLetters);
}

} // namespace

NameEntryFrame gameNameEntry()
{
    if (g_nameDialogState != 2) return NameEntryFrame::Continues;
    const bool enterDown = keyDown(kKeyEnter);
    if ((enterDown && armed(kNameLatchEnter)) || g_nameCommit == 1) {
        commitName();
        return NameEntryFrame::Ended;
    }
    if (!enterDown) arm(kNameLatchEnter);
    if (backspaceTaken()) return NameEntryFrame::Ended;
    if (typedLength() >= kNameMaxLetters) return NameEntryFrame::Continues;
    scanLetters();
    return NameEntryFrame::Ended;
}
