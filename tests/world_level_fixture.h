// Level files built in memory for the tests.
#pragma once
#include "world/level_file.h"
#include "world/level_layout.h"

#include <cstdint>
#include <vector>

// A level file built in memory: one path row from entry A at (0, 4) to exit D at
// (13, 4), 15 rounds, 15 lives, 105 gold and one wave of five type-1 enemies.
class LevelFixture {
public:
    LevelFixture() : m_bytes(blankLevelFile())
    {
        for (int c = 1; c < 13; ++c) {
            set(levelRow::grid + 4, c, kCellPath);
        }
        set(levelRow::grid + 4, 0, kMarkerA);
        set(levelRow::grid + 4, 13, kMarkerD);
        set(levelRow::startValues, startColumn::roundsByFive, 3);
        set(levelRow::startValues, startColumn::livesByFive, 3);
        set(levelRow::startValues, startColumn::goldTens, 10);
        set(levelRow::startValues, startColumn::goldUnits, 5);
        wave(1, 1, 1, 5, 6);
    }

    void set(int row, int column, int v) { setLevelFileValue(m_bytes, row, column, v); }
    // Type, count and speed of the group of entry point p (1..3) in a column.
    void wave(int p, int column, int type, int count, int speed)
    {
        set(levelRow::enemyType + p - 1, column, type);
        set(levelRow::enemyCount + p - 1, column, count);
        set(levelRow::speed + p - 1, column, speed);
    }
    bool load() const { return gameLoadLevelData(m_bytes.data(), m_bytes.size()); }
    std::vector<uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
