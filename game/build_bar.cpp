#include "game/build_bar.h"

#include "game/placement.h"
#include "platform/sound.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

namespace {

constexpr int kPrices[kBuildTypes] = {10, 15, 18, 25, 30, 40, 80};
constexpr int kPickLatch = 55;

bool validType(int type)
{
    return type >= kKestraneCrossbow && type <= kBuildTypes;
}

// Every selected build button but the one of `kept` goes back to normal and its price returns.
void refundSelectedExcept(int kept)
{
    for (int type = 1; type <= kBuildTypes; ++type) {
        if (type == kept || g_buildButtonState[type - 1] != 2) continue;
        g_buildButtonState[type - 1] = 0;
        g_money += buildBarPrice(type);
    }
}

} // namespace

int buildBarPrice(int type)
{
    return validType(type) ? kPrices[type - 1] : 0;
}

bool buildBarAvailable(int type)
{
    if (!validType(type)) return false;
    if (type <= kKestraneWind) return g_weaponUnlockedBase[type - kKestraneCrossbow] == 1;
    return g_weaponUnlocked[type - kKestraneLightning] == 1;
}

void buildBarPick(int type)
{
    if (!validType(type)) return;
    g_clickLatch = kPickLatch;
    soundPlay(kSoundMenuPick);
    g_money -= buildBarPrice(type);
    g_buildButtonState[type - 1] = 2;
    g_carryType = type;
    refundSelectedExcept(type);
    g_smiteSeconds = 0;
}

void buildBarReturnCarried()
{
    refundSelectedExcept(kKestraneNone);
    g_carryType = 0;
}
