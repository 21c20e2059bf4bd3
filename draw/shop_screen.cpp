/*
 * Draws the shop from the item states, the current profile's progress and the item tables, without
 * checking which screen is open, so the caller decides when it appears. One item index from 0
 * serves the state array, the look table, the item table and the progress row alike, so their
 * orders must agree. The star header and the grid come first, then the detail frame, and last the
 * texts of the selected item, which lie on that frame.
 */
#include "draw/shop_screen.h"

#include "draw/idioms.h"
#include "platform/language_texts.h"
#include "platform/text_format.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/shop_items.h"

#include <cstdio>
#include <string>

namespace {

constexpr size_t kTextBufferSize = 100;
constexpr int kColumns = 3;
constexpr float kColumnStep = 150.0f;
// Alpha 0x60 is 96 of 255, so the button shows at about 38 percent until it is hovered.
constexpr Color kFadedBuyButton = 0x60FFFFFFu;
constexpr int32_t kTitleSize = 29;

// What an item's description is formatted with, from its level L.
enum class DescriptionNumber { StartGold, NextLevel, NextUnitStage, None };

// Both pictures of an item are drawn at the same spot, so swapping the source rectangle is all
// that lights it up.
struct ItemLook {
    Rect normal;
    Rect lit; // hovered or chosen
    DescriptionNumber number;
};

// By item; the pictures of items 8 and 9 share the columns 120..124 of "Shop.png".
constexpr ItemLook kItemLooks[kShopItems] = {
    {{0, 0, 120, 125}, {120, 0, 240, 125}, DescriptionNumber::StartGold},
    {{240, 0, 360, 125}, {360, 0, 480, 125}, DescriptionNumber::NextLevel},
    {{240, 125, 360, 250}, {360, 125, 480, 250}, DescriptionNumber::NextUnitStage},
    {{480, 0, 600, 125}, {600, 0, 720, 125}, DescriptionNumber::NextUnitStage},
    {{480, 125, 600, 250}, {600, 125, 720, 250}, DescriptionNumber::NextUnitStage},
    {{0, 125, 120, 250}, {120, 125, 240, 250}, DescriptionNumber::NextUnitStage},
    {{720, 0, 840, 125}, {720, 125, 840, 250}, DescriptionNumber::NextUnitStage},
    {{840, 0, 960, 125}, {840, 125, 960, 250}, DescriptionNumber::NextUnitStage},
    {{0, 250, 125, 375}, {0, 375, 125, 500}, DescriptionNumber::NextUnitStage},
    {{120, 250, 240, 375}, {120, 375, 240, 500}, DescriptionNumber::NextUnitStage},
    {{240, 250, 360, 375}, {240, 375, 360, 500}, DescriptionNumber::None},
    {{360, 250, 480, 375}, {360, 375, 480, 500}, DescriptionNumber::None},
};

// The grid's three layers share the column step but each has its own offsets.
struct GridLayer {
    float left;
    // Row tops are listed because the gaps differ: the pictures step by 180, 190 and 170.
    float rowTop[kShopItems / kColumns];
    constexpr Vec2 at(int item) const
    {
        // Item 7 is in column 1 of row 2, so its frame lies at x 80 + 150 = 230 and y 465.
        return {left + kColumnStep * static_cast<float>(item % kColumns), rowTop[item / kColumns]};
    }
};
constexpr GridLayer kFrames{80, {105, 285, 465, 645}};
constexpr GridLayer kPictures{73, {36, 216, 406, 576}};
constexpr GridLayer kLevels{105, {155, 335, 525, 708}};

// Profiles count from 1 and the progress rows from 0, hence the subtraction. Without a valid
// profile each level reads as 0, which keeps the index in range and shows the items as not yet
// bought.
int32_t itemLevel(int item)
{
    return profileSlotValid(g_currentProfile) ? g_profileProgress[g_currentProfile - 1][item] : 0;
}

int32_t currentStars()
{
    return profileSlotValid(g_currentProfile) ? g_starComplete[g_currentProfile - 1] : 0;
}

const std::string& text(const std::string& key)
{
    return CLanguageTexts::instance()->getText(key);
}

std::string numbered(const std::string& key, int number)
{
    return textFormatNumber(text(key), number, kTextBufferSize);
}

// The right edge matters for wrapped text; the unwrapped titles pass 0 for it.
void drawPanelText(std::string_view words, int32_t left, int32_t top, int32_t right, int32_t size, bool wrap)
{
    drawPlainText(g_pFontBold60, words, {left, top, right, 0}, kColourBrown, kTextTopLeft, size, wrap);
}

void drawStarHeader()
{
    drawPicture(g_texMG, {568, 690, 1024, 767}, {568, 39});
    drawKeyedText(g_pFontBold60, "TEXT_STARS", {665, 62, 0, 0}, kColourWhite, kTextTopLeft, kTitleSize, false);
    drawPictureScaled(g_texIG, {103, 244, 138, 277}, {810, 55}, {1.2f, 1.2f});
    char number[kTextBufferSize];
    std::snprintf(number, sizeof number, "%i", currentStars());
    drawDigitText(870, 62, number, 13, 1.0, 1.0, 18);
}

void drawItemGrid()
{
    // Each layer is finished for the whole grid before the next begins, so the pictures lie on the
    // frames and the level digits on the pictures.
    for (int item = 0; item < kShopItems; ++item) {
        drawPictureScaled(g_texIG, {142, 250, 247, 344}, kFrames.at(item), {1.0f, 1.0f});
    }
    for (int item = 0; item < kShopItems; ++item) {
        const ItemLook& look = kItemLooks[item];
        // Any state other than normal takes the lit picture, so hovered and selected items look
        // the same in the grid.
        const Rect& source = g_shopItemState[item] == kShopItemNormal ? look.normal : look.lit;
        drawPictureScaled(g_texShop, source, kPictures.at(item), {1.0f, 1.0f});
    }
    for (int item = 0; item < kShopItems; ++item) {
        char level[kTextBufferSize];
        std::snprintf(level, sizeof level, "%i/%i", itemLevel(item), kShopItemTable[item].maxLevel);
        const Vec2 at = kLevels.at(item);
        drawDigitText(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), level, 11, 0.5, 0.5, 20);
    }
}

