// The tutorial's transitions: each event's rows with their conditions and effects, the order
// in which a click sees them, and which changes reach the profile's settings.
#include "game/level_preparation.h"
#include "game/rewards.h"
#include "game/tutorial.h"
#include "game/waves.h"
#include "platform/ini.h"
#include "tests/simulation_fixture.h"
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// enter() writes this into the keys before each event, so a key that still holds -7 afterwards was
// not written. No step or hint id in the tables is negative, so a real save cannot be taken for
// it.
constexpr int kUnsaved = -7;
// One below level 0, the first level with hints of its own; several events treat the two
// differently.
constexpr int kTutorialLevel = -1;
constexpr int kHalted = kLevelHalted;
constexpr int kRunning = kLevelRunning;

// The five globals an event may change, compared as a whole, so an event that touches a field its
// row leaves alone fails too. The tables fill this by position: step, active, hint id, hint open,
// phase.
struct TutorialState {
    int step, active, hintId, hintOpen, phase;
    bool operator==(const TutorialState&) const = default;
};

// GoogleTest prints a struct it has no printer for as raw bytes, so the failure message gets the
// actual state in words, such as "step 101 active 1 hint 1 open".
std::string described(const TutorialState& s)
{
    return "step " + std::to_string(s.step) + " active " + std::to_string(s.active) + " hint " +
           std::to_string(s.hintId) + (s.hintOpen ? " open" : " closed") + " phase " + std::to_string(s.phase);
}

// One event in one state: the state after it, and the step and hint id the profile then holds
// (kUnsaved when nothing was written).
struct Case {
    const char* what;
    int level;
    TutorialState before;
    TutorialState after;
    // A row that leaves out the last two values claims that the event saves nothing.
    int savedStep = kUnsaved;
    // The hint id at the moment of the save, which can differ from the one in the state after: a
    // pause click may save 12 and then move the hint on to 13.
    int savedHint = kUnsaved;
};

// A case of an event that takes one argument: the type picked or spawned, the wave index, the stars.
struct ArgumentCase {
    // Handed to the event by the test's own lambda; expectCase() never sees it.
    int argument;
    Case c;
};

// Runs one event per table row from a state set in full, so rows do not depend on each other. The
// keys read here end in 1, so rows that expect a save need profile 1 to be the current one.
class Tutorial : public SimulationTest {
protected:
    // Sets the globals and wipes out what an earlier row saved. It has to run right before the
    // event, or an old save would pass for a new one.
    static void enter(int level, const TutorialState& s)
    {
        g_currentLevel = level;
        g_tutorialStep = s.step;
        g_tutorialActive = s.active;
        g_hintId = s.hintId;
        g_hintOpen = s.hintOpen;
        g_levelPhase = s.phase;
        // Differs from kUnsaved, so the value found in MTuTZ1 later tells whether this variable
        // was saved.
        g_tutorialMState = 3;
        for (const char* key : {"TuTZ1", "MTuTZ1", "ETE1"}) iniWriteInt(key, kUnsaved);
    }
    static TutorialState now() { return {g_tutorialStep, g_tutorialActive, g_hintId, g_hintOpen, g_levelPhase}; }
    // Puts the state in place, fires the event once, then compares state and saved keys. Whatever
    // else an event reads must be set inside the function passed in or be left alone by enter().
    static void expectCase(const Case& c, const std::function<void()>& event)
    {
        SCOPED_TRACE(c.what);
        enter(c.level, c.before);
        event();
        EXPECT_EQ(now(), c.after) << described(now());
        // The fallback 0 is not the sentinel, so a key that has disappeared does not count as one
        // left unwritten.
        EXPECT_EQ(iniReadInt("TuTZ1", 0), c.savedStep);
        EXPECT_EQ(iniReadInt("ETE1", 0), c.savedHint);
        // MTuTZ1 goes with the step: a change that saves the step must save this value as well,
        // and one that saves nothing must leave both.
        EXPECT_EQ(iniReadInt("MTuTZ1", 0), c.savedStep == kUnsaved ? kUnsaved : 3);
    }
};

