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
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 32767u);
}

int randomInt(int a, int b)
{
    const int r = randomDraw();
    return b == a ? a : r % (b - a) + a;  // an empty range draws too, so sequences stay in step
}

double randomDouble(double a, double b)
{
    const double d = b - a;
    const int r = randomDraw();
    return r * d / 32767.0 + a;
}

EnemyDrawList g_enemyDrawList;
std::string g_programFolder;

void swapInt(int32_t& a, int32_t& b)
{
    const int32_t t = a;
    a = b;
    b = t;
}

bool lessOrEqual(int32_t a, int32_t b)
{
    return a <= b;
}

namespace {

void exchangeDrawEntries(int32_t* key, int i, int j)
{
    EnemyDrawList& l = g_enemyDrawList;
    swapInt(key[i], key[j]);
    for (int32_t* companion : {l.x, l.frame, l.state, l.sheetRow, l.type, l.hitPointMultiplier, l.hitPoints,
                               l.hitFlash, l.damageTicks, l.slowTimer}) {
        swapInt(companion[i], companion[j]);
    }
}

void sortRange(int lo, int hi, int32_t* key)
{
    if (hi <= lo) return;
    int i = lo - 1;
    int j = hi - 1;
    do {
        ++i;
        if (lessOrEqual(key[i], key[hi])) continue;
        for (; j > i; --j) {
            if (lessOrEqual(key[j], key[hi])) {
                exchangeDrawEntries(key, i, j);
                break;
            }
        }
    } while (i != j);
    if (!lessOrEqual(key[i], key[hi])) exchangeDrawEntries(key, i, hi);
    sortRange(lo, i, key);
    sortRange(i + 1, hi, key);
}

} // namespace

void gameSortByKey(int lo, int hi, int32_t* key)
{
    if (!key || lo < 0 || hi >= kEnemyDrawListSize) return;
    sortRange(lo, hi, key);
}

bool mainErrorBox(const std::string& text)
{
    sysMessageBox("Fehler", text, MessageBoxIcon::Error);
    return true;
}

void mainPrefixProgramFolder(std::string& name)
{
    name.insert(0, g_programFolder);
}
