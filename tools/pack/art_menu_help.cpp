// The three illustrated help pages: the sub-screen board with pictures beside the places where
// the game writes the page texts.
#include "platform/sys/screen_size.h"
#include "tools/pack/art_menu_icons.h"
#include "tools/pack/art_menu_pictures.h"
#include "tools/pack/art_units.h"
#include "world/level_tables.h"

#include <cmath>

namespace art::menu {

namespace {

using namespace tone;


void coin(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillShaded(cr, palette::highlight, darker(palette::gold, 0.25), cy - r, cy + r, 2.5);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
    setColour(cr, darker(palette::gold, 0.4), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Glass, sand and end caps are painted in that order. The caps are centred at 0.85 s and 0.16 s
// thick, so they span 0.77 s to 0.93 s and hide the glass ends at 0.8 s.
void hourglass(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.08, cy);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.08, cy);
    cairo_close_path(cr);
    fillIcon(cr, {0.85, 0.93, 1.0}, 2);
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.7);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.7);
    cairo_line_to(cr, cx, cy + s * 0.25);
    cairo_close_path(cr);
    setColour(cr, palette::sand);
    cairo_fill(cr);
    for (double y : {-0.85, 0.85}) {
        roundedRect(cr, cx - s * 0.65, cy + y * s - s * 0.08, s * 1.3, s * 0.16, s * 0.06);
        fillIcon(cr, {0.55, 0.34, 0.18}, 2);
    }
}

// A small patch of playfield: meadow cells, a sand path, Kestranes and enemies on it.
void playfieldSketch(cairo_t* cr, double x, double y, double cols, double rows, double cell)
{
    softShadow(cr, x, y, cols * cell, rows * cell, 10);
    cairo_save(cr);
    roundedRect(cr, x, y, cols * cell, rows * cell, 10);
    // Clipping uses up the path, hence the second rounded rectangle below; the restore before it
    // lets the outer half of the border show.
    cairo_clip(cr);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Row 2 is path along its full width, and column 5 is path from there down, a branch
            // off the main road.
            const bool path = r == 2 || (c == 5 && r > 2);
            cairo_rectangle(cr, x + c * cell, y + r * cell, cell, cell);
            setColour(cr, path ? palette::sand : ((c + r) % 2 ? palette::meadow : lighter(palette::meadow, 0.08)));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    roundedRect(cr, x, y, cols * cell, rows * cell, 10);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    groundShadow(cr, x + 1.5 * cell, y + 1.9 * cell, cell * 0.45, cell * 0.12);
    // Both Kestranes stand on grass beside the path: 1.5 and 1.9 cells is the foot of column 1,
    // row 1, just above the road. Dividing by kCellPixels fits the figure to this cell size.
    drawKestrane(cr, 1, 1, 0, x + 1.5 * cell, y + 1.9 * cell, cell / kCellPixels);
    groundShadow(cr, x + 4.5 * cell, y + 3.9 * cell, cell * 0.45, cell * 0.12);
    drawKestrane(cr, 3, 0, 0, x + 4.5 * cell, y + 3.9 * cell, cell / kCellPixels);
    // At 2.45 cells down the enemies walk along the middle of the path row; with a 44 pixel cell
    // their scale is about 0.49.
    drawEnemy(cr, 1, EnemyPose::WalkRight, 2, x + 2.6 * cell, y + 2.45 * cell, cell / 90);
    drawEnemy(cr, 2, EnemyPose::WalkRight, 6, x + 4.2 * cell, y + 2.45 * cell, cell / 90);
}

