/*
 * Listens to which effects the simulation plays, using the fixture's recording audio. A test
 * prepares enemies or units, runs one game step or kill and compares played(), which returns the
 * effect files in order and empties the record, with the files of the expected ids. Where the game
 * picks a variant at random, the test either repeats the draws from the same seed or kills often
 * enough to hear them all. Further tests cover when sounds must stay silent.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/enemy_death.h"
#include "game/enemy_movement.h"
#include "game/placement.h"
#include "game/rewards.h"
#include "game/targeting.h"
#include "game/waves.h"
#include "tests/case_names.h"
#include "tests/simulation_sound_fixture.h"

namespace {

struct SpawnSoundCase {
    int type;
    int base;     // -1: silent
    int variants; // 2 (a) or 3 (b) or 1
};

class SpawnSounds : public SimulationSoundTest, public ::testing::WithParamInterface<SpawnSoundCase> {};

TEST_P(SpawnSounds, NewEnemyAnnouncesItsType)
{
    const SpawnSoundCase& c = GetParam();
    pathRow(4, 0, 13);
    g_spawnCells[0] = GridCell{0, 4};
    g_exitCells[0] = GridCell{13, 4};
    g_waveEnemyType[0][1] = c.type;
    g_waveEnemyCount[0][1] = 1;
    g_waveSpawnGap[0][1] = 1;
    g_waveSpeed[0][1] = 6;
    randomSeed(3);
    // Repeats the draws the game makes for a new enemy, in the same order, then reseeds so the
    // game gets the same numbers. Both are drawn for every type, even though at most one picks the
    // variant.
    const int a = randomInt(0, 2);
    const int b = randomInt(0, 3);
    randomSeed(3);
    gameSpawnAndWalk();
    std::vector<std::string> sounds = played();
    // Types 6 and 16 also call at their first cell centre.
    std::erase(sounds, std::string(soundFileOf(140)));
    std::erase(sounds, std::string(soundFileOf(126)));
    if (c.base < 0) {
        EXPECT_TRUE(sounds.empty());
    } else {
        // Type 2, for example, has base 163 and three variants, so it plays 163 + b; a
        // single-variant type plays its base.
        const int id = c.base + (c.variants == 2 ? a : c.variants == 3 ? b : 0);
        EXPECT_EQ(sounds, filesOf({id}));
    }
}

// Types 6 and 16 count as silent here because their cell-centre calls are removed before the
// comparison.
INSTANTIATE_TEST_SUITE_P(
    Types, SpawnSounds,
    ::testing::Values(SpawnSoundCase{1, -1, 1}, SpawnSoundCase{2, 163, 3}, SpawnSoundCase{3, 61, 2},
                      SpawnSoundCase{4, 66, 2}, SpawnSoundCase{6, -1, 1}, SpawnSoundCase{7, 81, 2},
                      SpawnSoundCase{10, 169, 3}, SpawnSoundCase{11, 176, 3}, SpawnSoundCase{12, 86, 2},
                      SpawnSoundCase{13, 97, 2}, SpawnSoundCase{14, 120, 3}, SpawnSoundCase{17, 130, 1},
                      SpawnSoundCase{18, 180, 1}, SpawnSoundCase{16, -1, 1}, SpawnSoundCase{5, -1, 1},
                      SpawnSoundCase{8, -1, 1}, SpawnSoundCase{9, -1, 1}, SpawnSoundCase{15, -1, 1}),
    [](const ::testing::TestParamInfo<SpawnSoundCase>& test) { return "Type" + caseNumber(test.param.type); });

struct DeathSoundCase {
    int type;
    KillPlace place;
    std::vector<int> ids; // one of them plays; empty: silent
};

class DeathSounds : public SimulationSoundTest, public ::testing::WithParamInterface<DeathSoundCase> {};

// Enough kills to hear every variant of a sound under the seeded generator.
TEST_P(DeathSounds, KillPlaysTheDeathSoundOfTheType)
{
    const DeathSoundCase& c = GetParam();
    std::set<std::string> heard;
    for (int kill = 0; kill < 40; ++kill) {
        // The enemy is put back for every kill, since the one before left the slot in a dying or
        // changing state.
        putEnemy(0, c.type, 3, 3);
        gameKillEnemy(0, c.place);
        const std::vector<std::string> sounds = played();
        if (c.ids.empty()) {
            EXPECT_TRUE(sounds.empty());
            // The set stays empty and so equals the empty set of variants at the end.
            continue;
        }
        // Fatal, because the next line reads the first element; it also rules out two sounds for
        // one kill.
        ASSERT_EQ(sounds.size(), 1u);
        heard.insert(sounds[0]);
    }
    std::set<std::string> variants;
    for (int id : c.ids) variants.insert(soundFileOf(id));
    // Equality works both ways: every listed variant was heard, and nothing outside the list.
    EXPECT_EQ(heard, variants);
}

using P = KillPlace;
// Type 4 by Kind2Impact and type 7 by DamageTick are silent, and these pairs pay nothing either.
// Type 9 and the smite clicks make no sound although they pay.
INSTANTIATE_TEST_SUITE_P(
    Types, DeathSounds,
    ::testing::Values(DeathSoundCase{1, P::Kind1Impact, {51, 52}}, DeathSoundCase{2, P::VolleyImpact, {160, 161, 162}},
                      DeathSoundCase{4, P::Kind7Impact, {68}}, DeathSoundCase{4, P::Kind2Impact, {}},
                      DeathSoundCase{7, P::DamageTick, {}}, DeathSoundCase{8, P::Kind1Impact, {91, 92, 93}},
                      DeathSoundCase{9, P::Kind1Impact, {}}, DeathSoundCase{12, P::CloseCombatHit, {88}},
                      DeathSoundCase{15, P::Kind1Impact, {105, 106, 107}},
                      DeathSoundCase{17, P::Kind2Impact, {131, 132, 133}},
                      DeathSoundCase{14, P::Kind7Impact, {123, 124}}, DeathSoundCase{13, P::VolleyImpact, {99, 100}},
                      DeathSoundCase{3, P::SmiteClick, {}}, DeathSoundCase{8, P::SmiteClick, {}},
                      DeathSoundCase{3, P::Kind1Impact, {63, 64}}, DeathSoundCase{5, P::Kind1Impact, {147, 148, 149}},
                      DeathSoundCase{6, P::Kind1Impact, {141, 142, 143}},
                      DeathSoundCase{10, P::Kind1Impact, {167, 168}}, DeathSoundCase{11, P::Kind1Impact, {174, 175}},
                      DeathSoundCase{13, P::Kind1Impact, {99, 100}}, DeathSoundCase{14, P::Kind1Impact, {123, 124}},
                      DeathSoundCase{16, P::Kind1Impact, {127, 128}}, DeathSoundCase{18, P::Kind1Impact, {181, 182}}),
    [](const ::testing::TestParamInfo<DeathSoundCase>& test) {
        return "Type" + caseNumber(test.param.type) + "By" + casePlace(test.param.place);
    });

TEST_F(SimulationSoundTest, SecondKillOfARisenEnemyPlaysItsLastSound)
{
    putEnemy(0, 8, 3, 3);
    // The flag marks an enemy that has already changed once, so this kill plays 94 and not one of
    // the first-kill sounds 91 to 93.
    g_enemyFormFlag8[0] = 1;
    gameKillEnemy(0, KillPlace::Kind1Impact);
    EXPECT_EQ(played(), filesOf({94}));
}

TEST_F(SimulationSoundTest, SoundsPlayOnlyWhileTheLevelRunsAndIsShown)
{
    putEnemy(0, 4, 3, 3);
    // The first kill happens in a halted level, the second in a running one that is not shown;
    // each condition alone must silence the sound.
    g_levelPhase = 1;
    gameKillEnemy(0, KillPlace::Kind1Impact);
    putEnemy(1, 4, 3, 3);
    g_levelPhase = 0;
    g_inGame = 0;
    gameKillEnemy(1, KillPlace::Kind1Impact);
    EXPECT_TRUE(played().empty());
}

TEST_F(SimulationSoundTest, LastLifeLostPlaysTheGameOverSound)
{
    pathRow(4, 12, 13);
    g_exitCells[0] = GridCell{13, 4};
    // The enemy starts one cell before the exit, so a few steps are enough to cost the only life.
    putEnemy(0, 1, 12, 4);
    g_lives = 1;
    for (int s = 0; s < 12; ++s) gameSpawnAndWalk();
    EXPECT_EQ(played(), filesOf({999}));
}

TEST_F(SimulationSoundTest, PlacementPlaysItsSound)
{
    pathRow(4, 0, 13);
    g_spawnCells[0] = GridCell{0, 4};
    g_exitCells[0] = GridCell{13, 4};
    g_carryType = 1;
    g_cursorCellX = 2;
    g_cursorCellY = 2;
    g_placeRequest = 1;
    gamePlacementRequestStep();
    EXPECT_EQ(played(), filesOf({30}));
}

struct ShotSoundCase {
    int type;
    int level;
    int id;
};

class ShotSounds : public SimulationSoundTest, public ::testing::WithParamInterface<ShotSoundCase> {};

TEST_P(ShotSounds, FiringPlaysTheSoundOfTheKindAndLevel)
{
    putUnit(0, GetParam().type, 4, 4, GetParam().level);
    putEnemy(0, 1, 5, 4);
    // Shot entry, reload and frame together put the unit at the moment of firing, so one targeting
    // step is enough. Type 7 fires on frame 2, the other types tested here on frame 1.
    g_shotActive[0] = 2;
    g_kestraneReload[0] = -1;
    g_kestraneFrame[0] = GetParam().type == 7 ? 2 : 1;
    gameTargetingStep();
    EXPECT_EQ(played(), filesOf({GetParam().id}));
}

// Level 3 has a sound of its own, while the lower levels tested use the first one: type 1 plays 1
// at level 0 and 2 at level 3.
INSTANTIATE_TEST_SUITE_P(Kinds, ShotSounds,
                         ::testing::Values(ShotSoundCase{1, 0, 1}, ShotSoundCase{1, 3, 2}, ShotSoundCase{2, 1, 5},
                                           ShotSoundCase{2, 3, 6}, ShotSoundCase{3, 2, 9}, ShotSoundCase{3, 3, 10},
                                           ShotSoundCase{4, 0, 13}, ShotSoundCase{4, 3, 14}, ShotSoundCase{7, 1, 25}),
                         [](const ::testing::TestParamInfo<ShotSoundCase>& test) {
                             return "Kind" + caseNumber(test.param.type) + "Level" + caseNumber(test.param.level);
                         });

TEST_F(SimulationSoundTest, VolleyAndCloseCombatSoundOnlyOnFrameZero)
{
    putUnit(0, 6, 4, 4);
    putUnit(1, 5, 6, 4);
    // Column 5 lies between the units in columns 4 and 6, so the one enemy is next to both.
    putEnemy(0, 1, 5, 4);
    g_kestraneFrame[1] = 0;
    gameTargetingStep();
    EXPECT_EQ(played(), filesOf({20, 15})); // unit slots in order
    g_kestraneReload[0] = 0;
    g_kestraneFrame[0] = 3;
    // Both units are now in the middle of their animation, and an attack that goes on must not
    // sound again.
    g_kestraneFrame[1] = 14;
    gameTargetingStep();
    EXPECT_TRUE(played().empty());
}

TEST_F(SimulationSoundTest, TypesSixAndSixteenCallOnEveryCellCentre)
{
    pathRow(4, 0, 13);
    g_exitCells[0] = GridCell{13, 4};
    putEnemy(0, 6, 0, 4);
    putEnemy(1, 16, 0, 4);
    // A speed of 66 crosses a whole cell in one step, so calls and arrivals alternate: call,
    // arrive, call.
    g_enemySpeed[0] = g_enemySpeed[1] = 66;
    gameSpawnAndWalk();
    EXPECT_EQ(played(), filesOf({140, 126}));
    gameSpawnAndWalk(); // arrival
    EXPECT_TRUE(played().empty());
    gameSpawnAndWalk();
    EXPECT_EQ(played(), filesOf({140, 126}));
}

TEST_F(SimulationSoundTest, SplitCompanionsAndTheRiseOfTypeFifteenAreHeard)
{
    putEnemy(0, 11, 3, 3);
    gameKillEnemy(0, KillPlace::Kind2Impact);
    putEnemy(1, 15, 5, 5);
    gameKillEnemy(1, KillPlace::Kind2Impact);
    // Throws away the sounds of the two kills themselves, so the loop counts only what follows.
    played();
    int companions = 0;
    int rises = 0;
    for (int s = 0; s < 120; ++s) {
        gameDeathStep();
        for (const std::string& name : played()) {
            // Each comparison yields 0 or 1. The ids 169 to 171 are the three variants that also
            // announce a new type 10, so any of them counts as one companion.
            companions += name == soundFileOf(169) || name == soundFileOf(170) || name == soundFileOf(171);
            rises += name == soundFileOf(111);
        }
    }
    EXPECT_EQ(companions, 2 + 2); // one each at the split, one each as they start walking
    EXPECT_EQ(rises, 1);
}

} // namespace