TEST_F(Tutorial, TheLevelMapButtonLeadsThroughTheBriefingBoxesOneClickEach)
{
    // The handler may take one transition per click. If it tested 90 and then 91 in turn, the
    // first row would end at 92 and the player would miss a box.
    const Case cases[] = {
        {"90 to 91", kTutorialLevel, {90, 1, 0, 0, kHalted}, {91, 1, 0, 0, kHalted}, 91, 0},
        {"91 to 92, not on to 93", kTutorialLevel, {91, 1, 0, 0, kHalted}, {92, 1, 0, 0, kHalted}, 92, 0},
        {"92 waits for START", kTutorialLevel, {92, 1, 0, 0, kHalted}, {92, 1, 0, 0, kHalted}},
        {"a finished tutorial", 3, {120, 0, 13, 0, kHalted}, {120, 0, 13, 0, kHalted}},
    };
    for (const Case& c : cases) expectCase(c, tutorialLevelMapClicked);
}

TEST_F(Tutorial, StartWaitsForTheThirdBriefingBoxWhileTheTutorialIsOn)
{
    // START is held at steps 90 and 91, and only while the tutorial is active: 91 with the flag
    // off lets it through, and so does 121 with the flag on.
    const struct {
        int step, active;
        bool holds;
    } cases[] = {{90, 1, true}, {91, 1, true}, {92, 1, false}, {91, 0, false}, {0, 0, false}, {121, 1, false}};
    for (const auto& c : cases) {
        g_tutorialStep = c.step;
        g_tutorialActive = c.active;
        EXPECT_EQ(tutorialHoldsStart(), c.holds) << c.step << " " << c.active;
    }
}

TEST_F(Tutorial, StartBeginsTheLessonsAndEveryLevelBelowStep120BeginsHalted)
{
    // The level start opens the briefing; START lets the level run before the tutorial's rows.
    const Case cases[] = {
        {"the third briefing box", kTutorialLevel, {92, 1, 0, 0, kHalted}, {100, 1, 0, 0, kHalted}, 100, 0},
        {"tutorial off below 100", 4, {0, 0, 0, 0, kHalted}, {100, 1, 0, 0, kHalted}, 100, 0},
        {"the tutorial level again", kTutorialLevel, {100, 1, 0, 0, kHalted}, {100, 1, 0, 0, kHalted}},
        {"level 0's lessons", 0, {111, 0, 10, 0, kHalted}, {111, 0, 10, 0, kHalted}},
        {"just below 120", 6, {119, 0, 13, 0, kHalted}, {119, 0, 13, 0, kHalted}},
        {"lessons done", 2, {120, 0, 13, 0, kHalted}, {120, 0, 13, 0, kRunning}},
        {"level 1's box", 1, {121, 1, 13, 0, kHalted}, {121, 1, 13, 0, kRunning}},
    };
    // Goes through the real level start and not a tutorial function, so the phase seen is the one
    // left after both have had their say.
    for (const Case& c : cases) expectCase(c, levelPreparationStart);
}

