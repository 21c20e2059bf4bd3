/*
 * Paints the two cards of a tutorial hint in two passes. The first lays down the card backs, icons
 * and titles, which depend on little more than whether the thief's hint is open. The second looks
 * up the current level and hint number in a constant table and adds the enemy, its text, four
 * Kestrane pictures and their marks. Nothing is changed or kept between calls, so what appears
 * follows g_currentLevel and g_hintId alone.
 */
#include "draw/hint_cards.h"

#include "draw/idioms.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"

namespace {

constexpr int kTutorialLevel = -1;
constexpr int kFirstLevel = 0;
constexpr int kThiefHint = 12;

constexpr Rect kCardSource{0, 0, 249, 344};
constexpr Vec2 kEnemyCardAt{250, 120};
constexpr Vec2 kKestraneCardAt{540, 120};
constexpr Vec2 kEnemyIconAt{235, 100};
constexpr Rect kKestraneIcon{0, 500, 120, 625};
constexpr Vec2 kKestraneIconAt{715, 100};
constexpr Rect kKestraneTitleBox{575, 157, 760, 174};
constexpr Rect kEnemyTitleBox{325, 157, 470, 174};
constexpr int kTextSize = 17;

// The left card's icon and title; the thief's hint has its own.
struct EnemyHeader {
    Rect icon;
    const char* title;
};
constexpr EnemyHeader kNewEnemyHeader{{0, 625, 120, 750}, "TEXT_TUTORIAL_NEU_ANGREIFER"};
constexpr EnemyHeader kThiefHeader{{240, 625, 360, 750}, "TEXT_TUT_514"};

constexpr float kEnemyScale = 1.2f;
constexpr float kKestraneScale = 0.8f;

// One row of the hint table. The pair of level and hint is the key, since hint numbers are
// compared together with the level. Positions are screen pixels, while enemy is a cut in the
// texture.
struct HintContent {
    int level;
    int hint;
    Rect enemy; // in "FiBi.png"
    Vec2 enemyAt;
    const char* description; // null: none
    Rect descriptionBox;
    bool spareTypes2And5; // Kestrane types 2 and 5 do not attack this enemy
};

// Boxes are left, top, right, bottom. The first row has no description, so its box stays empty and
// is never read.
constexpr HintContent kHints[] = {
    {kTutorialLevel, 1, {0, 351, 121, 468}, {320, 200}, nullptr, {}, false},
    {kTutorialLevel, 2, {847, 351, 968, 468}, {300, 195}, "TEXT_TUT_500", {330, 340, 470, 378}, false},
    {kTutorialLevel, 3, {363, 351, 484, 468}, {320, 195}, "TEXT_TUT_502", {320, 340, 470, 378}, true},
    {kTutorialLevel, 4, {121, 351, 242, 468}, {320, 195}, "TEXT_TUT_504", {350, 340, 470, 378}, false},
    {kTutorialLevel, 5, {605, 472, 726, 589}, {320, 195}, "TEXT_TUT_506", {320, 340, 470, 378}, false},
    {kFirstLevel, 10, {484, 468, 605, 589}, {320, 200}, "TEXT_TUT_508", {345, 340, 470, 378}, false},
    {kFirstLevel, 11, {484, 347, 605, 468}, {310, 200}, "TEXT_TUT_512", {355, 340, 470, 378}, true},
    {kFirstLevel, 12, {363, 468, 484, 589}, {320, 200}, "TEXT_TUT_510", {335, 340, 470, 378}, false},
};

// The four Kestrane types of the right card, each with its mark 25 px right of and 15 px below
// its picture's top-left corner.
struct CardKestrane {
    Rect picture; // in "FiBi.png"
    Vec2 at;
    Vec2 markAt;
    bool spared; // one of the types that spare the enemies of some hints
};
constexpr CardKestrane kCardKestranes[] = {
    {{0, 0, 121, 121}, {545, 190}, {570, 205}, false},
    {{121, 0, 242, 121}, {615, 190}, {640, 205}, true},
    {{242, 0, 363, 121}, {685, 190}, {710, 205}, false},
    {{484, 0, 606, 121}, {615, 270}, {640, 285}, true},
};
constexpr Rect kAttackMark{237, 96, 300, 144};    // in "zusatz.png"
constexpr Rect kNoAttackMark{288, 449, 368, 539}; // in "MG.png"

// Returns a pointer into the constant table, so it stays valid and needs no release. Null means
// that no row has both the current level and the current hint.
const HintContent* openHint()
{
    for (const HintContent& hint : kHints)
        if (hint.level == g_currentLevel && hint.hint == g_hintId) return &hint;
    return nullptr;
}

void drawCardText(const char* key, const Rect& box)
{
    drawKeyedText(g_pFont24, key, box, kColourBrown, kTextTopLeft, kTextSize, true);
}

void drawCards()
{
    // Both parts of the test are needed, as the hint number counts together with its level.
    const EnemyHeader& header =
        g_currentLevel == kFirstLevel && g_hintId == kThiefHint ? kThiefHeader : kNewEnemyHeader;
    drawPicture(g_texNewEnemy, kCardSource, kEnemyCardAt);
    drawPicture(g_texNewKestrane, kCardSource, kKestraneCardAt);
    drawPicture(g_texShop, header.icon, kEnemyIconAt);
    drawPicture(g_texShop, kKestraneIcon, kKestraneIconAt);
    drawCardText(header.title, kEnemyTitleBox);
    drawCardText("TEXT_TUTORIAL_NEU_WAFFEN", kKestraneTitleBox);
}

void drawMark(const Texture* picture, const Rect& source, Vec2 at)
{
    drawPictureScaled(picture, source, at, {kKestraneScale, kKestraneScale});
}

// The attack marks first, then the marks of the types that spare the enemy.
void drawMarks(bool spareTypes2And5)
{
    // With the flag set, attack marks go to (570, 205) and (710, 205), and the loop below puts the
    // other mark at (640, 205) and (640, 285). With it clear, the four places get attack marks and
    // the function ends early. Either way a picture gets exactly one mark.
    for (const CardKestrane& k : kCardKestranes)
        if (!(spareTypes2And5 && k.spared)) drawMark(g_texParticleAtlas, kAttackMark, k.markAt);
    if (!spareTypes2And5) return;
    for (const CardKestrane& k : kCardKestranes)
        if (k.spared) drawMark(g_texMG, kNoAttackMark, k.markAt);
}

void drawContent(const HintContent& hint)
{
    drawPictureScaled(g_texFiBi, hint.enemy, hint.enemyAt, {kEnemyScale, kEnemyScale});
    if (hint.description) drawCardText(hint.description, hint.descriptionBox);
    // The pictures come before the marks, because a mark lies inside its picture's area and would
    // otherwise be covered.
    for (const CardKestrane& k : kCardKestranes)
        drawPictureScaled(g_texFiBi, k.picture, k.at, {kKestraneScale, kKestraneScale});
    drawMarks(hint.spareTypes2And5);
}

} // namespace

void drawHintCards()
{
    drawCards();
    // A hint without a table row still gets the two cards with icons and titles, but no content.
    if (const HintContent* hint = openHint()) drawContent(*hint);
}
