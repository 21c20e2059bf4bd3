// Snapshot layout: blocks of 70 entries (slots 0..68) per table field, then
// the level values, the grid and the unit-type layer, rows one after the other.
#include "world/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "platform/ini.h"
#include "platform/sys/files.h"
#include "platform/sys/screen_size.h"
#include "world/game_state.h"
#include "world/level_layout.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

// The one working copy for both directions: saving builds it from the game tables and writes it
// out, loading fills it from the file, checks it and then copies it to the tables. A save
// therefore overwrites an image read earlier.
int32_t g_snapshotImage[kSnapshotEntries]{};

namespace {

// Slot s of block k is entry 70 * k + s, so block 10, slot 5 is entry 705. The 70th entry of a
// block belongs to no slot.
constexpr int kBlockStride = 70;
constexpr int kSlotsPerBlock = 69;
// Lies inside block 46, which starts at 46 * 70 = 3220: entry 3250 is its slot 30. The 18 values
// end at 3267, slots 48 and 49 are 3268 and 3269, and the grid begins at slot 50.
constexpr int kValuesStart = 3250;
// 150 entries lie between here and the unit-type layer, so columns times rows must not exceed 150.
constexpr int kGridStart = 3270;
constexpr int kCellTypesStart = 3420;
constexpr int kLastBlock = 46;
constexpr int kPixelsMax = kScreenWidth;

using ValueCheck = bool (*)(int32_t);

// The limits are template arguments, so each range is a plain function that fits a ValueCheck
// pointer in the tables. Both ends are included.
template <int32_t Lo, int32_t Hi>
bool inRange(int32_t v)
{
    return v >= Lo && v <= Hi;
}
bool anyValue(int32_t)
{
    return true;
}
// The valid states form two separate ranges; a number between them is refused.
bool enemyStateValue(int32_t v)
{
    return inRange<kEnemyFree, kEnemyKilled>(v) || inRange<kEnemyLastStage, kEnemyFirstStage>(v);
}
// The field holds the top of a sheet row, so only the tops of the four walking rows pass, not the
// offsets between them.
bool sheetRowValue(int32_t v)
{
    return v == sheetRowTop(kRowWalkDown) || v == sheetRowTop(kRowWalkUp) || v == sheetRowTop(kRowWalkRight) ||
           v == sheetRowTop(kRowWalkLeft);
}
bool shotKindValue(int32_t v)
{
    return inRange<-1, kKestraneMortar>(v) || v == kShotKindStar;
}

constexpr auto kFlag = inRange<0, 1>;
constexpr auto kCounter = inRange<0, kLevelCounterLimit>;
constexpr auto kEnemySlotOrNone = inRange<-1, kWorkingSlots - 1>;

// A block's number is its place in kBlocks, so the order of that table is the file layout: an
// entry added in the middle would shift the later blocks. Reserved blocks are neither checked nor
// restored.
struct Block {
    int32_t* field; // null: reserved, written as 0
    ValueCheck valid;
};

// clang-format off
const Block kBlocks[kLastBlock + 1] = {
    {g_kestraneAttacking, kFlag},          {g_kestraneType, inRange<kKestraneNone, kKestraneMortar>},
    {nullptr, anyValue},                   {g_walkPathX, inRange<-1, kGridColumns - 1>},
    {g_walkPathY, inRange<-1, kGridRows - 1>}, {g_shotLevel, inRange<0, 3>},
    {nullptr, anyValue},                   {nullptr, anyValue},
    {nullptr, anyValue},                   {g_enemyDotTicks, inRange<0, INT32_MAX>},
    {g_kestraneState, kFlag},              {g_kestraneTarget, kEnemySlotOrNone},
    {g_kestraneX, inRange<0, kCellPixels*(kGridColumns - 1)>},
    {g_kestraneY, inRange<0, kCellPixels*(kGridRows - 1)>},
    {nullptr, anyValue},                   {g_shotKind, shotKindValue},
    {g_kestraneMeleeTarget, kEnemySlotOrNone}, {g_shotHitState, inRange<-1, 2>},
    {g_shotEnemyX, anyValue},              {g_shotEnemyY, anyValue},
    {g_shotTarget, kEnemySlotOrNone},      {g_shotFlightTargetY, anyValue},
    {g_shotFlightTargetX, anyValue},       {g_kestraneLevel, inRange<0, 3>},
    {g_enemyFrame, inRange<0, kEnemyFrames - 1>},         {g_enemyX, inRange<0, kPixelsMax>},
    {g_enemyY, inRange<0, kPixelsMax>},    {g_enemyWalkDir, inRange<0, 4>},
    {g_enemyNeedsPath, kFlag},             {g_enemyState, enemyStateValue},
    {g_enemySheetRow, sheetRowValue},      {g_enemyType, inRange<kEnemyNone, kEnemyTypes>},
    {g_enemySpeed, inRange<0, kCellPixels>},        {g_enemyHp, anyValue},
    {g_enemyStepLeft, inRange<-1, kCellPixels>},    {nullptr, anyValue},
    {g_enemySlowTimer, inRange<0, INT32_MAX>}, {g_enemyFlash, inRange<0, 255>},
    {g_kestraneReload, inRange<-1, INT32_MAX>}, {g_enemyChildFlag18, kFlag},
    {g_enemyHpScale, inRange<0, 26>},      {g_enemyFormFlag8, kFlag},
    {g_enemyFormFlag10, kFlag},            {g_enemyChildFlag2, kFlag},
    {g_enemyFormFlag16, kFlag},            {g_enemyChildFlag16, kFlag},
    {g_enemyFormFlag18, kFlag},
};
// clang-format on

struct Value {
    // As in kBlocks, the place in the table is the place in the file. Unlike a reserved block, a
    // reserved value still has its check called, so valid must be set for it too.
    int32_t* value; // null: reserved
    ValueCheck valid;
};

// clang-format off
const Value kValues[18] = {
    {&g_waveIndex, inRange<1, kSecondGroupOffset>}, {&g_round, kCounter},
    {&g_nextRoundCountdown, anyValue},             {&g_enemiesSpawned, kCounter},
    {&g_spawnArrowFade, inRange<0, 254>},          {&g_waveHalf, kFlag},
    {nullptr, anyValue},                           {&g_spawnCountdown, anyValue},
    {&g_money, inRange<-kLevelCounterLimit, kLevelCounterLimit>}, {&g_points, kCounter},
    {&g_lives, anyValue},                          {&g_startLives, anyValue},
    {&g_starsCollected, kCounter},    {&g_enemiesKilled, kCounter},
    {nullptr, anyValue},                           {&g_difficulty, kFlag},
    {&g_tutorialStep, inRange<0, 200>},            {&g_hintId, inRange<0, 20>},
};
// clang-format on

// Block 46 keeps only slots 0..29, 48 and 49: the values and the grid overlay the rest.
bool slotStored(int block, int slot)
{
    return block < kLastBlock || slot < 30 || slot == 48 || slot == 49;
}

int gridEntry(int start, int x, int y)
{
    return start + kGridColumns * y + x;
}

// The order matters: the blocks go first, then the values and the grid overwrite the part of block
// 46 they share. Entry 3250 first gets slot 30 of that block and then g_waveIndex.
void buildImage()
{
    // Clears the entries no table fills, so nothing of an earlier image gets into the file.
    std::fill(std::begin(g_snapshotImage), std::end(g_snapshotImage), 0);
    for (int k = 0; k <= kLastBlock; ++k) {
        for (int s = 0; s < kSlotsPerBlock; ++s) {
            g_snapshotImage[kBlockStride * k + s] = kBlocks[k].field ? kBlocks[k].field[s] : 0;
        }
    }
    for (int i = 0; i < 18; ++i) {
        g_snapshotImage[kValuesStart + i] = kValues[i].value ? *kValues[i].value : 0;
    }
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            g_snapshotImage[gridEntry(kGridStart, x, y)] = g_levelGrid[gridIndex(x, y)];
            g_snapshotImage[gridEntry(kCellTypesStart, x, y)] = g_cellKestraneType[gridIndex(x, y)];
        }
    }
}

