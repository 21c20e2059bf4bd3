/*
 * Drives gameStartLevel through its start modes and checks the global state it leaves behind. The
 * level files come from an archive rebuilt for every test, and the lives in each differ, so
 * g_lives shows which one was read. Input and result both travel through globals: a test plants
 * profile, progress or leftover values, starts a level, then reads the same globals back. The
 * later tests add the snapshot saved by gameSaveSnapshot, an archive without level files, and the
 * real campaign sources.
 */
#include "world/level_start.h"

#include "platform/ini.h"
#include "platform/sys/files.h"
#include "platform/sys/window_scripted.h"
#include "platform/texture_slots.h"
#include "tests/graphics_fixture.h"
#include "tests/world_level_fixture.h"
#include "tools/pack/level_source.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/path_search.h"
#include "world/profiles.h"
#include "world/snapshot.h"
#include "world/story.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The pictures a level start loads, for level files 0..20.
std::vector<PackFile> levelPictures()
{
    // Numbers 0..20 serve the level indices -1..19, as a file's number is one above its level
    // index.
    std::vector<PackFile> files;
    for (int n = 0; n <= 20; ++n) {
        files.push_back({"Map" + std::to_string(n) + ".png", pngFilled(4, 4, 0xFF00FF00)});
        files.push_back({"Map" + std::to_string(n) + "_1.png", pngFilled(4, 4, 0xFF0000FF)});
    }
    for (const char* picture : {"MapK.png", "intro.png", "um-hg.png"}) {
        files.push_back({picture, pngFilled(4, 4, 0xFFFFFFFF)});
    }
    return files;
}

// Level file n (index n - 1) has 5 * (n + 1) lives, so the lives tell which file was loaded.
std::vector<PackFile> levelArchive()
{
    // The pictures go in as well, since a start loads them along with the level file.
    std::vector<PackFile> files = levelPictures();
    for (int n = 0; n <= 20; ++n) {
        LevelFixture level;
        // Replaces the 3 that LevelFixture put there. For n = 6 the value 7 stands for 35 lives.
        level.set(15, 2, n + 1);
        level.set(15, 1, 6); // 30 rounds
        files.push_back({"level\\lv" + std::to_string(n) + "u.dat", level.bytes()});
    }
    return files;
}

// Inverse of the lives written by levelArchive. Level 5 reads file 6 with 35 lives, and 35 / 5 - 2
// = 5; file 0 with 5 lives gives -1.
int levelOfLives()
{
    return g_lives / 5 - 2;
}

// Prepares profile 1, whose data lies at index 0 of the profile arrays, so that a start goes
// straight to the level. Tests overwrite single values before they call gameStartLevel.
class LevelStart : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        archive = std::make_unique<ArchiveFixture>(levelArchive());
        // Saves go below the archive's own folder, so each test has a user folder of its own.
        g_userFolder = archive->folder.path() + "\\user\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
        // The reset comes before the profile values below, so that they still stand when the test
        // begins.
        mainResetGlobals();
        g_currentProfile = g_saveSlot = 1;
        g_profileUsed[0] = 1;
        // With the story marked as seen a start ends in phase 0; at 0 the opening story would come
        // first.
        g_storySeen[0] = 1;
        g_profileLevelReached[0] = -1;
        g_profileProgress[0].fill(0);
        g_profileLevelStatus[0].fill(-1);
        // Beyond every step in the tutorial table, so the tutorial stays out of the other tests.
        g_tutorialStep = 200;
    }
    void TearDown() override
    {
        // The textures a start left in the global slots are released first, while the archive and
        // the base fixture still exist.
        for (Texture** slot : {&g_texMapKLevel, &g_texMap, &g_texMapTop, &g_texStory, &g_texUmHg}) {
            textureRelease(slot);
        }
        archive.reset();
        g_userFolder.clear();
        RecordingTest::TearDown();
    }

    // Owns the folder that g_userFolder points into, so TearDown clears that path once this is
    // gone.
    std::unique_ptr<ArchiveFixture> archive;
};

// One start: the progress stored in the profile, the level and mode asked for, and the level index
// that must come out.
struct LevelChoice {
    int reached;
    int level;
    int mode;
    int played;
};

