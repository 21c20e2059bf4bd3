#include "draw/options_screen.h"

#include "draw/idioms.h"
#include "game/options_input.h"
#include "platform/run_flags.h"
#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"

namespace {

constexpr Color kDim = 0x80FFFFFFu;
constexpr Color kIdleVolumeStep = 0xD0FFFFFFu;
constexpr Color kCheckboxColour = 0xC0FFFFFFu;
constexpr Color kHoveredCursorPicture = 0xFF52FF02u;

// Cuts of "MG.png" that several rows share.
constexpr Rect kCheckbox{212, 471, 267, 526};
constexpr Rect kTick{0, 534, 92, 596};
constexpr Vec2 kTickScaling{0.75f, 0.75f};
constexpr Rect kBackHighlight{565, 149, 609, 188};

// The knob's left edge at volume 0; it moves this far up to volume 100.
constexpr double kKnobLeft = 380.0;
constexpr double kKnobTravel = 380.0;

void drawCheckbox(Vec2 at)
{
    drawPicture(g_texMG, kCheckbox, at, kCheckboxColour);
}

void drawTick(Vec2 at, Color colour = kColourWhite)
{
    drawPictureScaled(g_texMG, kTick, at, kTickScaling, colour);
}

Color litOrDim(bool on)
{
    return on ? kColourWhite : kDim;
}

// Lit under the cursor, a little faded otherwise; dim and never lit while music is off.
Color volumeStepColour(bool musicOn, int hoverId)
{
    if (!musicOn) return kDim;
    return g_hoverId == hoverId ? kColourWhite : kIdleVolumeStep;
}

void drawMusicRow()
{
    const bool on = g_playMusic == 1;
    drawPicture(g_texMG, {123, 437, 200, 529}, {78, 376});
    drawCheckbox({185, 390});
    drawTick({185, 383}, litOrDim(on)); // drawn also while off, dim
    drawPicture(g_texMG, {211, 605, 275, 663}, {285, 390}, volumeStepColour(on, kOptionsHoverVolumeDown));
    drawPicture(g_texMG, {211, 540, 275, 600}, {825, 390}, volumeStepColour(on, kOptionsHoverVolumeUp));
    drawPicture(g_texMG, {560, 631, 1017, 680}, {355, 395}, litOrDim(on));
    const auto knobX = static_cast<float>(g_musicVolumeSlider / 100.0 * kKnobTravel + kKnobLeft);
    drawPicture(g_texMG, {525, 625, 555, 690}, {knobX, 388}, litOrDim(on));
    if (g_hoverId == kOptionsHoverMusic) drawPicture(g_texMG, {123, 335, 200, 426}, {78, 376});
}

void drawSoundRow()
{
    drawPicture(g_texMG, {12, 437, 111, 529}, {78, 223});
    drawCheckbox({185, 237});
    if (g_playSound == 1) drawTick({185, 231});
    if (g_hoverId == kOptionsHoverSound) drawPicture(g_texMG, {12, 335, 111, 426}, {78, 223});
}

struct CursorChoice {
    Rect picture; // of "mouse.png"
    Vec2 pictureAt;
    int hoverId;
    uint8_t chosenWhen; // the value of g_useSystemCursor that ticks it
    float boxX;
};

constexpr CursorChoice kCursorChoices[] = {
    {{831, 133, 884, 187}, {350, 543}, kOptionsHoverSystemCursor, 1, 430},
    {{831, 79, 884, 133}, {550, 553}, kOptionsHoverGameCursor, 0, 630},
};

void drawCursorRow()
{
    for (const CursorChoice& choice : kCursorChoices) {
        const Color tint = g_hoverId == choice.hoverId ? kHoveredCursorPicture : kColourWhite;
        drawPicture(g_texMouse, choice.picture, choice.pictureAt, tint);
        drawCheckbox({choice.boxX, 557});
        if (g_useSystemCursor == choice.chosenWhen) drawTick({choice.boxX, 551});
    }
}

// Grows by a tenth about a corner 5 px up and left while the cursor is on it.
void drawFullScreenSwitch()
{
    const Rect source = g_fullscreen == 0 ? Rect{830, 354, 906, 430} : Rect{920, 354, 996, 430};
    if (cursorIn(kOptionsFullScreenSwitch))
        drawPictureScaled(g_texHud01, source, {885, 65}, {1.1f, 1.1f});
    else
        drawPicture(g_texHud01, source, {890, 70});
}

} // namespace

void drawOptions()
{
    if (g_optionsOpen != 0) drawPicture(g_texUmHg, {0, 0, kScreenWidth, kScreenHeight}, {0, 0});
    drawKeyedText(g_pFontBold60, "TEXT_OPTIONS", {90, 65, 0, 0}, kColourBrown, kTextTopLeft, 59, false);
    drawMusicRow();
    drawSoundRow();
    drawCursorRow();
    drawFullScreenSwitch();
    // On the menu screen the backdrop has lit it already; once more, on top.
    if (g_hoverId == kOptionsHoverBack) drawPicture(g_texMG, kBackHighlight, {959, 679});
}