// Judges the whole image before any of it is applied, so a refused one leaves the game tables as
// they were.
bool imageValid()
{
    for (int k = 0; k <= kLastBlock; ++k) {
        for (int s = 0; s < kSlotsPerBlock; ++s) {
            if (kBlocks[k].field && slotStored(k, s) && !kBlocks[k].valid(g_snapshotImage[kBlockStride * k + s])) {
                return false;
            }
        }
    }
    // Blocks 10 and 29 are g_kestraneState and g_enemyState. Slots from kWorkingSlots on are not
    // working ones, so an image that has a unit or an enemy active there is refused.
    for (int s = kWorkingSlots; s < kSlotsPerBlock; ++s) {
        if (g_snapshotImage[kBlockStride * 10 + s] != 0 || g_snapshotImage[kBlockStride * 29 + s] != 0) {
            return false;
        }
    }
    for (int i = 0; i < 18; ++i) {
        if (!kValues[i].valid(g_snapshotImage[kValuesStart + i])) {
            return false;
        }
    }
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            // Any code a level file can hold, and a unit type or none.
            if (!inRange<-192, 63>(g_snapshotImage[gridEntry(kGridStart, x, y)]) ||
                !inRange<-1, 7>(g_snapshotImage[gridEntry(kCellTypesStart, x, y)])) {
                return false;
            }
        }
    }
    return true;
}

