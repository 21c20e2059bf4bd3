// The shop: the main menu's SHOP button, choosing an item, BUY, the prices, the levels and what a
// purchase writes and unlocks.
#include "game/menu_input.h"
#include "game/shop_input.h"
#include "platform/ini.h"
#include "platform/sound_ids.h"
#include "tests/level_controls_fixture.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The item grid and BUY as the shop's rules give them (inclusive screen pixels).
constexpr int kColumnLeft[3] = {77, 227, 377};
constexpr int kColumnRight[3] = {186, 336, 486};
// The rows are 111 pixels high but not evenly spaced: the second starts 185 below the first, the
// later ones 190 apart, so no single step gives them.
constexpr int kRowTop[4] = {35, 220, 410, 600};
constexpr int kRowBottom[4] = {145, 330, 520, 710};
constexpr int kBuyX = 750;
constexpr int kBuyY = 520;

// Items run row by row, three to a row: the remainder picks the column, the quotient the row. Item
// 7 is column 1, row 2, so its centre is (281, 465).
int itemX(int item)
{
    return (kColumnLeft[item % 3] + kColumnRight[item % 3]) / 2;
}
int itemY(int item)
{
    return (kRowTop[item / 3] + kRowBottom[item / 3]) / 2;
}

// Top level and price factor of each item.
struct ItemRule {
    int maxLevel, factor;
};
// Indexed by item, as the profile's progress is. The price of the next level is its number times
// the factor, so {4, 25} sells four levels for 25, 50, 75 and 100 stars.
constexpr ItemRule kRules[12] = {{4, 25}, {4, 90}, {2, 375}, {2, 75},  {2, 75},  {2, 85},
                                 {2, 85}, {2, 90}, {2, 100}, {2, 200}, {1, 999}, {1, 999}};

class ShopInput : public LevelControlsTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the values below replace what it leaves. Screen 4 is
        // the shop.
        LevelControlsTest::SetUp();
        g_inGame = 0;
        g_menuScreen = 4;
        g_showMouse = 1;
        g_hoverButton = 0;
        // Reading the recorded sounds also empties the record, so a test sees only those it causes
        // itself.
        played();
    }

    // One menu frame as the main loop runs it: the menu input, then the latch release.
    static void menuFrame()
    {
        // The order matters: the input still sees the latch of the frame before, and the latch
        // falls only after it and only with the button up. A button held over several frames
        // therefore counts as one press.
        gameMenuInput();
        if (!leftDown()) g_clickLatch = 0;
    }
    // Two frames: the press, then the release. Without the second the latch would stay set and the
    // next click would be ignored.
    static void menuClick(int x, int y)
    {
        moveTo(x, y);
        g_mouseState.buttons[0] = 0x80;
        menuFrame();
        g_mouseState.buttons[0] = 0;
        menuFrame();
    }
    // The button is left as it is, so after a finished click this is a plain move of the cursor.
    static void hover(int x, int y)
    {
        moveTo(x, y);
        menuFrame();
    }
    static void choose(int item) { menuClick(itemX(item), itemY(item)); }
    static void buy() { menuClick(kBuyX, kBuyY); }

    // Profiles count from 1 and the array from 0; p must be 1 to 3. The result is a reference, so
    // tests also set levels through it.
    static ProfileProgress& progress(int p = 1) { return g_profileProgress[p - 1]; }
    // Thirteen entries: the twelve items, then the BUY button at index 12.
    static std::vector<int32_t> states() { return {std::begin(g_shopItemState), std::end(g_shopItemState)}; }
    // A key of the settings file; -1 while it was never written.
    static int32_t stored(const std::string& key) { return iniReadInt(key.c_str(), -1); }
};