TEST_F(LevelStart, TheLevelPlayedByModeAndProgress)
{
    // A new game follows the stored progress and not the level asked for, held to -1..19: 20 plays
    // 19 and -7 plays -1. The exception is progress 0 with level -1 asked for, which stays at -1.
    // Chosen and replayed levels are taken as asked, even beyond the progress, as with 11 at
    // progress -1.
    const LevelChoice cases[] = {
        {-1, 0, kStartNewGame, -1}, {0, 0, kStartNewGame, 0},   {5, 0, kStartNewGame, 5}, {0, -1, kStartNewGame, -1},
        {7, -1, kStartNewGame, 7},  {20, 0, kStartNewGame, 19}, {5, 2, kStartChosen, 2},  {-1, 11, kStartChosen, 11},
        {9, 3, kStartReplay, 3},    {-7, 0, kStartNewGame, -1},
    };
    for (const LevelChoice& c : cases) {
        for (const int before : {0, 1}) { // the level before left from its briefing, or not
            // Set again for every start, so that no case depends on what the start before it left
            // behind.
            g_profileLevelReached[0] = c.reached;
            g_currentLevel = c.level;
            g_briefingOpen = before;
            gameStartLevel(c.level, c.mode);
            EXPECT_EQ(g_currentLevel, c.played) << c.reached << " " << c.mode;
            // g_currentLevel alone could be right while the wrong file was read; the lives come
            // from the file itself.
            EXPECT_EQ(levelOfLives(), c.played) << c.reached << " " << c.mode;
            EXPECT_EQ(g_briefingOpen, c.mode < 3 ? 1 : 0) << c.mode << " after " << before;
        }
    }
}

TEST_F(LevelStart, ResetsTheLevelAndLoadsItsPictures)
{
    // Leftovers of an earlier level. Index 3599 makes sure that the clearing of the shots reaches
    // far into the table.
    g_kestraneState[3] = 1;
    g_enemyState[7] = 2;
    g_shotActive[3599] = 1;
    g_money = 1;
    g_levelPhase = 1;
    g_gameSpeed = 3;
    g_abilityCooldown[2] = 50;
    g_difficulty = 0;
    g_profileProgress[0][kProgressType12Bonus] = 2;
    // Progress entry 9 comes back as shop upgrade 7, so the two tables are shifted by two.
    g_profileProgress[0][9] = 2;
    // Status slot 5 belongs to level 4, as slot 0 is taken by level -1.
    g_profileLevelStatus[0][5] = 3;
    gameStartLevel(4, kStartChosen);
    EXPECT_EQ(g_kestraneState[3], 0);
    EXPECT_EQ(g_enemyState[7], 0);
    EXPECT_EQ(g_shotActive[3599], 0);
    // Exactly the 10 tens and 5 units of LevelFixture: nothing is added under difficulty 0.
    EXPECT_EQ(g_money, 105);
    EXPECT_EQ(g_levelPhase, 0);
    EXPECT_EQ(g_gameSpeed, 1);
    EXPECT_EQ(g_abilityCooldown[2], 0);
    EXPECT_EQ(g_selectedKestrane, -1);
    EXPECT_EQ(g_type12Bonus, 30);
    EXPECT_EQ(g_shopUpgrades[7], 2);
    EXPECT_EQ(g_reachedLevelStars, 3);
    EXPECT_EQ(g_waveIndex, 1);
    EXPECT_EQ(g_nextRoundCountdown, 6);
    EXPECT_EQ(g_pathX[0], -1);
    EXPECT_EQ(g_entryCount, 1);
    // The A marker of the fixture, in column 0 of grid row 4, as x and y.
    EXPECT_EQ(g_spawnCells[0], (GridCell{0, 4}));
    for (Texture* slot : {g_texMapKLevel, g_texMap, g_texMapTop, g_texStory, g_texUmHg}) {
        EXPECT_NE(slot, nullptr);
    }
    EXPECT_EQ(g_storyPanels[0].size(), 4u);
    EXPECT_EQ(g_storyPanels[0][0].picture, g_texStory);
}

// A replay clears only the state of a slot, so type and attack flag survive it; a chosen start
// wipes the type too.
TEST_F(LevelStart, ReplayKeepsTheUnitTypesButFreesTheSlots)
{
    gameStartLevel(2, kStartChosen);
    g_kestraneType[0] = 4;
    g_kestraneState[0] = 1;
    g_kestraneAttacking[0] = 1;
    g_money = 3;
    gameStartLevel(2, kStartReplay);
    EXPECT_EQ(g_kestraneType[0], 4);
    EXPECT_EQ(g_kestraneAttacking[0], 1);
    EXPECT_EQ(g_kestraneState[0], 0);
    // The file's 105 plus 40, so the 3 planted above is gone.
    EXPECT_EQ(g_money, 145);
    gameStartLevel(2, kStartChosen);
    EXPECT_EQ(g_kestraneType[0], 0);
}

