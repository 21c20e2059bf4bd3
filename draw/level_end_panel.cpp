/*
 * Draws the panel shown at the end of a level, working back to front: background, captions with
 * figures, rating stars, buttons, then the trophy popup. Rows and buttons are tables, so most
 * layout changes need no new code. It just reads the game's counters, hover flags and rating;
 * clicks and the popup's timer are not handled here.
 */
#include "draw/level_end_panel.h"

#include "draw/idioms.h"
#include "game/level_end.h"
#include "platform/bitmap_font.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

#include <iterator>
#include <string>

namespace {

// Levels count from 0, so 19 is shown to the player as level 20 and 9 as level 10.
constexpr int kLastLevel = 19;
constexpr int kFirstChapterEnd = 9;

// Names the value a row shows, since the constant table cannot hold the changing number itself. A
// new entry needs its case in figureText.
enum class Figure { None, Level, Kills, Points, StarsCollected, Lives };

// How a figure's digits are drawn.
struct FigureLook {
    int32_t x, y, style;
    double scaleX, scaleY;
    int32_t advance;
};
// Fills the look of rows without a figure; drawRows skips those before reading it.
constexpr FigureLook kNoFigure{0, 0, 0, 0.0, 0.0, 0};
constexpr FigureLook kLevelLook{485, 232, 12, 0.55, 0.65, 18};

// A caption of the panel with the figure beside it.
struct PanelRow {
    // The key, position and size belong to the caption. The figure has its own position in look,
    // so moving a row means changing both.
    const char* key;
    int32_t x, y, size;
    bool chapterEndOnly;
    Figure figure;
    FigureLook look;
};
constexpr PanelRow kRows[] = {
    {"TEXT_LEVEL", 374, 232, 32, false, Figure::Level, kLevelLook},
    {"TEXT_FINISHED", 374, 268, 25, false, Figure::None, kNoFigure},
    {"TEXT_STAGE_COMPLETE", 374, 312, 25, true, Figure::None, kNoFigure},
    {"TEXT_MONSTER_DEFEATED", 374, 355, 25, false, Figure::Kills, {615, 355, 12, 0.43, 0.4, 15}},
    {"TEXT_SCORED_POINTS", 374, 375, 25, false, Figure::Points, {615, 375, 12, 0.43, 0.4, 15}},
    {"TEXT_STARS_COLLECTED", 374, 395, 25, false, Figure::StarsCollected, {615, 395, 12, 0.43, 0.4, 15}},
    {"TEXT_SURVIVING", 374, 425, 25, false, Figure::None, kNoFigure},
    {"TEXT_KESTRANES", 374, 445, 25, false, Figure::Lives, {585, 445, 11, 0.43, 0.4, 15}},
};

// The rating's stars, lit from the first up to the stars the level earned.
constexpr Vec2 kRatingStars[] = {{557, 179}, {601, 214}, {647, 247}};
// Both cuts are 34 by 31 px, so a star keeps its place and size whether lit or not.
constexpr Rect kLitStar{103, 245, 137, 276};
constexpr Rect kUnlitStar{103, 278, 137, 309};

// The buttons in their drawing order; each cut's rows show it plain or lit.
struct PanelButton {
    // Also the index into g_levelEndHover, so the order of this table can change without mixing up
    // the hover flags.
    LevelEndButton button;
    int32_t left, right, x;
    bool beforeTheLastLevelOnly;
};
constexpr PanelButton kButtons[] = {
    {kLevelEndNext, 445, 540, 588, true},
    {kLevelEndMenu, 367, 443, 482, false},
    {kLevelEndReplay, 270, 365, 355, false},
};
constexpr int32_t kButtonY = 492;
// The plain cut is 85 px high and the lit one 88. Both start at y 492, so a lit button reaches 3
// px further down.
constexpr int32_t kPlainTop = 410, kPlainBottom = 495;
constexpr int32_t kLitTop = 507, kLitBottom = 595;

// True for the two levels that close a chapter; they alone show the stage-complete caption.
bool chapterEnd()
{
    return g_currentLevel == kFirstChapterEnd || g_currentLevel == kLastLevel;
}

std::string figureText(Figure figure)
{
    switch (figure) {
    case Figure::Level: return std::to_string(g_currentLevel + 1);
    case Figure::Kills: return std::to_string(g_enemiesKilled);
    case Figure::Points: return std::to_string(g_points);
    case Figure::StarsCollected: return std::to_string(g_starsCollected);
    // Lives are written against a fixed 15, so 12 lives read "12/15".
    case Figure::Lives: return std::to_string(g_lives) + "/15";
    case Figure::None: break;
    }
    // Reached for None, and gives an empty text.
    return {};
}

void drawRows()
{
    for (const PanelRow& row : kRows) {
        if (row.chapterEndOnly && !chapterEnd()) continue;
        // The box has a left and top but zero for right and bottom, so it serves as a starting
        // point, with wrapping off.
        drawKeyedText(g_pFontBold60, row.key, {row.x, row.y, 0, 0}, kColourBrown, 0, row.size, false);
        if (row.figure == Figure::None) continue;
        const FigureLook& look = row.look;
        drawDigitText(look.x, look.y, figureText(row.figure).c_str(), look.style, look.scaleX, look.scaleY,
                      look.advance);
    }
}

void drawRating()
{
    const int stars = levelRating().stars;
    // With 2 stars, places 0 and 1 are lit and place 2 is not. A rating of 0 leaves the three
    // unlit, and the loop's end keeps a higher one from reading past the table.
    for (int star = 0; star < static_cast<int>(std::size(kRatingStars)); ++star)
        drawPicture(g_texIG, star < stars ? kLitStar : kUnlitStar, kRatingStars[star]);
}

void drawButtons()
{
    for (const PanelButton& button : kButtons) {
        // The last level has no next one to go to. The other buttons stay where they are, as their
        // x is fixed in the table.
        if (button.beforeTheLastLevelOnly && g_currentLevel == kLastLevel) continue;
        const bool lit = g_levelEndHover[button.button] == 1;
        const Rect source = lit ? Rect{button.left, kLitTop, button.right, kLitBottom}
                                : Rect{button.left, kPlainTop, button.right, kPlainBottom};
        drawPicture(g_texIG, source, {static_cast<float>(button.x), static_cast<float>(kButtonY)});
    }
}

void drawTrophyPopup()
{
    // Both the flag and a running timer are needed, so the popup disappears once the timer reaches
    // 0 even if the flag is still set.
    if (g_trophyPopup == 1 && g_trophyPopupTimer > 0) drawPicture(g_texIG, {548, 413, 904, 539}, {345, 55});
}

} // namespace

void drawLevelEndPanel()
{
    // Makes the call harmless in other phases. The background must follow first, since the rest is
    // drawn on top of it.
    if (g_levelPhase != kLevelEndOrStory) return;
    drawPicture(g_texLevelComplete, {0, 0, 386, 430}, {322, 167});
    drawRows();
    drawRating();
    drawButtons();
    drawTrophyPopup();
}