TEST_F(ShopInput, EachLevelCostsItsNumberTimesTheFactorAndExactlyThePriceLeavesNoStars)
{
    for (int item = 0; item < 12; ++item) {
        // Cleared for each item because buying item 2 also lifts items 3 to 9, which would
        // otherwise not start at level 0.
        progress().fill(0);
        for (int level = 0; level < kRules[item].maxLevel; ++level) {
            const int price = (level + 1) * kRules[item].factor;
            // One star short must change neither the level nor the stars; the exact price then
            // leaves 0. For the second level of item 2 that is 749 and 750.
            g_starComplete[0] = price - 1;
            EXPECT_FALSE(gameShopBuy(item, 1)) << "item " << item << " level " << level << " for a star less";
            EXPECT_EQ(progress()[item], level);
            EXPECT_EQ(g_starComplete[0], price - 1);
            g_starComplete[0] = price;
            EXPECT_TRUE(gameShopBuy(item, 1)) << "item " << item << " level " << level;
            EXPECT_EQ(progress()[item], level + 1);
            EXPECT_EQ(g_starComplete[0], 0) << "item " << item << " level " << level;
        }
        // With far more stars than a further level would cost, only the top level can be the
        // reason for the refusal.
        g_starComplete[0] = 100000;
        EXPECT_FALSE(gameShopBuy(item, 1)) << "item " << item << " is complete";
        EXPECT_EQ(progress()[item], kRules[item].maxLevel);
        EXPECT_EQ(g_starComplete[0], 100000);
    }
}

TEST_F(
    ShopInput,
    TheGoldBlessingCostsTwoHundredAndFiftyStarsInAllAndTheMasterForgeThreeHundredAndSeventyFiveThenSevenHundredAndFifty)
{
    // The four levels cost 25 + 50 + 75 + 100 = 250, which leaves 750; the fifth try must not
    // charge anything.
    g_starComplete[0] = 1000;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(gameShopBuy(0, 1));
    EXPECT_FALSE(gameShopBuy(0, 1));
    EXPECT_EQ(g_starComplete[0], 750);
    // 1200 - 375 = 825 after the first level, and 825 - 750 = 75 after the second.
    g_starComplete[0] = 1200;
    EXPECT_TRUE(gameShopBuy(2, 1));
    EXPECT_EQ(g_starComplete[0], 825);
    EXPECT_TRUE(gameShopBuy(2, 1));
    EXPECT_EQ(g_starComplete[0], 75);
}

TEST_F(ShopInput, TheMasterForgeLiftsOnlyTheUnitTypeGatesBelowItsNewLevel)
{
    // A mix of levels below, at and above the new level 1: the zeros rise to 1, while a 1 or a 2
    // stays as it is.
    const int32_t before[7] = {0, 1, 2, 0, 1, 2, 0}; // items 3..9
    for (int i = 0; i < 7; ++i) progress()[3 + i] = before[i];
    progress()[0] = 1;
    // Item 10 lies just past the lifted range and is at 0, so a lift running one item too far
    // would show here.
    progress()[10] = 0;
    g_starComplete[0] = 375;
    ASSERT_TRUE(gameShopBuy(2, 1));
    const int32_t afterFirst[7] = {1, 1, 2, 1, 1, 2, 1};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(progress()[3 + i], afterFirst[i]) << "item " << 3 + i;
        // The gates that kept their level are written too: item 4 reads 1 here, not the -1 of a
        // key never written.
        EXPECT_EQ(stored("shop1_" + std::to_string(3 + i)), afterFirst[i]) << "item " << 3 + i;
    }
    EXPECT_EQ(g_starComplete[0], 0) << "the lifted gates cost nothing";
    EXPECT_EQ(progress()[0], 1);
    EXPECT_EQ(progress()[10], 0);
    EXPECT_EQ(stored("shop1_0"), -1) << "only items 2..9 are written";
    EXPECT_EQ(stored("shop1_10"), -1);
    // The second level costs 2 × 375. Its number is the top level of items 3 to 9, so after it all
    // of them stand at 2.
    g_starComplete[0] = 750;
    ASSERT_TRUE(gameShopBuy(2, 1));
    for (int item = 2; item <= 9; ++item) {
        EXPECT_EQ(progress()[item], 2) << "item " << item;
        EXPECT_EQ(stored("shop1_" + std::to_string(item)), 2) << "item " << item;
    }
}

