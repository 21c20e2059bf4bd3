// The kinds of things a level holds: the enemy and Kestrane types, the states of enemies and
// Kestranes, the level phases, and the traits each enemy type carries. The level tables store
// all of them as plain 32-bit integers, so every name here converts to int.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "platform/sound_ids.h"
#include "world/level_tables.h"
#include "world/profiles.h"

// Enemy types, as the wave rows, the enemy table and the snapshot hold them.
enum EnemyType : int32_t {
    kEnemyNone = 0, // a free slot; also the mover the placement check rates the grid for
    kEnemyBeetle = 1,
    kEnemySmallSlime = 2,
    kEnemyBoar = 3,
    kEnemyGhost = 4,
    kEnemyTurtle = 5,
    kEnemyImp = 6,
    kEnemyGolem = 7,
    kEnemySkeleton = 8,
    kEnemyMiddleSlime = 9, // a slime between its two forms
    kEnemySlime = 10,
    kEnemySlimeKing = 11,
    kEnemyThief = 12,
    kEnemyGreatBoar = 13,
    kEnemyBat = 14,
    kEnemyMummy = 15,
    kEnemySpider = 16,
    kEnemyDragon = 17,
    kEnemyBatKing = 18,
};
static_assert(kEnemyBatKing == kEnemyTypes);

// The types whose latest spawn g_splitterSpawnPoint remembers, in the order of its entries.
constexpr int32_t kSplitterSpawnTypes[kSplitterTypes] = {kEnemySkeleton, kEnemyMummy,     kEnemySpider,
                                                         kEnemyBatKing,  kEnemySlimeKing, kEnemySlime};

// Wave-row codes that draw a random type for each enemy of the group.
constexpr int32_t kWaveRandomHighTypes = 25; // types 10..17
constexpr int32_t kWaveRandomLowTypes = 26;  // types 1..8

// Kestrane types in build-bar order; a shot's kind is the type of the unit that fired it.
enum KestraneType : int32_t {
    kKestraneNone = 0,
    kKestraneCrossbow = 1,
    kKestraneCannon = 2,
    kKestraneWind = 3,      // slows what it hits
    kKestraneLightning = 4, // damage over time
    kKestraneAxe = 5,       // close combat
    kKestraneVolley = 6,
    kKestraneMortar = 7, // long range, in two legs
};
constexpr int32_t kShotKindStar = 9; // a star flying to the head-up display

// Enemy states (g_enemyState). Only a walking enemy is hit, targeted or moved.
enum EnemyState : int32_t {
    kEnemyFree = 0,
    kEnemyWalking = 1,
    kEnemyDying = 2,
    kEnemyKilled = 3, // about to come back, change form or split
    // The waiting stages after such a kill, passed from 10 down to 7, one per form-change wait.
    kEnemyLastStage = 7,
    kEnemyThirdStage = 8,
    kEnemySecondStage = 9,
    kEnemyFirstStage = 10,
};

// Kestrane states (g_kestraneState).
enum KestraneState : int32_t {
    kKestraneFree = 0,
    kKestranePlaced = 1,
};

// Shot and volley-projectile states (g_shotActive, g_bombActive).
enum ShotState : int32_t {
    kShotFinished = -1,
    kShotNone = 0,
    kShotFlying = 1,
    kShotReady = 2, // fired, waiting for its flight to start
};

// Level phases (g_levelPhase); kept in the menus.
enum LevelPhase : int32_t {
    kLevelRunning = 0,
    kLevelHalted = 1,
    kLevelEndOrStory = 2,
};

// A sound with one to three variants at consecutive ids from base; base kSoundNone is silence.
struct SoundChoice {
    int base = kSoundNone;
    int variants = 1;
};

// The id a choice plays, given a two-way and a three-way random pick; kSoundNone for silence.
constexpr int soundOf(SoundChoice s, int twoWay, int threeWay)
{
    if (s.base == kSoundNone) return kSoundNone;
    return s.base + (s.variants == 2 ? twoWay : s.variants == 3 ? threeWay : 0);
}

struct SpriteSize {
    float scale;
    float offset; // moves the sprite up and left
};

// A set of Kestrane types, one bit per type.
using KestraneSet = uint8_t;
constexpr KestraneSet kestranes(std::initializer_list<int> types)
{
    KestraneSet set = 0;
    for (int t : types) set = static_cast<KestraneSet>(set | 1u << t);
    return set;
}

struct EnemyTraits {
    bool walksPaths;              // path cells are open to it
    bool flies;                   // crosses ground closed to walkers; drawn over the Kestranes
    bool passesUnitsOnOpenGround; // a Kestrane on ground open to every enemy does not stop it
    bool rises;                   // comes back where it was killed the first time
    int32_t changesInto;          // the type it becomes when killed the first time, 0 none
    int32_t splitsInto;           // the type a split leaves walking in its place, 0 none
    int killStatistic;            // progress entry counted per kill, -1 none
    SoundChoice spawnSound;
    SoundChoice deathSound;    // with the reward of a kill
    SoundChoice fallSound;     // a kill it comes back from
    SoundChoice lastFallSound; // the kill after it came back
    SpriteSize walkingSize;
    SpriteSize changingSize;   // dying and changing
    int sheet;                 // index in g_texEnemySheets
    KestraneSet ignoredBy;     // Kestrane types that never aim at it; their wind and volley hits spare it too
    bool volleyKillsAtEqualHp; // a volley hit of exactly its hit points kills it
};

