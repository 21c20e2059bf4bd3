// Input devices for tests and scripted runs: a script of states, each in force from its
// time on the clock seam until the next one.
#pragma once
#include "platform/sys/input.h"

#include <vector>

struct InputStep {
    uint32_t atMs = 0;
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
    std::vector<uint8_t> keysDown; // key codes held
};

class ScriptedInput : public InputDevices {
public:
    // Steps are taken in time order; a step fed later than another with a later time waits behind it.
    void feed(const InputStep& step) { m_steps.push_back(step); }
    void failOpen() { m_opens = false; }

    bool open() override { return m_open = m_opens; }
    void close() override { m_open = false; }
    bool isOpen() const { return m_open; }
    void readKeyboard(uint8_t (&keys)[kKeyStateSize]) override;
    void readButtons(bool& left, bool& right) override;
    void readCursor(int& x, int& y) override;

private:
    // The step in force now; null before the first.
    const InputStep* current() const;

    std::vector<InputStep> m_steps;
    bool m_opens = true;
    bool m_open = false;
};
