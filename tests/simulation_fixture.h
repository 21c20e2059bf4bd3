// A small level for the simulation tests: an empty grid, no waves, every
// table at its level-start value, the level running and shown, a seeded
// generator and the virtual clock.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "game/placement.h"
#include "platform/ini.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/utilities.h"
#include "tests/harness/simulation_driver.h"
#include "tests/harness/temp_folder.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/profiles.h"

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_userFolder = m_dir.path() + "\\Tesk Kestranes ENG\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
        startEmptyLevel();
        for (ProfileProgress& p : g_profileProgress) p.fill(0);
        std::fill(std::begin(g_starComplete), std::end(g_starComplete), 0);
        g_difficulty = 0;
        g_currentLevel = 5;
        g_currentProfile = 1;
        g_saveSlot = 1;
        g_lives = 20;
        m_clock.set(10000);
        sysSetClock(&m_clock);
        g_lastUpdateTime = m_clock.timerMs();
        randomSeed(20261219);
    }

    void TearDown() override
    {
        sysSetClock(nullptr);
        g_userFolder.clear();
    }

    // A straight path along one row from column `from` to column `to`, with
    // the entry cell at `from` and the exit cell at `to`.
    static void pathRow(int row, int from, int to)
    {
        for (int c = std::min(from, to); c <= std::max(from, to); ++c) g_levelGrid[gridIndex(c, row)] = kCellPath;
        g_levelGrid[gridIndex(from, row)] = kCellEndpoint;
        g_levelGrid[gridIndex(to, row)] = kCellEndpoint;
    }

    // A walking enemy standing on the centre of cell (column, row).
    static void putEnemy(int slot, int type, int column, int row, int hp = 100)
    {
        g_enemyState[slot] = 1;
        g_enemyType[slot] = type;
        g_enemyX[slot] = kCellPixels * column;
        g_enemyY[slot] = kCellPixels * row;
        g_enemyHp[slot] = hp;
        g_enemyHpScale[slot] = 0;
        g_enemySpeed[slot] = 6;
        g_enemyWalkDir[slot] = 0;
        g_enemyStepLeft[slot] = 0;
        g_enemyNeedsPath[slot] = 1;
        g_enemyFlash[slot] = 254;
        g_enemyFrame[slot] = 0;
    }

    // A unit in slot `slot` on cell (column, row), stood there by the game's placement,
    // at `level` and reloaded.
    static void putUnit(int slot, int type, int column, int row, int level = 0)
    {
        gameStandKestrane(slot, type, column, row);
        g_kestraneLevel[slot] = level;
        g_kestraneReload[slot] = 0;
    }

    TempFolder m_dir;
    VirtualClock m_clock;
};
