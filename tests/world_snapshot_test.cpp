/*
 * Checks saving a level in progress to a file of fixed layout and resuming from it.
 * gameSaveSnapshot turns the world's globals into an image of 3570 four-byte entries plus one
 * closing byte, and gameLoadSnapshot checks such an image before the globals take its values. The
 * tests work through that shared global state: they fill it, save, overwrite it, load and compare,
 * or they edit the file between the two calls. The ini keys must agree with the file, since they
 * say whether a resume is offered and for which level. A refused image clears the saved-game flag.
 */
#include "world/snapshot.h"

#include "platform/ini.h"
#include "platform/sys/files.h"
#include "tests/harness/temp_folder.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Blocks lie 70 entries apart, but slots 0..68 are the ones compared; the 70th entry of blocks
// 0..45 is expected to be 0.
constexpr int kSlots = 69;

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing separator is needed because snapshotPath appends the file name directly.
        g_userFolder = dir.path() + "\\Tesk Kestranes ENG\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
        // The reset must come first: it sets the save slot to 0 and the level to -1, which would
        // undo the values below.
        mainResetGlobals();
        g_saveSlot = 1;
        g_currentLevel = 6;
        g_savedGameFlag = 0;
    }
    // The path is a global that outlives the fixture and would otherwise still name this test's
    // folder.
    void TearDown() override { g_userFolder.clear(); }

    std::vector<uint8_t> fileBytes(int p) const
    {
        std::vector<uint8_t> bytes;
        sysReadFile(snapshotPath(p), bytes);
        return bytes;
    }
    void writeFile(int p, const std::vector<uint8_t>& bytes) const
    {
        ASSERT_TRUE(sysWriteFileReplacing(snapshotPath(p), bytes.data(), bytes.size()));
    }

    TempFolder dir;
};

// A level in progress with a different valid value in every stored field of slots 0..59.
void fillLevel()
{
    for (int s = 0; s < kWorkingSlots; ++s) {
        g_kestraneAttacking[s] = s % 2;
        g_kestraneType[s] = 1 + s % 7;
        g_walkPathX[s] = s % 14;
        g_walkPathY[s] = s % 9;
        g_shotLevel[s] = s % 4;
        g_enemyDotTicks[s] = s + 3;
        g_kestraneState[s] = (s + 1) % 2;
        // 59 - s stays within 0..59; a target of 60 is refused on load.
        g_kestraneTarget[s] = 59 - s;
        // Columns 0..13 give multiples of 66 up to 858; 66 * 14 = 924 would be off the grid and
        // refused.
        g_kestraneX[s] = 66 * (s % 14);
        g_kestraneY[s] = 66 * (s % 9);
        g_shotKind[s] = s % 8;
        g_kestraneMeleeTarget[s] = s % 3 == 0 ? s : -1;
        g_shotHitState[s] = s % 3 == 0 ? -1 : s % 3;
        g_shotEnemyX[s] = 1000 + s;
        g_shotEnemyY[s] = 2000 + s;
        g_shotTarget[s] = s / 2;
        g_shotFlightTargetY[s] = 3000 + s;
        g_shotFlightTargetX[s] = 4000 + s;
        g_kestraneLevel[s] = (s + 1) % 4;
        g_enemyFrame[s] = s % 10;
        g_enemyX[s] = 11 * s;
        g_enemyY[s] = 7 * s;
        g_enemyWalkDir[s] = s % 5;
        g_enemyNeedsPath[s] = s % 2;
        g_enemyState[s] = s % 4;
        g_enemySheetRow[s] = 102 * (s % 4);
        g_enemyType[s] = s % 19;
        g_enemySpeed[s] = 1 + s;
        // Slot 0 gets -50, so a negative number makes the round trip too.
        g_enemyHp[s] = 100 * s - 50;
        g_enemyStepLeft[s] = s;
        g_enemySlowTimer[s] = 2 * s;
        g_enemyFlash[s] = 4 * s;
        g_kestraneReload[s] = s;
        g_enemyHpScale[s] = s % 27;
        // Three slots at 0, then three at 1: slot 29 gives 29 / 3 = 9, which is odd, so 1, while
        // slot 48 gives 16, so 0.
        for (int32_t* flag : {g_enemyChildFlag18, g_enemyFormFlag8, g_enemyFormFlag10, g_enemyChildFlag2,
                              g_enemyFormFlag16, g_enemyChildFlag16, g_enemyFormFlag18}) {
            flag[s] = (s / 3) % 2;
        }
    }
    // Consecutive numbers make swapped values visible: the wave gets 1, the round 2, the gold 7
    // and the hint 14.
    int v = 1;
    for (int32_t* value : {&g_waveIndex, &g_round, &g_nextRoundCountdown, &g_enemiesSpawned, &g_spawnArrowFade,
                           &g_spawnCountdown, &g_money, &g_points, &g_lives, &g_startLives, &g_starsCollected,
                           &g_enemiesKilled, &g_tutorialStep, &g_hintId}) {
        *value = v++;
    }
    // These two are set apart from the counter because the load refuses a 2 in either of them.
    g_waveHalf = 1;
    g_difficulty = 0;
    for (int i = 0; i < kGridCells; ++i) {
        g_levelGrid[i] = -(i % 7);
        g_cellKestraneType[i] = i % 8 - 1;
    }
}

