#include "game/targeting.h"

#include <numbers>

#include "game/simulation_sound.h"
#include "platform/utilities.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/particle_effects.h"

namespace {

constexpr int kReach = 66;
constexpr int kVolleyReach = 110;
constexpr int kLongReach = 266;
constexpr int kVolleyBudget = 4;
constexpr int kAimedReload = 20;
constexpr int kLongReload = 50;
constexpr int kVolleyReload = 250;

bool walking(int j)
{
    return g_enemyState[j] == 1;
}

bool inReach(int i, int j, int reach)
{
    return withinReach(g_kestraneX[i], g_kestraneY[i], g_enemyX[j], g_enemyY[j], reach);
}

// Screen points of a launch, truncated towards zero like the original sums.
int screen(double v)
{
    return static_cast<int>(v);
}

struct AimedShotLook {
    int sound;
    Rect sprite;
};

AimedShotLook aimedShotLook(int kind, int level)
{
    const bool top = level == 3;
    switch (kind) {
    case 1: return top ? AimedShotLook{2, {631, 7, 680, 26}} : AimedShotLook{1, {628, 35, 680, 45}};
    case 2: return top ? AimedShotLook{6, {693, 5, 727, 25}} : AimedShotLook{5, {693, 29, 727, 48}};
    case 3: return {top ? 10 : 9, {}};
    default: return {top ? 14 : 13, {}};
    }
}

// Kind-3 and kind-4 shots have no sprite; a wind stream follows them.
void addWind(const MotionPath& path, int kind)
{
    if (g_particleSystem == nullptr)
        return;
    const double degrees = path.angle * 180.0 / std::numbers::pi;
    g_particleSystem->spawnWind(&path.position, 1.2 * motionPathLength(path), -degrees, 8.0, kind == 3 ? 1 : 4, 0.5,
                                kind == 3 ? 0.5 : 0.4, 0.2);
}

void fireAimedShot(int i, int j)
{
    const int kind = g_kestraneType[i];
    const int level = g_kestraneLevel[i];
    g_shotActive[i] = 1;
    g_shotKind[i] = kind;
    g_shotLevel[i] = level;
    const AimedShotLook look = aimedShotLook(kind, level);
    simulationSound(look.sound);
    const double kx = g_kestraneX[i];
    const double ky = g_kestraneY[i];
    const double ex = g_enemyX[j];
    const double ey = g_enemyY[j];
    motionPathInit(g_shotPaths[i], screen(kx + 56 + 40.8), screen(ky + 46 + 40.8), screen(ex + 76 + 30.6),
                   screen(ey + 66 + 30.6), 550.0, 1.0, &look.sprite);
    if (kind == 3 || kind == 4)
        addWind(g_shotPaths[i], kind);
}

void fireLongRangeShot(int i, int j)
{
    simulationSound(25);
    g_shotActive[i] = 1;
    g_shotKind[i] = 7;
    g_shotLevel[i] = g_kestraneLevel[i];
    const double kx = g_kestraneX[i];
    const double ky = g_kestraneY[i];
    MotionPath& path = g_shotPaths[i];
    const Rect sprite{336, 2, 387, 53};
    motionPathInit(path, screen(kx + 56 + 40.8), screen(ky + 10 + 40.8), screen(kx + 56 + 40.8), screen(ky - 90 + 40.8),
                   450.0, 1.0, &sprite);
    g_shotHitState[i] = 1;
    g_shotTarget[i] = j;
    g_shotFlightTargetX[i] = path.targetX;
    g_shotFlightTargetY[i] = path.targetY;
}

// A projectile key that no projectile in flight holds.
int freeVolleyKey()
{
    for (int key = 0; key < kBombKeyLimit; ++key)
        if (g_bombActive[key] == 0)
            return key;
    return -1;
}

void launchProjectile(int i, int k)
{
    const int key = freeVolleyKey();
    if (key < 0)
        return;
    if (g_kestraneFrame[i] == 0)
        simulationSound(20);
    g_bombActive[key] = 1;
    g_bombKind[key] = 6;
    g_bombLevel[key] = g_kestraneLevel[i];
    const int r = randomInt(0, 4);
    const Rect sprite{146, 26 * r, 218, 26 * r + 26};
    const double kx = g_kestraneX[i];
    const double ky = g_kestraneY[i];
    motionPathInit(g_bombPaths[key], screen(kx + 56 + 51), screen(ky + 1 + 51), screen(g_enemyX[k] + 66 + 30.6),
                   screen(g_enemyY[k] + 66 + 30.6), 300.0, 1.0, &sprite);
}

void closeCombat(int i, int j)
{
    if (!inReach(i, j, kReach) || !walking(j) || !unitFights(5, g_enemyType[j]))
        return;
    g_kestraneAttacking[i] = 1;
    if (g_kestraneFrame[i] == 0)
        simulationSound(15);
    if (g_kestraneMeleeTarget[j] == -1)
        g_kestraneMeleeTarget[j] = j;
}

void volley(int i, int j)
{
    if (!inReach(i, j, kReach) || !walking(j) || g_enemyType[j] == 7 || g_kestraneReload[i] > 0)
        return;
    g_kestraneAttacking[i] = 1;
    g_kestraneTarget[i] = j;
    g_kestraneReload[i] = kVolleyReload;
    int budget = kVolleyBudget;
    for (int k = 0; k < kWorkingSlots && budget > 0; ++k) {
        if (!inReach(i, k, kVolleyReach) || !walking(k))
            continue;
        launchProjectile(i, k);
        --budget;
    }
}

void longRangeShot(int i, int j)
{
    if (g_kestraneTarget[i] != -1 && g_kestraneTarget[i] != j)
        return;
    if (inReach(i, j, kLongReach) && walking(j)) {
        if (g_kestraneReload[i] == -1)
            g_kestraneReload[i] = kLongReload;
        g_kestraneTarget[i] = j;
        if (g_shotActive[i] == 2 && g_kestraneFrame[i] == 2)
            fireLongRangeShot(i, j);
    } else if (g_kestraneTarget[i] == j) {
        g_kestraneTarget[i] = -1;
    }
}

void aimedShot(int i, int j)
{
    if (g_kestraneTarget[i] != -1 && g_kestraneTarget[i] != j)
        return;
    if (!unitFights(g_kestraneType[i], g_enemyType[j]))
        return;
    if (inReach(i, j, kReach) && walking(j) && g_enemyDotTicks[j] == 0) {
        if (g_kestraneReload[i] == -1)
            g_kestraneReload[i] = kAimedReload;
        g_kestraneTarget[i] = j;
        if (g_shotActive[i] == 2)
            fireAimedShot(i, j);
    } else if (g_kestraneTarget[i] == j) {
        g_kestraneTarget[i] = -1;
    }
}

struct Band {
    int low;
    bool lowInclusive;
    int high;
    bool highInclusive;
    int col;
    int row;
};

bool inBand(const Band& b, int v)
{
    const bool aboveLow = b.lowInclusive ? v >= b.low : v > b.low;
    const bool belowHigh = b.highInclusive ? v <= b.high : v < b.high;
    return aboveLow && belowHigh;
}

// Sprite-sheet cells by the enemy's offset: the left and right regions by dy,
// the regions below and above by dx. Bands not listed leave the cell alone.
constexpr Band kLeftBands[] = {
    {-66, true, -46, true, 5, 2}, {-46, false, -36, true, 4, 2}, {-36, false, -26, true, 3, 2},
    {-26, false, -16, true, 2, 2}, {-16, false, -1, true, 1, 2},  {0, true, 0, true, 0, 2},
    {16, true, 26, false, 7, 1},   {26, true, 36, false, 6, 1},   {46, true, 56, false, 4, 1},
    {56, true, 66, true, 3, 1},
};
constexpr Band kRightBands[] = {
    {-66, true, -46, true, 4, 3}, {-46, false, -36, true, 5, 3}, {-36, false, -26, true, 6, 3},
    {-26, false, -16, true, 7, 3}, {-16, false, -1, true, 0, 0},  {0, true, 0, true, 1, 0},
    {16, true, 26, false, 2, 0},   {26, true, 36, false, 3, 0},   {36, true, 46, false, 4, 0},
    {56, true, 66, true, 6, 0},
};
constexpr Band kBelowBands[] = {
    {-66, true, -40, false, 2, 1}, {-40, true, -14, false, 1, 1}, {-14, true, 12, false, 0, 1},
    {12, true, 38, false, 7, 0},   {38, true, 66, false, 6, 0},
};
constexpr Band kAboveBands[] = {
    {-66, true, -40, false, 6, 2}, {-40, true, -14, false, 7, 2}, {-14, true, 12, false, 0, 3},
    {12, true, 38, false, 1, 3},   {38, true, 66, false, 2, 3},
};

template <size_t N>
void faceRegion(int i, const Band (&bands)[N], int v)
{
    for (const Band& b : bands) {
        if (inBand(b, v)) {
            g_kestraneSheetCol[i] = b.col;
            g_kestraneSheetRow[i] = b.row;
            break;
        }
    }
    if (g_kestraneReload[i] == 0) {
        g_kestraneReload[i] = -1;
        if (g_kestraneType[i] != 6)
            g_shotActive[i] = 2;
    }
}

void aimAndReload(int i, int j)
{
    const int dx = g_enemyX[j] - g_kestraneX[i];
    const int dy = g_enemyY[j] - g_kestraneY[i];
    if (dx <= -66)
        faceRegion(i, kLeftBands, dy);
    if (dx >= 66)
        faceRegion(i, kRightBands, dy);
    if (dy >= 66)
        faceRegion(i, kBelowBands, dx);
    if (dy <= -66)
        faceRegion(i, kAboveBands, dx);
}

void visitPair(int j, int i)
{
    const int type = g_kestraneType[i];
    if (type == 5)
        closeCombat(i, j);
    else if (type == 6)
        volley(i, j);
    else if (type == 7)
        longRangeShot(i, j);
    else if (type >= 1 && type <= 4)
        aimedShot(i, j);
    if (g_kestraneTarget[i] == j)
        aimAndReload(i, j);
    if (g_kestraneReload[i] > 0 && g_shotActive[i] == 0 && type != 6)
        --g_kestraneReload[i];
}

}  // namespace

bool withinReach(int kx, int ky, int ex, int ey, int reach)
{
    return kx - reach <= ex && ex <= kx + reach && ky - reach <= ey && ey <= ky + reach;
}

bool unitFights(int unitType, int enemyType)
{
    switch (unitType) {
    case 2: return enemyType != 4 && enemyType != 5 && enemyType != 15 && enemyType != 17;
    case 3: return enemyType != 6;
    case 4: return enemyType != 7;
    case 5: return enemyType != 4 && enemyType != 5 && enemyType != 7 && enemyType != 15 && enemyType != 17;
    case 6: return enemyType != 7;
    default: return true;
    }
}

void gameTargetingStep()
{
    for (int j = 0; j < kWorkingSlots; ++j)
        for (int i = 0; i < kWorkingSlots; ++i)
            if (g_kestraneState[i] == 1)
                visitPair(j, i);
}
