/*
 * Paints the briefing, the level-select map and the pause menu from fixed source rectangles,
 * taking hover flags, pointer position and profile results from shared state.
 * drawLevelMapOrBriefing shows at most one of the first two, and the map wins when both flags are
 * set. Later draws cover earlier ones, so each screen starts with its background and puts buttons,
 * stars and text on top. The pause rows test the pointer themselves, while the other buttons rely
 * on hover flags set beforehand.
 */
#include "draw/level_panels.h"

#include "draw/idioms.h"
#include "platform/input.h"
#include "platform/language_texts.h"
#include "platform/text_format.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <string>

namespace {

constexpr Rect kFullScreen{0, 0, 1024, 768};
// Shared by the briefing and the map, so the button keeps its place when one replaces the other.
constexpr Vec2 kMapButtonAt{75, 610};
constexpr size_t kTextBufferSize = 100;

// Briefing captions start at the box's top-left corner.
void drawCaption(const char* key, int32_t x, int32_t y, int32_t size)
{
    drawKeyedText(g_pFontBold60, key, {x, y, 0, 0}, kColourBrown, kTextTopLeft, size, false);
}

void drawDifficulty()
{
    constexpr Rect kBox{210, 470, 270, 528};
    drawPicture(g_texMG, kBox, {220, 513});
    drawPicture(g_texMG, kBox, {430, 513});
    drawCaption("TEXT_CASUAL", 200, 575, 23);
    drawCaption("TEXT_NORMAL", 430, 575, 23);
    // Any difficulty other than 1 ticks the second box, so one box is ticked whatever the value.
    // The tick starts 5 px left of its box: 215 for 220, 425 for 430.
    drawPicture(g_texMG, {0, 530, 96, 598}, {g_difficulty == 1 ? 215.0f : 425.0f, 513});
}

// START is lit only while the level may be started; until then it stands grey under "choose".
void drawStartLine()
{
    constexpr Vec2 kStartAt{490, 626};
    constexpr Rect kStartIdle{177, 410, 267, 490};
    if (g_levelChosen == 1) {
        drawCaption("TEXT_START", 330, 645, 44);
        drawPicture(g_texIG, g_startButtonHover == 1 ? Rect{177, 498, 267, 585} : kStartIdle, kStartAt);
    } else {
        drawCaption("TEXT_CHOOSE", 330, 645, 44);
        // The tint darkens the colours but keeps full alpha, and this branch ignores the hover
        // flag.
        drawPicture(g_texIG, kStartIdle, kStartAt, 0xFF606060u);
    }
}

// The level's number, 0 in the tutorial.
void drawLevelCaption()
{
    const std::string caption =
        textFormatNumber(CLanguageTexts::instance()->getText("TEXT_LEVEL_NR"), g_currentLevel + 1, kTextBufferSize);
    drawPlainText(g_pFontBold60, caption, {380, 165, 0, 0}, kColourBrown, kTextTopLeft, 29, false);
}

void drawBriefing()
{
    drawPicture(g_texMapKLevel, kFullScreen, {0, 0});
    // At 0.4 the full-screen map becomes a preview of about 410 by 307 px.
    drawPictureScaled(g_texMap, kFullScreen, {150, 200}, {0.4f, 0.4f});
    drawDifficulty();
    drawPicture(g_texIG, g_levelMapButtonHover == 1 ? Rect{89, 507, 180, 599} : Rect{0, 507, 89, 599}, kMapButtonAt);
    drawStartLine();
    drawPicture(g_texIG, {0, 374, 300, 404}, {220, 62});
    drawLevelCaption();
}

constexpr int kMapButtons = 20;
constexpr int kMapColumns = 5;
// Distinct from 0, which draws no stars but still counts as a result and so opens the next level.
constexpr int32_t kNoResult = -1;

// A level can be chosen once it or the level before it (the tutorial before the first) has a result.
bool levelChoosable(const ProfileLevelStatus& results, int button)
{
    // The button must be at least 1, because button 1 reads entry 0, the tutorial's.
    return results[button] != kNoResult || results[button - 1] != kNoResult;
}

void drawMapButton(const ProfileLevelStatus* results, int button)
{
    // Buttons count from 1 and fill rows of five. Button 7 is in column 2 of the second row: x =
    // 110 * 2 - 10 = 210, y = 210 + 100 = 310.
    const int32_t x0 = 110 * ((button - 1) % kMapColumns + 1) - 10;
    const int32_t y0 = 210 + 100 * ((button - 1) / kMapColumns);
    const auto x = static_cast<float>(x0);
    const auto y = static_cast<float>(y0);
    drawPicture(g_texIG, {0, 244, 103, 344}, {x, y});
    // Without a valid profile, or while the level is locked, only the empty button picture
    // remains.
    if (!results || !levelChoosable(*results, button)) return;
    // Two-digit numbers start 14 px further left to stay centred on the button.
    drawDigitText(button < 10 ? x0 + 39 : x0 + 25, y0 + 15, std::to_string(button).c_str(), 11, 0.75, 0.75, 20);
    constexpr Rect kStar{102, 244, 138, 277};
    const int32_t stars = (*results)[button];
    // The tests add up: a result of 2 draws the first two stars, and -1 draws none.
    if (stars > 0) drawPicture(g_texIG, kStar, {x - 1, y + 48});
    if (stars > 1) drawPicture(g_texIG, kStar, {x + 34, y + 62});
    if (stars > 2) drawPicture(g_texIG, kStar, {x + 67, y + 48});
}

void drawLevelMap()
{
    drawPicture(g_texMapKLevel, kFullScreen, {0, 0});
    drawPicture(g_texIG, g_levelMapButtonHover == 1 ? Rect{89, 410, 180, 500} : Rect{0, 410, 89, 500}, kMapButtonAt);
    drawPicture(g_texIG, {0, 345, 315, 374}, {210, 62});
    // Profiles count from 1 but the array from 0. A number outside the slots gives a null pointer
    // instead of an index out of range.
    const bool profile = g_currentProfile >= 1 && g_currentProfile <= kProfileSlots;
    const ProfileLevelStatus* results = profile ? &g_profileLevelStatus[g_currentProfile - 1] : nullptr;
    for (int button = 1; button <= kMapButtons; ++button) drawMapButton(results, button);
    // Drawn last so that the picture following the pointer lies over the buttons.
    if (g_mouseIcon == 1)
        drawPictureScaled(g_texIG, {270, 418, 361, 493},
                          {static_cast<float>(g_mouseX), static_cast<float>(g_mouseY + 15)}, {0.6f, 0.6f});
}

struct PauseRow {
    int32_t top;
    const char* key;
    Rect icon, litIcon;
};
constexpr PauseRow kPauseRows[] = {
    {194, "TEXT_CONTINUE", {456, 410, 527, 495}, {456, 507, 527, 595}},
    {264, "TEXT_OPTIONS", {0, 0, 71, 85}, {0, 97, 71, 182}},
    {334, "TEXT_RESTART", {281, 410, 352, 495}, {281, 507, 352, 595}},
    {404, "TEXT_BACK_TO_MAINMENU", {367, 410, 444, 495}, {367, 507, 444, 595}},
};
// Equals the distance between the row tops (194, 264, 334, 404). It sets both the hover band and
// the box in which the caption is centred vertically, so change it together with the tops.
constexpr int32_t kPauseRowHeight = 70;

// Both bands include their bottom line, so a pointer on a shared edge lights two rows.
bool pauseRowLit(const PauseRow& row)
{
    return g_mouseX >= 331 && g_mouseX < 693 && g_mouseY >= row.top && g_mouseY <= row.top + kPauseRowHeight;
}

} // namespace

void drawLevelMapOrBriefing()
{
    if (g_levelMapOpen != 0)
        drawLevelMap();
    else if (g_briefingOpen == 1)
        drawBriefing();
}

void drawPauseMenu()
{
    drawPicture(g_texMM, {594, 31, 1016, 390}, {301, 134});
    drawKeyedText(g_pFontBold60, "TEXT_MENU", {321, 164, 703, 0}, kColourBrown, kTextTopCentre, 35, true);
    for (const PauseRow& row : kPauseRows) {
        const auto top = static_cast<float>(row.top);
        drawPictureScaled(g_texIG, pauseRowLit(row) ? row.litIcon : row.icon, {331, top}, {0.8f, 0.8f});
        drawKeyedText(g_pFontBold60, row.key, {401, row.top, 0, row.top + kPauseRowHeight}, kColourBrown,
                      kTextMiddleLeft, 26, false);
    }
}