TEST_F(ShopInput, TheTwoSpellsUnlockTheFirstAndTheSecondAbility)
{
    // Exactly the price of one spell. The first purchase uses it up, which is why the stars are
    // set again before the second.
    g_starComplete[0] = 999;
    ASSERT_TRUE(gameShopBuy(10, 1));
    EXPECT_EQ(g_abilityUnlocked[0], 1);
    EXPECT_EQ(g_abilityUnlocked[1], 0);
    g_starComplete[0] = 999;
    ASSERT_TRUE(gameShopBuy(11, 1));
    EXPECT_EQ(g_abilityUnlocked[1], 1);
    EXPECT_EQ(g_abilityUnlocked[2], 0) << "the third ability is not sold";
    // Each spell has a single level, so even 5000 stars buy no second one.
    g_starComplete[0] = 5000;
    EXPECT_FALSE(gameShopBuy(10, 1));
    EXPECT_FALSE(gameShopBuy(11, 1));
}

TEST_F(ShopInput, BuyChargesTheCurrentProfileAndWritesItsKeysAtOnce)
{
    struct Case {
        int profile;
        const char* stars;
        const char* itemKey;
        const char* purchasesKey;
    };
    for (const Case& c :
         {Case{1, "StarKomplett1", "shop1_1", "shop1_13"}, Case{2, "StarKomplett2", "shop2_1", "shop2_13"},
          Case{3, "StarKomplett3", "shop3_1", "shop3_13"}}) {
        SCOPED_TRACE(c.profile);
        // The cases share one fixture, so the progress and stars of all three profiles are set
        // anew; a charge to the wrong profile then shows up against the untouched 500 and 0.
        for (ProfileProgress& p : g_profileProgress) p.fill(0);
        for (int32_t& s : g_starComplete) s = 500;
        // Starting from 6 tells a counter that goes up by one from one that is merely set to 1.
        progress(c.profile)[kProgressPurchases] = 6;
        g_currentProfile = c.profile;
        choose(1);
        // Drops the pick sound of choosing the item, so that only the purchase sound is left to
        // compare.
        played();
        buy();
        for (int p = 1; p <= 3; ++p) {
            // The first level of item 1 costs 90: 500 - 90 = 410.
            EXPECT_EQ(g_starComplete[p - 1], p == c.profile ? 410 : 500) << "profile " << p;
            EXPECT_EQ(progress(p)[1], p == c.profile ? 1 : 0) << "profile " << p;
        }
        EXPECT_EQ(progress(c.profile)[kProgressPurchases], 7);
        EXPECT_EQ(stored(c.stars), 410);
        EXPECT_EQ(stored(c.itemKey), 1);
        EXPECT_EQ(stored(c.purchasesKey), 7);
        EXPECT_EQ(played(), (std::vector<int>{kSoundPurchase}));
    }
}

TEST_F(ShopInput, ARefusedPurchaseChangesWritesAndSoundsNothing)
{
    struct Case {
        const char* what;
        int item, level, stars, profile;
    };
    // Each case leaves a single reason to refuse: the second level of item 3 costs 150, one more
    // than the 149 stars; item 1 is at its top level 4; and profile 0 means that none is current,
    // though 9000 stars would do.
    for (const Case& c :
         {Case{"too few stars", 3, 1, 149, 1}, Case{"complete", 1, 4, 9000, 1}, Case{"no profile", 0, 0, 9000, 0}}) {
        SCOPED_TRACE(c.what);
        progress().fill(0);
        progress()[c.item] = c.level;
        g_starComplete[0] = c.stars;
        g_currentProfile = c.profile;
        choose(c.item);
        played();
        buy();
        EXPECT_EQ(progress()[c.item], c.level);
        EXPECT_EQ(progress()[kProgressPurchases], 0);
        EXPECT_EQ(g_starComplete[0], c.stars);
        EXPECT_TRUE(played().empty());
        // A refusal does not even rewrite the old values: the keys are still absent from the
        // settings.
        EXPECT_EQ(stored("StarKomplett1"), -1);
        EXPECT_EQ(stored("shop1_13"), -1);
    }
}