TEST_F(Tutorial, ThePauseButtonsRowsMoveTheStepThenCloseTheHintInOneClick)
{
    // Order decides the results. In the first row the step goes from 113 to 120 and is saved with
    // hint 12, and only then does the closing row turn the box off and make the hint 13. A save
    // after the closing would store 13. From 111 the click must stop at 112, although 112 has a
    // row too.
    const Case cases[] = {
        // Rows 1..5 move the step while the hint is open; rows 6..9 then close it. The save of the
        // step change keeps the hint id of that moment.
        {"row 1 and 6", 0, {113, 1, 12, 1, kHalted}, {120, 0, 13, 0, kHalted}, 120, 12},
        {"row 2 and 7", 0, {112, 1, 11, 1, kHalted}, {113, 0, 12, 0, kHalted}, 113, 11},
        {"row 3 and 8, not on to row 2", 0, {111, 1, 10, 1, kHalted}, {112, 0, 11, 0, kHalted}, 112, 10},
        {"row 4 closes hint 5 too", kTutorialLevel, {108, 1, 5, 1, kHalted}, {110, 0, 5, 0, kHalted}, 110, 5},
        {"row 5 and 9", kTutorialLevel, {107, 1, 4, 1, kHalted}, {108, 0, 5, 0, kHalted}, 108, 4},
        // Rows 6..11 alone change nothing that is saved.
        {"row 7 alone", 0, {115, 1, 11, 1, kHalted}, {115, 0, 12, 0, kHalted}},
        {"row 10", kTutorialLevel, {104, 1, 3, 1, kHalted}, {104, 0, 4, 0, kHalted}},
        {"row 11", kTutorialLevel, {104, 1, 2, 1, kHalted}, {104, 0, 3, 0, kHalted}},
        {"row 9 at another step", kTutorialLevel, {105, 1, 4, 1, kRunning}, {105, 0, 5, 0, kRunning}},
        {"rows 6..11 need the box on", kTutorialLevel, {104, 0, 2, 1, kHalted}, {104, 0, 2, 1, kHalted}},
        {"rows 6..8 only in level 0", kTutorialLevel, {104, 1, 10, 1, kHalted}, {104, 1, 10, 1, kHalted}},
        {"rows 9..11 only in the tutorial level", 0, {111, 1, 3, 1, kHalted}, {111, 1, 3, 1, kHalted}},
        {"a pending hint is not closed", kTutorialLevel, {104, 1, 2, 0, kHalted}, {104, 1, 2, 0, kHalted}},
        {"hint 5 has no closing row", kTutorialLevel, {107, 1, 5, 1, kHalted}, {107, 1, 5, 1, kHalted}},
        // Row 12 leaves hint 1 open; row 13 opens it, and the click does not go on to row 12.
        {"row 12", kTutorialLevel, {101, 1, 1, 1, kRunning}, {102, 1, 1, 1, kRunning}, 102, 1},
        {"row 13", kTutorialLevel, {100, 1, 0, 0, kHalted}, {101, 1, 1, 1, kHalted}, 101, 1},
        {"no row", 5, {120, 0, 13, 0, kRunning}, {120, 0, 13, 0, kRunning}},
    };
    for (const Case& c : cases) expectCase(c, tutorialPauseClicked);
}

TEST_F(Tutorial, OnlyStep102LocksThePauseButtonAndOnlyStep103TheSaleAndTheRightButton)
{
    // 101 to 104 are all listed, so a lock that starts early or ends late by one step shows up.
    for (int step : {0, 90, 100, 101, 102, 103, 104, 106, 120}) {
        g_tutorialStep = step;
        EXPECT_EQ(tutorialLocksPauseButton(), step == 102) << step;
        EXPECT_EQ(tutorialHoldsSellAndRightClick(), step == 103) << step;
    }
}

TEST_F(Tutorial, ABuildPickClosesAtMostOneHintAndMovesTheEarlyStepsOn)
{
    // At 102 only type 1 counts and leads to 103 with hint 2 pending. At 103 types 1 and 4 lead to
    // 104, still halted, since it is the placement that starts the level. Later, an open hint 2, 3
    // or 4 closes, its id goes up by one and a halted level runs, all unsaved. Hint 2 ends at 3
    // and not at 4, so one pick closes one hint.
    const ArgumentCase cases[] = {
        {1, {"the first crossbow", kTutorialLevel, {102, 1, 1, 1, kHalted}, {103, 1, 2, 0, kHalted}, 103, 2}},
        {2, {"step 102 waits for type 1", kTutorialLevel, {102, 1, 1, 1, kHalted}, {102, 1, 1, 1, kHalted}}},
        {1, {"another pick at 103", kTutorialLevel, {103, 1, 2, 0, kHalted}, {104, 0, 2, 0, kHalted}, 104, 2}},
        {4, {"type 4 at 103", kTutorialLevel, {103, 1, 2, 0, kHalted}, {104, 0, 2, 0, kHalted}, 104, 2}},
        {5, {"type 5 at 103", kTutorialLevel, {103, 1, 2, 0, kHalted}, {103, 1, 2, 0, kHalted}}},
        {5, {"at 104 the box goes", kTutorialLevel, {104, 1, 3, 0, kRunning}, {104, 0, 3, 0, kRunning}}},
        {6, {"type 6 at 104", kTutorialLevel, {104, 1, 3, 0, kRunning}, {104, 1, 3, 0, kRunning}}},
        {3, {"hint 2 closes, 3 waits", kTutorialLevel, {104, 1, 2, 1, kHalted}, {104, 0, 3, 0, kRunning}}},
        {2, {"hint 3 closes, 4 waits", kTutorialLevel, {104, 1, 3, 1, kHalted}, {104, 0, 4, 0, kRunning}}},
        {1, {"hint 4 closes, 5 waits", kTutorialLevel, {107, 1, 4, 1, kHalted}, {107, 0, 5, 0, kRunning}}},
        {5, {"with the box off", kTutorialLevel, {106, 0, 3, 1, kHalted}, {106, 0, 4, 0, kRunning}}},
        {7, {"types 6 and 7 close nothing", kTutorialLevel, {104, 1, 2, 1, kHalted}, {104, 1, 2, 1, kHalted}}},
        {1, {"level 0's hints stay", 0, {111, 1, 10, 1, kHalted}, {111, 1, 10, 1, kHalted}}},
        {1,
         {"a level end keeps its phase",
          kTutorialLevel,
          {104, 1, 2, 1, kLevelEndOrStory},
          {104, 0, 3, 0, kLevelEndOrStory}}},
    };
    // The lambda holds the row by reference, which is fine because expectCase() calls it before
    // the loop moves on.
    for (const ArgumentCase& p : cases) expectCase(p.c, [&] { tutorialTypePicked(p.argument); });
}