TEST_F(Snapshot, ResumeGivesBackEveryStoredField)
{
    fillLevel();
    g_profileProgress[0][19] = 2;
    gameSaveSnapshot();
    ASSERT_EQ(g_savedGameFlag, 1);
    EXPECT_EQ(iniReadInt("OLD", 0), 1);
    EXPECT_EQ(iniReadInt("SLVPR1", 0), 6);
    EXPECT_EQ(iniReadInt("shop1_19", 0), 2);
    // Copies are needed, as the arrays themselves are wiped by the reset below.
    const std::vector<int32_t> unitTypes(g_kestraneType, g_kestraneType + kSlots);
    const std::vector<int32_t> hp(g_enemyHp, g_enemyHp + kSlots);
    const std::vector<int32_t> grid(g_levelGrid, g_levelGrid + kGridCells);
    const std::vector<int32_t> flag18(g_enemyFormFlag18, g_enemyFormFlag18 + kSlots);
    const int32_t money = g_money;
    const int32_t hintId = g_hintId;

    // After the wipe a matching value must have come from the load. The reset also sets the save
    // slot to 0, so the slot has to be chosen again.
    mainResetGlobals();
    g_saveSlot = 1;
    g_levelPhase = 1;
    // Cleared in memory, so the 2 expected below has to come back during the load.
    g_profileProgress[0][19] = 0;
    g_savedGameFlag = 1;
    gameLoadSnapshot();
    EXPECT_EQ(g_levelPhase, 0);
    EXPECT_EQ(std::vector<int32_t>(g_kestraneType, g_kestraneType + kSlots), unitTypes);
    EXPECT_EQ(std::vector<int32_t>(g_enemyHp, g_enemyHp + kSlots), hp);
    EXPECT_EQ(std::vector<int32_t>(g_levelGrid, g_levelGrid + kGridCells), grid);
    EXPECT_EQ(g_money, money);
    EXPECT_EQ(g_hintId, hintId);
    EXPECT_EQ(g_waveHalf, 1);
    EXPECT_EQ(g_difficulty, 0);
    EXPECT_EQ(g_profileProgress[0][19], 2);
    EXPECT_EQ(g_savedGameFlag, 1);
    // The type-18 form flag is stored for slots 0..29, 48 and 49 only.
    for (int s : {0, 29, 48, 49}) {
        EXPECT_EQ(g_enemyFormFlag18[s], flag18[s]) << s;
    }
    // Slots 35, 47 and 59 held 1 before the save, so they show that the flag is dropped there; 30
    // and 50 were 0 anyway.
    for (int s : {30, 35, 47, 50, 59}) {
        EXPECT_EQ(g_enemyFormFlag18[s], 0) << s;
    }
}

