#include "game/tutorial.h"

#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/unit_types.h"

#include <cstdint>
#include <limits>
#include <span>

namespace {

// A condition field that does not matter, or an effect field that stays as it is.
constexpr int kAny = std::numeric_limits<int>::min();

constexpr int kTutorialLevel = -1;
constexpr int kFirstLevel = 0;
constexpr int kSecondLevel = 1;

constexpr int kStepBeforeStart = 92;  // START waits for it while the tutorial is on
constexpr int kStepPauseLocked = 102; // the step that waits for the first build pick
constexpr int kStepPlacing = 103;     // the first Kestrane is carried
constexpr int kStepLessonsDone = 120; // below it a level begins halted

// What must hold for a row to apply; every field left at kAny holds.
struct When {
    int step = kAny;
    int stepBelow = kAny; // the step is below this one
    int active = kAny;
    int level = kAny;
    int hintShown = kAny;   // this hint is open
    int hintPending = kAny; // this hint is the next one and not open yet
};

enum class Phase { Keeps, Halts, Resumes };

// What a row changes; every field left at kAny keeps its value.
struct Then {
    int step = kAny;
    int active = kAny;
    int hintId = kAny;
    int hintOpen = kAny;
    Phase phase = Phase::Keeps;
    bool save = false;
};

struct Row {
    When when;
    Then then;
};

bool matches(int wanted, int value)
{
    return wanted == kAny || wanted == value;
}

bool holds(const When& w)
{
    return matches(w.step, g_tutorialStep) && (w.stepBelow == kAny || g_tutorialStep < w.stepBelow) &&
           matches(w.active, g_tutorialActive) && matches(w.level, g_currentLevel) &&
           (w.hintShown == kAny || (g_hintOpen == 1 && g_hintId == w.hintShown)) &&
           (w.hintPending == kAny || (g_hintOpen == 0 && g_hintId == w.hintPending));
}

void set(int32_t& field, int value)
{
    if (value != kAny) field = value;
}

// As the pause button does: a level end or a story keeps its phase.
void setPhase(Phase phase)
{
    if (g_levelPhase != kLevelRunning && g_levelPhase != kLevelHalted) return;
    if (phase == Phase::Halts) g_levelPhase = kLevelHalted;
    if (phase == Phase::Resumes) g_levelPhase = kLevelRunning;
}

void apply(const Then& t)
{
    set(g_tutorialStep, t.step);
    set(g_tutorialActive, t.active);
    set(g_hintId, t.hintId);
    set(g_hintOpen, t.hintOpen);
    setPhase(t.phase);
    if (t.save) profileSaveTutorialFlags(g_currentProfile);
}

void run(std::span<const Row> rows)
{
    for (const Row& row : rows)
        if (holds(row.when)) apply(row.then);
}

// The briefing boxes 90 → 91 → 92, one per click on the level-map button.
constexpr Row kLevelMapRows[] = {
    {{.step = 91}, {.step = 92, .active = 1, .save = true}},
    {{.step = 90}, {.step = 91, .active = 1, .save = true}},
};

constexpr Row kStartRows[] = {
    {{.step = 92}, {.step = 100, .active = 1, .save = true}},
    {{.stepBelow = 100, .active = 0}, {.step = 100, .active = 1, .save = true}},
    {{.stepBelow = kStepLessonsDone}, {.phase = Phase::Halts}},
};

// Rows 1..5 move the step while the hint is still open, rows 6..11 then close it in the same click.
constexpr Row kPauseRows[] = {
    {{.step = 113, .hintShown = 12}, {.step = 120, .save = true}},
    {{.step = 112, .hintShown = 11}, {.step = 113, .save = true}},
    {{.step = 111, .hintShown = 10}, {.step = 112, .save = true}},
    {{.step = 108, .hintShown = 5}, {.step = 110, .active = 0, .hintOpen = 0, .save = true}},
    {{.step = 107, .hintShown = 4}, {.step = 108, .save = true}},
    {{.active = 1, .level = kFirstLevel, .hintShown = 12}, {.active = 0, .hintId = 13, .hintOpen = 0}},
    {{.active = 1, .level = kFirstLevel, .hintShown = 11}, {.active = 0, .hintId = 12, .hintOpen = 0}},
    {{.active = 1, .level = kFirstLevel, .hintShown = 10}, {.active = 0, .hintId = 11, .hintOpen = 0}},
    {{.active = 1, .level = kTutorialLevel, .hintShown = 4}, {.active = 0, .hintId = 5, .hintOpen = 0}},
    {{.active = 1, .level = kTutorialLevel, .hintShown = 3}, {.active = 0, .hintId = 4, .hintOpen = 0}},
    {{.active = 1, .level = kTutorialLevel, .hintShown = 2}, {.active = 0, .hintId = 3, .hintOpen = 0}},
    {{.step = 101}, {.step = 102, .active = 1, .save = true}},
    {{.step = 100}, {.step = 101, .active = 1, .hintId = 1, .hintOpen = 1, .save = true}},
};

// A pick row applies to the types 1..highestType.
struct PickRow {
    int highestType;
    Row row;
};
// A closing row leaves no hint open, so a pick closes at most one.
constexpr PickRow kPickRows[] = {
    {5,
     {{.level = kTutorialLevel, .hintShown = 4}, {.active = 0, .hintId = 5, .hintOpen = 0, .phase = Phase::Resumes}}},
    {5,
     {{.level = kTutorialLevel, .hintShown = 3}, {.active = 0, .hintId = 4, .hintOpen = 0, .phase = Phase::Resumes}}},
    {5,
     {{.level = kTutorialLevel, .hintShown = 2}, {.active = 0, .hintId = 3, .hintOpen = 0, .phase = Phase::Resumes}}},
    {5, {{.step = 104}, {.active = 0}}},
    {4, {{.step = 103}, {.step = 104, .active = 0, .save = true}}},
    {1, {{.step = 102}, {.step = 103, .active = 1, .hintId = 2, .hintOpen = 0, .save = true}}},
};

constexpr Row kPlacedRows[] = {
    {{.step = kStepPlacing}, {.step = 104, .active = 1, .phase = Phase::Resumes, .save = true}},
};

constexpr Row kPanelOpenedRows[] = {
    {{.step = 105}, {.step = 106, .active = 1, .save = true}},
};

constexpr Row kPanelUsedRows[] = {
    {{.step = 106}, {.step = 107, .active = 0, .save = true}},
};

// A spawn row applies to a new enemy of `type`; each opening halts the level.
struct SpawnRow {
    int type;
    When when;
};
constexpr Then kHintOpens = {.active = 1, .hintOpen = 1, .phase = Phase::Halts};
constexpr SpawnRow kSpawnRows[] = {
    {kEnemyThief, {.step = 113, .level = kFirstLevel, .hintPending = 12}},
    {kEnemyTurtle, {.step = 112, .level = kFirstLevel, .hintPending = 11}},
    {kEnemyBoar, {.step = 111, .level = kFirstLevel, .hintPending = 10}},
    {kEnemyBat, {.stepBelow = 110, .level = kTutorialLevel, .hintPending = 5}},
    {kEnemySmallSlime, {.level = kTutorialLevel, .hintPending = 4}},
    {kEnemySkeleton, {.level = kTutorialLevel, .hintPending = 2}},
    {kEnemyGhost, {.level = kTutorialLevel, .hintPending = 3}},
};

// The third wave is over when the wave index has just become 4.
constexpr int kWaveAfterThird = 4;
constexpr Row kWaveEndRows[] = {
    {{.step = 104}, {.step = 105, .active = 1, .save = true}},
};

// In the second campaign level a well-stocked star purse points the player to the shop. No event
// sets a step between the level's first box and this one, so its first box leads here itself.
constexpr int kFewestStarsForShopHint = 26;
constexpr int kMostStarsForShopHint = 49;
constexpr Row kStarRows[] = {
    {{.step = 121, .level = kSecondLevel}, {.step = 123, .active = 1}},
};

} // namespace

