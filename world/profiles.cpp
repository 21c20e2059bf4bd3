// Profile operations over the settings file.
#include "world/profiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ini.h"
#include "platform/language_texts.h"
#include "world/shop_items.h"

// Only slots whose entry is exactly 1 count as used; profileLoad and profileReset put the delete
// buttons of just those slots back to idle.
int32_t g_profileUsed[kProfileSlots]{};
int32_t g_profileLevelReached[kProfileSlots]{};
int32_t g_starComplete[kProfileSlots]{};
int32_t g_storySeen[kProfileSlots]{};
int32_t g_profileScore[kProfileSlots]{};
ProfileProgress g_profileProgress[kProfileSlots]{};
ProfileLevelStatus g_profileLevelStatus[kProfileSlots]{};
int32_t g_savedGameFlag = 0;
int32_t g_trophyGrade[kTrophies]{};

namespace {

constexpr int kResetTrophyKeys = 5;
constexpr int32_t kHighestHintId = 13;
constexpr int32_t kLevelsReachable = 20;
constexpr int kNameReadBytes = 31; // at most 30 characters and the terminator

// For keys with two numbers, given in the order the format wants them: profileLevelStatusKey
// passes the level index first and the slot second, the progress keys pass the slot first.
std::string key(const char* format, int a, int b)
{
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string key(const char* format, int n)
{
    return profileKey(format, n);
}
void clearNameInput()
{
    std::memset(g_nameInput, 0, kNamePadding);
}

// Expects a slot already checked by the caller, since n - 1 is used as an index at once. Both
// arrays are filled first, so that entries without a settings key do not keep what an earlier load
// or run left there.
void readSlot(int n)
{
    const int i = n - 1;
    g_profileProgress[i].fill(0);
    g_profileLevelStatus[i].fill(-1);
    char name[kNameReadBytes];
    iniReadString(key("PrName%d", n).c_str(), name, "", sizeof name);
    // The fallback text goes to memory only. The settings key stays blank, so the text is looked
    // up again in the current language on the next load.
    if (name[0] == '\0') {
        const std::string fallback = CLanguageTexts::instance()->getText(n == 1 ? "TEXT_PLAYER1" : "TEXT_EMPTY");
        std::snprintf(name, sizeof name, "%s", fallback.c_str());
    }
    std::memset(g_profileNames[i], 0, kNameBytes);
    std::snprintf(g_profileNames[i], kNameBytes, "%s", name);
    // -1 (nothing finished) up to 20 (the last level finished).
    g_profileLevelReached[i] = std::clamp(iniReadInt(key("LVPR%d", n).c_str(), -1), -1, kLevelsReachable);
    g_storyChapter = 0;
    // Both selectors move together here: gameSaveSnapshot and gameLoadSnapshot go by g_saveSlot,
    // so a lone change of g_currentProfile would leave them on the former slot.
    g_currentProfile = n;
    g_saveSlot = n;
    iniWriteInt("APR", n);
    iniWriteInt("PR", n);
    g_savedGameFlag = iniReadInt(profileSavedLevelKey(n).c_str(), 0);
    if (g_savedGameFlag == 1) {
        g_resumeDialogOpen = 0;
    }
    for (int level = 0; level < kLevelStatusKeys; ++level) {
        g_profileLevelStatus[i][level] = iniReadInt(profileLevelStatusKey(n, level).c_str(), -1);
    }
    g_starComplete[i] = iniReadInt(key("StarKomplett%d", n).c_str(), 0);
    profileReadProgress(n, kProfileKeyedEntries);
}

// A stored value that serves as an index: outside lo..hi it reads as 0.
int32_t readIndex(const std::string& name, int32_t lo, int32_t hi)
{
    const int32_t v = iniReadInt(name.c_str(), 0);
    return v >= lo && v <= hi ? v : 0;
}

// Trophy grades, hint id and abilities belong to the profile, not to the run.
void readProfileExtras(int n)
{
    for (int t = 0; t < kTrophies; ++t) {
        // Trophies count from 1 in the keys and from 0 in the array: index 0 of slot 2 is read
        // from "NTRP2_1".
        g_trophyGrade[t] = readIndex(key("NTRP%d_%d", n, t + 1), 0, 3);
    }
    // An id past the end becomes 0 and is not pulled back to the limit: a stored 14 reads as 0,
    // not 13.
    g_hintId = readIndex(key("ETE%d", n), 0, kHighestHintId);
    // Uses the progress that readSlot has just filled, so it has to run after it. The third
    // ability has no shop item; it follows from the upgrade count, closed at 900 and open from
    // 901.
    const ProfileProgress& p = g_profileProgress[n - 1];
    g_abilityUnlocked[0] = p[kProgressAbility1] == 1 ? 1 : 0;
    g_abilityUnlocked[1] = p[kProgressAbility2] == 1 ? 1 : 0;
    g_abilityUnlocked[2] = p[kProgressUpgrades] > 900 ? 1 : 0;
}

// Touches the settings only; emptySlot brings the arrays in memory into line afterwards.
void emptySlotKeys(int n)
{
    for (int t = 1; t <= kResetTrophyKeys; ++t) {
        iniWriteInt(key("TRP%d_%d", n, t).c_str(), 0);
    }
    for (const char* format : {"PWP%d", "TuTZ%d", "MTuTZ%d", "GSt%d", "HiSc%d", "WF%d"}) {
        iniWriteInt(key(format, n).c_str(), 0);
    }
    for (int e = 0; e < kProfileKeyedEntries; ++e) {
        iniWriteInt(profileProgressKey(n, e).c_str(), 0);
    }
    iniWriteInt(profileSavedLevelKey(n).c_str(), 0);
    iniWriteInt(key("LVPR%d", n).c_str(), -1);
    iniWriteInt(key("StarKomplett%d", n).c_str(), 0);
    for (int level = 0; level < kLevelStatusKeys; ++level) {
        iniWriteInt(profileLevelStatusKey(n, level).c_str(), -1);
    }
}

void emptySlot(int n)
{
    const int i = n - 1;
    emptySlotKeys(n);
    // Read back instead of being set, so memory agrees with what the settings really hold after
    // the writes above.
    g_profileLevelReached[i] = iniReadInt(key("LVPR%d", n).c_str(), -1);
    g_starComplete[i] = iniReadInt(key("StarKomplett%d", n).c_str(), 0);
    g_savedGameFlag = 0;
    g_resumeDialogOpen = 0;
    g_profileProgress[i].fill(0);
    g_profileLevelStatus[i].fill(-1);
    g_profileScore[i] = 0;
    g_storySeen[i] = 0;
    // Both must be 0 before profileSaveTutorialFlags, which stores these globals under the keys of
    // slot n.
    g_tutorialStep = 0;
    g_tutorialMState = 0;
    profileSaveTutorialFlags(n);
    g_tutorialActive = 0;
    g_currentLevel = -1;
    g_storyChapter = 0;
    clearNameInput();
    std::memset(g_profileNames[i], 0, kNameBytes);
    // The name is padded with spaces to kNamePadding. As it is not blank, readSlot shows it in
    // place of its fallback text.
    std::snprintf(g_profileNames[i], kNameBytes, "%-*s", kNamePadding, "Empty");
    iniWriteString(key("PrName%d", n).c_str(), g_profileNames[i]);
    // Slot 1 stays in use and goes on to the name entry; slots 2 and 3 are marked unused and hand
    // over to slot 1.
    if (n == 1) {
        // The save slot follows, so the next level uses this slot's progress.
        g_currentProfile = 1;
        g_saveSlot = 1;
        iniWriteInt("APR", 1);
        g_nameDialogState = 2;
    } else {
        g_profileUsed[i] = 0;
        iniWriteInt(key("PRO%d", n).c_str(), 0);
        // Makes slot 1 current and reads its own tutorial state back into the globals that were
        // zeroed above for slot n.
        profileLoad(1);
    }
}

} // namespace

std::string profileKey(const char* format, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

std::string profileSavedLevelKey(int n)
{
    return n == 1 ? std::string("OLD") : profileKey("OLD%d", n);
}

std::string profileProgressKey(int n, int entry)
{
    return key("shop%d_%d", n, entry);
}

std::string profileLevelStatusKey(int n, int index)
{
    return key("Star%d_%d", index, n);
}

// Entries from count on are left as they are: with the snapshot's 20, entries 20 and 21 keep their
// values. count itself is not checked and must not exceed kProfileEntries.
void profileReadProgress(int n, int count)
{
    if (!profileSlotValid(n)) {
        return;
    }
    for (int e = 0; e < count; ++e) {
        const std::string name = profileProgressKey(n, e);
        // Item 5 goes up to level 2, so a stored 3 reads as 0. Entries from 12 on are counters
        // without a range and are taken as stored.
        g_profileProgress[n - 1][e] =
            shopItemValid(e) ? readIndex(name, 0, kShopItemTable[e].maxLevel) : iniReadInt(name.c_str(), 0);
    }
}

void profileLoad(int n)
{
    if (!profileSlotValid(n)) {
        return;
    }
    g_tutorialStep = iniReadInt(key("TuTZ%d", n).c_str(), 0);
    g_tutorialMState = iniReadInt(key("MTuTZ%d", n).c_str(), 0);
    g_storySeen[n - 1] = iniReadInt(key("GSt%d", n).c_str(), 0);
    g_tutorialActive = 0;
    for (int s = 0; s < kProfileSlots; ++s) {
        if (g_profileUsed[s] == 1) {
            g_profileDeleteIdle[s] = 1;
        }
    }
    readSlot(n);
    readProfileExtras(n);
}

void profileReset(int n, bool force)
{
    if (!profileSlotValid(n)) {
        return;
    }
    const int i = n - 1;
    // 1 means idle. The first press sets it to 0, which arms the button, and the next press finds
    // it armed and empties the slot. With force an idle button stays idle and the slot is not
    // emptied.
    if (g_profileDeleteIdle[i] == 1) {
        if (!force) {
            g_profileDeleteIdle[i] = 0;
        }
    } else {
        emptySlot(n);
    }
    // A press on one slot disarms the other used ones, so pressing two different slots in turn
    // empties neither.
    for (int s = 0; s < kProfileSlots; ++s) {
        if (s != i && g_profileUsed[s] == 1) {
            g_profileDeleteIdle[s] = 1;
        }
    }
}

void profileCreate(int n)
{
    if (!profileSlotValid(n)) {
        return;
    }
    profileLoad(n);
    profileReset(n, true);
    // Emptying slot 2 or 3 ends with slot 1 loaded, so slot n has to be made current again.
    profileLoad(n);
    g_storySeen[n - 1] = 0;
    iniWriteInt(key("GSt%d", n).c_str(), 0);
    g_tutorialStep = 0;
    g_tutorialMState = 0;
    iniWriteInt(key("TuTZ%d", n).c_str(), 0);
    iniWriteInt(key("MTuTZ%d", n).c_str(), 0);
    g_tutorialActive = 0;
    clearNameInput();
    g_nameDialogState = 2;
    g_profileUsed[n - 1] = 1;
}

// Stores the global tutorial state and hint id, whichever profile they came from, so slot n should
// be the current one or the globals set for it beforehand.
void profileSaveTutorialFlags(int n)
{
    if (!profileSlotValid(n)) {
        return;
    }
    iniWriteInt(key("TuTZ%d", n).c_str(), g_tutorialStep);
    iniWriteInt(key("MTuTZ%d", n).c_str(), g_tutorialMState);
    iniWriteInt(key("ETE%d", n).c_str(), g_hintId);
}
