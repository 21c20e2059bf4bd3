// Level files built in memory for the tests.
#pragma once
#include "world/level_file.h"

#include <cstdint>
#include <vector>

// A level file built in memory: one path row from entry A at (0, 4) to exit D at
// (13, 4), 15 rounds, 15 lives, 105 gold and one wave of five type-1 enemies.
class LevelFixture {
public:
    LevelFixture() : m_bytes(kLevelFileBytes, 64)
    {
        for (int r = 0; r < kLevelFileRows; ++r) {
            m_bytes[r * kLevelFileRowBytes + 80] = '\r';
            m_bytes[r * kLevelFileRowBytes + 81] = '\n';
            m_bytes[r * kLevelFileRowBytes + 82] = '#';
        }
        for (int c = 1; c < 13; ++c) {
            set(4, c, -1);
        }
        set(4, 0, 43);
        set(4, 13, 49);
        set(15, 1, 3);
        set(15, 2, 3);
        set(15, 3, 10);
        set(15, 4, 5);
        wave(1, 1, 1, 5, 6);
    }

    void set(int row, int column, int v) { m_bytes[row * kLevelFileRowBytes + column] = static_cast<uint8_t>(v + 64); }
    // Type, count and speed of entry point p's group in a column.
    void wave(int p, int column, int type, int count, int speed)
    {
        set(15 + p, column, type);
        set(19 + p, column, count);
        set(31 + p, column, speed);
    }
    bool load() const { return gameLoadLevelData(m_bytes.data(), m_bytes.size()); }
    std::vector<uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
