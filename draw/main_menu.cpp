/*
 * Paints the menu backdrop and the main menu in separate passes that read hover ids, animation
 * frames, alphas and dialog flags from shared state. The backdrop has to come first, as its
 * pictures span the whole screen and would lie over anything drawn earlier. The animated scene,
 * options button and captions appear only while mainMenuShown agrees. The highlights drawn by
 * drawMenuHighlight depend on g_hoverId alone, so whatever sets that id decides on which screen
 * they appear.
 */
#include "draw/main_menu.h"

#include "draw/idioms.h"
#include "game/frame_steps.h"
#include "platform/input.h"
#include "platform/sys/clock.h"
#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"

#include <cmath>

namespace {

constexpr Color kCaptionShadow = 0xC0000000u;
constexpr Color kIdleDialogButton = 0x80FFFFFFu;
constexpr int32_t kCaptionSize = 35;

// The main menu's own pieces are hidden while the name dialog lies over it.
bool mainMenuShown()
{
    return g_menuScreen == 0 && g_nameDialogState != 2;
}

// On a screen missing from this list the back button does not light, even with hover id 33.
bool backButtonScreen()
{
    switch (g_menuScreen) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 99: return true;
    default: return false;
    }
}

// A lit picture of "mm.png" over the button whose hover id is `id`.
void drawMenuHighlight(int32_t id, const Rect& source, Vec2 position)
{
    if (g_hoverId == id) drawPicture(g_texMM, source, position);
}

// Frames 0 to 9 lie in two rows of five cells, each 150 by 50 px. Frame 7 is column 2 of the
// second row: {300, 700, 450, 750}.
Rect animatedTileCell(int32_t frame)
{
    const int32_t column = frame < 5 ? frame : frame - 5;
    const int32_t top = frame < 5 ? 650 : 700;
    return {150 * column, top, 150 * column + 150, top + 50};
}

Color layerColour(int32_t alpha)
{
    // Only the low byte of alpha counts: 128 gives 0x80FFFFFF, while 256 wraps to 0 and hides the
    // layer. The cast to unsigned keeps the shift into the top byte well defined.
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | 0x00FFFFFFu;
}

Color litOrIdle(int32_t hover)
{
    return hover == 1 ? kColourWhite : kIdleDialogButton;
}

struct Shake {
    int32_t dx = 0;
    int32_t dy = 0;
};

// The overwrite warning shakes during the first second of every five.
Shake warningShake()
{
    // Read once, so that the pause test and both waves use the same moment.
    const uint32_t ticks = sysClock().tickCount();
    if (ticks % 5000 >= 1000) return {};
    const double s = ticks / 1000.0;
    // The sideways wave makes about 3.5 swings a second and the vertical one twice as many, both
    // staying within 5 px.
    return {static_cast<int32_t>(5.0 * std::cos(s * 3.1415 * 7.0)),
            static_cast<int32_t>(5.0 * std::sin(s * 3.1415 * 14.0))};
}

void drawOverwriteWarning()
{
    // Box and text take the same offset so that they shake as one.
    const auto [dx, dy] = warningShake();
    drawFramedBox(static_cast<float>(630 + dx), static_cast<float>(420 + dy), 350.0f, 70.0f);
    drawKeyedText(g_pFontMonoBold, "TEXT_SAVEGAME_OVERWRITE_HINT", {640 + dx, 430 + dy, 970 + dx, 1110 + dy},
                  kColourWhite, kTextTopLeft, 18, true);
}

void drawResumeDialog()
{
    drawPicture(g_texMouse, {48, 422, 469, 642}, {298, 258});
    drawPicture(g_texLB, {453, 447, 554, 547}, {380, 320}, litOrIdle(g_resumeDialogHoverYes));
    drawPicture(g_texLB, {563, 447, 664, 547}, {530, 320}, litOrIdle(g_resumeDialogHoverNo));
    // Drawn before the captions, so the dialog's texts stay on top of the warning.
    if (g_resumeDialogHoverNo == 1) drawOverwriteWarning();
    drawKeyedText(g_pFontBold60, "TEXT_RESUME_LAST_GAME", {330, 290, 0, 0}, kColourBrown, kTextTopLeft, 29, false);
    drawKeyedText(g_pFontBold60, "TEXT_YES", {400, 425, 480, 0}, kColourBrown, kTextTopCentre, 38, false);
    drawKeyedText(g_pFontBold60, "TEXT_NO", {540, 425, 620, 0}, kColourBrown, kTextTopCentre, 38, false);
    if (g_playDialogCloseHover == 1) drawPicture(g_texMouse, {975, 720, 1023, 766}, {668, 428});
}

