/*
 * Pairs the enemy slots with the placed units and lets the unit's type decide whether it strikes,
 * locks on or fires. Shooters run a cycle: a target in reach starts the reload, the count falls to
 * 0, aimAndReload turns the unit and readies the shot, and a later visit to the target launches it
 * into the tables the flight step moves. The enemy loop is the outer one, so a free shooter locks
 * on to the lowest suitable slot, not the nearest enemy. Its lock in g_kestraneTarget then turns
 * other enemies away.
 */
#include "game/targeting.h"

#include <numbers>

#include "game/simulation_sound.h"
#include "platform/utilities.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/particle_effects.h"
#include "world/unit_types.h"

namespace {

// Reach ends exactly where the facing regions of aimAndReload begin. With a smaller value an aimed
// unit would drop its target before faceRegion could ready the next shot.
constexpr int kReach = kCellPixels;
// An enemy within kReach sets a volley off; its projectiles may go to enemies this far away.
constexpr int kVolleyReach = 110;
constexpr int kLongReach = 266;
constexpr int kVolleyBudget = 4;
constexpr int kAimedReload = 20;
constexpr int kLongReload = 50;
constexpr int kVolleyReload = 250;

bool walking(int j)
{
    return g_enemyState[j] == kEnemyWalking;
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
    case kKestraneCrossbow:
        return top ? AimedShotLook{kSoundCrossbowTopShot, {631, 7, 680, 26}}
                   : AimedShotLook{kSoundCrossbowShot, {628, 35, 680, 45}};
    case kKestraneCannon:
        return top ? AimedShotLook{kSoundCannonTopShot, {693, 5, 727, 25}}
                   : AimedShotLook{kSoundCannonShot, {693, 29, 727, 48}};
    case kKestraneWind: return {top ? kSoundWindTopShot : kSoundWindShot, {}};
    default: return {top ? kSoundLightningTopShot : kSoundLightningShot, {}};
    }
}

// Wind and lightning shots have no sprite; a wind stream follows them.
void addWind(const MotionPath& path, int kind)
{
    if (g_particleSystem == nullptr) return;
    const double degrees = path.angle * 180.0 / std::numbers::pi;
    const bool wind = kind == kKestraneWind;
    g_particleSystem->spawnWind(&path.position, 1.2 * motionPathLength(path), -degrees, 8.0, wind ? 1 : 4, 0.5,
                                wind ? 0.5 : 0.4, 0.2);
}

void fireAimedShot(int i, int j)
{
    const int kind = g_kestraneType[i];
    const int level = g_kestraneLevel[i];
    g_shotActive[i] = kShotFlying;
    g_shotKind[i] = kind;
    // Kind and level are copied at launch, so the landing does not depend on a later upgrade of
    // the unit.
    g_shotLevel[i] = level;
    const AimedShotLook look = aimedShotLook(kind, level);
    simulationSound(look.sound);
    const double kx = g_kestraneX[i];
    const double ky = g_kestraneY[i];
    const double ex = g_enemyX[j];
    const double ey = g_enemyY[j];
    // Aims where the enemy stands at launch. A unit at x 100 starts the shot at 196, and an enemy
    // at x 300 puts the target at 406.
    motionPathInit(g_shotPaths[i], screen(kx + 56 + 40.8), screen(ky + 46 + 40.8), screen(ex + 76 + 30.6),
                   screen(ey + kCellPixels + 30.6), 550.0, 1.0, &look.sprite);
    // The stream takes its start, angle and length from the path, which must be set up first.
    if (kind == kKestraneWind || kind == kKestraneLightning) addWind(g_shotPaths[i], kind);
}

void fireLongRangeShot(int i, int j)
{
    simulationSound(kSoundMortarShot);
    g_shotActive[i] = kShotFlying;
    g_shotKind[i] = kKestraneMortar;
    g_shotLevel[i] = g_kestraneLevel[i];
    const double kx = g_kestraneX[i];
    const double ky = g_kestraneY[i];
    MotionPath& path = g_shotPaths[i];
    const Rect sprite{336, 2, 387, 53};
    motionPathInit(path, screen(kx + 56 + 40.8), screen(ky + 10 + 40.8), screen(kx + 56 + 40.8), screen(ky - 90 + 40.8),
                   450.0, 1.0, &sprite);
    g_shotHitState[i] = 1;
    g_shotTarget[i] = j;
    // The climb's end point is kept because longRangeLegEnds starts the strike from it.
    g_shotFlightTargetX[i] = path.targetX;
    g_shotFlightTargetY[i] = path.targetY;
}