void drawDetailFrame()
{
    for (float y : {231.0f, 468.0f}) drawPictureScaled(g_texMG, {290, 122, 705, 125}, {550, y}, {1.0f, 1.0f});
    drawPictureScaled(g_texMG, {0, 674, 95, 768}, {800, 372}, {0.95f, 0.95f});
    // The hover flag of the BUY button is kept in the same array as the item states, under its own
    // index.
    const Color buy = g_shopItemState[kShopBuyHover] == 1 ? kColourWhite : kFadedBuyButton;
    drawPictureScaled(g_texMG, {0, 603, 207, 674}, {655, 490}, {0.95f, 0.95f}, buy);
}

// Turns the level already owned into the number for the description of the next purchase. At level
// 2 StartGold gives (2 + 1) * 15 = 45, NextLevel gives 3 and NextUnitStage gives 5; at level 0
// they give 15, 1 and 3.
int descriptionNumber(DescriptionNumber number, int32_t level)
{
    switch (number) {
    case DescriptionNumber::StartGold: return (level + 1) * 15;
    case DescriptionNumber::NextLevel: return level + 1;
    case DescriptionNumber::NextUnitStage: return level + 3;
    case DescriptionNumber::None: break;
    }
    // Reached for None, which drawOpenDetails handles in its other branch without asking for a
    // number.
    return 0;
}

void drawCost(int cost)
{
    char number[kTextBufferSize];
    std::snprintf(number, sizeof number, "%i", cost);
    // Costs from 100 up have a third digit, so they get a smaller scale and a smaller last
    // argument, 26 instead of 33, to take less room.
    if (cost < 100) {
        drawDigitText(890, 407, number, 11, 1.1, 1.1, 33);
    } else {
        drawDigitText(890, 407, number, 11, 0.9, 0.9, 26);
    }
    drawKeyedText(g_pFontBold60, "TEXT_COSTS", {560, 412, 0, 0}, kColourBrown, kTextTopLeft, 59, false);
}

// Title, description and the cost of the next level.
void drawOpenDetails(int item, int32_t level)
{
    // The text keys are built from the item's key: a numbered item uses the endings _NR and _DESC
    // with a number filled in, the others the bare key and a plain _DESC. A new item needs texts
    // under the matching keys.
    const std::string key = kShopItemTable[item].key;
    const DescriptionNumber number = kItemLooks[item].number;
    if (number == DescriptionNumber::None) {
        drawPanelText(text(key), 550, 200, 0, kTitleSize, false);
        drawPanelText(text(key + "_DESC"), 555, 255, 965, 23, true);
    } else {
        drawPanelText(numbered(key + "_NR", level + 1), 550, 200, 0, kTitleSize, false);
        drawPanelText(numbered(key + "_DESC", descriptionNumber(number, level)), 555, 255, 965, 23, true);
    }
    drawCost(shopPrice(item, level));
}

// For an item at its highest level, so neither a description nor a cost follows. Items without a
// number take the title ending in _2 here, while numbered ones fall back to the bare key.
void drawCompleteDetails(int item)
{
    const std::string key = kShopItemTable[item].key;
    const bool numberedItem = kItemLooks[item].number != DescriptionNumber::None;
    drawPanelText(text(numberedItem ? key : key + "_2"), 550, 200, 0, kTitleSize, false);
    drawKeyedText(g_pFontBold60, "TEXT_COMPLETE", {560, 402, 0, 0}, kColourBrown, kTextTopLeft, 44, false);
}

void drawChosenItemDetails()
{
    // The loop does not stop at a match: two selected items would print their texts over each
    // other, so at most one may be selected.
    for (int item = 0; item < kShopItems; ++item) {
        if (g_shopItemState[item] != kShopItemSelected) continue;
        const int32_t level = itemLevel(item);
        // With a maximum of 5, level 4 still shows the next cost and level 5 shows the completed
        // text.
        if (level < kShopItemTable[item].maxLevel) {
            drawOpenDetails(item, level);
        } else {
            drawCompleteDetails(item);
        }
    }
}

} // namespace

void drawShopScreen()
{
    drawStarHeader();
    drawItemGrid();
    drawDetailFrame();
    drawChosenItemDetails();
}