TEST_F(Snapshot, FileIsTheLayoutByteForByte)
{
    // Every stored field 0, then one value per region of the layout.
    for (int s = 0; s < kSlotCapacity; ++s) {
        // The reset leaves start values other than 0 in some of these arrays, such as 1000 in
        // g_enemyX, and they would break the expected zeros.
        g_enemyFlash[s] = g_enemyX[s] = 0;
        g_kestraneReload[s] = g_kestraneMeleeTarget[s] = g_kestraneTarget[s] = 0;
        g_shotTarget[s] = g_shotEnemyX[s] = g_shotEnemyY[s] = 0;
        g_shotFlightTargetX[s] = g_shotFlightTargetY[s] = g_shotHitState[s] = g_enemyStepLeft[s] = 0;
    }
    std::fill(std::begin(g_cellKestraneType), std::end(g_cellKestraneType), 0);
    std::fill(std::begin(g_walkPathX), std::end(g_walkPathX), 0);
    std::fill(std::begin(g_walkPathY), std::end(g_walkPathY), 0);
    g_waveIndex = 0;
    g_nextRoundCountdown = 0;
    g_difficulty = 0;
    g_kestraneType[5] = 3;
    // Slot 68 is the last one compared, and -2 shows that the sign fills the upper bytes.
    g_enemyHp[68] = -2;
    g_enemyFormFlag18[48] = 1;
    // Slot 40 would fall on entry 3220 + 40 = 3260, the place of g_lives, so writing it would
    // spoil that value.
    g_enemyFormFlag18[40] = 1; // not stored
    g_money = 0x01020304;
    g_hintId = 13;
    // The file keeps cells row by row, so column 2 of row 3 goes to entry 3270 + 14 * 3 + 2 =
    // 3314.
    g_levelGrid[gridIndex(2, 3)] = -16;
    g_cellKestraneType[gridIndex(13, 8)] = 7;
    gameSaveSnapshot();

    // 4 * 3570 entries make 14280 bytes, and one closing zero byte follows.
    std::vector<uint8_t> expected(14281, 0);
    // Entries are stored low byte first: 0x01020304 becomes 04 03 02 01.
    auto put = [&expected](int entry, uint32_t v) {
        for (int b = 0; b < 4; ++b) expected[4 * entry + b] = static_cast<uint8_t>(v >> (8 * b));
    };
    put(75, 3);                     // block 1, slot 5
    put(70 * 33 + 68, 0xFFFFFFFEu); // block 33, slot 68
    put(3268, 1);                   // block 46, slot 48
    put(3258, 0x01020304);          // the ninth value
    put(3267, 13);                  // the last value
    put(3270 + 14 * 3 + 2, 0xFFFFFFF0u);
    put(3420 + 14 * 8 + 13, 7);
    const std::vector<uint8_t> written = fileBytes(1);
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i) {
        ASSERT_EQ(written[i], expected[i]) << "byte " << i << ", entry " << i / 4;
    }
}

// The stored arrays in the order of their blocks; null marks a reserved block.
// clang-format off
const std::vector<int32_t*> kBlockArrays = {
    g_kestraneAttacking, g_kestraneType,     nullptr,           g_walkPathX,          g_walkPathY,
    g_shotLevel,         nullptr,            nullptr,           nullptr,              g_enemyDotTicks,
    g_kestraneState,     g_kestraneTarget,   g_kestraneX,       g_kestraneY,          nullptr,
    g_shotKind,          g_kestraneMeleeTarget, g_shotHitState, g_shotEnemyX,         g_shotEnemyY,
    g_shotTarget,        g_shotFlightTargetY, g_shotFlightTargetX, g_kestraneLevel,   g_enemyFrame,
    g_enemyX,            g_enemyY,           g_enemyWalkDir,    g_enemyNeedsPath,     g_enemyState,
    g_enemySheetRow,     g_enemyType,        g_enemySpeed,      g_enemyHp,            g_enemyStepLeft,
    nullptr,             g_enemySlowTimer,   g_enemyFlash,      g_kestraneReload,     g_enemyChildFlag18,
    g_enemyHpScale,      g_enemyFormFlag8,   g_enemyFormFlag10, g_enemyChildFlag2,    g_enemyFormFlag16,
    g_enemyChildFlag16,  g_enemyFormFlag18,
};
// clang-format on