bool optionsButtonLit()
{
    return g_mouseX >= 20 && g_mouseX <= 110 && g_mouseY >= 20 && g_mouseY <= 110;
}

void drawOptionsButton()
{
    if (optionsButtonLit()) {
        // The enlarged button is almost 8 px bigger each way. Starting it 5 px further up and left
        // spreads the growth to all sides.
        drawPictureScaled(g_texHud01, {97, 286, 175, 365}, {15, 15}, {1.1f, 1.1f});
    } else {
        drawPicture(g_texHud01, {7, 286, 85, 365}, {20, 20});
    }
}

struct Caption {
    const char* key;
    Rect box;
};

constexpr Caption kCaptions[] = {
    {"TEXT_C_TROPHIES", {305, 703, 502, 0}},
    {"TEXT_C_PROFILE", {71, 638, 201, 0}},
    {"TEXT_C_HELP", {652, 696, 762, 0}},
    {"TEXT_C_SHOP", {856, 639, 948, 0}},
};

// All four shadows first, then all four white captions.
void drawCaptions()
{
    // Separate loops keep a later shadow from darkening a white caption already drawn. Left and
    // right move together because the text is centred between them; moving one alone would shift
    // it by half.
    for (const Caption& caption : kCaptions) {
        const Rect& b = caption.box;
        drawKeyedText(g_pFontBold60, caption.key, {b.left + 2, b.top + 2, b.right + 2, b.bottom + 2}, kCaptionShadow,
                      kTextTopCentre, kCaptionSize, false);
    }
    for (const Caption& caption : kCaptions) {
        drawKeyedText(g_pFontBold60, caption.key, caption.box, kColourWhite, kTextTopCentre, kCaptionSize, false);
    }
}

} // namespace

void drawMenuBackdrop()
{
    drawPicture(g_texM1Sky, {0, 0, 1024, 453}, {0, 0});
    // g_cloudPos holds x and y of the first strip, then x and y of the second.
    drawPicture(g_texMM, {680, 500, 1024, 650}, {static_cast<float>(g_cloudPos[0]), static_cast<float>(g_cloudPos[1])});
    drawPicture(g_texMM, {750, 650, 1024, 768}, {static_cast<float>(g_cloudPos[2]), static_cast<float>(g_cloudPos[3])});
    drawPicture(g_texBackground, {0, 0, kScreenWidth, kScreenHeight}, {0, 0});
}

void drawMainMenuScene()
{
    if (!mainMenuShown()) return;
    drawPicture(g_texMM, animatedTileCell(g_menuBackdropFrame), {116, 149});
    // The layers share one position and are stacked, each with its own alpha, so the visible
    // result is a blend of the three.
    for (int32_t layer = 0; layer < 3; ++layer) {
        drawPicture(g_texMM, {150 * layer, 619, 150 * layer + 150, 650}, {286, 464},
                    layerColour(g_mainMenuButtonAlpha[layer]));
    }
}

void drawMenuHighlightsAndDialog()
{
    drawMenuHighlight(1, {500, 5, 574, 79}, {938, 9});
    if (g_hoverId == 33 && backButtonScreen()) drawPicture(g_texMG, {565, 149, 609, 188}, {959, 679});
    // Drawn before the resume dialog, which partly overlaps this button and must cover its
    // highlight.
    drawMenuHighlight(6, {0, 545, 250, 620}, {654, 288});
    if (g_resumeDialogOpen == 1) drawResumeDialog();
    drawMenuHighlight(2, {0, 0, 250, 300}, {57, 341});
    if (mainMenuShown()) drawOptionsButton();
}

void drawMainMenuHighlightsAndCaptions()
{
    drawMenuHighlight(3, {275, 300, 550, 545}, {549, 452});
    drawMenuHighlight(5, {0, 300, 275, 545}, {278, 483});
    drawMenuHighlight(4, {250, 0, 500, 300}, {779, 347});
    // Follows the highlights so that a lit button does not hide its caption.
    if (mainMenuShown()) drawCaptions();
}