TEST_F(ShopInput, BuyWithNoItemChosenOnlyTakesTheLatch)
{
    g_starComplete[0] = 5000;
    moveTo(kBuyX, kBuyY);
    g_mouseState.buttons[0] = 0x80;
    // A single frame with the button down instead of a full click, because the release frame would
    // clear the latch before it is checked.
    menuFrame();
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_EQ(g_starComplete[0], 5000);
    EXPECT_EQ(progress()[kProgressPurchases], 0);
    for (int item = 0; item < 12; ++item) EXPECT_EQ(progress()[item], 0);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(stored("StarKomplett1"), -1);
    // Held on into an item, the press chooses nothing: the latch holds it.
    moveTo(itemX(0), itemY(0));
    menuFrame();
    EXPECT_EQ(g_shopItemState[0], kShopItemHovered);
}

TEST_F(ShopInput, AnItemIsHoveredInsideItsInclusiveCellOnly)
{
    struct Case {
        int x, y, item; // -1: none
    };
    // The corners of cells count as inside and one pixel further as outside. (336, 520) is the
    // last pixel of item 7; (200, 90) lies between two columns and (300, 180) between two rows.
    const Case cases[] = {{77, 35, 0},    {186, 145, 0},  {76, 90, -1},   {187, 90, -1},  {130, 34, -1},
                          {130, 146, -1}, {227, 220, 4},  {486, 710, 11}, {487, 710, -1}, {200, 90, -1},
                          {300, 180, -1}, {377, 600, 11}, {336, 520, 7},  {300, 711, -1}};
    for (const Case& c : cases) {
        hover(c.x, c.y);
        // All items are checked at each point, so a mark left behind by the previous point fails
        // as well.
        for (int item = 0; item < 12; ++item)
            EXPECT_EQ(g_shopItemState[item], item == c.item ? kShopItemHovered : kShopItemNormal)
                << "at " << c.x << ", " << c.y << " item " << item;
    }
}

TEST_F(ShopInput, AClickChoosesOneItemWhichStaysChosenUntilAnotherIsClicked)
{
    choose(4);
    EXPECT_EQ(g_shopItemState[4], kShopItemSelected);
    EXPECT_EQ(played(), (std::vector<int>{kSoundMenuPick}));
    hover(itemX(7), itemY(7));
    EXPECT_EQ(g_shopItemState[4], kShopItemSelected) << "the chosen item keeps its mark off the cursor";
    EXPECT_EQ(g_shopItemState[7], kShopItemHovered);
    hover(itemX(4), itemY(4));
    EXPECT_EQ(g_shopItemState[4], kShopItemSelected);
    EXPECT_EQ(g_shopItemState[7], kShopItemNormal);
    choose(9);
    // The thirteenth entry is BUY, which must be unlit because the cursor is on item 9.
    std::vector<int32_t> expected(13, kShopItemNormal);
    expected[9] = kShopItemSelected;
    EXPECT_EQ(states(), expected);
    choose(9);
    EXPECT_EQ(states(), expected) << "choosing it again keeps it";
    // The second click on item 9 changes no mark but still makes the pick sound, hence two.
    EXPECT_EQ(played(), (std::vector<int>{kSoundMenuPick, kSoundMenuPick}));
}

TEST_F(ShopInput, APressHeldFromElsewhereChoosesNothing)
{
    moveTo(600, 300);
    g_mouseState.buttons[0] = 0x80;
    // Any latch that is not zero blocks a press. A value other than the 1 that a press in the shop
    // sets would reveal an overwrite in the check below.
    g_clickLatch = 5;
    menuFrame();
    moveTo(itemX(2), itemY(2));
    menuFrame();
    EXPECT_EQ(g_shopItemState[2], kShopItemHovered);
    EXPECT_EQ(g_clickLatch, 5);
    EXPECT_TRUE(played().empty());
}

