/*
 * Draws the trophies of the current profile, working out each grade anew from its statistic on
 * every call and storing nothing. Trophies are numbered from 1 in the code and in the text keys,
 * while the rule and layout tables start at 0, so each look-up subtracts one. All frames are laid
 * before the first trophy is filled in, because neighbouring frames overlap and a later one could
 * otherwise cover finished texts.
 */
#include "draw/trophies_screen.h"

#include "draw/idioms.h"
#include "game/trophy_awarding.h"
#include "platform/language_texts.h"
#include "platform/text_format.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <string>

namespace {

constexpr int32_t kTrophiesScreen = 5;
constexpr size_t kTextBufferSize = 100;
constexpr int32_t kHeadingSize = 59;
constexpr int32_t kTitleSize = 23;
constexpr int32_t kDescriptionSize = 17;
constexpr Rect kFrameSource{714, 590, 915, 768};
// The medal of grade 1; each higher grade lies one medal further right.
constexpr Rect kFirstMedalSource{743, 545, 799, 589};
// Must equal the width of the first medal's rectangle, 799 - 743.
constexpr int32_t kMedalWidth = 56;

struct TrophyLayout {
    Vec2 frameAt;
    int32_t titleLeft, titleTop;
    int32_t descriptionLeft, descriptionTop, descriptionRight;
    Rect pictureSource;
    Vec2 pictureAt;
    Vec2 medalAt;
};

// Trophies 1 to 8.
constexpr TrophyLayout kLayouts[kTrophyCount] = {
    {{144, 134}, 75, 308, 75, 330, 395, {915, 327, 1024, 436}, {191, 166}, {214, 259}},
    {{100, 372}, 125, 560, 125, 585, 335, {915, 218, 1024, 327}, {147, 404}, {170, 497}},
    {{415, 250}, 480, 430, 480, 455, 670, {915, 0, 1024, 109}, {462, 282}, {485, 375}},
    {{653, 458}, 720, 640, 720, 665, 920, {915, 654, 1024, 763}, {700, 490}, {723, 583}},
    {{543, 39}, 760, 120, 760, 145, 1000, {915, 545, 1024, 654}, {590, 71}, {613, 164}},
    {{722, 216}, 775, 395, 775, 420, 995, {915, 436, 1024, 545}, {769, 248}, {792, 341}},
    {{345, 514}, 435, 690, 435, 715, 705, {740, 4, 853, 115}, {391, 545}, {415, 639}},
    {{322, 22}, 360, 200, 360, 225, 640, {915, 109, 1024, 218}, {369, 54}, {392, 148}},
};

// The frames are laid in this order of trophies, later ones on top.
constexpr int kFrameOrder[kTrophyCount] = {8, 1, 2, 7, 4, 6, 5, 3};

// The rule names the entry of the profile's progress row to read, the same array that holds the
// shop levels. Without a valid profile the value is 0.
int32_t statisticOf(int trophy)
{
    if (!profileSlotValid(g_currentProfile)) return 0;
    return g_profileProgress[g_currentProfile - 1][kTrophyRules[trophy - 1].statisticEntry];
}

Rect medalSource(int grade)
{
    // Grade 3 shifts by 112, giving columns 855 to 911. The grade must be at least 1, since 0
    // would point left of the first medal.
    const int32_t shift = kMedalWidth * (grade - 1);
    return {kFirstMedalSource.left + shift, kFirstMedalSource.top, kFirstMedalSource.right + shift,
            kFirstMedalSource.bottom};
}

// Trophy 3 with "_DESC" gives "TEXT_TROPHY3_DESC".
std::string trophyKey(int trophy, const char* part)
{
    return "TEXT_TROPHY" + std::to_string(trophy) + part;
}

void drawTrophy(int trophy)
{
    const int32_t value = statisticOf(trophy);
    const int grade = trophyGradeFor(kTrophyRules[trophy - 1], value);
    // An unearned trophy keeps its empty frame, which is already drawn.
    if (grade == 0) return;
    const TrophyLayout& at = kLayouts[trophy - 1];
    drawKeyedText(g_pFontBold60, trophyKey(trophy, "_TITLE").c_str(), {at.titleLeft, at.titleTop, 0, 0}, kColourBrown,
                  kTextTopLeft, kTitleSize, false);
    // The description is filled with the statistic itself, not with the threshold of the grade.
    const std::string description =
        textFormatNumber(CLanguageTexts::instance()->getText(trophyKey(trophy, "_DESC")), value, kTextBufferSize);
    drawPlainText(g_pFontBold60, description, {at.descriptionLeft, at.descriptionTop, at.descriptionRight, 0},
                  kColourBrown, kTextTopLeft, kDescriptionSize, true);
    drawPicture(g_texIG, at.pictureSource, at.pictureAt);
    // The medal comes after the picture because it overlaps its lower edge: for trophy 1 the
    // picture ends at y 275 and the medal starts at 259.
    drawPicture(g_texIG, medalSource(grade), at.medalAt);
}

} // namespace

void drawTrophiesScreen()
{
    if (g_menuScreen != kTrophiesScreen) return;
    drawKeyedText(g_pFontBold60, "TEXT_TROPHIES", {50, 55, 0, 0}, kColourBrown, kTextTopLeft, kHeadingSize, false);
    for (int trophy : kFrameOrder) drawPicture(g_texIG, kFrameSource, kLayouts[trophy - 1].frameAt);
    for (int trophy = 1; trophy <= kTrophyCount; ++trophy) drawTrophy(trophy);
}
