// The level snapshot: a raw image of a level in progress, 3570 little-endian
// 32-bit integers and a zero byte, one file per profile slot in the user folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kSnapshotEntries = 3570;
constexpr size_t kSnapshotBytes = kSnapshotEntries * 4 + 1; // 14281

extern int32_t g_snapshotImage[kSnapshotEntries];

// The snapshot file of save slot p: "tab", "tab2" or "tab3", then "_gsfrw_v2.dat".
std::string snapshotPath(int p);

// Writes the snapshot of g_saveSlot; marks the saved level only when the file was written.
void gameSaveSnapshot();
// Reads the snapshot of g_saveSlot into g_snapshotImage; false when it is missing,
// short or holds values the level tables cannot take.
bool snapshotReadChecked();
// The difficulty stored in a checked image.
int32_t snapshotDifficulty();
// Restores the level from the snapshot of g_saveSlot. A refused snapshot clears the
// saved-level flag and leaves the level as its level file started it.
void gameLoadSnapshot();
