/*
 * Turns the mouse state of a frame into picking up a Kestrane type, with the gold booked at once.
 * A button's state is 0 at rest, 1 when hovered and 2 when selected, and a selected button stands
 * for a price already paid. buildBarPick pays and selects; the refund functions set selected
 * buttons back to 0 and return their price. State, gold and carried type are globals, so they must
 * change together.
 */
#include "game/build_bar.h"

#include <algorithm>
#include <iterator>

#include "game/placement.h"
#include "game/tutorial.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/sys/clock.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

namespace {

constexpr int kPrices[kBuildTypes] = {10, 15, 18, 25, 30, 40, 80};
// Put into g_clickLatch by a pick; buttonInput accepts no further click until the latch is 0
// again.
constexpr int kPickLatch = 55;
constexpr int kSelected = 2;
constexpr int kNoStep = -1;

// A build button's inclusive screen rectangle and the tutorial steps at which it takes
// neither hover nor click.
struct BuildButton {
    ScreenRect rect;
    int disabledSteps[4];
};

// By type 1..7.
constexpr BuildButton kButtons[kBuildTypes] = {
    {{228, 291, 691, 753}, {100, 101, 105, kNoStep}},
    {{304, 393, 684, 753}, {100, 101, 102, 105}},
    {{426, 490, 684, 753}, {100, 101, 102, 105}},
    {{524, 587, 684, 753}, {101, 102, 105, kNoStep}},
    {{626, 689, 684, 753}, {100, 101, 102, 105}},
    {{723, 806, 684, 753}, {kNoStep, kNoStep, kNoStep, kNoStep}},
    {{820, 923, 684, 753}, {kNoStep, kNoStep, kNoStep, kNoStep}},
};

// The tooltip shows when the mouse rests on a button during the first second of every five.
constexpr uint32_t kTooltipCycleMs = 5000;
constexpr uint32_t kTooltipWindowMs = 1000;

bool validType(int type)
{
    return type >= kKestraneCrossbow && type <= kBuildTypes;
}

bool disabledAtStep(const BuildButton& button, int step)
{
    return std::find(std::begin(button.disabledSteps), std::end(button.disabledSteps), step) !=
           std::end(button.disabledSteps);
}

bool hovered(int type)
{
    const BuildButton& button = kButtons[type - 1];
    // A type the player cannot pay for does not count as hovered, so a click never takes the gold
    // below zero. With 24 gold, type 4 (25) does not react and type 3 (18) does.
    return button.rect.contains(g_mouseX, g_mouseY) && g_money >= buildBarPrice(type) && g_pauseMenuOpen == 0 &&
           !disabledAtStep(button, g_tutorialStep);
}

void buttonInput(int type)
{
    int32_t& state = g_buildButtonState[type - 1];
    if (!hovered(type)) {
        // A selected button keeps its state and its tooltip when the mouse leaves it.
        if (state == kSelected) return;
        state = 0;
        // Only the tooltip's own button clears it, since a button earlier in the same pass may
        // just have set it.
        if (g_hoveredWeapon == type) g_hoveredWeapon = 0;
        return;
    }
    if (state == 0) state = 1;
    // Ticks 15000 to 15999 fall in the window and tick 16000 does not. Outside the window
    // g_hoveredWeapon is left as it is, not cleared.
    if (sysClock().tickCount() % kTooltipCycleMs < kTooltipWindowMs) g_hoveredWeapon = type;
    if (mouseButtonDown(kMouseLeft) && g_clickLatch == 0 && state != kSelected) {
        buildBarPick(type);
        tutorialTypePicked(type);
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
    // The two unlock tables start at different types, so each needs its own offset.
    if (type <= kKestraneWind) return g_weaponUnlockedBase[type - kKestraneCrossbow] == 1;
    return g_weaponUnlocked[type - kKestraneLightning] == 1;
}

ScreenRect buildBarButton(int type)
{
    // The bounds are inclusive, so a right edge below the left one contains no point.
    return validType(type) ? kButtons[type - 1].rect : ScreenRect{0, -1, 0, -1};
}

void buildBarPick(int type)
{
    if (!validType(type)) return;
    g_clickLatch = kPickLatch;
    soundPlay(kSoundMenuPick);
    g_money -= buildBarPrice(type);
    g_buildButtonState[type - 1] = kSelected;
    g_carryType = type;
    // Exchanging a carried type 2 for type 5 first takes 30 gold and then returns 15. Passing the
    // new type keeps its own button from being refunded.
    buildBarRefundSelected(type);
    g_smiteSeconds = 0;
}

void buildBarRefundSelected(int keptType)
{
    for (int other = 1; other <= kBuildTypes; ++other) {
        if (other == keptType || g_buildButtonState[other - 1] != kSelected) continue;
        g_buildButtonState[other - 1] = 0;
        g_money += buildBarPrice(other);
    }
}

void buildBarInput()
{
    if (g_gameOverBox == 1) return;
    for (int type = 1; type <= kBuildTypes; ++type)
        if (buildBarAvailable(type)) buttonInput(type);
}

void buildBarReturnCarried()
{
    buildBarRefundSelected(kKestraneNone);
    g_carryType = 0;
}