TEST_F(Tutorial, PlacingTheFirstKestraneLetsTheLevelRun)
{
    // At step 103 the placement gives the same result whatever the box and phase were before: step
    // 104, box on, level running. Any other step must leave a halted level halted, or placing a
    // unit would get round a hint that is open.
    const Case cases[] = {
        {"step 103, halted", kTutorialLevel, {103, 1, 2, 0, kHalted}, {104, 1, 2, 0, kRunning}, 104, 2},
        {"step 103, running", kTutorialLevel, {103, 0, 2, 0, kRunning}, {104, 1, 2, 0, kRunning}, 104, 2},
        {"any later placement", kTutorialLevel, {104, 0, 3, 0, kHalted}, {104, 0, 3, 0, kHalted}},
    };
    for (const Case& c : cases) expectCase(c, tutorialKestranePlaced);
}

TEST_F(Tutorial, TheUnitPanelIsOpenedAtStep105AndUsedOrLeftAtStep106)
{
    // Opening a panel counts once, at 105, and keeps the box on; opening it again at 106 neither
    // moves the step nor saves.
    const Case opened[] = {
        {"step 105", kTutorialLevel, {105, 1, 4, 0, kRunning}, {106, 1, 4, 0, kRunning}, 106, 4},
        {"step 106 again", kTutorialLevel, {106, 1, 4, 0, kRunning}, {106, 1, 4, 0, kRunning}},
        {"step 104", kTutorialLevel, {104, 0, 4, 0, kRunning}, {104, 0, 4, 0, kRunning}},
    };
    for (const Case& c : opened) expectCase(c, tutorialPanelOpened);
    // Using or leaving the panel counts only after the opening was noted, so at 105 it does
    // nothing. At 106 it moves to 107 and takes the box away.
    const Case used[] = {
        {"step 106", kTutorialLevel, {106, 1, 4, 0, kRunning}, {107, 0, 4, 0, kRunning}, 107, 4},
        {"step 105", kTutorialLevel, {105, 1, 4, 0, kRunning}, {105, 1, 4, 0, kRunning}},
        {"step 107", kTutorialLevel, {107, 0, 4, 0, kRunning}, {107, 0, 4, 0, kRunning}},
    };
    for (const Case& c : used) expectCase(c, tutorialPanelUsed);
}