// The 18 values after the blocks; null marks a reserved place.
const std::vector<int32_t*> kStoredValues = {
    &g_waveIndex,      &g_round,          &g_nextRoundCountdown,
    &g_enemiesSpawned, &g_spawnArrowFade, &g_waveHalf,
    nullptr,           &g_spawnCountdown, &g_money,
    &g_points,         &g_lives,          &g_startLives,
    &g_starsCollected, &g_enemiesKilled,  nullptr,
    &g_difficulty,     &g_tutorialStep,   &g_hintId,
};

// 70 * 46 + 30: the values begin where slot 30 of block 46 would be and end at entry 3267, which
// leaves 3268 and 3269 to slots 48 and 49.
constexpr int kValuesEntry = 3250;
// The 126 cells fill entries 3270..3395 and the cell types 3420..3545; the entries between and
// after them stay 0.
constexpr int kGridEntry = 3270;
constexpr int kCellTypesEntry = 3420;

// Block 46 is cut short: the values and the grid lie over its other slots.
bool lastBlockSlotStored(int s)
{
    return s < 30 || s == 48 || s == 49;
}

// Builds the number from the top byte down in unsigned arithmetic and converts it at the end, so
// the bytes FE FF FF FF give -2.
int32_t entryOf(const std::vector<uint8_t>& bytes, int entry)
{
    uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | bytes[4 * entry + b];
    return static_cast<int32_t>(v);
}

TEST_F(Snapshot, EveryStoredFieldIsWrittenAtItsOwnEntry)
{
    // Later loops run to 47 and 18 by number, so a table of another length has to stop the test
    // here.
    ASSERT_EQ(kBlockArrays.size(), 47u);
    ASSERT_EQ(kStoredValues.size(), 18u);
    // A value of its own in every slot of every block, every value and every cell.
    auto blockCode = [](int k, int s) { return 100000 + 100 * k + s; };
    // The codes cannot collide: slots stay below 100, so block 46 ends at 104668, under the 200000
    // where the values begin. Many lie outside the ranges the load accepts, which does not stop
    // the save from writing them.
    for (size_t k = 0; k < kBlockArrays.size(); ++k)
        for (int s = 0; s < kSlots; ++s)
            if (kBlockArrays[k]) kBlockArrays[k][s] = blockCode(static_cast<int>(k), s);
    for (size_t i = 0; i < kStoredValues.size(); ++i)
        if (kStoredValues[i]) *kStoredValues[i] = 200000 + static_cast<int32_t>(i);
    for (int c = 0; c < kGridCells; ++c) {
        g_levelGrid[c] = 300000 + c;
        g_cellKestraneType[c] = 400000 + c;
    }
    gameSaveSnapshot();
    const std::vector<uint8_t> bytes = fileBytes(1);
    ASSERT_EQ(bytes.size(), 14281u);
    EXPECT_EQ(bytes.back(), 0);

    // Whatever the loops below leave at 0 must be 0 in the file as well: reserved blocks, reserved
    // values and the gaps.
    std::vector<int32_t> expected(3570, 0);
    for (int k = 0; k < 47; ++k)
        for (int s = 0; s < kSlots; ++s)
            if (kBlockArrays[k] && (k < 46 || lastBlockSlotStored(s))) expected[70 * k + s] = blockCode(k, s);
    for (int i = 0; i < 18; ++i)
        if (kStoredValues[i]) expected[kValuesEntry + i] = 200000 + i;
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            // gridIndex gives the place in memory and 14 * y + x the place in the file, so mixing
            // up rows and columns would put a wrong code here.
            expected[kGridEntry + 14 * y + x] = 300000 + gridIndex(x, y);
            expected[kCellTypesEntry + 14 * y + x] = 400000 + gridIndex(x, y);
        }
    }
    for (int e = 0; e < 3570; ++e) EXPECT_EQ(entryOf(bytes, e), expected[e]) << "entry " << e;
}

