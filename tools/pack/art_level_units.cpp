#include "tools/pack/art_level.h"
#include "tools/pack/art_style.h"
#include "tools/pack/art_units.h"
#include "world/sprite_sheets.h"

#include <cstdio>

namespace art {

namespace {

constexpr int kCell = kSheetCell;

// Keeps a figure inside its sheet cell, so no glow spills into a neighbour; undone by restore.
void clipToCell(cairo_t* cr, int column, int row)
{
    cairo_save(cr);
    cairo_rectangle(cr, column * kCell, row * kCell, kCell, kCell);
    cairo_clip(cr);
}

// Types 1..4 turn to 32 aims in 8 x 4 cells; types 5..7 play their frames six to a row. The game
// draws the first four types at 0.8 and places each sheet so that a cell's ground point lands
// on the centre of the unit's grid cell.
void paintKestraneSheet(int type, int level, std::vector<PackFile>& out)
{
    static const char* const kLevelSuffix[4] = {"_A", "_b", "_c", "_d"};
    const bool aimed = kestraneAims(type);
    const int columns = aimed ? kAimColumns : kFramesPerRow;
    const int rows = aimed ? kAimRows : kestraneFrameRows(type);
    Canvas canvas(columns * kCell, rows * kCell);
    cairo_t* cr = canvas.cr();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            clipToCell(cr, c, r);
            if (aimed)
                drawKestrane(cr, type, level, c + kAimColumns * r, c * kCell + 53.75, r * kCell + 66.25, 1.25);
            else
                drawKestrane(cr, type, level, c + kFramesPerRow * r, c * kCell + 53, r * kCell + 63, 1.0);
            cairo_restore(cr);
        }
    char name[16];
    std::snprintf(name, sizeof name, "W%d%s.png", type, kLevelSuffix[level]);
    out.push_back(canvas.toPng(name));
}

struct EnemySheet {
    const char* name;
    int type;         // the look drawn; types sharing a sheet differ by the game's scale
    int rows;         // through dying, through changing or splitting, or through rising
    double cellScale; // figure size in the cell, so the game's own scale gives a readable size
};

constexpr int kThroughDying = kRowDying + 1;
constexpr int kThroughChanging = kRowChanging + 1;
constexpr int kThroughRising = kRowRising + 1;
constexpr EnemySheet kEnemySheets[] = {
    {"E1_A1.png", kEnemyBeetle, kThroughDying, 0.92},       {"E2_A1.png", kEnemySmallSlime, kThroughChanging, 0.92},
    {"E2_A2.png", kEnemySlimeKing, kThroughChanging, 0.75}, {"E3_A1.png", kEnemyBoar, kThroughDying, 0.92},
    {"E4_A1.png", kEnemyGhost, kThroughDying, 0.72},        {"E5_A1.png", kEnemyTurtle, kThroughDying, 0.72},
    {"E6_A1.png", kEnemyImp, kThroughDying, 0.72},          {"E7_A1.png", kEnemyGolem, kThroughDying, 0.72},
    {"E8_A1.png", kEnemySkeleton, kThroughRising, 0.92},    {"E12_A1.png", kEnemyThief, kThroughDying, 0.92},
    {"E14_A1.png", kEnemyBat, kThroughDying, 0.72},         {"E15_A1.png", kEnemyMummy, kThroughRising, 0.72},
    {"E16_A1.png", kEnemySpider, kThroughChanging, 0.72},   {"E17_A1.png", kEnemyDragon, kThroughDying, 0.73},
    {"E18_A1.png", kEnemyBatKing, kThroughChanging, 0.72},
};

void paintEnemySheet(const EnemySheet& sheet, std::vector<PackFile>& out)
{
    static constexpr EnemyPose kRowPose[kEnemySheetRows] = {
        EnemyPose::WalkDown, EnemyPose::WalkUp,   EnemyPose::WalkRight, EnemyPose::WalkLeft,
        EnemyPose::Dying,    EnemyPose::Changing, EnemyPose::Rising};
    Canvas canvas(kEnemyFrames * kCell, sheet.rows * kCell);
    cairo_t* cr = canvas.cr();
    for (int r = 0; r < sheet.rows; ++r)
        for (int f = 0; f < kEnemyFrames; ++f) {
            clipToCell(cr, f, r);
            drawEnemy(cr, sheet.type, kRowPose[r], f, f * kCell + 51, r * kCell + 49, sheet.cellScale);
            cairo_restore(cr);
        }
    out.push_back(canvas.toPng(sheet.name));
}

} // namespace

void paintUnitSheets(std::vector<PackFile>& out)
{
    for (int type = kKestraneCrossbow; type <= kKestraneMortar; ++type)
        for (int level = 0; level < 4; ++level) paintKestraneSheet(type, level, out);
    for (const EnemySheet& sheet : kEnemySheets) paintEnemySheet(sheet, out);
}

} // namespace art
