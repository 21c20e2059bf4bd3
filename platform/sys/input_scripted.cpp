/*
 * Answers each read from the step in force at that moment on sysClock(); reading consumes nothing,
 * so reads at the same time agree.
 */
#include "platform/sys/input_scripted.h"

#include "platform/sys/clock.h"

#include <cstring>

const InputStep* ScriptedInput::current() const
{
    const uint32_t now = sysClock().timerMs();
    const InputStep* found = nullptr;
    for (const InputStep& step : m_steps) {
        // Of several steps with the same time, the last one fed wins.
        if (step.atMs > now) break;
        found = &step;
    }
    return found;
}

void ScriptedInput::readKeyboard(uint8_t (&keys)[kKeyStateSize])
{
    std::memset(keys, 0, sizeof keys);
    if (const InputStep* step = current())
        for (uint8_t code : step->keysDown) keys[code] = kKeyDown;
}

void ScriptedInput::readButtons(bool& left, bool& right)
{
    const InputStep* step = current();
    left = step && step->left;
    right = step && step->right;
}

void ScriptedInput::readCursor(int& x, int& y)
{
    // Before the first step the caller's x and y stay untouched, while keys and buttons read as
    // released.
    if (const InputStep* step = current()) {
        x = step->x;
        y = step->y;
    }
}