// Copies without checks, so imageValid must have passed the image first.
void applyImage()
{
    for (int k = 0; k <= kLastBlock; ++k) {
        for (int s = 0; s < kSlotsPerBlock; ++s) {
            // Without slotStored, the wave number in entry 3250 would land in
            // g_enemyFormFlag18[30].
            if (kBlocks[k].field && slotStored(k, s)) {
                kBlocks[k].field[s] = g_snapshotImage[kBlockStride * k + s];
            }
        }
    }
    for (int i = 0; i < 18; ++i) {
        if (kValues[i].value) {
            *kValues[i].value = g_snapshotImage[kValuesStart + i];
        }
    }
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            g_levelGrid[gridIndex(x, y)] = g_snapshotImage[gridEntry(kGridStart, x, y)];
            g_cellKestraneType[gridIndex(x, y)] = g_snapshotImage[gridEntry(kCellTypesStart, x, y)];
        }
    }
}

// The level file checks only the waves its level plays (the level start has just loaded it,
// so g_round still holds its start round): the resumed wave and round must not run the waves
// on past them. In real play the two rise together.
bool wavesWithinLevel()
{
    // The sum is the wave that the last round would reach: wave 5 in round 3 of 10 gives 5 + 10 -
    // 3 = 12, which must be within the waves to play. 64 bits keep the sum from overflowing.
    const int64_t wave = g_snapshotImage[kValuesStart];
    const int64_t round = g_snapshotImage[kValuesStart + 1];
    return wave + g_roundCount - round <= levelWavesToPlay(g_round, g_roundCount);
}

// A level past its last round was finished (its end dialog was up): resumed, it would end at
// once and its result would be credited again.
bool roundsLeft()
{
    // The last round itself may be resumed: with 10 rounds, a stored 10 passes and 11 is refused.
    return g_snapshotImage[kValuesStart + 1] <= g_roundCount;
}

// Clears the flag in memory and in the settings, so the next profileLoad does not bring it back.
// The snapshot file is left in place.
void refuseSnapshot(int p)
{
    g_savedGameFlag = 0;
    iniWriteInt(profileSavedLevelKey(p).c_str(), 0);
}