TEST_F(ShopInput, TheBuyButtonIsLitInsideItsInclusiveBounds)
{
    struct Case {
        int x, y;
        bool lit;
    };
    // The lit area runs from (656, 492) to (852, 557), edges included; the last four points lie
    // one pixel outside each side. No item has to be chosen for it.
    for (Case c : {Case{656, 492, true}, Case{852, 557, true}, Case{750, 520, true}, Case{655, 520, false},
                   Case{853, 520, false}, Case{750, 491, false}, Case{750, 558, false}}) {
        hover(c.x, c.y);
        EXPECT_EQ(g_shopItemState[12], c.lit ? 1 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(ShopInput, OffTheShopScreenTheMarksOfTheCursorGoButTheChoiceStays)
{
    choose(5);
    hover(itemX(1), itemY(1));
    ASSERT_EQ(g_shopItemState[1], kShopItemHovered);
    for (int32_t screen : {0, 2, 3, 5, 99}) {
        g_menuScreen = screen;
        // The marks are refreshed by a menu frame, not by the change of screen itself. Item 1
        // enters the first round still hovered; the later rounds check that no mark comes back.
        hover(itemX(1), itemY(1));
        EXPECT_EQ(g_shopItemState[1], kShopItemNormal) << screen;
        EXPECT_EQ(g_shopItemState[5], kShopItemSelected) << screen;
        menuClick(itemX(3), itemY(3));
        EXPECT_EQ(g_shopItemState[3], kShopItemNormal) << screen;
        hover(kBuyX, kBuyY);
        EXPECT_EQ(g_shopItemState[12], 0) << screen;
    }
}

TEST_F(ShopInput, TheShopButtonOpensTheShopFromTheMainMenu)
{
    g_menuScreen = 0;
    hover(600, 200);
    EXPECT_TRUE(played().empty());
    // This point and (985, 619) below are opposite corners of the button, and x = 986 is the first
    // column outside it.
    hover(825, 375);
    EXPECT_EQ(g_hoverId, 4);
    EXPECT_EQ(g_hoverButton, 4);
    EXPECT_EQ(played(), (std::vector<int>{kSoundShopHover}));
    hover(985, 619);
    EXPECT_TRUE(played().empty()) << "once while the cursor stays on it";
    hover(986, 500);
    EXPECT_EQ(g_hoverId, 0);
    EXPECT_EQ(g_hoverButton, 0) << "the button gives its hover back";
    hover(900, 500);
    EXPECT_EQ(played(), (std::vector<int>{kSoundShopHover}));
    // Emptied beforehand, so that a background found after the click is the one loaded on opening
    // the shop.
    textureRelease(&g_texBackground);
    moveTo(900, 500);
    g_mouseState.buttons[0] = 0x80;
    menuFrame();
    EXPECT_EQ(g_menuScreen, 4);
    EXPECT_EQ(g_clickLatch, 1);
    EXPECT_NE(g_texBackground, nullptr) << "the shop's backdrop";
    // The cursor was already on the button, so the hover sound does not come again with the press.
    EXPECT_EQ(played(), (std::vector<int>{kSoundMenuPick}));
    menuFrame();
    EXPECT_EQ(g_hoverId, 0) << "off the main menu the button is not lit";
}

TEST_F(ShopInput, TheShopButtonRestsUnderTheNameAndResumeDialogs)
{
    struct Case {
        const char* what;
        int32_t nameDialog, resumeDialog;
    };
    for (const Case& c : {Case{"name dialog", 2, 0}, Case{"resume dialog", 0, 1}}) {
        SCOPED_TRACE(c.what);
        // All three values are set in each round, so the name dialog of the first case is closed
        // again in the second.
        g_menuScreen = 0;
        g_nameDialogState = c.nameDialog;
        g_resumeDialogOpen = c.resumeDialog;
        hover(900, 500);
        EXPECT_EQ(g_hoverId, 0);
        menuClick(900, 500);
        EXPECT_EQ(g_menuScreen, 0);
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(ShopInput, WithoutShowMouseNothingInTheShopReacts)
{
    g_showMouse = 0;
    g_starComplete[0] = 500;
    // Item 0 is preset as chosen and its first level costs only 25 of the 500 stars. Without it
    // BUY would have nothing to sell and the unchanged stars would prove nothing.
    g_shopItemState[0] = kShopItemSelected;
    menuClick(itemX(1), itemY(1));
    buy();
    EXPECT_EQ(g_shopItemState[1], kShopItemNormal);
    EXPECT_EQ(g_starComplete[0], 500);
}

} // namespace
