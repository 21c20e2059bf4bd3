/*
 * Runs the star shop: the menu button that opens it, the item grid, the buy button and the
 * purchase itself. g_shopItemState carries the selection from a click on an item to a later click
 * on the buy button, which passes that item to gameShopBuy. A purchase changes the profile's
 * progress and stars in memory and then writes the changed values to the ini file. Item numbers
 * serve as indexes into the progress array too.
 */
#include "game/shop_input.h"

#include "game/menu_actions.h"
#include "platform/ini.h"
#include "platform/sound.h"
#include "platform/sound_ids.h"
#include "platform/utilities.h"
#include "world/game_state.h"
#include "world/profiles.h"
#include "world/shop_items.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kShopScreen = 4;
constexpr int kShopButtonId = 4;
constexpr ScreenRect kShopButton{825, 985, 375, 619};
constexpr ScreenRect kBuyButton{656, 852, 492, 557};

// The item grid: three columns, four rows; item i lies in column i mod 3 and row i div 3.
constexpr int kShopColumns = 3;
// Only left and right count here, and only top and bottom in kItemRows; itemBox combines them and
// the zeros are never used.
constexpr ScreenRect kItemColumns[kShopColumns] = {{77, 186, 0, 0}, {227, 336, 0, 0}, {377, 486, 0, 0}};
constexpr ScreenRect kItemRows[kShopItems / kShopColumns] = {
    {0, 0, 35, 145}, {0, 0, 220, 330}, {0, 0, 410, 520}, {0, 0, 600, 710}};

// Item 7 lies in column 1 and row 2, which gives {227, 336, 410, 520}. The item must be in range,
// as nothing is checked here.
ScreenRect itemBox(int item)
{
    const ScreenRect& column = kItemColumns[item % kShopColumns];
    const ScreenRect& row = kItemRows[item / kShopColumns];
    return {column.left, column.right, row.top, row.bottom};
}

bool shopShown()
{
    return g_inGame == 0 && g_menuScreen == kShopScreen;
}

bool shopButtonActs()
{
    return g_menuScreen == 0 && g_nameDialogState != 2 && g_resumeDialogOpen == 0;
}

// Resets the whole grid first, so at most one item is selected, as selectedItem expects.
void selectItem(int item)
{
    std::fill(g_shopItemState, g_shopItemState + kShopItems, kShopItemNormal);
    g_shopItemState[item] = kShopItemSelected;
}

int selectedItem()
{
    const int32_t* selected = std::find(g_shopItemState, g_shopItemState + kShopItems, kShopItemSelected);
    return selected == g_shopItemState + kShopItems ? -1 : static_cast<int>(selected - g_shopItemState);
}

void itemInput(int item, bool shown)
{
    int32_t& state = g_shopItemState[item];
    if (!shown || !cursorIn(itemBox(item))) {
        // Only a hover falls back to normal. A selected item stays selected while the cursor
        // travels to the buy button.
        if (state == kShopItemHovered) state = kShopItemNormal;
        return;
    }
    if (state == kShopItemNormal) state = kShopItemHovered;
    if (menuFreeClick()) {
        g_clickLatch = 1;
        selectItem(item);
        soundPlay(kSoundMenuPick);
    }
}

void buyButtonInput(bool shown)
{
    const bool onButton = shown && cursorIn(kBuyButton);
    g_shopItemState[kShopBuyHover] = onButton ? 1 : 0;
    if (!onButton || !menuFreeClick()) return;
    g_clickLatch = 1;
    const int item = selectedItem();
    // With nothing selected the click is spent without effect. A refused purchase is silent too,
    // since the result is ignored.
    if (item >= 0) gameShopBuy(item, g_currentProfile);
}

// The master forge lifts every unit type's own gate to its level; lower gates cost nothing.
void liftTypeItems(ProfileProgress& progress, int level)
{
    for (int item = kShopFirstTypeItem; item <= kShopLastTypeItem; ++item) {
        // A gate already higher is kept: at level 3 a gate of 2 rises to 3, while one of 5 stays
        // 5.
        progress[item] = std::max(progress[item], level);
    }
}

void unlockAbility(int item)
{
    if (item == kProgressAbility1) g_abilityUnlocked[0] = 1;
    if (item == kProgressAbility2) g_abilityUnlocked[1] = 1;
}

void writePurchase(int item, int p)
{
    const ProfileProgress& progress = g_profileProgress[p - 1];
    iniWriteInt(profileKey("StarKomplett%d", p).c_str(), g_starComplete[p - 1]);
    // The master forge may have lifted the type items as well, so its purchase writes the run of
    // entries up to the last of them. Other items write just their own entry.
    const int lastWritten = item == kProgressFirstUpgradeItem ? kShopLastTypeItem : item;
    for (int e = item; e <= lastWritten; ++e) {
        iniWriteInt(profileProgressKey(p, e).c_str(), progress[e]);
    }
    iniWriteInt(profileProgressKey(p, kProgressPurchases).c_str(), progress[kProgressPurchases]);
}

} // namespace

ScreenRect shopOpenButton()
{
    return kShopButton;
}

ScreenRect shopItemButton(int item)
{
    return shopItemValid(item) ? itemBox(item) : ScreenRect{};
}

ScreenRect shopBuyButton()
{
    return kBuyButton;
}

void gameShopButton()
{
    const bool onButton = shopButtonActs() && cursorIn(kShopButton);
    if (onButton) g_hoverId = kShopButtonId;
    menuHoverSound(onButton, kShopButtonId, kSoundShopHover, HoverReset::Resets);
    if (!onButton || !menuFreeClick()) return;
    soundPlay(kSoundMenuPick);
    g_menuScreen = kShopScreen;
    g_clickLatch = 1;
    menuStartTrack("musik\\shop.mp3");
    menuShowBackground("UM-HG.png");
}

void gameShopInput()
{
    // Items and buy button are visited even when the shop is hidden, so that hover marks left from
    // the last visit are cleared.
    const bool shown = shopShown();
    for (int item = 0; item < kShopItems; ++item) {
        itemInput(item, shown);
    }
    buyButtonInput(shown);
}

bool gameShopBuy(int item, int p)
{
    // The refusals come before the first change, so a purchase that returns false leaves progress,
    // stars and file untouched.
    if (!shopItemValid(item) || !profileSlotValid(p)) return false;
    ProfileProgress& progress = g_profileProgress[p - 1];
    int32_t& level = progress[item];
    if (level >= kShopItemTable[item].maxLevel) return false;
    // The price depends on the level before the purchase, so it must be taken before level is
    // raised; level is a reference into the progress array. Stars equal to the price are enough: 4
    // stars at a price of 4 leave 0.
    const int price = shopPrice(item, level);
    int32_t& stars = g_starComplete[p - 1];
    if (stars < price) return false;
    progress[kProgressPurchases] = addUpTo(progress[kProgressPurchases], 1);
    ++level;
    stars -= price;
    if (item == kProgressFirstUpgradeItem) liftTypeItems(progress, level);
    unlockAbility(item);
    // Comes after the lifting and the payment, so the file receives the final gates and the
    // reduced star total.
    writePurchase(item, p);
    soundPlay(kSoundPurchase);
    return true;
}