bool writeImage(int p)
{
    std::vector<uint8_t> bytes(kSnapshotBytes, 0);
    for (int i = 0; i < kSnapshotEntries; ++i) {
        // Unsigned, so that the shifts work on the plain bit pattern of negative values as well.
        // The lowest byte goes first whatever the machine's own order: 258 becomes 2, 1, 0, 0.
        const auto v = static_cast<uint32_t>(g_snapshotImage[i]);
        for (int b = 0; b < 4; ++b) {
            bytes[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
        }
    }
    return sysWriteFileReplacing(snapshotPath(p), bytes.data(), bytes.size());
}

} // namespace

std::string snapshotPath(int p)
{
    // A number outside 1..3 gives a path without a slot part, so the callers here check the slot
    // first.
    const char* slot = p == 1 ? "tab" : p == 2 ? "tab2" : p == 3 ? "tab3" : "";
    return g_userFolder + slot + "_gsfrw" + "_v2.dat";
}

void gameSaveSnapshot()
{
    const int p = g_saveSlot;
    if (!profileSlotValid(p)) {
        return;
    }
    buildImage();
    // The saved-level flag is cleared first and set again only once the file and the level
    // number agree: a kill at any point loses the save rather than pairing it with another level.
    const std::string savedKey = profileSavedLevelKey(p);
    // Kept so that a failed file write can put the flag back as it was.
    const int32_t wasSaved = iniReadInt(savedKey.c_str(), 0);
    if (!iniWriteInt(savedKey.c_str(), 0)) {
        return;
    }
    // gameLoadSnapshot takes these entries from the settings and not from the image, so they are
    // stored along with each save.
    for (int e = 0; e < kSnapshotProgressEntries; ++e) {
        iniWriteInt(profileProgressKey(p, e).c_str(), g_profileProgress[p - 1][e]);
    }
    if (!writeImage(p)) {
        // The old file and its level number are untouched, so the old save stands.
        iniWriteInt(savedKey.c_str(), wasSaved);
        return;
    }
    // The level number is written first and the flag only if that succeeded; should either write
    // fail, the save counts as absent in memory.
    const bool marked =
        iniWriteInt(profileKey("SLVPR%d", p).c_str(), g_currentLevel) && iniWriteInt(savedKey.c_str(), 1);
    g_savedGameFlag = marked ? 1 : 0;
}

// Fills g_snapshotImage even when the check then fails, so the image may be used only after a true
// result. A file that is too short is refused before the image is touched; bytes beyond the needed
// size are ignored.
bool snapshotReadChecked()
{
    if (!profileSlotValid(g_saveSlot)) {
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!sysReadFile(snapshotPath(g_saveSlot), bytes) || bytes.size() < kSnapshotBytes) {
        return false;
    }
    for (int i = 0; i < kSnapshotEntries; ++i) {
        uint32_t v = 0;
        // Undoes writeImage from the highest byte down: for 2, 1, 0, 0 the value goes 0, 0, 1,
        // 258.
        for (int b = 3; b >= 0; --b) {
            v = (v << 8) | bytes[4 * i + b];
        }
        g_snapshotImage[i] = static_cast<int32_t>(v);
    }
    return imageValid();
}

int32_t snapshotDifficulty()
{
    // Value 15 is g_difficulty in kValues. It is read from the image, so it can be had before the
    // snapshot is applied, but only after snapshotReadChecked returned true.
    return g_snapshotImage[kValuesStart + 15];
}

void gameLoadSnapshot()
{
    const int p = g_saveSlot;
    // The read has to come first, since the other two tests look at the image it fills. They also
    // compare with the level already loaded, so the level must be started before this call.
    if (!snapshotReadChecked() || !wavesWithinLevel() || !roundsLeft()) {
        // Without a valid slot there is no saved-level key to clear.
        if (profileSlotValid(p)) {
            refuseSnapshot(p);
        }
        return;
    }
    // Reached only when all tests have passed, so a resume happens whole or not at all. The phase
    // is set last, once tables and progress are in place.
    applyImage();
    profileReadProgress(p, kSnapshotProgressEntries);
    g_levelPhase = kLevelRunning;
}