namespace enemy_traits_detail {

constexpr SpriteSize kSmall{0.6f, 0.0f};
constexpr SpriteSize kMedium{0.9f, 16.0f};
constexpr SpriteSize kLarge{1.0f, 21.0f};
constexpr SpriteSize kHuge{1.1f, 26.0f};
constexpr SpriteSize kShrunk{0.8f, 11.0f};
constexpr SoundChoice kSilent{};
constexpr int kNoStatistic = -1;
constexpr KestraneSet kNoImmunity = 0;
constexpr KestraneSet kCannonAndAxeProof = kestranes({kKestraneCannon, kKestraneAxe});

// Rows by type, columns in the order of EnemyTraits; row 0 stands for no enemy and for any value
// outside 1..18.
// clang-format off
constexpr EnemyTraits kEnemyTraits[kEnemyTypes + 1] = {
    {true, false, false, false, 0, 0, kNoStatistic,
     kSilent, kSilent, kSilent, kSilent, kMedium, kMedium, 0, kNoImmunity, false},
    {true, false, false, false, 0, 0, kProgressKillsSmall,  // beetle
     kSilent, {kSoundBeetleDeath, 2}, kSilent, kSilent, kSmall, kSmall, 0, kNoImmunity, true},
    {true, false, false, false, 0, 0, kProgressKillsSmall,  // small slime
     {kSoundSmallSlimeSpawn, 3}, {kSoundSmallSlimeDeath, 3}, kSilent, kSilent, kSmall, kSmall, 1, kNoImmunity, true},
    {true, false, false, false, 0, 0, kProgressKillsSmall,  // boar
     {kSoundBoarSpawn, 2}, {kSoundBoarDeath, 2}, kSilent, kSilent, kSmall, kSmall, 3, kNoImmunity, true},
    {false, true, false, false, 0, 0, kProgressKillsLarge,  // ghost
     {kSoundGhostSpawn, 2}, {kSoundGhostDeath, 1}, kSilent, kSilent, kMedium, kMedium, 4, kCannonAndAxeProof, true},
    {true, false, false, false, 0, 0, kProgressKillsLarge,  // turtle
     kSilent, {kSoundTurtleDeath, 3}, kSilent, kSilent, kMedium, kMedium, 5, kCannonAndAxeProof, false},
    {true, false, false, false, 0, 0, kProgressKillsSmall,  // imp
     kSilent, {kSoundImpDeath, 3}, kSilent, kSilent, kMedium, kMedium, 6, kestranes({kKestraneWind}), true},
    {true, false, false, false, 0, 0, kProgressKillsLarge,  // golem
     {kSoundGolemSpawn, 2}, {kSoundGolemDeath, 1}, kSilent, kSilent, kMedium, kMedium, 7,
     kestranes({kKestraneLightning, kKestraneAxe, kKestraneVolley}), false},
    {true, false, false, true, 0, 0, kProgressKillsSmall,  // skeleton
     kSilent, kSilent, {kSoundSkeletonFalls, 3}, {kSoundSkeletonDeath, 1}, kSmall, kSmall, 8, kNoImmunity, false},
    {true, false, false, false, 0, kEnemySmallSlime, kNoStatistic,  // middle slime
     kSilent, kSilent, kSilent, kSilent, kSmall, kSmall, 1, kNoImmunity, false},
    {true, false, false, false, kEnemyMiddleSlime, 0, kProgressKillsSmall,  // slime
     {kSoundSlimeSpawn, 3}, {kSoundSlimeDeath, 2}, kSilent, kSilent, kMedium, kShrunk, 1, kNoImmunity, false},
    {true, false, false, false, 0, kEnemySlime, kProgressKillsSmall,  // slime king
     {kSoundSlimeKingSpawn, 3}, {kSoundSlimeKingDeath, 2}, kSilent, kSilent, kLarge, kLarge, 2, kNoImmunity, false},
    {true, false, false, false, 0, 0, kProgressKillsType12,  // thief
     {kSoundThiefSpawn, 2}, {kSoundThiefDeath, 1}, kSilent, kSilent, kSmall, kSmall, 9, kNoImmunity, false},
    {true, false, false, false, 0, 0, kProgressKillsSmall,  // great boar
     {kSoundGreatBoarSpawn, 2}, {kSoundGreatBoarDeath, 2}, kSilent, kSilent, kLarge, kLarge, 3, kNoImmunity, false},
    {false, true, true, false, 0, 0, kProgressKillsLarge,  // bat
     {kSoundBatSpawn, 3}, {kSoundBatDeath, 2}, kSilent, kSilent, kMedium, kMedium, 10, kNoImmunity, false},
    {true, true, true, true, 0, 0, kProgressKillsLarge,  // mummy
     kSilent, kSilent, {kSoundMummyFalls, 3}, {kSoundMummyDeath, 3}, kMedium, kMedium, 11, kCannonAndAxeProof, false},
    {true, false, false, false, 0, kEnemyBeetle, kProgressKillsSmall,  // spider
     kSilent, {kSoundSpiderDeath, 2}, kSilent, kSilent, kMedium, kMedium, 12, kNoImmunity, false},
    {true, true, true, false, 0, 0, kProgressKillsLarge,  // dragon
     {kSoundDragonSpawn, 1}, {kSoundDragonDeath, 3}, kSilent, kSilent, kHuge, kHuge, 13, kCannonAndAxeProof, false},
    {true, false, false, false, 0, kEnemyBat, kProgressKillsSmall,  // bat king
     {kSoundBatKingSpawn, 1}, {kSoundBatKingDeath, 2}, kSilent, kSilent, kMedium, kMedium, 14, kNoImmunity, false},
};
// clang-format on

} // namespace enemy_traits_detail

// The traits of an enemy type; any value outside 1..18 gets the row of no enemy.
constexpr const EnemyTraits& enemyTraits(int32_t type)
{
    const bool known = type >= kEnemyBeetle && type <= kEnemyTypes;
    return enemy_traits_detail::kEnemyTraits[known ? type : kEnemyNone];
}
