/*
 * Checks the start values of the world's globals and what the level resets clear or keep. The
 * tests write marks straight into the globals, call one reset and read them back. No fixture
 * restores anything between tests, so each test sets the entries it depends on. mainResetGlobals
 * covers the whole program state, while levelResetSlots and levelResetShots clear parts of the
 * level tables.
 */
#include "world/game_state.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Ties a global to the number it must hold after the reset; the name is there to identify it in a
// failure.
struct StartValue {
    const char* name;
    int32_t* global;
    int32_t start;
};

// Arrays are sampled by single elements, some of them at the end of a range, such as cell 125, the
// last of 14 * 9 = 126.
TEST(ResetGlobals, EveryIntegerGlobalTakesItsStartValue)
{
    // clang-format off
    const StartValue cases[] = {
        {"g_inGame", &g_inGame, 0},           {"g_levelPhase", &g_levelPhase, 0},
        {"g_running", &g_running, 1},         {"g_lexiconSelection", &g_lexiconSelection, -1},
        {"g_currentLevel", &g_currentLevel, -1}, {"g_difficulty", &g_difficulty, 1},
        {"g_gameSpeed", &g_gameSpeed, 1},     {"g_selectedKestrane", &g_selectedKestrane, 0},
        {"g_selectedKestraneType", &g_selectedKestraneType, -1}, {"g_levelStars", &g_levelStars, -1},
        {"g_reachedLevelStars", &g_reachedLevelStars, -1}, {"g_currentProfile", &g_currentProfile, 0},
        {"g_saveSlot", &g_saveSlot, 0},       {"g_fullscreen", &g_fullscreen, 1},
        {"g_showBackground", &g_showBackground, 0}, {"g_moveSpeed", &g_moveSpeed, 5},
        {"g_language", &g_language, 1},       {"g_showMouse", &g_showMouse, 1},
        {"g_playMusic", &g_playMusic, 1},     {"g_playSound", &g_playSound, 1},
        {"g_musicVolume", &g_musicVolume, 30}, {"g_musicVolumeSlider", &g_musicVolumeSlider, 0},
        {"g_levelCodeBase", &g_levelCodeBase, 64}, {"g_nextRoundCountdown", &g_nextRoundCountdown, 5},
        {"g_waveIndex", &g_waveIndex, 1},     {"g_roundCount", &g_roundCount, 18},
        {"g_entryCount", &g_entryCount, 1},   {"g_profileDeleteIdle[2]", &g_profileDeleteIdle[2], 1},
        {"g_weaponUnlockedBase[0]", &g_weaponUnlockedBase[0], 1}, {"g_enemyFlash[268]", &g_enemyFlash[268], 100},
        {"g_enemyX[0]", &g_enemyX[0], 1000},  {"g_enemyStepLeft[5]", &g_enemyStepLeft[5], -1},
        {"g_kestraneReload[59]", &g_kestraneReload[59], -1}, {"g_pathX[799]", &g_pathX[799], -1},
        {"g_cellKestraneType[125]", &g_cellKestraneType[125], -1},
    };
    // clang-format on
    for (const StartValue& c : cases) {
        *c.global = 12345;
    }
    // These start at 1, so they are set to 0 first; otherwise a reset that skips them would go
    // unseen.
    g_appActive = 0;
    g_useSystemCursor = 0;
    g_nameKeyLatches[1] = 0;
    mainResetGlobals();
    for (const StartValue& c : cases) {
        EXPECT_EQ(*c.global, c.start) << c.name;
    }
    EXPECT_EQ(g_appActive, 1);
    EXPECT_EQ(g_useSystemCursor, 1);
    EXPECT_EQ(g_cursorShown, 1);
    // The sum is 3 when the three latches are 1; latch 1 was cleared above, so the reset must have
    // raised it.
    EXPECT_EQ(g_nameKeyLatches[0] + g_nameKeyLatches[1] + g_nameKeyLatches[2], 3);
    EXPECT_STREQ(g_musicPath, "musik\\Intro.mp3");
}

TEST(ResetGlobals, NamesArePaddedToTwentySevenAndTerminated)
{
    // Leaves no terminator in the names, so the zero at index 27 has to be written by the reset.
    std::memset(g_profileNames, 'x', sizeof g_profileNames);
    mainResetGlobals();
    for (const auto& name : g_profileNames) {
        // 5 letters and 22 spaces make 27 characters, which puts the terminator at index 27.
        EXPECT_EQ(std::string(name), "Empty" + std::string(22, ' '));
        EXPECT_EQ(name[27], '\0');
    }
    EXPECT_EQ(std::string(g_defaultProfileNames[1]), "Player 2" + std::string(19, ' '));
}

TEST(LevelTables, RestartKeepsUnitTypesButFreesEverySlot)
{
    g_kestraneType[3] = 6;
    g_kestraneAttacking[3] = 1;
    g_kestraneState[3] = 1;
    // With true, the type and the attacking mark stay while the state is cleared; the call with
    // false then clears those two as well.
    levelResetSlots(true);
    EXPECT_EQ(g_kestraneType[3], 6);
    EXPECT_EQ(g_kestraneAttacking[3], 1);
    EXPECT_EQ(g_kestraneState[3], 0);
    levelResetSlots(false);
    EXPECT_EQ(g_kestraneType[3], 0);
    EXPECT_EQ(g_kestraneAttacking[3], 0);
}

TEST(LevelTables, SlotResetKeepsStarRowsAndEntriesAbove268)
{
    g_waveStarFlag[2][40] = 1;
    g_waveEnemyType[2][40] = 5;
    // One past index 268, where the reset of this array stops, so the 7 must survive.
    g_enemyFlash[269] = 7;
    levelResetSlots(false);
    EXPECT_EQ(g_waveStarFlag[2][40], 1);
    EXPECT_EQ(g_waveEnemyType[2][40], 0);
    EXPECT_EQ(g_enemyFlash[269], 7);
}

TEST(LevelTables, VolleyViewSharesTheShotEntries)
{
    // Starts from cleared entries, so the marks read below must come from the two writes.
    levelResetShots();
    g_bombActive[5] = 1;
    g_bombKind[3499] = 6;
    // The g_bomb arrays begin 100 entries into the g_shot arrays: index 5 is shot 105, and 3499 is
    // shot 3599. Clearing through one name therefore clears the other too.
    EXPECT_EQ(g_shotActive[105], 1);
    EXPECT_EQ(g_shotKind[3599], 6);
    levelResetShots();
    EXPECT_EQ(g_shotActive[105], 0);
    EXPECT_EQ(g_shotKind[3599], 0);
}

} // namespace