TEST_F(LevelStart, ShowsTheSystemCursorWhenItIsInUse)
{
    // The two flags before the start, then the visibility and the number of cursor calls expected
    // from it.
    struct Case {
        uint8_t useSystem;
        uint8_t shown;
        bool shownAfter;
        int changes;
    };
    for (Case c : {Case{1, 0, true, 1}, Case{1, 1, true, 0}, Case{0, 0, false, 0}}) {
        ScriptedWindow window;
        window.showCursor(c.shown != 0);
        // Setting up the window may count as a change itself, so only the difference from here on
        // is compared.
        const int before = window.cursorChanges();
        sysSetWindow(&window);
        g_useSystemCursor = c.useSystem;
        g_cursorShown = c.shown;
        gameStartLevel(1, kStartChosen);
        // The window is local to this round, so the global pointer must be dropped before it is
        // destroyed.
        sysSetWindow(nullptr);
        EXPECT_EQ(window.cursorShown(), c.shownAfter);
        EXPECT_EQ(window.cursorChanges() - before, c.changes);
        EXPECT_EQ(g_cursorShown, c.shownAfter ? 1 : 0);
    }
}

TEST_F(LevelStart, OpeningStoryComesFirstForANewProfile)
{
    g_storySeen[0] = 0;
    gameStartLevel(0, kStartNewGame);
    EXPECT_EQ(g_storyMode, 2);
    EXPECT_EQ(g_levelPhase, 2);
}

// Level and stored step before the start, then the active flag, step and hint id after it.
struct TutorialCase {
    int level;
    int step;
    int mode;
    int active;
    int stepAfter;
    int hintAfter;
};

TEST_F(LevelStart, TutorialStandsWhereTheProfileLeftIt)
{
    // Each level has its own range of steps, and a step inside it falls back to the start of its
    // section: on level -1, 99 goes to 90 and 108 to 100. One step past the range, as with 109,
    // 115 or 125, nothing moves and the tutorial is off. Level 0 rewinds 114 to 111 but stays
    // inactive.
    const TutorialCase cases[] = {
        {-1, 0, kStartChosen, 1, 90, 7},    {-1, 99, kStartChosen, 1, 90, 7},   {-1, 100, kStartChosen, 1, 100, 0},
        {-1, 108, kStartChosen, 1, 100, 0}, {-1, 109, kStartChosen, 0, 109, 7}, {0, 114, kStartChosen, 0, 111, 10},
        {0, 115, kStartChosen, 0, 115, 7},  {1, 124, kStartChosen, 1, 121, 7},  {1, 125, kStartChosen, 0, 125, 7},
        {2, 50, kStartChosen, 0, 50, 7},
    };
    for (const TutorialCase& c : cases) {
        g_tutorialStep = c.step;
        // A marker value: 7 in hintAfter means that the start left the id alone, while the open
        // flag is cleared in every case.
        g_hintId = 7;
        g_hintOpen = 1;
        g_currentLevel = c.level;
        gameStartLevel(c.level, c.mode);
        EXPECT_EQ(g_tutorialActive, c.active) << c.level << " " << c.step;
        EXPECT_EQ(g_tutorialStep, c.stepAfter) << c.level << " " << c.step;
        EXPECT_EQ(g_hintId, c.hintAfter) << c.level << " " << c.step;
        EXPECT_EQ(g_hintOpen, 0);
    }
}

TEST_F(LevelStart, ResumeRestoresTheSavedLevelUnderItsDifficulty)
{
    g_difficulty = 0;
    gameStartLevel(0, kStartChosen);
    ASSERT_EQ(g_roundCount, 30);
    // Values that no level file holds, so finding them after the resume proves that they came from
    // the snapshot.
    g_money = 999;
    g_kestraneState[2] = 1;
    g_kestraneType[2] = 3;
    gameSaveSnapshot();
    ASSERT_EQ(g_savedGameFlag, 1);

    g_difficulty = 1; // casual would cut level 0 to 15 rounds
    // Progress that would send a new game to level 12; a resume must ignore it.
    g_profileLevelReached[0] = 12;
    g_briefingOpen = 1; // another level was left from its briefing in between
    gameStartLevel(0, kStartResume);
    EXPECT_EQ(g_currentLevel, 0);
    EXPECT_EQ(g_difficulty, 0);
    EXPECT_EQ(g_roundCount, 30);
    EXPECT_EQ(g_money, 999);
    EXPECT_EQ(g_kestraneType[2], 3);
    EXPECT_EQ(g_kestraneState[2], 1);
    EXPECT_EQ(g_levelPhase, 0);
    EXPECT_EQ(g_briefingOpen, 0);
    EXPECT_EQ(g_savedGameFlag, 1);
}