TEST_F(Snapshot, EveryStoredFieldIsReadFromItsOwnEntry)
{
    // Each block marks one slot of its own (block 46 a slot it stores) with a
    // value the checks accept; the values and cells each hold their own value.
    std::vector<int32_t> image(3570, 0);
    // Slot 46 of block 46 would be entry 3266, which belongs to the values, so that block marks
    // slot 48 at entry 3268 instead.
    auto markedSlot = [](int k) { return k < 46 ? k : 48; };
    auto marker = [](int k) { return k == 30 ? 102 : 1; }; // block 30 holds sheet rows
    for (int k = 0; k < 47; ++k) image[70 * k + markedSlot(k)] = marker(k);
    // Places 6 and 14 are reserved, and the 777 and 999 there must not make the load refuse the
    // image. Places 5 and 15, the wave half and the difficulty, need a small number, so they get 0
    // and 1.
    const int32_t values[18] = {2, 3, 4, 5, 6, 0, 777, 8, 9, 10, 11, 12, 13, 14, 999, 1, 16, 17};
    for (int i = 0; i < 18; ++i) image[kValuesEntry + i] = values[i];
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            image[kGridEntry + 14 * y + x] = -(14 * y + x);
            image[kCellTypesEntry + 14 * y + x] = (14 * y + x) % 9 - 1;
        }
    }
    std::vector<uint8_t> bytes(14281, 0);
    std::memcpy(bytes.data(), image.data(), 4 * image.size()); // little-endian host
    writeFile(1, bytes);
    // 55 is neither 0 nor a marker, so an entry that the load skips cannot pass unnoticed.
    for (int32_t* array : kBlockArrays)
        if (array) std::fill(array, array + kSlots, 55);
    g_savedGameFlag = 1;
    gameLoadSnapshot();
    // A refusal clears the flag; stopping here reports that one cause instead of a failure for
    // each slot below.
    ASSERT_EQ(g_savedGameFlag, 1) << "the image was refused";
    for (int k = 0; k < 47; ++k) {
        if (!kBlockArrays[k]) continue;
        for (int s = 0; s < kSlots; ++s) {
            if (k == 46 && !lastBlockSlotStored(s)) continue;
            EXPECT_EQ(kBlockArrays[k][s], s == markedSlot(k) ? marker(k) : 0) << "block " << k << ", slot " << s;
        }
    }
    for (int i = 0; i < 18; ++i)
        if (kStoredValues[i]) {
            EXPECT_EQ(*kStoredValues[i], values[i]) << "value " << i;
        }
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            EXPECT_EQ(g_levelGrid[gridIndex(x, y)], -(14 * y + x)) << x << ", " << y;
            EXPECT_EQ(g_cellKestraneType[gridIndex(x, y)], (14 * y + x) % 9 - 1) << x << ", " << y;
        }
    }
}

TEST_F(Snapshot, EachSlotHasItsOwnFile)
{
    EXPECT_EQ(snapshotPath(1), g_userFolder + "tab_gsfrw_v2.dat");
    EXPECT_EQ(snapshotPath(2), g_userFolder + "tab2_gsfrw_v2.dat");
    EXPECT_EQ(snapshotPath(3), g_userFolder + "tab3_gsfrw_v2.dat");
    g_saveSlot = 2;
    g_money = 4321;
    gameSaveSnapshot();
    EXPECT_EQ(iniReadInt("OLD2", 0), 1);
    EXPECT_EQ(iniReadInt("SLVPR2", 0), 6);
    // Slot 1 has no file yet, so its check fails and the load leaves the gold at 5 instead of
    // taking the 4321 of slot 2.
    g_saveSlot = 1;
    g_money = 5;
    EXPECT_FALSE(snapshotReadChecked());
    gameLoadSnapshot();
    EXPECT_EQ(g_money, 5);
    g_saveSlot = 2;
    gameLoadSnapshot();
    EXPECT_EQ(g_money, 4321);
}

