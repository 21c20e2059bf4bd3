// Small shared services: the game's random generator, the draw-order sort,
// the error box and program-folder paths.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Seeds the one generator of the game.
void randomSeed(uint32_t seed);
// One raw draw, 0..32767.
int randomDraw();
// A whole number from a to b - 1 (callers pass b > a; b == a gives a).
int randomInt(int a, int b);
// A double from a to b, both ends reachable.
double randomDouble(double a, double b);

constexpr int kEnemyDrawListSize = 270;

// The enemies in drawing order: screen drawing copies the enemy table here each frame and
// sorts it by y. The sort moves all eleven arrays together.
struct EnemyDrawList {
    int32_t y[kEnemyDrawListSize];  // the sort key
    int32_t x[kEnemyDrawListSize];
    int32_t frame[kEnemyDrawListSize];
    int32_t state[kEnemyDrawListSize];
    int32_t sheetRow[kEnemyDrawListSize];
    int32_t type[kEnemyDrawListSize];
    int32_t hitPointMultiplier[kEnemyDrawListSize];
    int32_t hitPoints[kEnemyDrawListSize];
    int32_t hitFlash[kEnemyDrawListSize];
    int32_t damageTicks[kEnemyDrawListSize];
    int32_t slowTimer[kEnemyDrawListSize];
};
extern EnemyDrawList g_enemyDrawList;

void swapInt(int32_t& a, int32_t& b);
bool lessOrEqual(int32_t a, int32_t b);

// Sorts key[lo..hi] ascending by the game's quicksort (last entry as pivot), applying each
// exchange also to the ten companion arrays of g_enemyDrawList (x .. slowTimer). The
// exchange pattern fixes the order of equal keys. key holds kEnemyDrawListSize entries;
// a range outside 0..kEnemyDrawListSize - 1 is left untouched.
void gameSortByKey(int lo, int hi, int32_t* key);

// Shows `text` in a modal box captioned "Fehler" with the error icon. Always true.
bool mainErrorBox(const std::string& text);

// The current directory at start-up followed by a backslash.
extern std::string g_programFolder;

// Puts g_programFolder in front of `name`.
void mainPrefixProgramFolder(std::string& name);

// Case folding of the letters A to Z only, as the game's name comparisons do.
constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}