TEST_F(LevelStart, ResumeClampsTheSavedIndexAndRefusesADamagedSnapshot)
{
    // Only the index and the flag are stored, with no snapshot data behind them. The index is
    // still used, held to 0..19, so 25 starts level 19 from its file although the call asks for
    // level 0.
    iniWriteInt("SLVPR1", 25);
    iniWriteInt("OLD", 1);
    g_savedGameFlag = 1;
    gameStartLevel(0, kStartResume);
    EXPECT_EQ(g_currentLevel, 19);
    EXPECT_EQ(levelOfLives(), 19);
    EXPECT_EQ(g_savedGameFlag, 0);
    // The stored flag is cleared along with the global one, so the damaged save is not offered
    // again.
    EXPECT_EQ(iniReadInt("OLD", 1), 0);
    EXPECT_EQ(g_money, 165); // from the level file, casual beyond the fifth level
    // The lower end of the range, now with the saved-game flag already at 0.
    iniWriteInt("SLVPR1", -9);
    gameStartLevel(0, kStartResume);
    EXPECT_EQ(g_currentLevel, 0);
}

TEST_F(LevelStart, AMissingLevelFileLeavesTheResetTables)
{
    // Destroys the old archive first. The assignment alone would build the new one while the old
    // one still exists.
    archive.reset();
    archive = std::make_unique<ArchiveFixture>(std::vector<PackFile>{{"MapK.png", pngFilled(2, 2, 0xFFFFFFFF)}});
    g_lives = 40;
    gameStartLevel(3, kStartChosen);
    // The lives are not part of the reset, so the 40 from before the call stays.
    EXPECT_EQ(g_lives, 40);
    EXPECT_EQ(g_roundCount, 18);
    EXPECT_EQ(g_levelPhase, 0);
}

// Packs the campaign sources under their archive names, starts each level under both difficulties
// and searches a path for every pair of entry and exit.
TEST_F(LevelStart, EveryCampaignLevelStartsWithARouteFromEachEntryToEachExit)
{
    std::vector<levels::LevelFile> campaign;
    std::string error;
    ASSERT_TRUE(levels::loadLevelSources(KESTRANES_SOURCE_DIR "/content", campaign, error)) << error;
    std::vector<PackFile> files = levelPictures();
    for (int n = 0; n < static_cast<int>(campaign.size()); ++n) {
        files.push_back({levels::levelEntryName(n), campaign[n].encode()});
    }
    archive.reset();
    archive = std::make_unique<ArchiveFixture>(files);
    for (int difficulty : {0, 1}) {
        for (int n = 0; n < static_cast<int>(campaign.size()); ++n) {
            // Files count from 0 and level indices do not, so the number is converted before the
            // start.
            const int level = levels::levelIndexOfNumber(n);
            g_difficulty = difficulty;
            g_currentLevel = level;
            // Cleared so that the lives of the level before cannot hide a file that failed to
            // load.
            g_lives = 0;
            gameStartLevel(level, kStartChosen);
            ASSERT_GT(g_lives, 0) << "level file " << n;
            ASSERT_GT(g_money, 0) << "level file " << n;
            // The second exit counts only when both of its coordinates are above 0; otherwise just
            // the first one is searched.
            const bool secondExit = g_exitCells[1].x > 0 && g_exitCells[1].y > 0;
            g_pathMoverType = 0;
            for (int e = 0; e < g_entryCount; ++e) {
                for (int x = 0; x < (secondExit ? 2 : 1); ++x) {
                    // Cleared before each search, so that an earlier success cannot carry over.
                    g_pathFound = 0;
                    EXPECT_TRUE(gameFindPath(g_spawnCells[e].x, g_spawnCells[e].y, g_exitCells[x].x, g_exitCells[x].y))
                        << "level file " << n << " entry " << e << " exit " << x;
                }
            }
        }
    }
    EXPECT_TRUE(sysRecordedMessages().empty());
}

} // namespace
