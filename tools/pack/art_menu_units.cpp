// Pictures that show the Kestranes and the enemies: the encyclopedia cells, the shop items and the
// two hint cards with their icons.
#include "tools/pack/art_menu_icons.h"
#include "tools/pack/art_menu_pictures.h"
#include "tools/pack/art_units.h"
#include "world/sprite_sheets.h"

#include <algorithm>
#include <cmath>

namespace art::menu {

namespace {

using namespace tone;

constexpr double kCellW = 121;
constexpr double kCellH = 117;

// The sheet cell of a type 1..4 Kestrane that aims down and to the right, towards the viewer.
int facingViewer()
{
    int best = 0;
    double bestError = 10;
    for (int cell = 0; cell < 32; ++cell) {
        const double error = std::abs(std::remainder(kestraneCellAngle(cell % 8, cell / 8) - 0.6, 2 * M_PI));
        if (error < bestError) {
            bestError = error;
            best = cell;
        }
    }
    return best;
}

int restingPose(int type)
{
    return kestraneAims(type) ? facingViewer() : type == kKestraneAxe ? kAxeFirstIdleFrame : 0;
}

// A Kestrane standing on the ground point in its resting pose.
void kestraneStanding(cairo_t* cr, int type, int level, double cx, double groundY, double scale)
{
    groundShadow(cr, cx, groundY, 34 * scale, 9 * scale);
    drawKestrane(cr, type, level, restingPose(type), cx, groundY, scale);
}

// Draws a figure, which `figure` paints at scale 1 about the origin, standing on (cx, groundY) and
// as large as `scale` allows within maxW x maxH, measured by the ink it leaves.
void standFigure(cairo_t* cr, double cx, double groundY, double maxW, double maxH, double scale,
                 const std::function<void(cairo_t*)>& figure)
{
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(recording);
    figure(rc);
    cairo_destroy(rc);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    if (w > 0 && h > 0) {
        const double s = std::min({scale, maxW / w, maxH / h});
        groundShadow(cr, cx, groundY - 3, std::min(w * s * 0.42, maxW * 0.45), 7);
        cairo_save(cr);
        cairo_translate(cr, cx - (x + w / 2) * s, groundY - (y + h) * s);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, recording, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(recording);
}

void kestraneInCell(cairo_t* cr, int type, int level, double cx, double groundY)
{
    standFigure(cr, cx, groundY, 112, 104, 1.6,
                [&](cairo_t* rc) { drawKestrane(rc, type, level, restingPose(type), 0, 0, 1.0); });
}

// Every cell keeps a 4-px clear margin at its top and bottom and 2 px at its sides, because the
// tutorial and the hints cut 121-px squares or cells shifted by 4 px from the same grid.
void inCell(cairo_t* cr, double x, double y, double w, const std::function<void()>& paint)
{
    paintClipped(cr, x + 2, y + 4, w - 4, kCellH - 8, paint);
}


PackFile encyclopediaPictures()
{
    Canvas canvas(968, 702);
    cairo_t* cr = canvas.cr();
    for (int type = 1; type <= 7; ++type) {
        const double x = kCellW * (type - 1);
        inCell(cr, x, 0, kCellW, [&] { kestraneInCell(cr, type, 0, x + 60.5, 109); });
    }
    const double abilityCells[][2] = {{847, 0}, {0, 117}, {121, 117}};
    for (int i = 0; i < 3; ++i) {
        const double x = abilityCells[i][0];
        const double y = abilityCells[i][1];
        inCell(cr, x, y, kCellW, [&] { abilityPictures[i](cr, x + 60.5, y + 58.5, 96); });
    }
    // Second pictures: the cannon at its last stage, the acid Kestrane at stages 2 and 3.
    inCell(cr, 605, 234, kCellW, [&] { kestraneInCell(cr, 2, 3, 665.5, 343); });
    inCell(cr, 726, 234, 2 * kCellW, [&] {
        kestraneInCell(cr, 4, 2, 787, 343);
        kestraneInCell(cr, 4, 3, 908, 343);
    });
    for (int type = 1; type <= 18; ++type) {
        const double x = kCellW * ((type - 1) % 8);
        const double y = 351 + kCellH * ((type - 1) / 8);
        inCell(cr, x, y, kCellW, [&] {
            standFigure(cr, x + 60.5, y + 109, 112, 100, 1.5,
                        [&](cairo_t* rc) { drawEnemy(rc, type, EnemyPose::WalkDown, 0, 0, 0, 1.0); });
        });
    }
    return canvas.toPng("FiBi.png");
}

// A round shop badge holding a pictogram; lit badges glow with a gold rim.
void shopBadge(cairo_t* cr, double x, double y, bool lit, const std::function<void(double, double)>& content,
               Rgb face = palette::panel)
{
    paintClipped(cr, x + 5, y, 110, 125, [&] {
        const double cx = x + 60;
        const double cy = y + 58;
        if (lit) glow(cr, cx, cy, 54, palette::highlight, 0.9);
        cairo_arc(cr, cx, cy, 46, 0, 2 * M_PI);
        const Rgb top = lit ? palette::nightSkyLight : lighter(face, 0.25);
        fillShaded(cr, top, lit ? palette::panelLight : face, cy - 46, cy + 46, 3.0);
        if (lit) glow(cr, cx, cy - 6, 42, palette::highlight, 0.45);
        cairo_arc(cr, cx, cy, 41, 0, 2 * M_PI);
        setColour(cr, lit ? palette::highlight : palette::gold, lit ? 1.0 : 0.55);
        cairo_set_line_width(cr, lit ? 3 : 2);
        cairo_stroke(cr);
        content(cx, cy);
    });
}

void upArrowBadge(cairo_t* cr, double cx, double cy)
{
    cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
    fillShaded(cr, {0.55, 0.90, 0.40}, {0.20, 0.55, 0.18}, cy - 13, cy + 13, 2.0);
    emblemUpgrade(cr, cx, cy + 1, 20);
}

void coinPile(cairo_t* cr, double cx, double cy)
{
    for (int i = 0; i < 5; ++i) {
        const double y = cy + 20 - 8.0 * i;
        ellipse(cr, cx - 8 + (i % 2) * 4, y, 20, 8);
        fillShaded(cr, palette::highlight, darker(palette::gold, 0.2), y - 8, y + 8, 2.0);
    }
    ellipse(cr, cx + 18, cy + 20, 14, 6);
    fillShaded(cr, palette::highlight, darker(palette::gold, 0.2), cy + 14, cy + 26, 2.0);
    starPath(cr, cx + 14, cy - 22, 8, 2.5);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

void shopItem(cairo_t* cr, int item, double cx, double cy)
{
    if (item == 0) {
        coinPile(cr, cx, cy);
    } else if (item == 1) {
        emblemPiggy(cr, cx, cy + 2, 64);
    } else if (item == 2) {
        kestraneStanding(cr, 1, 3, cx - 14, cy + 30, 0.62);
        kestraneStanding(cr, 3, 3, cx + 16, cy + 34, 0.62);
        goldStar(cr, cx, cy - 26, 12);
        upArrowBadge(cr, cx + 28, cy - 22);
    } else if (item <= 9) {
        standFigure(cr, cx, cy + 34, 66, 68, 1.2,
                    [&](cairo_t* rc) { drawKestrane(rc, item - 2, 2, restingPose(item - 2), 0, 0, 1.0); });
        upArrowBadge(cr, cx + 28, cy - 24);
    } else {
        abilityPictures[item - 10](cr, cx, cy, 70);
    }
}

PackFile shopPictures()
{
    struct Cell {
        double normalX, normalY, litX, litY;
    };
    constexpr Cell cells[] = {
        {0, 0, 120, 0},       {240, 0, 360, 0},     {240, 125, 360, 125}, {480, 0, 600, 0},
        {480, 125, 600, 125}, {0, 125, 120, 125},   {720, 0, 720, 125},   {840, 0, 840, 125},
        {0, 250, 0, 375},     {120, 250, 120, 375}, {240, 250, 240, 375}, {360, 250, 360, 375},
    };
    Canvas canvas(960, 750);
    cairo_t* cr = canvas.cr();
    for (int item = 0; item < 12; ++item) {
        const Cell& c = cells[item];
        shopBadge(cr, c.normalX, c.normalY, false, [&](double cx, double cy) { shopItem(cr, item, cx, cy); });
        shopBadge(cr, c.litX, c.litY, true, [&](double cx, double cy) { shopItem(cr, item, cx, cy); });
    }
    // Hint icons: a Kestrane shield for the right card, a warning for a new enemy, and a gold coin
    // for the piggy bank's hint.
    shopBadge(
        cr, 0, 500, false, [&](double cx, double cy) { iconShield(cr, cx, cy, 66); }, buttonGreen);
    shopBadge(
        cr, 0, 625, false,
        [&](double cx, double cy) { drawText(cr, "!", cx, cy + 26, 76, palette::highlight, Align::Centre, true, 7); },
        buttonRed);
    shopBadge(
        cr, 240, 625, false,
        [&](double cx, double cy) {
            cairo_arc(cr, cx, cy, 28, 0, 2 * M_PI);
            fillShaded(cr, palette::highlight, darker(palette::gold, 0.25), cy - 28, cy + 28, 2.5);
            drawText(cr, "$", cx, cy + 15, 40, darker(palette::gold, 0.5), Align::Centre, true, 0);
        },
        buttonOrange);
    return canvas.toPng("Shop.png");
}

void cardBase(cairo_t* cr, double titleX, double titleW)
{
    parchment(cr, 4, 8, 241, 332, 18);
    roundedRect(cr, titleX, 32, titleW, 28, 10);
    fillShaded(cr, lighter(palette::sand, 0.35), palette::sand, 32, 60, 2.0);
}

PackFile newEnemyCard()
{
    Canvas canvas(249, 344);
    cairo_t* cr = canvas.cr();
    cardBase(cr, 66, 166);
    roundedRect(cr, 62, 72, 164, 144, 16);
    fillShaded(cr, lighter(palette::meadow, 0.35), palette::meadowDark, 72, 216, 3.0);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 76, 230 + 14.0 * i);
        cairo_line_to(cr, 222, 230 + 14.0 * i);
    }
    setColour(cr, palette::sandDark, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas.toPng("newenemy.png");
}

PackFile newKestraneCard()
{
    Canvas canvas(249, 344);
    cairo_t* cr = canvas.cr();
    cardBase(cr, 26, 172);
    const double slots[][2] = {{53, 130}, {123, 130}, {193, 130}, {123, 210}};
    for (const auto& s : slots) {
        ellipse(cr, s[0], s[1] + 20, 36, 12);
        fillShaded(cr, lighter(palette::meadow, 0.2), palette::meadowDark, s[1] + 8, s[1] + 32, 2.0);
    }
    return canvas.toPng("newkestrane.png");
}

} // namespace

void paintUnitPictures(std::vector<PackFile>& out)
{
    out.push_back(encyclopediaPictures());
    out.push_back(shopPictures());
    out.push_back(newEnemyCard());
    out.push_back(newKestraneCard());
}

} // namespace art::menu
