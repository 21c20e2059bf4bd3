/*
 * Paints the slot rows while g_menuScreen is 2 and the name dialog while g_nameDialogState is 2,
 * reading shared globals and changing none of them. One table holds the positions of each row's
 * pieces, and the helpers go over the rows once per kind of piece. Later calls paint over earlier
 * ones, so the lit buttons follow the plain ones and the tick, crown and delete icons come after
 * the names.
 */
#include "draw/profiles_screen.h"

#include "draw/idioms.h"
#include "game/profiles_input.h"
#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr Color kDim = 0xA0FFFFFFu;
constexpr Color kDimBrown = 0xA0421C06u;
constexpr Color kNameDialogDimming = 0x70000000u;
constexpr int32_t kTitleSize = 59;
constexpr int32_t kNameSize = 59;
constexpr int32_t kLetterStyle = 11; // the scaled strip letters and digits

constexpr Rect kCreateButton{290, 662, 389, 759};
// A lit picture has its own size, 113 rows against 97 for the plain create button, yet is placed
// at the same top-left corner, so it grows down and covers the plain one.
constexpr Rect kCreateButtonLit{290, 548, 389, 661};
constexpr Rect kDeleteButton{406, 662, 494, 765};
constexpr Rect kDeleteButtonLit{406, 548, 494, 661};
constexpr Rect kProfileIcon{210, 469, 267, 527};
constexpr Rect kCurrentTick{0, 534, 92, 596};
constexpr Rect kCrown{846, 445, 1023, 575};
constexpr Rect kDeleteIcon{105, 537, 155, 594};
constexpr Rect kNamePanel{394, 137, 825, 343};
constexpr Rect kOkButton{138, 0, 207, 69};
constexpr Rect kOkButtonLit{207, 0, 276, 69};

// A text's top-left corner.
struct TextSpot {
    int32_t x, y;
};

// Where each slot row puts its pieces.
struct SlotLayout {
    Vec2 create, remove;
    TextSpot name;
    Vec2 icon;
    TextSpot score;
    Vec2 crown, deleteIcon;
};
// The rows are only roughly 140 apart (the create buttons lie at y 145, 280 and 419), so positions
// are listed, not computed.
constexpr SlotLayout kSlots[kProfileSlots] = {
    {{671, 145}, {837, 150}, {220, 166}, {105, 171}, {395, 230}, {212, 136}, {850, 180}},
    {{671, 280}, {837, 290}, {220, 304}, {105, 309}, {395, 368}, {212, 274}, {850, 320}},
    {{671, 419}, {837, 430}, {220, 445}, {105, 450}, {395, 509}, {212, 415}, {850, 460}},
};

// Slots count from 0 here, while g_currentProfile counts from 1.
bool slotUsed(int slot)
{
    return g_profileUsed[slot] == 1;
}

// The two buttons dim in opposite cases: create on a used slot, delete on an empty one. The lit
// passes look only at g_hoverId.
void drawButtons()
{
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        drawPicture(g_texMG, kCreateButton, kSlots[slot].create, slotUsed(slot) ? kDim : kColourWhite);
    }
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (g_hoverId == kProfileCreateHoverIds[slot]) drawPicture(g_texMG, kCreateButtonLit, kSlots[slot].create);
    }
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        drawPicture(g_texMG, kDeleteButton, kSlots[slot].remove, slotUsed(slot) ? kColourWhite : kDim);
    }
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (g_hoverId == kProfileDeleteHoverIds[slot]) drawPicture(g_texMG, kDeleteButtonLit, kSlots[slot].remove);
    }
}

void drawNamesAndIcons()
{
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const TextSpot name = kSlots[slot].name;
        // The length is capped at kNameBytes, so a name that fills its field without a terminator
        // is not read beyond it.
        const std::string_view text(g_profileNames[slot], strnlen(g_profileNames[slot], kNameBytes));
        drawPlainText(g_pFontMonoBold, text, {name.x, name.y, 0, 0}, slotUsed(slot) ? kColourBrown : kDimBrown,
                      kTextTopLeft, kNameSize, false);
    }
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (slotUsed(slot)) drawPicture(g_texMG, kProfileIcon, kSlots[slot].icon);
    }
    // No tick while no slot is current.
    if (profileSlotValid(g_currentProfile)) {
        // Profile 1 puts the tick at y 160, profile 2 at 300 and profile 3 at 440.
        drawPicture(g_texMG, kCurrentTick, {94.0f, static_cast<float>(140 * g_currentProfile + 20)});
    }
}

// Only a score strictly above both others wins the crown.
bool bestScore(int slot)
{
    for (int other = 0; other < kProfileSlots; ++other) {
        // With 500, 500 and 200 nobody is crowned, and three zero scores also give no crown.
        if (other != slot && g_profileScore[other] >= g_profileScore[slot]) return false;
    }
    return true;
}

void drawScoresAndMarks()
{
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (g_profileScore[slot] <= 0) continue;
        char text[24];
        std::snprintf(text, sizeof text, "HP:%i", g_profileScore[slot]);
        const TextSpot score = kSlots[slot].score;
        drawDigitText(score.x, score.y, text, kLetterStyle, 0.5, 0.5, 18);
    }
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (bestScore(slot)) drawPictureScaled(g_texHud01, kCrown, kSlots[slot].crown, {0.3f, 0.3f});
    }
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        if (slotUsed(slot) && g_profileDeleteIdle[slot] == 1)
            drawPicture(g_texMG, kDeleteIcon, kSlots[slot].deleteIcon);
    }
}

} // namespace

void drawProfilesScreen()
{
    if (g_menuScreen != 2) return;
    drawKeyedText(g_pFontBold60, "TEXT_PROFIL", {90, 65, 0, 0}, kColourBrown, kTextTopLeft, kTitleSize, false);
    drawButtons();
    drawNamesAndIcons();
    drawScoresAndMarks();
}

void drawNameDialog()
{
    // The menu screen is not checked, so call this after the screen below it, or the dimming would
    // not cover that screen.
    if (g_nameDialogState != 2) return;
    drawTexelBox(0, 0, kScreenWidth, kScreenHeight, kNameDialogDimming);
    drawPicture(g_texMouse, kNamePanel, {302, 85});
    drawDigitText(410, 215, g_nameInput, kLetterStyle, 0.5, 0.5, 19);
    // This button tests the cursor itself instead of g_hoverId.
    drawPicture(g_texParticleAtlas, cursorIn(kNameDialogOkButton) ? kOkButtonLit : kOkButton, {680, 250});
}