TEST_F(Snapshot, AFailedWriteMarksNoSavedLevel)
{
    // Stands for an older level number; the failed save of level 6 must not replace it.
    iniWriteInt("SLVPR1", 2);
    g_userFolder = dir.path() + "\\missing folder\\";
    gameSaveSnapshot();
    EXPECT_EQ(g_savedGameFlag, 0);
    // The real folder is put back before the keys are read. OLD may be 0 or absent here, as the
    // default is 0 too.
    g_userFolder = dir.path() + "\\Tesk Kestranes ENG\\";
    EXPECT_EQ(iniReadInt("OLD", 0), 0);
    EXPECT_EQ(iniReadInt("SLVPR1", 0), 2);
}

TEST_F(Snapshot, ASnapshotThatCannotBeReplacedLeavesTheOldSaveOffered)
{
    g_currentLevel = 3;
    gameSaveSnapshot();
    ASSERT_EQ(iniReadInt("OLD", 0), 1);
    // A folder in the file's place cannot be renamed over.
    std::filesystem::remove(dir / "Tesk Kestranes ENG/tab_gsfrw_v2.dat");
    // The file inside keeps the folder from being empty, so the save of level 6 cannot put its
    // file there.
    dir.write("Tesk Kestranes ENG/tab_gsfrw_v2.dat/keep", "x");
    g_currentLevel = 6;
    gameSaveSnapshot();
    // Both keys still describe the earlier save: a resume is offered, and for level 3, not 6.
    EXPECT_EQ(iniReadInt("OLD", 0), 1);
    EXPECT_EQ(iniReadInt("SLVPR1", 0), 3);
    EXPECT_EQ(g_savedGameFlag, 1);
}

// A kill during a save, at every point of its writes: what the next run finds either offers no
// saved level or resumes the level the file was saved from. Each level's gold marks its file.
TEST_F(Snapshot, AKillDuringASaveLosesItButNeverMixesTwoLevels)
{
    // The gold is derived from the level, 300 for level 3 and 600 for level 6, so a loaded file
    // tells which save it came from.
    const auto saveLevel = [](int level) {
        g_currentLevel = level;
        g_money = 100 * level;
        gameSaveSnapshot();
    };
    bool finished = false;
    // Each round lets one more write of the second save through, starting from none, until a round
    // finds level 6 on offer.
    for (int writes = 0; !finished; ++writes) {
        SCOPED_TRACE(writes);
        // Starts the round from a completed save of level 3, whatever the previous round left
        // behind.
        saveLevel(3);
        ASSERT_EQ(iniReadInt("OLD", 0), 1);
        sysStopWritesAfter(writes);
        saveLevel(6);
        // -1 lifts the limit, so that the load below and the next round's first save can write
        // again.
        sysStopWritesAfter(-1);
        // The next run: resume offered by the flag, the level by its number, then the file.
        g_money = -1;
        // Both answers come from the ini, because the globals of a killed process would be gone.
        const bool offered = iniReadInt("OLD", 0) == 1;
        const int32_t level = iniReadInt("SLVPR1", -1);
        if (offered) {
            gameLoadSnapshot();
            // 300 under level 3 or 600 under level 6 is right. 300 under level 6 would be a mix,
            // and -1 would mean that a file on offer was refused.
            EXPECT_EQ(g_money, 100 * level) << "the save of one level resumed under another's number";
        }
        finished = offered && level == 6;
        // Ends the loop should no number of writes ever bring level 6 on offer.
        ASSERT_LT(writes, 100) << "the save never completed";
    }
}

// One entry to overwrite in a valid image: its index in four-byte entries, mostly written as 70 *
// block + slot, and the value that must be refused.
struct Damage {
    const char* name;
    int entry;
    int32_t value;
};