// A projectile key that no projectile in flight holds.
int freeVolleyKey()
{
    for (int key = 0; key < kBombKeyLimit; ++key)
        if (g_bombActive[key] == kShotNone) return key;
    return -1;
}

void launchProjectile(int i, int k)
{
    const int key = freeVolleyKey();
    // When no key is free the projectile is dropped, yet volley still counts it against its
    // budget.
    if (key < 0) return;
    if (g_kestraneFrame[i] == 0) simulationSound(kSoundVolley);
    g_bombActive[key] = kShotFlying;
    g_bombKind[key] = kKestraneVolley;
    g_bombLevel[key] = g_kestraneLevel[i];
    const int r = randomInt(0, 4);
    const Rect sprite{146, 26 * r, 218, 26 * r + 26};
    const double kx = g_kestraneX[i];
    const double ky = g_kestraneY[i];
    motionPathInit(g_bombPaths[key], screen(kx + 56 + 51), screen(ky + 1 + 51),
                   screen(g_enemyX[k] + kCellPixels + 30.6), screen(g_enemyY[k] + kCellPixels + 30.6), 300.0, 1.0,
                   &sprite);
}

void closeCombat(int i, int j)
{
    if (!inReach(i, j, kReach) || !walking(j) || !unitFights(kKestraneAxe, g_enemyType[j])) return;
    g_kestraneAttacking[i] = 1;
    if (g_kestraneFrame[i] == 0) simulationSound(kSoundAxeSwing);
    if (g_kestraneMeleeTarget[j] == -1) g_kestraneMeleeTarget[j] = j;
}

void volley(int i, int j)
{
    if (!inReach(i, j, kReach) || !walking(j) || !unitFights(kKestraneVolley, g_enemyType[j]) ||
        g_kestraneReload[i] > 0)
        return;
    g_kestraneAttacking[i] = 1;
    g_kestraneTarget[i] = j;
    // Set before the enemy loop moves on, so later slots in the same step cannot start a second
    // volley.
    g_kestraneReload[i] = kVolleyReload;
    int budget = kVolleyBudget;
    for (int k = 0; k < kWorkingSlots && budget > 0; ++k) {
        // Slots are taken in order, so the enemy that set the volley off gets no projectile when
        // four lower slots qualify. Types the volley cannot fight still draw one; landProjectile
        // passes over them.
        if (!inReach(i, k, kVolleyReach) || !walking(k)) continue;
        launchProjectile(i, k);
        --budget;
    }
}

void longRangeShot(int i, int j)
{
    if (g_kestraneTarget[i] != -1 && g_kestraneTarget[i] != j) return;
    if (inReach(i, j, kLongReach) && walking(j)) {
        // -1 means no count is running; a count under way, or one waiting at 0, is left as it is.
        if (g_kestraneReload[i] == -1) g_kestraneReload[i] = kLongReload;
        g_kestraneTarget[i] = j;
        if (g_shotActive[i] == kShotReady && g_kestraneFrame[i] == 2) fireLongRangeShot(i, j);
    } else if (g_kestraneTarget[i] == j) {
        // Only the lock goes; the reload keeps counting and a ready shot waits for the next
        // target.
        g_kestraneTarget[i] = -1;
    }
}

void aimedShot(int i, int j)
{
    if (g_kestraneTarget[i] != -1 && g_kestraneTarget[i] != j) return;
    if (!unitFights(g_kestraneType[i], g_enemyType[j])) return;
    // An enemy with damage ticks left is let go, so the unit can turn to another. The mortar has
    // no such test.
    if (inReach(i, j, kReach) && walking(j) && g_enemyDotTicks[j] == 0) {
        if (g_kestraneReload[i] == -1) g_kestraneReload[i] = kAimedReload;
        g_kestraneTarget[i] = j;
        if (g_shotActive[i] == kShotReady) fireAimedShot(i, j);
    } else if (g_kestraneTarget[i] == j) {
        g_kestraneTarget[i] = -1;
    }
}

