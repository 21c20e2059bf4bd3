/*
 * Lays cut-outs of the level's scenery picture over the playfield in two passes, one beneath the
 * Kestranes and one in front of them. Both passes run through drawPieces and differ only in the
 * table they hand over, which holds one list of pieces per level number. The rectangles are
 * measured on one particular picture each, so g_texMapTop must hold the current level's picture
 * when either pass runs. Within a list, array order is drawing order.
 */
#include "draw/level_scenery.h"

#include "draw/idioms.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"

#include <span>

namespace {

struct SceneryPiece {
    // Its width and height also give the size on screen, as pieces are drawn unscaled.
    Rect source; // in the scenery picture
    int32_t x;   // screen position
    int32_t y;
};

// Sizes both tables and bounds the lookup in drawPieces, so a new level needs an entry in each
// table.
constexpr int kLevels = 20;

constexpr SceneryPiece kUnder1[] = {
    {{632, 0, 758, 196}, 301, 280},
    {{632, 233, 761, 386}, 589, 401},
};
constexpr SceneryPiece kUnder5[] = {
    {{465, 209, 537, 320}, 90, 500},
};
// The last piece of kForeground13 is the same cut at the same position, 2 px shorter, so this
// object is drawn both under and over the Kestranes. Move the two together.
constexpr SceneryPiece kUnder13[] = {
    {{423, 15, 514, 148}, 384, 260},
};

// Pieces at the border are placed to end exactly on it: the third is 179 - 69 = 110 px wide and
// starts at x 914, so it reaches 1024.
constexpr SceneryPiece kForeground1[] = {
    {{194, 19, 322, 208}, 0, 204},
    {{377, 0, 570, 138}, 261, 0},
    {{69, 23, 179, 190}, 914, 446},
    {{479, 229, 566, 333}, 0, 592},
};
constexpr SceneryPiece kForeground2[] = {
    {{56, 79, 187, 328}, 0, 289},
    {{289, 0, 516, 120}, 385, 0},
    {{621, 94, 724, 269}, 921, 459},
};
// The second piece is 159 px high and starts at y 609, ending on the screen's bottom line at 768.
constexpr SceneryPiece kForeground3[] = {
    {{124, 0, 254, 131}, 232, 0},
    {{244, 251, 443, 410}, 528, 609},
    {{613, 81, 722, 243}, 915, 199},
    {{644, 290, 691, 344}, 46, 638},
};
constexpr SceneryPiece kForeground4[] = {
    {{0, 122, 134, 345}, 0, 221},
    {{197, 0, 412, 116}, 73, 0},
    {{514, 139, 711, 325}, 605, 266},
    {{266, 309, 360, 392}, 18, 634},
};
constexpr SceneryPiece kForeground5[] = {
    {{0, 130, 130, 318}, 0, 297},
    {{208, 244, 380, 410}, 211, 602},
    {{713, 164, 820, 368}, 917, 384},
    {{385, 0, 443, 107}, 595, 0},
};
// The last piece is the widest in the tables, 684 px, and runs along the bottom edge from x 168 to
// 852.
constexpr SceneryPiece kForeground6[] = {
    {{0, 42, 132, 229}, 0, 193},
    {{241, 0, 392, 116}, 287, 0},
    {{724, 12, 820, 183}, 928, 266},
    {{127, 257, 811, 410}, 168, 615},
};
constexpr SceneryPiece kForeground7[] = {
    {{0, 0, 150, 190}, 0, 76},      {{175, 0, 328, 240}, 0, 485},    {{383, 0, 550, 229}, 857, 20},
    {{591, 0, 756, 232}, 859, 476}, {{26, 250, 112, 357}, 659, 613},
};
constexpr SceneryPiece kForeground8[] = {
    {{30, 0, 261, 128}, 113, 0},      {{284, 0, 550, 131}, 678, 0},     {{0, 155, 135, 406}, 0, 372},
    {{316, 175, 524, 383}, 542, 276}, {{674, 262, 761, 369}, 913, 582},
};
constexpr SceneryPiece kForeground9[] = {
    {{0, 170, 107, 373}, 0, 281},    {{123, 0, 227, 136}, 110, 0},    {{648, 36, 748, 330}, 924, 363},
    {{325, 73, 379, 199}, 270, 187}, {{450, 67, 553, 220}, 472, 361},
};
constexpr SceneryPiece kForeground10[] = {
    {{48, 26, 175, 151}, 239, 403}, {{254, 17, 355, 178}, 677, 368}, {{285, 249, 532, 401}, 436, 616},
    {{509, 0, 662, 91}, 416, 0},    {{147, 243, 269, 372}, 27, 620},
};
constexpr SceneryPiece kForeground11[] = {
    {{0, 9, 160, 153}, 0, 8},
    {{0, 180, 137, 370}, 0, 240},
    {{504, 94, 703, 364}, 781, 314},
};
constexpr SceneryPiece kForeground12[] = {
    {{0, 242, 142, 398}, 0, 500},
    {{639, 94, 730, 325}, 933, 429},
    {{0, 9, 251, 231}, 0, 0},
    {{343, 243, 412, 368}, 37, 270},
};
constexpr SceneryPiece kForeground13[] = {
    {{25, 0, 192, 205}, 77, 0},
    {{208, 173, 370, 410}, 84, 531},
    {{576, 19, 809, 194}, 788, 19},
    {{423, 15, 514, 146}, 384, 260},
};
constexpr SceneryPiece kForeground14[] = {
    {{29, 0, 283, 158}, 496, 0},
    {{654, 135, 767, 269}, 911, 171},
    {{322, 112, 526, 333}, 128, 213},
};
constexpr SceneryPiece kForeground15[] = {
    {{0, 23, 155, 256}, 0, 103},     {{158, 187, 410, 410}, 58, 545},  {{404, 0, 572, 195}, 599, 0},
    {{635, 126, 784, 401}, 839, 45}, {{464, 311, 585, 410}, 890, 608}, {{218, 5, 351, 30}, 418, 377},
};
// Order matters here: the fourth piece's rectangle overlaps the first between x 456 and 468, and
// being later it lies on top.
constexpr SceneryPiece kForeground16[] = {
    {{676, 3, 819, 210}, 456, 216},   {{0, 120, 292, 410}, 732, 458}, {{293, 94, 508, 410}, 24, 452},
    {{510, 149, 658, 410}, 320, 310}, {{47, 23, 99, 94}, 869, 166},
};
constexpr SceneryPiece kForeground17[] = {
    {{201, 4, 454, 259}, 0, 404},     {{521, 283, 634, 410}, 694, 573}, {{387, 276, 488, 400}, 46, 49},
    {{502, 9, 701, 269}, 816, 42},    {{0, 0, 190, 262}, 405, 0},       {{724, 272, 820, 399}, 928, 367},
    {{218, 289, 366, 400}, 446, 571},
};
// The second piece's rectangle overlaps those of the first, third and sixth, so reordering the
// entries can change which one is in front.
constexpr SceneryPiece kForeground18[] = {
    {{676, 188, 819, 392}, 59, 58}, {{182, 0, 459, 258}, 187, 209}, {{0, 1, 155, 240}, 54, 426},
    {{471, 0, 670, 259}, 667, 185}, {{0, 263, 123, 410}, 888, 553}, {{163, 271, 500, 410}, 341, 85},
};
// The fourth piece is 249 px high from y 0, and the fifth starts at y 249 right below it. Moving
// one alone opens a gap or an overlap.
constexpr SceneryPiece kForeground19[] = {
    {{0, 0, 188, 116}, 74, 52},    {{202, 0, 388, 115}, 799, 61},    {{639, 2, 810, 390}, 835, 292},
    {{6, 143, 317, 392}, 368, 0},  {{331, 153, 476, 346}, 480, 249}, {{427, 6, 486, 70}, 396, 374},
    {{533, 0, 622, 116}, 39, 590},
};
// Two pairs join without a gap: the third ends at y 153 + 211 = 364 where the fourth starts, and
// the fifth ends at x 42 + 549 = 591 where the sixth starts.
constexpr SceneryPiece kForeground20[] = {
    {{575, 279, 690, 354}, 303, 60}, {{349, 202, 566, 374}, 33, 289}, {{575, 0, 677, 211}, 922, 153},
    {{695, 0, 797, 234}, 922, 364},  {{0, 4, 549, 183}, 42, 501},     {{0, 188, 347, 367}, 591, 501},
};

// Pieces by level number 1..20 (the number in the picture's name).
constexpr std::span<const SceneryPiece> kUnderPieces[kLevels + 1] = {
    {}, kUnder1, {}, {}, {}, kUnder5, {}, {}, {}, {}, {}, {}, {}, kUnder13, {}, {}, {}, {}, {}, {}, {},
};
// Entry 0 is a filler so that the level number can be the index. Each span takes its length from
// its array, so adding a piece to a list needs no count changed here.
constexpr std::span<const SceneryPiece> kForegroundPieces[kLevels + 1] = {
    {},
    kForeground1,
    kForeground2,
    kForeground3,
    kForeground4,
    kForeground5,
    kForeground6,
    kForeground7,
    kForeground8,
    kForeground9,
    kForeground10,
    kForeground11,
    kForeground12,
    kForeground13,
    kForeground14,
    kForeground15,
    kForeground16,
    kForeground17,
    kForeground18,
    kForeground19,
    kForeground20,
};

// The level number whose pieces the current level shows; the tutorial shows those of level 1.
int sceneryLevel()
{
    // g_currentLevel is -1 in the tutorial, giving 0 and then 1; the first level gives 1 as well,
    // and 19 gives 20.
    const int level = g_currentLevel + 1;
    return level == 0 ? 1 : level;
}

// The table must have kLevels + 1 entries, since the pointer carries no length.
void drawPieces(const std::span<const SceneryPiece>* table)
{
    const int level = sceneryLevel();
    // A level outside 1 to 20 draws nothing instead of reading beyond the table.
    if (level < 1 || level > kLevels) return;
    for (const SceneryPiece& piece : table[level])
        drawPicture(g_texMapTop, piece.source, {static_cast<float>(piece.x), static_cast<float>(piece.y)});
}

} // namespace

// Has an effect only in the tutorial and on levels 1, 5 and 13; the other lists are empty.
void drawSceneryUnderKestranes()
{
    drawPieces(kUnderPieces);
}

void drawForegroundScenery()
{
    drawPieces(kForegroundPieces);
}
