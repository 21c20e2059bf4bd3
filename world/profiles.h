// The three player profiles: names, campaign progress, shop levels and trophy
// statistics, tutorial state and saved level, mirrored from the settings file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/game_state.h"

constexpr int kProfileEntries = 500;
constexpr int kProfileKeyedEntries = 22; // progress entries 0..21 have settings keys
constexpr int kSnapshotProgressEntries = 20;
constexpr int kLevelStatusKeys = 61; // "Star%i_n" for i = 0..60
constexpr int kTrophies = 7;

// Progress entries.
enum ProfileProgressEntry : int {
    kProgressStartGold = 0,
    kProgressType12Bonus = 1,
    kProgressFirstUpgradeItem = 2, // 2..9
    kProgressAbility1 = 10,
    kProgressAbility2 = 11,
    kProgressKillsSmall = 12, // types 1, 2, 3, 6, 8, 10, 11, 13, 16, 18
    kProgressPurchases = 13,
    kProgressFullLives = 14,
    kProgressUpgrades = 15,
    kProgressKillsLarge = 16, // types 4, 5, 7, 14, 15, 17
    kProgressAbilitiesUsed = 17,
    kProgressUnitsPlaced = 18,
    kProgressKillsType12 = 19,
};

// Shop levels, trophy statistics and two carried entries; the rest stay 0.
using ProfileProgress = std::array<int32_t, kProfileEntries>;
// By level index + 1 (0 the tutorial): -1 no result, 0..3 the best stars.
using ProfileLevelStatus = std::array<int32_t, kProfileEntries>;

// Per slot, slot p at index p - 1.
extern int32_t g_profileUsed[kProfileSlots];
extern int32_t g_profileLevelReached[kProfileSlots]; // -1..20: the level after the last one finished
extern int32_t g_starComplete[kProfileSlots];        // stars owned
extern int32_t g_storySeen[kProfileSlots];
extern int32_t g_profileScore[kProfileSlots];
extern ProfileProgress g_profileProgress[kProfileSlots];
extern ProfileLevelStatus g_profileLevelStatus[kProfileSlots];

extern int32_t g_savedGameFlag;          // the save slot has a saved level
extern int32_t g_trophyGrade[kTrophies]; // grades 0..3 of the current profile

// True for a profile slot 1..3.
constexpr bool profileSlotValid(int p)
{
    return p >= 1 && p <= kProfileSlots;
}

// Settings keys of slot n: a format with one %d for the slot ("LVPR%d"), the
// saved-level flag ("OLD", "OLD2", "OLD3") and progress entry e ("shop2_5").
std::string profileKey(const char* format, int n);
std::string profileSavedLevelKey(int n);
std::string profileProgressKey(int n, int entry);
// The status key of slot n for the level of status index `index` ("Star3_1").
std::string profileLevelStatusKey(int n, int index);

// Reads progress entries 0..count - 1 of slot n from its keys; a shop level outside
// its range (start gold and type-12 bonus 0..4, upgrades 0..2, abilities 0..1) reads as 0.
void profileReadProgress(int n, int count);

// Makes slot n (1..3) current for both selectors and reads its keys.
void profileLoad(int n);
// The delete button of slot n (force false): arms on the first press, empties on the second.
void profileReset(int n, bool force);
// Prepares slot n for a new player and opens the name entry.
void profileCreate(int n);
// Writes the tutorial keys of slot n (1..3).
void profileSaveTutorialFlags(int n);
