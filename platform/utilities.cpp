/*
 * Every random helper draws from one shared 32-bit state, so an added or dropped call shifts the
 * numbers that later callers get.
 */
#include "platform/utilities.h"

#include "platform/sys/message_box.h"

namespace {
uint32_t g_randomState = 1;
}

void randomSeed(uint32_t seed)
{
    g_randomState = seed;
}

int randomDraw()
{
    // Wraps modulo 2^32; from seed 1 the state becomes 2745024, whose upper half gives the draw
    // 41.
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 32767u);
}

int randomInt(int a, int b)
{
    const int r = randomDraw();
    return b == a ? a : r % (b - a) + a; // an empty range draws too, so sequences stay in step
}

double randomDouble(double a, double b)
{
    const double d = b - a;
    const int r = randomDraw();
    return r * d / 32767.0 + a;
}

std::string g_programFolder;

bool mainErrorBox(const std::string& text)
{
    sysMessageBox("Fehler", text, MessageBoxIcon::Error);
    return true;
}

void mainPrefixProgramFolder(std::string& name)
{
    name.insert(0, g_programFolder);
}
