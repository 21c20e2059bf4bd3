// Full-screen menu pictures: the sky, the sub-screen board, the loading screen, the campaign map,
// the level-end panel and the publisher picture.
#include "platform/sys/screen_size.h"
#include "tools/pack/art_menu_icons.h"
#include "tools/pack/art_menu_pictures.h"
#include "tools/pack/art_units.h"

#include <cmath>

namespace art::menu {

// Covers the whole w x h area, so it has to come before anything else on the canvas. Stars are
// placed in proportion to the size given, which lets the short menu sky and the full screens share
// it.
void nightSky(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    fillShaded(cr, darker(palette::nightSky, 0.3), palette::nightSkyLight, 0, h, 0);
    Scatter scatter(7);
    for (int i = 0; i < 140; ++i) {
        const double x = scatter.between(0, w);
        const double y = scatter.between(0, h * 0.85);
        const double r = scatter.between(0.6, 1.8);
        // Stars fade towards the horizon: the factor is 1 at the top, 0.65 at half height and
        // about 0.4 at 0.85 of the height, below which none are placed.
        setColour(cr, palette::cream, scatter.between(0.35, 0.95) * (1 - y / h * 0.7));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        // The bigger stars keep 40 pixels from the sides and 20 from the top, so the area has to
        // be more than 80 wide and 40 high.
        const double x = scatter.between(40, w - 40);
        const double y = scatter.between(20, h * 0.5);
        glow(cr, x, y, 7, palette::cream, 0.6);
        starPath(cr, x, y, 5, 1.2);
        setColour(cr, palette::cream);
        cairo_fill(cr);
    }
}

namespace {

using namespace tone;


void moon(cairo_t* cr, double cx, double cy, double r)
{
    glow(cr, cx, cy, r * 2.6, palette::cream, 0.35);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillShaded(cr, {1.0, 0.98, 0.88}, {0.92, 0.86, 0.66}, cy - r, cy + r, 0);
    // Crater centres and radii are fractions of r, so they scale with the moon. For r = 42 the
    // first lies 12.6 left and 8.4 above the centre with radius 9.2. The outermost reaches about
    // 0.57 r, well inside the disc.
    const double craters[][3] = {{-0.3, -0.2, 0.22}, {0.35, 0.15, 0.16}, {-0.05, 0.45, 0.12}};
    for (const auto& c : craters) {
        cairo_arc(cr, cx + c[0] * r, cy + c[1] * r, c[2] * r, 0, 2 * M_PI);
        setColour(cr, {0.85, 0.78, 0.58}, 0.6);
        cairo_fill(cr);
    }
}

PackFile menuSky()
{
    Canvas canvas(kScreenWidth, 453);
    cairo_t* cr = canvas.cr();
    nightSky(cr, kScreenWidth, 453);
    moon(cr, 800, 110, 42);
    return canvas.toPng("m1_sky.png");
}

// The back button the sub-screens share, bottom right; its lit arrow lies in the menu atlas.
void backButton(cairo_t* cr)
{
    // The button ends at x = 1014, beyond the board's right edge at 1008, so it has to be drawn
    // after the board and parchment.
    pillButton(cr, 944, 684, 70, 32, buttonBlue, false);
    arrowPath(cr, 981, 699, 28, false);
    fillIcon(cr, palette::cream, 2);
}

void loadingPicture(cairo_t* cr)
{
    nightSky(cr, kScreenWidth, kScreenHeight);
    moon(cr, 840, 120, 46);
    hillBand(cr, kScreenWidth, 560, 40, 0.4, kScreenHeight, hillFar, darker(hillFar, 0.3));
    hillBand(cr, kScreenWidth, 640, 28, 2.1, kScreenHeight, hillNear, darker(hillNear, 0.4));
    Scatter scatter(11);
    // Two groups of six pines, from 20 to 210 and from 820 to 1010, frame the picture and leave
    // the middle to the title.
    for (int i = 0; i < 6; ++i) {
        pineTree(cr, 20 + 38.0 * i, 660 + scatter.between(0, 30), scatter.between(70, 120), tone::forest);
        pineTree(cr, 820 + 38.0 * i, 650 + scatter.between(0, 30), scatter.between(70, 120), tone::forest);
    }
    // The shadow shares the figure's position and is drawn first, so that the figure stands on it.
    groundShadow(cr, 140, 735, 40, 10);
    drawKestrane(cr, 1, 2, 0, 140, 735, 1.3);
    groundShadow(cr, 890, 740, 40, 10);
    drawKestrane(cr, 7, 2, 0, 890, 740, 1.3);
    titleLogo(cr, 512, 330, 96);
}

// Paints two separate parts below the picture: the empty frame and, under it, the coloured strip.
// The strip measures 496 x 38 against a groove of 500 x 42, which leaves 2 pixels all round when
// it is laid in.
void loadingBar(cairo_t* cr)
{
    roundedRect(cr, 252, 770, 520, 62, 20);
    fillShaded(cr, palette::panelLight, palette::panel, 770, 832, 3.0);
    roundedRect(cr, 262, 780, 500, 42, 14);
    setColour(cr, darker(palette::panel, 0.5));
    cairo_fill_preserve(cr);
    setColour(cr, palette::gold, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 264, 848, 496, 38, 12);
    fillShaded(cr, {0.55, 0.85, 0.40}, {0.16, 0.50, 0.20}, 848, 886, 0);
    roundedRect(cr, 270, 851, 484, 10, 5);
    setColour(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
}

PackFile loadingScreen()
{
    Canvas canvas(kScreenWidth, 900);
    cairo_t* cr = canvas.cr();
    // The clip keeps hills and trees out of the rows below the picture. The bar parts start at
    // 770, so the screen height must not exceed that.
    paintClipped(cr, 0, 0, kScreenWidth, kScreenHeight, [&] { loadingPicture(cr); });
    loadingBar(cr);
    return canvas.toPng("splash_lb.png");
}

PackFile subScreen()
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    subScreenBoard(canvas.cr());
    return canvas.toPng("UM-HG.png");
}

// Faint washes of land on the campaign map, a river and a dotted route through the level buttons.
void mapTerrain(cairo_t* cr)
{
    Scatter scatter(23);
    for (int i = 0; i < 26; ++i) {
        const double x = scatter.between(60, 980);
        const double y = scatter.between(60, 720);
        const double r = scatter.between(40, 110);
        const Rgb tint = i % 3 == 0 ? palette::meadow : i % 3 == 1 ? palette::sand : palette::meadowDark;
        // The scaling flattens the circle into an ellipse and is undone before filling. Each wash
        // is filled on its own, so the faint 0.16 builds up where several overlap. They can reach
        // past the map's edge, and campaignMap clips them.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.6);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, tint, 0.16);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 640, 30);
    cairo_curve_to(cr, 700, 200, 610, 330, 690, 470);
    // The first control point continues the direction in which the curve above arrives, nearly
    // (80, 140) against (70, 130), so the river bends without a visible kink.
    cairo_curve_to(cr, 760, 600, 700, 690, 760, 760);
    setColour(cr, {0.35, 0.55, 0.80}, 0.45);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    const double dash[] = {9, 7};
    // A dash pattern stays in the context until it is changed, hence the reset after the stroke;
    // without it later outlines could come out dotted.
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, {0.55, 0.25, 0.12}, 0.6);
    cairo_set_line_width(cr, 4);
    for (int row = 0; row < 4; ++row) {
        const double y = 260 + 100 * row;
        // Rows lie at 260, 360, 460 and 560 and alternate in direction, so the route winds like a
        // snake between x = 150 and 590.
        const bool leftToRight = row % 2 == 0;
        cairo_move_to(cr, leftToRight ? 150 : 590, y);
        cairo_line_to(cr, leftToRight ? 590 : 150, y);
        // The bend swings 60 pixels outwards and ends where the next row starts: row 0 stops at
        // 590, bends over 650 and comes back to (590, 360). The last row has no successor and ends
        // at (150, 560).
        if (row < 3)
            cairo_curve_to(cr, leftToRight ? 650 : 90, y, leftToRight ? 650 : 90, y + 100, leftToRight ? 590 : 150,
                           y + 100);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void mountain(cairo_t* cr, double cx, double baseY, double w, double h)
{
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_line_to(cr, cx, baseY - h);
    cairo_line_to(cr, cx + w / 2, baseY);
    cairo_close_path(cr);
    fillShaded(cr, lighter(palette::slate, 0.2), palette::slateDark, baseY - h, baseY, 2.5);
    // The corners of the snow cap lie exactly on the slopes: at 0.72 of the height the half width
    // is 0.5 x (1 - 0.72) = 0.14 of w. Changing one number means changing the other.
    cairo_move_to(cr, cx - w * 0.14, baseY - h * 0.72);
    cairo_line_to(cr, cx, baseY - h);
    cairo_line_to(cr, cx + w * 0.14, baseY - h * 0.72);
    cairo_line_to(cr, cx + w * 0.05, baseY - h * 0.78);
    cairo_line_to(cr, cx - w * 0.04, baseY - h * 0.7);
    cairo_close_path(cr);
    setColour(cr, palette::cream);
    cairo_fill(cr);
}

void castle(cairo_t* cr, double cx, double baseY)
{
    for (double dx : {-34.0, 34.0}) {
        cairo_rectangle(cr, cx + dx - 13, baseY - 78, 26, 78);
        fillShaded(cr, palette::stone, palette::stoneDark, baseY - 78, baseY, 2.5);
        cairo_move_to(cr, cx + dx - 17, baseY - 78);
        cairo_line_to(cr, cx + dx, baseY - 106);
        cairo_line_to(cr, cx + dx + 17, baseY - 78);
        cairo_close_path(cr);
        fillShaded(cr, palette::danger, darker(palette::danger, 0.3), baseY - 106, baseY - 78, 2.5);
    }
    // The middle part is drawn after the towers and overlaps them by one pixel on either side,
    // since it reaches 22 from the centre and they begin at 21. No gap can show.
    cairo_rectangle(cr, cx - 22, baseY - 56, 44, 56);
    fillShaded(cr, {0.82, 0.78, 0.74}, {0.58, 0.53, 0.50}, baseY - 56, baseY, 2.5);
    roundedRect(cr, cx - 9, baseY - 26, 18, 26, 8);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    // The pole starts on the tip of the right tower's roof. The path stays open: the fill closes
    // it by itself, and the stroke needs no closing line because the pole is already there.
    cairo_move_to(cr, cx + 34, baseY - 106);
    cairo_line_to(cr, cx + 34, baseY - 126);
    cairo_line_to(cr, cx + 52, baseY - 120);
    cairo_line_to(cr, cx + 34, baseY - 114);
    setColour(cr, palette::gold);
    cairo_fill_preserve(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void compassRose(cairo_t* cr, double cx, double cy, double r)
{
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, 0, -r);
        cairo_line_to(cr, r * 0.2, 0);
        cairo_line_to(cr, -r * 0.2, 0);
        cairo_close_path(cr);
        // The turn is taken back before painting, while the path keeps its rotated shape. Pointer
        // 0 points up, which is why it has its own colour and the letter stands above it.
        cairo_restore(cr);
        setColour(cr, i == 0 ? palette::danger : palette::sandDark);
        cairo_fill_preserve(cr);
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    drawText(cr, "N", cx, cy - r - 4, r * 0.45, palette::outline, Align::Centre);
}

PackFile campaignMap()
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    nightSky(cr, kScreenWidth, kScreenHeight);
    woodBoard(cr, 14, 14, 996, 740, 22);
    parchment(cr, 30, 30, 964, 708, 16);
    paintClipped(cr, 37, 37, 950, 694, [&] { mapTerrain(cr); });
    Scatter scatter(31);
    // Peaks are 90 wide but only about 38 apart, so they merge into a ridge, with every second
    // foot 18 lower. This and the other scenery on the right stay at x = 700 or beyond, clear of
    // the route, which bends no further than 650.
    for (int i = 0; i < 7; ++i)
        mountain(cr, 730 + 38 * i + scatter.between(-10, 10), 200 + (i % 2) * 18, 90, scatter.between(70, 110));
    for (int i = 0; i < 12; ++i)
        pineTree(cr, scatter.between(700, 960), scatter.between(300, 470), scatter.between(28, 44), forest);
    castle(cr, 870, 640);
    compassRose(cr, 110, 118, 32);
    for (int i = 0; i < 6; ++i) bush(cr, scatter.between(700, 800), scatter.between(520, 710), 12, palette::meadowDark);
    return canvas.toPng("MapK.png");
}

PackFile levelCompletePanel()
{
    Canvas canvas(386, 430);
    cairo_t* cr = canvas.cr();
    parchment(cr, 6, 18, 374, 406, 22);
    // Sockets of the three rating stars, drawn over by the lit or unlit stars.
    const double sockets[][2] = {{252, 27.5}, {296, 62.5}, {342, 95.5}};
    // The highest star rises to 27.5 - 21 = 6.5, above the parchment's edge at 18. The canvas
    // leaves that strip free for it.
    for (const auto& s : sockets) {
        glow(cr, s[0], s[1], 28, palette::highlight, 0.5);
        starPath(cr, s[0], s[1], 21, 9.5);
        setColour(cr, palette::sandDark, 0.7);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.5);
    setColour(cr, palette::sandDark, 0.6);
    for (double y : {180.0, 252.0, 310.0}) {
        cairo_move_to(cr, 40, y);
        cairo_line_to(cr, 346, y);
    }
    cairo_stroke(cr);
    woodBoard(cr, 22, 318, 342, 96, 16);
    goldStar(cr, 30, 36, 14);
    return canvas.toPng("levcompl.png");
}

PackFile publisherSplash()
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    nightSky(cr, kScreenWidth, kScreenHeight);
    glow(cr, 512, 300, 260, palette::nightSkyLight, 0.8);
    cairo_arc(cr, 512, 300, 110, 0, 2 * M_PI);
    fillShaded(cr, palette::panelLight, palette::panel, 190, 410, 4.0);
    cairo_arc(cr, 512, 300, 92, 0, 2 * M_PI);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    goldStar(cr, 512, 300, 70);
    drawText(cr, "Free Edition", 512, 500, 54, palette::cream, Align::Centre, true, 6);
    drawText(cr, "pictures, sounds and music made by code", 512, 550, 22, palette::cream, Align::Centre, false, 0);
    // The doubled backslash is a single character, so this picture's name carries a folder, unlike
    // the others here.
    return canvas.toPng("branding\\publisher.png");
}

} // namespace

// Stands outside the unnamed namespace because the header offers it to other pictures. It paints a
// complete background, so callers have to draw their own content afterwards.
void subScreenBoard(cairo_t* cr)
{
    nightSky(cr, kScreenWidth, kScreenHeight);
    hillBand(cr, kScreenWidth, 720, 30, 1.3, kScreenHeight, hillFar, darker(hillFar, 0.3));
    woodBoard(cr, 16, 22, 992, 732, 24);
    parchment(cr, 30, 36, 964, 704, 16);
    // The ornaments sit 28 pixels inside each corner of the parchment, which spans 30 to 994 and
    // 36 to 740. They have to move with it.
    const double corners[][2] = {{58, 64}, {966, 64}, {58, 712}, {966, 712}};
    for (const auto& c : corners) {
        starPath(cr, c[0], c[1], 10, 4);
        setColour(cr, palette::sandDark, 0.55);
        cairo_fill(cr);
    }
    backButton(cr);
}

// Appends six finished pictures and leaves entries already in the list alone. Each painter owns
// its canvas, so nothing carries over from one to the next.
void paintScreens(std::vector<PackFile>& out)
{
    out.push_back(menuSky());
    out.push_back(subScreen());
    out.push_back(loadingScreen());
    out.push_back(campaignMap());
    out.push_back(levelCompletePanel());
    out.push_back(publisherSplash());
}

} // namespace art::menu
