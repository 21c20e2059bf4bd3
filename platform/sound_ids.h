// Names of the sound ids the game plays; platform/sound.cpp maps each id to its effect file.
// An effect with variants takes consecutive ids from the one named here.
#pragma once

enum SoundId : int {
    kSoundNone = 0, // plays nothing

    // Kestrane shots: the lower levels' shot, then the top level's.
    kSoundCrossbowShot = 1,
    kSoundCrossbowTopShot = 2,
    kSoundCannonShot = 5,
    kSoundCannonTopShot = 6,
    kSoundWindShot = 9,
    kSoundWindTopShot = 10,
    kSoundLightningShot = 13,
    kSoundLightningTopShot = 14,
    kSoundAxeSwing = 15,
    kSoundVolley = 20,
    kSoundMortarShot = 25,
    kSoundKestranePlaced = 30,
    kSoundKestraneUpgraded = 31,
    kSoundKestraneSold = 32,

    // Enemies: spawn, walk, kill and comeback sounds.
    kSoundBeetleDeath = 51, // 2 variants
    kSoundBoarSpawn = 61,   // 2 variants
    kSoundBoarDeath = 63,   // 2 variants
    kSoundGhostSpawn = 66,  // 2 variants
    kSoundGhostDeath = 68,
    kSoundGolemSpawn = 81, // 2 variants
    kSoundGolemDeath = 83,
    kSoundThiefSpawn = 86, // 2 variants
    kSoundThiefDeath = 88,
    kSoundSkeletonFalls = 91, // 3 variants
    kSoundSkeletonDeath = 94,
    kSoundGreatBoarSpawn = 97, // 2 variants
    kSoundGreatBoarDeath = 99, // 2 variants
    kSoundMummyFalls = 105,    // 3 variants
    kSoundMummyDeath = 108,    // 3 variants
    kSoundMummyRises = 111,
    kSoundBatSpawn = 120, // 3 variants
    kSoundBatDeath = 123, // 2 variants
    kSoundSpiderWalk = 126,
    kSoundSpiderDeath = 127, // 2 variants
    kSoundDragonSpawn = 130,
    kSoundDragonDeath = 131, // 3 variants
    kSoundImpWalk = 140,
    kSoundImpDeath = 141,        // 3 variants
    kSoundTurtleDeath = 147,     // 3 variants
    kSoundSmallSlimeDeath = 160, // 3 variants
    kSoundSmallSlimeSpawn = 163, // 3 variants
    kSoundSlimeDeath = 167,      // 2 variants
    kSoundSlimeSpawn = 169,      // 3 variants
    kSoundSlimeKingDeath = 174,  // 2 variants
    kSoundSlimeKingSpawn = 176,  // 3 variants
    kSoundBatKingSpawn = 180,
    kSoundBatKingDeath = 181, // 2 variants

    // Interface.
    kSoundMenuPick = 201,
    kSoundMenuCancel = 202,
    kSoundMenuTab = 204,     // a help tab is chosen
    kSoundMenuHover = 205,   // the cursor enters a button
    kSoundPurchase = 209,    // the shop sells an item
    kSoundLevelMap = 215,    // the briefing's level map opens or closes
    kSoundLevelChosen = 216, // a level is chosen on the map
    kSoundLevelStart = 217,  // START, and a change of difficulty
    kSoundShopHover = 219,
    kSoundHelpHover = 220,
    kSoundScreenHover = 221, // the options and profiles buttons of the main menu
    kSoundPlayHover = 222,
    kSoundLevelComplete = 225,

    // Fireworks: a launch per rocket colour 0..2, then bursts at base + 1..3.
    kSoundRocketLaunch = 360,
    kSoundRocketBurstBase = 362,

    kSoundGameOver = 999,
};
