/*
 * Shows the current tutorial step by looking it up in constant tables, one for the briefing and
 * one for each of three levels. The entry function picks briefing or level from the global state,
 * the level picks the table, and the first row whose step and hint condition match supplies the
 * text, marker and pictures. The bubble is drawn before the look-up, so a step without a row
 * leaves it empty. Nothing here advances the tutorial; it only reads the state of the frame.
 */
#include "draw/tutorial_bubble.h"

#include "draw/hint_cards.h"
#include "draw/idioms.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"

#include <span>
#include <string>

namespace {

constexpr int kTutorialLevel = -1;
constexpr int kFirstLevel = 0;
constexpr int kSecondLevel = 1;
constexpr int kFirstLevelStep = 100; // the briefing's steps lie below
constexpr int kLastLegendStep = 109;

constexpr Rect kBubbleSource{48, 422, 469, 642};
constexpr Vec2 kBubbleAt{598, 458};

// A step text starts at (630, 490) and wraps at its right edge; the bottom edge is not used.
constexpr int kTextLeft = 630;
constexpr int kTextTop = 490;
constexpr int kTextRight = 970;
constexpr int kTextSize = 17;

constexpr Rect kMarkerSource{720, 402, 830, 462};
constexpr Vec2 kMarkerAt{150, 312};
// Alpha 0x64 is 100 of 255, so the control under the marker stays visible.
constexpr Color kMarkerColour = 0x64FFFFFFu;

// The open hint a row asks for.
enum class Hint { Any, NoneOpen, Open };
// A keyed text, or the two texts of the placing step with an empty line between them.
enum class Text { Keyed, Placing };

// The slot is the address of a texture variable, not the texture: the table is fixed at compile
// time, and the variable is read at the moment of drawing.
struct StepPicture {
    Texture* const* slot; // null: no picture
    Rect source;
    Vec2 at;
    float scale;
};

// The defaults describe the plain case, a keyed text shown whatever the hint state, so a row names
// only what differs. Designated initialisers must follow the order of the fields, so moving a
// field here means reordering the rows that use it.
struct StepRow {
    int step;
    Hint hint = Hint::Any;
    int hintId = 0;
    Text text = Text::Keyed;
    const char* key = nullptr; // no text for a keyed row without a key
    int right = kTextRight;
    bool pulsingMarker = false; // drawn after the text, before the pictures
    // Entries left out have a null slot and are skipped when drawing.
    StepPicture pictures[2] = {};
};

constexpr StepRow kBriefingRows[] = {
    {.step = 90, .key = "TEXT_TUT_90", .pictures = {{&g_texHud01, {0, 622, 85, 767}, {750, 520}, 1.0f}}},
    {.step = 91, .key = "TEXT_TUT_91", .pictures = {{&g_texHud01, {90, 622, 180, 767}, {770, 520}, 1.0f}}},
    {.step = 92, .key = "TEXT_TUT_92", .pictures = {{&g_texHud01, {350, 525, 432, 600}, {750, 550}, 1.0f}}},
};

// A step may have several rows told apart by the hint: step 104 has one for no open hint and one
// each for hints 2 and 3. Steps 107 and 108 have text only while hint 4 or 5 is open.
constexpr StepRow kTutorialLevelRows[] = {
    {.step = 100,
     .key = "TEXT_TUT_100",
     .pictures = {{&g_texMouse, {480, 487, 580, 573}, {86, 680}, 1.0f},
                  {&g_texIG, {72, 604, 137, 675}, {890, 522}, 0.6f}}},
    {.step = 101, .key = "TEXT_TUT_101", .pulsingMarker = true},
    {.step = 102,
     .key = "TEXT_TUT_101_1",
     .pulsingMarker = true,
     .pictures = {{&g_texFiBi, {0, 0, 121, 121}, {850, 560}, 0.8f}}},
    {.step = 103, .text = Text::Placing, .pictures = {{&g_texMouse, {482, 350, 598, 482}, {570, 280}, 1.0f}}},
    {.step = 104,
     .hint = Hint::NoneOpen,
     .key = "TEXT_TUT_103",
     .right = 900,
     .pictures = {{&g_texLightning, {916, 428, 1023, 536}, {892, 477}, 1.0f}}},
    {.step = 104, .hint = Hint::Open, .hintId = 2, .key = "TEXT_TUT_501"},
    {.step = 104, .hint = Hint::Open, .hintId = 3, .key = "TEXT_TUT_503"},
    {.step = 105, .key = "TEXT_TUT_105"},
    {.step = 106, .key = "TEXT_TUT_106_WIN"},
    {.step = 107, .hint = Hint::Open, .hintId = 4, .key = "TEXT_TUT_505"},
    {.step = 108, .hint = Hint::Open, .hintId = 5, .key = "TEXT_TUT_507"},
};

// Whatever the hint state.
constexpr StepRow kFirstLevelRows[] = {
    {.step = 111, .key = "TEXT_TUT_509"},
    {.step = 112, .key = "TEXT_TUT_513"},
    {.step = 113, .key = "TEXT_TUT_511"},
};

constexpr StepRow kSecondLevelRows[] = {
    {.step = 121, .key = "TEXT_TUT_121", .pictures = {{&g_texMouse, {477, 349, 600, 486}, {495, 640}, 1.0f}}},
    {.step = 123, .key = "TEXT_TUT_123"},
};

// The HUD values and the bottom row's buttons named during the first lessons.
struct LegendLabel {
    const char* key;
    Vec2 at;
};
constexpr LegendLabel kLegendLabels[] = {
    {"TEXT_SHOP_STARS", {40, 52}}, {"TEXT_MONEY", {275, 52}}, {"TEXT_ROUND", {520, 52}},  {"TEXT_LIVES", {725, 52}},
    {"TEXT_POINTS", {853, 52}},    {"TEXT_MENU", {30, 752}},  {"TEXT_PAUSE", {110, 752}},
};
constexpr Rect kSpeedLabelBox{1014, 750, 1014, 0}; // ends at x 1014
constexpr int kLegendSize = 17;

// The hint id counts only while a hint is open, so an old id left in g_hintId cannot select a row.
// At step 104 with hint 3 open, the NoneOpen row and the row for hint 2 fail and the third one
// applies.
bool rowApplies(const StepRow& row)
{
    if (row.step != g_tutorialStep) return false;
    switch (row.hint) {
    case Hint::Any: return true;
    case Hint::NoneOpen: return g_hintOpen == 0;
    case Hint::Open: return g_hintOpen == 1 && g_hintId == row.hintId;
    }
    // Reached only by a hint value outside the enumerators.
    return false;
}

std::string placingText()
{
    const CLanguageTexts& texts = *CLanguageTexts::instance();
    return texts.getText("TEXT_TUT_102_1") + "\n\n" + texts.getText("TEXT_TUT_102_2_WIN");
}

void drawStepText(const StepRow& row)
{
    const Rect box{kTextLeft, kTextTop, row.right, 0};
    // The placing step ignores the key, as its text is joined from two entries.
    if (row.text == Text::Placing)
        drawPlainText(g_pFont24, placingText(), box, kColourBrown, kTextTopLeft, kTextSize, true);
    else if (row.key)
        drawKeyedText(g_pFont24, row.key, box, kColourBrown, kTextTopLeft, kTextSize, true);
}

// Scales about its top-left corner with the oscillator, from 0.4 to 1.0 and back.
void drawPulsingMarker()
{
    // A pulse of -0.1 gives the smallest scale, 0.4, and a pulse of 0.5 the full size.
    const float scale = static_cast<float>(0.5 + g_tutorialPulse);
    drawPictureScaled(g_texMouse, kMarkerSource, kMarkerAt, {scale, scale}, kMarkerColour);
}

void drawRow(const StepRow& row)
{
    drawStepText(row);
    if (row.pulsingMarker) drawPulsingMarker();
    for (const StepPicture& picture : row.pictures)
        if (picture.slot) drawPictureScaled(*picture.slot, picture.source, picture.at, {picture.scale, picture.scale});
}

void drawRowOfStep(std::span<const StepRow> rows)
{
    for (const StepRow& row : rows) {
        if (!rowApplies(row)) continue;
        drawRow(row);
        // Stopping at the first match keeps two texts from being printed over each other, so where
        // conditions could overlap, the earlier row wins.
        return;
    }
}

void drawBubble()
{
    drawPicture(g_texMouse, kBubbleSource, kBubbleAt);
}

void drawHudLegend()
{
    for (const LegendLabel& label : kLegendLabels) {
        const Rect box{static_cast<int>(label.at.x), static_cast<int>(label.at.y), 0, 0};
        drawShadowedKeyedText(g_pFontMonoBold, label.key, box, kColourWhite, kTextTopLeft, kLegendSize, false);
    }
    // Drawn apart from the others because it is aligned to its right edge and has no shadow.
    drawKeyedText(g_pFontMonoBold, "TEXT_SPEED", kSpeedLabelBox, kColourWhite, kTextTopRight, kLegendSize, false);
}

void drawBriefingStep()
{
    drawBubble();
    drawRowOfStep(kBriefingRows);
}

void drawLevelStep()
{
    drawBubble();
    // On other levels an open hint brings up no cards. They are drawn between the bubble and the
    // step text, so the text stays on top.
    const bool cardsShown = g_hintOpen == 1 && (g_currentLevel == kTutorialLevel || g_currentLevel == kFirstLevel);
    if (cardsShown) drawHintCards();
    switch (g_currentLevel) {
    case kTutorialLevel:
        // The legend depends on the step range alone, so it also shows at step 109, which has no
        // row.
        if (g_tutorialStep >= kFirstLevelStep && g_tutorialStep <= kLastLegendStep) drawHudLegend();
        drawRowOfStep(kTutorialLevelRows);
        break;
    case kFirstLevel: drawRowOfStep(kFirstLevelRows); break;
    case kSecondLevel: drawRowOfStep(kSecondLevelRows); break;
    default: break; // the bubble stays empty
    }
}

} // namespace

void drawTutorialOverlay()
{
    if (g_tutorialActive != 1) return;
    // An open briefing with a step of 100 or more draws nothing, not even the bubble, and the
    // level steps wait until the briefing is closed.
    if (g_briefingOpen == 1 && g_tutorialStep < kFirstLevelStep)
        drawBriefingStep();
    else if (g_briefingOpen == 0)
        drawLevelStep();
}