TEST_F(Tutorial, ASpawnOpensTheHintThatWaitsForItsTypeAndHaltsTheLevel)
{
    // A hint opens when its id, its level, its step and the spawned type all fit, and nothing is
    // saved. The row at step 110 matters because the pause click that closes hint 5 leaves the id
    // at 5: without the step condition the next bat would open the same hint again.
    const ArgumentCase cases[] = {
        {kEnemyThief, {"hint 12", 0, {113, 0, 12, 0, kRunning}, {113, 1, 12, 1, kHalted}}},
        {kEnemyTurtle, {"hint 11", 0, {112, 0, 11, 0, kRunning}, {112, 1, 11, 1, kHalted}}},
        {kEnemyBoar, {"hint 10", 0, {111, 0, 10, 0, kRunning}, {111, 1, 10, 1, kHalted}}},
        {kEnemyBat, {"hint 5", kTutorialLevel, {108, 0, 5, 0, kRunning}, {108, 1, 5, 1, kHalted}}},
        {kEnemySmallSlime, {"hint 4", kTutorialLevel, {104, 0, 4, 0, kRunning}, {104, 1, 4, 1, kHalted}}},
        {kEnemySkeleton, {"hint 2", kTutorialLevel, {104, 0, 2, 0, kRunning}, {104, 1, 2, 1, kHalted}}},
        {kEnemyGhost, {"hint 3", kTutorialLevel, {104, 0, 3, 0, kRunning}, {104, 1, 3, 1, kHalted}}},
        // Only the pending hint opens, only in its level and at its step.
        {kEnemyBoar, {"hint 10 passed", 0, {112, 0, 11, 0, kRunning}, {112, 0, 11, 0, kRunning}}},
        {kEnemyThief, {"hint 12 before its step", 0, {112, 0, 12, 0, kRunning}, {112, 0, 12, 0, kRunning}}},
        {kEnemyBoar, {"hint 10 in another level", 2, {111, 0, 10, 0, kRunning}, {111, 0, 10, 0, kRunning}}},
        {kEnemyBat, {"hint 5 from step 110", kTutorialLevel, {110, 0, 5, 0, kRunning}, {110, 0, 5, 0, kRunning}}},
        {kEnemySkeleton,
         {"hint 3 waits for a ghost", kTutorialLevel, {104, 0, 3, 0, kRunning}, {104, 0, 3, 0, kRunning}}},
        {kEnemySkeleton, {"hint 2 in level 0", 0, {104, 0, 2, 0, kRunning}, {104, 0, 2, 0, kRunning}}},
        {kEnemyBeetle, {"no hint for beetles", kTutorialLevel, {101, 1, 1, 1, kRunning}, {101, 1, 1, 1, kRunning}}},
    };
    for (const ArgumentCase& s : cases) expectCase(s.c, [&] { tutorialEnemySpawned(s.argument); });
}

TEST_F(Tutorial, TheEndOfTheThirdWaveAsksForAUnitsPanel)
{
    // The argument is the wave index after the wave has ended, already moved on to the next one,
    // so 4 means that the third wave is over.
    const ArgumentCase cases[] = {
        {4, {"after the third wave", kTutorialLevel, {104, 0, 4, 0, kRunning}, {105, 1, 4, 0, kRunning}, 105, 4}},
        {3, {"after the second", kTutorialLevel, {104, 0, 3, 0, kRunning}, {104, 0, 3, 0, kRunning}}},
        {5, {"after the fourth", kTutorialLevel, {104, 0, 5, 0, kRunning}, {104, 0, 5, 0, kRunning}}},
        {4, {"at another step", kTutorialLevel, {103, 1, 2, 0, kRunning}, {103, 1, 2, 0, kRunning}}},
    };
    for (const ArgumentCase& w : cases)
        expectCase(w.c, [&] {
            // This event takes its input from a global, so it is set here, after enter() and just
            // before the call.
            g_waveIndex = w.argument;
            tutorialWaveEnded();
        });
}

TEST_F(Tutorial, ARichStarPurseInTheSecondLevelPointsToTheShopUnsaved)
{
    // The box changes for 26 to 49 stars; 25 and 50 are the nearest counts outside. Step 123 is
    // not saved, so the profile's keys keep their old values.
    const ArgumentCase cases[] = {
        {26, {"26 stars", 1, {121, 1, 13, 0, kRunning}, {123, 1, 13, 0, kRunning}}},
        {49, {"49 stars", 1, {121, 1, 13, 0, kRunning}, {123, 1, 13, 0, kRunning}}},
        {25, {"25 stars", 1, {121, 1, 13, 0, kRunning}, {121, 1, 13, 0, kRunning}}},
        {50, {"50 stars", 1, {121, 1, 13, 0, kRunning}, {121, 1, 13, 0, kRunning}}},
        {30, {"another level", 2, {121, 1, 13, 0, kRunning}, {121, 1, 13, 0, kRunning}}},
        {30, {"the box closed for good", 1, {125, 0, 13, 0, kRunning}, {125, 0, 13, 0, kRunning}}},
    };
    for (const ArgumentCase& s : cases) expectCase(s.c, [&] { tutorialStarCredited(s.argument); });
}

