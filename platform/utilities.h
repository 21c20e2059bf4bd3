// Small shared services: the game's random generator, the error box and
// program-folder paths, with the backend's name comparison.
#pragma once
#include "platform/sys/ascii_case.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

// value + amount, held at `limit` rather than running past it (and past 32 bits).
constexpr int32_t addUpTo(int32_t value, int32_t amount, int32_t limit = std::numeric_limits<int32_t>::max())
{
    return static_cast<int32_t>(std::min<int64_t>(int64_t{value} + amount, limit));
}

// Seeds the one generator of the game.
void randomSeed(uint32_t seed);
// One raw draw, 0..32767.
int randomDraw();
// A whole number from a to b - 1 (callers pass b > a; b == a gives a).
int randomInt(int a, int b);
// A double from a to b, both ends reachable.
double randomDouble(double a, double b);

// Shows `text` in a modal box captioned "Fehler" with the error icon. Always true.
bool mainErrorBox(const std::string& text);

// The current directory at start-up followed by a backslash.
extern std::string g_programFolder;

// Puts g_programFolder in front of `name`.
void mainPrefixProgramFolder(std::string& name);