TEST_F(Snapshot, DamagedSnapshotsAreRefused)
{
    fillLevel();
    gameSaveSnapshot();
    const std::vector<uint8_t> good = fileBytes(1);
    // clang-format off
    const Damage cases[] = {
        {"enemy type 19", 70 * 31 + 4, 19},    {"unit type 8", 70 + 2, 8},
        {"enemy state 5", 70 * 29 + 1, 5},     {"sheet row 101", 70 * 30, 101},
        {"unit level 4", 70 * 23 + 9, 4},      {"target 60", 70 * 11 + 3, 60},
        {"walk path column 14", 70 * 3, 14},   {"enemy slot 60 in use", 70 * 29 + 60, 1},
        {"unit slot 65 in use", 70 * 10 + 65, 1}, {"wave 40", 3250, 40},
        {"wave half 2", 3255, 2},              {"difficulty 2", 3265, 2},
        {"grid code -300", 3270 + 5, -300},    {"cell unit type 9", 3420 + 7, 9},
        {"unit x off the grid", 70 * 12 + 1, 66 * 14},
    };
    // clang-format on
    for (const Damage& d : cases) {
        // Starting from the valid image each time leaves one wrong entry, so the refusal can be
        // traced to it.
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[4 * d.entry], &d.value, 4);
        writeFile(1, bytes);
        // The flag and the key are raised again, as the previous case cleared them and this one
        // must be seen to do so itself.
        g_savedGameFlag = 1;
        iniWriteInt("OLD", 1);
        // The image holds 7 as gold, so -77 survives if the load changes nothing.
        g_money = -77;
        gameLoadSnapshot();
        EXPECT_EQ(g_money, -77) << d.name;
        EXPECT_EQ(g_savedGameFlag, 0) << d.name;
        // With a default of 1, a missing key would fail; the refusal has to write the 0.
        EXPECT_EQ(iniReadInt("OLD", 1), 0) << d.name;
    }
    // The damage-free image is taken.
    writeFile(1, good);
    // The flag is still 0 from the last refusal, which does not keep a valid file from loading.
    gameLoadSnapshot();
    EXPECT_NE(g_money, -77);
}

// The level file checks only the waves its level plays, so a resumed wave and round may not
// run the waves past them, nor the round past the last (the level was finished). The level here
// starts at round 2 and plays 14 waves (rounds 2..15).
TEST_F(Snapshot, AResumeThatWouldRunPastTheLevelsWavesIsRefused)
{
    struct Case {
        int32_t wave;
        int32_t round;
        bool resumes;
    };
    // With last round 15 and 14 waves, wave + (15 - round) may reach 14. Wave 1 in round 2 gives
    // 14 and passes, wave 10 in round 2 gives 23, and wave 3 in round 1 gives 17. Wave 14 in round
    // 16 gives 13, so it takes the separate check on the last round to refuse it.
    const Case cases[] = {
        {1, 2, true}, {14, 15, true}, {14, 16, false}, {15, 15, false}, {10, 2, false}, {3, 1, false},
    };
    for (const Case& c : cases) {
        g_waveIndex = c.wave;
        g_round = c.round;
        g_money = 500;
        gameSaveSnapshot();
        // The level start of the resume: its level file's round values, the start gold.
        g_round = 2;
        // The round count is not among the stored values, so it has to be in place before the
        // load.
        g_roundCount = 15;
        // Differs from the saved 500, so the gold tells whether the file was taken.
        g_money = 80;
        gameLoadSnapshot();
        EXPECT_EQ(g_money, c.resumes ? 500 : 80) << "wave " << c.wave << ", round " << c.round;
        EXPECT_EQ(iniReadInt("OLD", 0), c.resumes ? 1 : 0) << "wave " << c.wave << ", round " << c.round;
    }
}

TEST_F(Snapshot, MissingOrShortFilesAreRefused)
{
    // Raised by hand although no file exists, so the load has something to clear.
    g_savedGameFlag = 1;
    g_money = 33;
    gameLoadSnapshot();
    EXPECT_EQ(g_savedGameFlag, 0);
    EXPECT_EQ(g_money, 33);
    gameSaveSnapshot();
    std::vector<uint8_t> bytes = fileBytes(1);
    ASSERT_EQ(bytes.size(), kSnapshotBytes);
    // Drops just the closing byte: the 3570 entries are complete, but 14280 bytes are still
    // refused.
    bytes.pop_back();
    writeFile(1, bytes);
    g_money = 34;
    gameLoadSnapshot();
    // The save above had set the flag to 1, so this 0 comes from the refused load.
    EXPECT_EQ(g_savedGameFlag, 0);
    EXPECT_EQ(g_money, 34);
}

} // namespace