// A value range and the sheet cell it selects. Each limit has its own flag so that neighbours can
// share a number: in kLeftBands -46 belongs to the first band, -45 to the second.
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
    {-kCellPixels, true, -46, true, 5, 2}, {-46, false, -36, true, 4, 2}, {-36, false, -26, true, 3, 2},
    {-26, false, -16, true, 2, 2},         {-16, false, -1, true, 1, 2},  {0, true, 0, true, 0, 2},
    {16, true, 26, false, 7, 1},           {26, true, 36, false, 6, 1},   {46, true, 56, false, 4, 1},
    {56, true, kCellPixels, true, 3, 1},
};
constexpr Band kRightBands[] = {
    {-kCellPixels, true, -46, true, 4, 3}, {-46, false, -36, true, 5, 3}, {-36, false, -26, true, 6, 3},
    {-26, false, -16, true, 7, 3},         {-16, false, -1, true, 0, 0},  {0, true, 0, true, 1, 0},
    {16, true, 26, false, 2, 0},           {26, true, 36, false, 3, 0},   {36, true, 46, false, 4, 0},
    {56, true, kCellPixels, true, 6, 0},
};
constexpr Band kBelowBands[] = {
    {-kCellPixels, true, -40, false, 2, 1}, {-40, true, -14, false, 1, 1},
    {-14, true, 12, false, 0, 1},           {12, true, 38, false, 7, 0},
    {38, true, kCellPixels, false, 6, 0},
};
constexpr Band kAboveBands[] = {
    {-kCellPixels, true, -40, false, 6, 2}, {-40, true, -14, false, 7, 2},
    {-14, true, 12, false, 0, 3},           {12, true, 38, false, 1, 3},
    {38, true, kCellPixels, false, 2, 3},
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
    // Runs even when no band matched, as for dy 10 on the left. The volley fires from projectile
    // keys, so its shot entry is not readied.
    if (g_kestraneReload[i] == 0) {
        g_kestraneReload[i] = -1;
        if (g_kestraneType[i] != kKestraneVolley) g_shotActive[i] = kShotReady;
    }
}

// At a corner two regions apply and the later call wins: with dx and dy both at -kCellPixels, the
// left region sets cell 5, 2 and the one above replaces it with 6, 2. A target nearer than
// kCellPixels on both axes changes neither facing nor reload.
void aimAndReload(int i, int j)
{
    const int dx = g_enemyX[j] - g_kestraneX[i];
    const int dy = g_enemyY[j] - g_kestraneY[i];
    if (dx <= -kCellPixels) faceRegion(i, kLeftBands, dy);
    if (dx >= kCellPixels) faceRegion(i, kRightBands, dy);
    if (dy >= kCellPixels) faceRegion(i, kBelowBands, dx);
    if (dy <= -kCellPixels) faceRegion(i, kAboveBands, dx);
}

void visitPair(int j, int i)
{
    const int type = g_kestraneType[i];
    if (type == kKestraneAxe)
        closeCombat(i, j);
    else if (type == kKestraneVolley)
        volley(i, j);
    else if (type == kKestraneMortar)
        longRangeShot(i, j);
    else if (type >= kKestraneCrossbow && type <= kKestraneLightning)
        aimedShot(i, j);
    if (g_kestraneTarget[i] == j) aimAndReload(i, j);
    // Counts once for each enemy slot visited, empty ones included, so changing kWorkingSlots
    // changes the rate of fire. The count stands still while the shot entry is anything but
    // kShotNone.
    if (g_kestraneReload[i] > 0 && g_shotActive[i] == kShotNone && type != kKestraneVolley) --g_kestraneReload[i];
}

} // namespace

bool withinReach(int kx, int ky, int ex, int ey, int reach)
{
    // A square, limits included: reach 110 around x 100 covers -10 to 210.
    return kx - reach <= ex && ex <= kx + reach && ky - reach <= ey && ey <= ky + reach;
}

bool unitFights(int unitType, int enemyType)
{
    if (unitType < kKestraneCrossbow || unitType > kKestraneMortar) return true;
    // Bit n of ignoredBy stands for unit type n, so the cannon, type 2, tests the value 4.
    return (enemyTraits(enemyType).ignoredBy & 1u << unitType) == 0;
}

void gameTargetingStep()
{
    for (int j = 0; j < kWorkingSlots; ++j)
        for (int i = 0; i < kWorkingSlots; ++i)
            if (g_kestraneState[i] == kKestranePlaced) visitPair(j, i);
}
