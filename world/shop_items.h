// The shop's twelve items. Item i's level is progress entry i of the profile (its
// ProfileProgressEntry name); the next level costs (level + 1) × the item's factor in stars.
#pragma once
#include "world/profiles.h"

constexpr int kShopItems = 12;
// Items 3..9 are the upgrade gates of unit types 1..7; item 2 is the gate of every type.
constexpr int kShopFirstTypeItem = 3;
constexpr int kShopLastTypeItem = 9;

struct ShopItem {
    const char* key; // its title; with "_NR", "_DESC" and "_2" the other texts of its details
    int maxLevel;
    int priceFactor;
};

inline constexpr ShopItem kShopItemTable[kShopItems] = {
    {"TEXT_GOLD_BLESSING_UPGRADE", 4, 25}, // +15 start gold a level
    {"TEXT_PIGGY_BANK_UPGRADE", 4, 90},    // +15 gold a level for each thief caught
    {"TEXT_WEAPON_SUPER_UPGRADE", 2, 375}, // every unit type
    {"TEXT_WEAPON1_UPGRADE", 2, 75},       {"TEXT_WEAPON2_UPGRADE", 2, 75},  {"TEXT_WEAPON3_UPGRADE", 2, 85},
    {"TEXT_WEAPON4_UPGRADE", 2, 85},       {"TEXT_WEAPON5_UPGRADE", 2, 90},  {"TEXT_WEAPON6_UPGRADE", 2, 100},
    {"TEXT_WEAPON7_UPGRADE", 2, 200},      {"TEXT_WEAPON8_UPGRADE", 1, 999}, // the first ability
    {"TEXT_WEAPON9_UPGRADE", 1, 999},                                        // the second ability
};

static_assert(kProgressStartGold == 0 && kProgressType12Bonus == 1 && kProgressFirstUpgradeItem == 2 &&
                  kProgressAbility1 == 10 && kProgressAbility2 == 11,
              "shop items are numbered as their progress entries");

constexpr bool shopItemValid(int item)
{
    return item >= 0 && item < kShopItems;
}

// The stars the level after `level` of `item` costs.
constexpr int shopPrice(int item, int level)
{
    return (level + 1) * kShopItemTable[item].priceFactor;
}