bool tutorialHoldsStart()
{
    return g_tutorialActive == 1 && g_tutorialStep < kStepBeforeStart;
}

bool tutorialLocksPauseButton()
{
    return g_tutorialStep == kStepPauseLocked;
}

bool tutorialHoldsSellAndRightClick()
{
    return g_tutorialStep == kStepPlacing;
}

void tutorialLevelMapClicked()
{
    run(kLevelMapRows);
}

void tutorialStartAccepted()
{
    run(kStartRows);
}

void tutorialPauseClicked()
{
    run(kPauseRows);
}

void tutorialTypePicked(int type)
{
    for (const PickRow& pick : kPickRows)
        if (type >= 1 && type <= pick.highestType && holds(pick.row.when)) apply(pick.row.then);
}

void tutorialKestranePlaced()
{
    run(kPlacedRows);
}

void tutorialPanelOpened()
{
    run(kPanelOpenedRows);
}

void tutorialPanelUsed()
{
    run(kPanelUsedRows);
}

void tutorialEnemySpawned(int type)
{
    for (const SpawnRow& spawn : kSpawnRows)
        if (spawn.type == type && holds(spawn.when)) apply(kHintOpens);
}

void tutorialWaveEnded()
{
    if (g_waveIndex == kWaveAfterThird) run(kWaveEndRows);
}

void tutorialStarCredited(int starTotal)
{
    if (starTotal >= kFewestStarsForShopHint && starTotal <= kMostStarsForShopHint) run(kStarRows);
}