TEST_F(Tutorial, TheSavedKeysAreThoseOfTheCurrentProfile)
{
    // enter() puts the sentinel only into the keys of profile 1, so the value 91 under TuTZ2 must
    // come from the click.
    g_currentProfile = 2;
    enter(kTutorialLevel, {90, 1, 0, 0, kHalted});
    tutorialLevelMapClicked();
    EXPECT_EQ(iniReadInt("TuTZ2", 0), 91);
    // A save under a fixed profile number would land here.
    EXPECT_EQ(iniReadInt("TuTZ1", 0), kUnsaved);
    g_currentProfile = 0; // no profile: nothing is written
    tutorialLevelMapClicked();
    // The step moves on in memory from 91 to 92 even without a profile; only the saving is left
    // out, as the key still at 91 shows.
    EXPECT_EQ(g_tutorialStep, 92);
    EXPECT_EQ(iniReadInt("TuTZ2", 0), 91);
}

// The spawn and the wave end of the simulation call the tutorial at their places.
class TutorialWaves : public Tutorial {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the map laid out below has the last word.
        Tutorial::SetUp();
        g_entryCount = 1;
        g_spawnCells[0] = GridCell{0, 4};
        // A straight path along row 4 from the entry cell to the exit cell, which gives a spawned
        // enemy a place to appear and a way to walk.
        pathRow(4, 0, 13);
        g_exitCells[0] = GridCell{13, 4};
    }
};

TEST_F(TutorialWaves, ASkeletonsSpawnOpensHint2AndHaltsTheLevelAfterTheStep)
{
    // Wave 1, first half, of entry 0: the values below go into column 1 because the wave index is
    // the column.
    g_waveIndex = 1;
    g_waveHalf = 0;
    g_waveEnemyType[0][1] = kEnemySkeleton;
    // Two, so that one is left over after the step: the halt must come after a single spawn.
    g_waveEnemyCount[0][1] = 2;
    g_waveSpawnGap[0][1] = 1;
    g_waveSpeed[0][1] = 6;
    enter(kTutorialLevel, {104, 1, 2, 0, kRunning});
    gameSpawnAndWalk();
    EXPECT_EQ(g_enemyType[0], kEnemySkeleton);
    // The box was already on and hint 2 pending; the spawn opens the hint and halts the level
    // through the same rows that the direct call has.
    EXPECT_EQ(now(), (TutorialState{104, 1, 2, 1, kHalted}));
    EXPECT_EQ(g_waveEnemyCount[0][1], 1) << "one spawn in the step";
}

TEST_F(TutorialWaves, TheThirdWavesEndMovesStep104On)
{
    // The third wave in its second half, with no enemies set for it, so this step has nothing to
    // spawn and ends the wave.
    g_waveIndex = 3;
    g_waveHalf = 1;
    enter(kTutorialLevel, {104, 0, 4, 0, kRunning});
    gameSpawnAndWalk();
    EXPECT_EQ(g_waveIndex, 4);
    // Shows that the wave index is raised before the tutorial is told. With the index still at 3
    // the event would change nothing.
    EXPECT_EQ(now(), (TutorialState{105, 1, 4, 0, kRunning}));
    EXPECT_EQ(iniReadInt("TuTZ1", 0), 105);
}

TEST_F(Tutorial, TheKillThatCreditsThe26thStarInTheSecondLevelShowsTheShopBox)
{
    enter(1, {121, 1, 13, 0, kRunning});
    // One short of the range that shows the shop box, so the star credited by this kill makes the
    // difference.
    g_starComplete[0] = 25;
    putEnemy(7, kEnemyBeetle, 3, 2);
    // Marks the enemy as carrying a star, so that its death credits one.
    g_enemyCarriesStar[7] = 1;
    gameKillEnemy(7, KillPlace::Kind1Impact);
    EXPECT_EQ(g_starComplete[0], 26);
    // The tutorial has to get the count after the credit, 26; with the old 25 the step would stay
    // at 121.
    EXPECT_EQ(now(), (TutorialState{123, 1, 13, 0, kRunning}));
    EXPECT_EQ(iniReadInt("TuTZ1", 0), kUnsaved);
}

} // namespace