void pageFrame(cairo_t* cr, double x, double y, double w, double h)
{
    roundedRect(cr, x, y, w, h, 12);
    setColour(cr, palette::sand, 0.35);
    cairo_fill_preserve(cr);
    setColour(cr, palette::sandDark, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void playfieldPage(cairo_t* cr)
{
    // Below the lines on the special abilities: the three of them.
    for (int i = 0; i < 3; ++i) {
        pageFrame(cr, 52 + 98.0 * i, 420, 90, 90);
        abilityPictures[i](cr, 97 + 98.0 * i, 465, 74);
    }
    goldStar(cr, 482, 205, 22);
    coin(cr, 590, 205, 20);
    hourglass(cr, 710, 205, 46);
    emblemHeart(cr, 805, 205, 44);
    trophyCup(cr, 895, 205, 48, palette::gold, emblemSwords);
    playfieldSketch(cr, 500, 262, 7, 5, 44);
    roundButton(cr, 395, 515, 26, buttonBlue, false);
    iconBars(cr, 395, 515, 28);
    roundButton(cr, 522, 515, 26, buttonBlue, false);
    iconPause(cr, 522, 515, 28);
    for (int i = 0; i < 4; ++i) {
        pillButton(cr, 612 + 48.0 * i, 492, 44, 44, i == 1 ? buttonOrange : buttonBlue, false);
        // The figure stands on the button's centre line, 612 + 22 = 634, with its ground point 8
        // pixels above the lower edge.
        drawKestrane(cr, i + 1, 0, 0, 634 + 48.0 * i, 528, 0.45);
    }
    roundButton(cr, 900, 515, 26, buttonBlue, false);
    // At size 20 the first triangle's tip reaches 893 + 8.4 = 901.4 and the second's back edge
    // lies at 907 - 6 = 901, so the two read as one double arrow.
    iconPlay(cr, 893, 515, 20);
    iconPlay(cr, 907, 515, 20);
}

void buildingPage(cairo_t* cr)
{
    pageFrame(cr, 36, 140, 112, 150);
    groundShadow(cr, 92, 262, 30, 8);
    drawKestrane(cr, 2, 0, 0, 92, 262, 1.0);
    iconPointer(cr, 118, 190, 40);
    const Rgb grounds[] = {palette::meadow, palette::sand, palette::slate};
    for (int i = 0; i < 3; ++i) {
        // Swatches start at 340, 425 and 510. The enemy at y 455 therefore stands on the second
        // one, sand, and has to be drawn after the loop to stay visible.
        const double y = 340 + 85.0 * i;
        roundedRect(cr, 56, y, 72, 72, 10);
        fillShaded(cr, lighter(grounds[i], 0.15), darker(grounds[i], 0.1), y, y + 72, 3.0);
    }
    drawEnemy(cr, 1, EnemyPose::WalkDown, 0, 92, 455, 0.55);
    // Beside the lines on a Kestrane's menu: open it, upgrade, sell, locked stages, stars, close.
    pageFrame(cr, 520, 150, 100, 450);
    groundShadow(cr, 570, 232, 26, 7);
    drawKestrane(cr, 1, 1, 0, 570, 232, 0.85);
    iconPointer(cr, 596, 200, 30);
    roundButton(cr, 570, 300, 24, buttonGreen, false);
    emblemUpgrade(cr, 570, 302, 30);
    roundButton(cr, 570, 354, 24, palette::gold, false);
    // The y passed is the text baseline, 11 pixels below the button's centre, so that the sign
    // looks centred.
    drawText(cr, "$", 570, 365, 30, palette::cream, Align::Centre, true, 4);
    roundButton(cr, 570, 414, 24, palette::slate, false);
    iconPadlock(cr, 570, 412, 28);
    for (int i = 0; i < 3; ++i) goldStar(cr, 544 + 26.0 * i, 470, 12);
    roundButton(cr, 570, 560, 22, buttonRed, false);
    iconExit(cr, 570, 560, 24);
}

void monstersPage(cairo_t* cr)
{
    struct Group {
        double x, y;
        int types[2];
    };
    const Group groups[] = {
        {380, 190, {13, 11}}, {380, 393, {4, 14}}, {420, 593, {12, 0}},
        {905, 190, {8, 15}},  {905, 393, {5, 14}}, {905, 563, {7, 0}},
    };
    for (const Group& g : groups) {
        pageFrame(cr, g.x - 62, g.y - 36, 124, 72);
        for (int i = 0; i < 2; ++i) {
            // Zero marks an empty slot and belongs only in second place: the centring test below
            // reads types[1], and a lone figure then stands at g.x instead of 28 pixels to one
            // side.
            if (g.types[i] == 0) continue;
            const double cx = g.types[1] == 0 ? g.x : g.x - 28 + 56.0 * i;
            drawEnemy(cr, g.types[i], EnemyPose::WalkLeft, 2 + 3 * i, cx, g.y - 2, 0.72);
        }
    }
}

// page counts from 0 while the file names count from 1, so page 0 becomes hilfe1.png. The board
// comes first because the pictures are painted over it; a page outside 0 to 2 would yield the bare
// board.
PackFile helpPage(int page)
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    subScreenBoard(cr);
    if (page == 0) playfieldPage(cr);
    if (page == 1) buildingPage(cr);
    if (page == 2) monstersPage(cr);
    return canvas.toPng("hilfe" + std::to_string(page + 1) + ".png");
}

} // namespace

void paintHelpPages(std::vector<PackFile>& out)
{
    for (int page = 0; page < 3; ++page) out.push_back(helpPage(page));
}

} // namespace art::menu
