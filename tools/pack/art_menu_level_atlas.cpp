// The in-level atlas of menu pieces: level controls, map and briefing buttons, level end, trophies.
#include "platform/sys/screen_size.h"
#include "tools/pack/art_menu_icons.h"
#include "tools/pack/art_menu_pictures.h"

#include <cmath>

namespace art::menu {

namespace {

using namespace tone;


// A round button with a pictogram, clipped to its rectangle.
void iconButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool lit, IconFn icon)
{
    paintClipped(cr, x, y, w, h, [&] {
        // The disc stays 5 pixels inside the shorter side, so a 71 x 85 cell gives 35.5 - 5 =
        // 30.5. A cell whose shorter side is 10 or less would leave no radius.
        const double r = std::min(w, h) / 2 - 5;
        roundButton(cr, x + w / 2, y + h / 2, r, colour, lit);
        icon(cr, x + w / 2, y + h / 2, r * 1.1);
    });
}

// A round button with a pictogram above a word.
void labelledButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool lit, IconFn icon,
                    const char* label)
{
    paintClipped(cr, x, y, w, h, [&] {
        const double r = std::min(w, h) / 2 - 5;
        const double cx = x + w / 2;
        const double cy = y + h / 2;
        roundButton(cr, cx, cy, r, colour, lit);
        // Pictogram and word share the disc. In an 89 x 90 cell r is 39.5, so the pictogram moves
        // up 8.7 at size 37.5, and the word goes 28.4 below the centre in a box 63.2 x 15.8.
        icon(cr, cx, cy - r * 0.22, r * 0.95);
        fittedText(cr, label, cx, cy + r * 0.72, r * 1.6, r * 0.4, palette::cream, Align::Centre, 3);
    });
}

void iconBack(cairo_t* cr, double cx, double cy, double size)
{
    arrowPath(cr, cx, cy, size * 0.8, false);
    // The last argument has a floor of 1.5 and grows only above size 42. The map and briefing
    // buttons ask for about 37, which would give 1.3, so they get the floor.
    fillIcon(cr, palette::cream, std::max(1.5, size / 28));
}

void iconSpeedNormal(cairo_t* cr, double cx, double cy, double size)
{
    // The triangle is lifted by 0.12 of the size to make room for the caption below. The signature
    // has to stay that of IconFn, because roundControls hands this function to iconButton.
    iconPlay(cr, cx, cy - size * 0.12, size * 0.55);
    drawText(cr, "x1", cx, cy + size * 0.45, size * 0.34, palette::cream, Align::Centre, true, 3);
}

void iconSpeedFast(cairo_t* cr, double cx, double cy, double size)
{
    iconPlay(cr, cx - size * 0.14, cy - size * 0.12, size * 0.5);
    iconPlay(cr, cx + size * 0.14, cy - size * 0.12, size * 0.5);
    drawText(cr, "x3", cx, cy + size * 0.45, size * 0.34, palette::cream, Align::Centre, true, 3);
}

// Cells are absolute atlas pixels, paired as idle and lit with the same pictogram. Whatever cuts
// the atlas has to use the same rectangles, so a cell can't be moved or resized here alone.
void roundControls(cairo_t* cr)
{
    iconButton(cr, 0, 0, 71, 85, buttonBlue, false, iconGear);
    iconButton(cr, 0, 97, 71, 85, buttonGreen, true, iconGear);
    iconButton(cr, 90, 11, 71, 71, buttonBlue, false, iconBars);
    iconButton(cr, 90, 107, 71, 71, buttonBlue, true, iconBars);
    iconButton(cr, 0, 603, 70, 70, buttonBlue, false, iconHouse);
    iconButton(cr, 0, 673, 70, 70, buttonBlue, true, iconHouse);
    // The idle pause cell ends where row 673 begins. Its lit partner is still laid out from 673,
    // which keeps its centre at 708 and its disc, of radius 30, on rows 678 to 738. Only its clip
    // starts lower.
    iconButton(cr, 70, 603, 70, 70, buttonBlue, false, iconPause);
    // Rows 673-675 belong to the tutorial's cut of the idle pause button: keep them clear.
    paintClipped(cr, 70, 676, 70, 67, [&] { iconButton(cr, 70, 673, 70, 70, buttonOrange, true, iconPause); });
    // In this row the lit button stands left of the idle one, and colour changes with the state:
    // orange when lit, blue when idle.
    iconButton(cr, 546, 340, 68, 70, buttonOrange, true, iconSpeedNormal);
    iconButton(cr, 616, 340, 68, 70, buttonBlue, false, iconSpeedNormal);
    iconButton(cr, 688, 340, 68, 70, buttonOrange, true, iconSpeedFast);
    iconButton(cr, 758, 340, 69, 70, buttonBlue, false, iconSpeedFast);
}

void levelEndButtons(cairo_t* cr)
{
    struct Column {
        double left, width;
        Rgb colour;
        IconFn icon;
    };
    const Column columns[] = {
        {270, 95, buttonBlue, iconReplay}, {367, 77, buttonOrange, iconHouse}, {445, 95, buttonGreen, iconPlay}};
    for (const Column& c : columns) {
        iconButton(cr, c.left, 410, c.width, 85, c.colour, false, c.icon);
        // The lit cells are 88 high against 85 for the idle ones. In the 95 wide columns that
        // raises the radius from 37.5 to 39; in the 77 wide column the width decides, so it stays
        // 33.5.
        iconButton(cr, c.left, 507, c.width, 88, c.colour, true, c.icon);
    }
}

void mapAndStartButtons(cairo_t* cr, const Words& text)
{
    // The three columns 177-179 are shared by the START and map cuts: they stay clear.
    labelledButton(cr, 0, 410, 89, 90, buttonBlue, false, iconBack, text.back);
    labelledButton(cr, 89, 410, 88, 90, buttonBlue, true, iconBack, text.back);
    labelledButton(cr, 0, 507, 89, 92, buttonBlue, false, iconMap, text.map);
    labelledButton(cr, 89, 507, 88, 92, buttonBlue, true, iconMap, text.map);
    // The idle cell is only 80 high, giving a radius of 35, while the 87 x 87 lit cell gives 38.5.
    // Pictogram and word follow the radius, so they grow with it.
    labelledButton(cr, 180, 410, 87, 80, buttonGreen, false, iconPlay, text.go);
    labelledButton(cr, 180, 498, 87, 87, buttonGreen, true, iconPlay, text.go);
}

// Draws a ribbon whose ends are notched 14 pixels deep. The title gets w - 40, which leaves 6
// pixels to either notch: at x 0 and w 315 the notches lie at 14 and 301 and the text box runs
// from 20 to 295.
void titleStrip(cairo_t* cr, double x, double y, double w, double h, const char* title)
{
    paintClipped(cr, x, y, w, h, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x + 2, y + 2);
        cairo_line_to(cr, x + w - 2, y + 2);
        cairo_line_to(cr, x + w - 14, y + h / 2);
        cairo_line_to(cr, x + w - 2, y + h - 2);
        cairo_line_to(cr, x + 2, y + h - 2);
        cairo_line_to(cr, x + 14, y + h / 2);
        cairo_close_path(cr);
        fillShaded(cr, lighter(ribbonRed, 0.15), darker(ribbonRed, 0.2), y, y + h, 2.5);
        fittedText(cr, title, x + w / 2, y + h * 0.73, w - 40, h * 0.62, palette::cream, Align::Centre, 3);
    });
}

void levelButton(cairo_t* cr)
{
    paintClipped(cr, 0, 244, 102, 100, [&] {
        const double cx = 51;
        const double cy = 286;
        cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
        fillShaded(cr, lighter(palette::slate, 0.2), palette::slateDark, cy - 40, cy + 40, 3.0);
        // The glass is centred 2 pixels above the rim, so its shading runs from cy - 33 to cy +
        // 29, its own top and bottom. A new arc is joined to any path still open, so fillShaded
        // has to have used up the previous one.
        cairo_arc(cr, cx, cy - 2, 31, 0, 2 * M_PI);
        fillShaded(cr, palette::nightSky, palette::nightSkyLight, cy - 33, cy + 29, 2.0);
        // Cairo's angles run clockwise on screen because y points down. From 1.1 pi to 1.7 pi the
        // arc therefore follows the upper left edge of the glass and gives a reflection.
        cairo_arc(cr, cx, cy - 2, 31, M_PI * 1.1, M_PI * 1.7);
        setColour(cr, {1, 1, 1}, 0.25);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    paintClipped(cr, 102, 244, 36, 33, [&] { goldStar(cr, 120, 261, 16); });
    paintClipped(cr, 103, 278, 34, 31, [&] { goldStar(cr, 120, 294, 15, false); });
}

void itemFrame(cairo_t* cr)
{
    roundedRect(cr, 144, 252, 101, 90, 12);
    fillShaded(cr, palette::panelLight, palette::panel, 252, 342, 3.0);
    roundedRect(cr, 154, 296, 81, 38, 8);
    setColour(cr, darker(palette::panel, 0.45));
    cairo_fill(cr);
    roundedRect(cr, 148, 256, 93, 82, 9);
    setColour(cr, palette::gold, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The brackets come first because their tops start at 272 and the plank reaches down to 274,
// hiding the joint. They stand 46 pixels in from either end of the plank.
void shelf(cairo_t* cr)
{
    for (double bx : {300.0, 595.0}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, bx - 8, 272);
        cairo_line_to(cr, bx + 8, 272);
        cairo_line_to(cr, bx + 2, 290);
        cairo_line_to(cr, bx - 2, 290);
        cairo_close_path(cr);
        fillShaded(cr, darker(wood, 0.1), darker(wood, 0.4), 272, 290, 2.0);
    }
    roundedRect(cr, 254, 258, 387, 16, 4);
    fillShaded(cr, lighter(wood, 0.2), darker(wood, 0.15), 258, 274, 2.5);
    cairo_rectangle(cr, 258, 259, 379, 3);
    setColour(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
}

void trophyPopup(cairo_t* cr, const Words& text)
{
    paintClipped(cr, 548, 413, 356, 126, [&] {
        parchment(cr, 556, 421, 336, 108, 18);
        trophyCup(cr, 610, 474, 82, palette::gold, emblemBolt);
        goldStar(cr, 870, 440, 12);
        goldStar(cr, 650, 510, 9);
        fittedText(cr, text.newTrophy, 760, 488, 220, 34, {0.26, 0.11, 0.02}, Align::Centre);
    });
}

void medals(cairo_t* cr)
{
    const Rgb metals[] = {{0.80, 0.50, 0.26}, {0.80, 0.82, 0.88}, palette::gold};
    for (int grade = 0; grade < 3; ++grade) {
        const double x = 743 + 56.0 * grade;
        paintClipped(cr, x, 545, 56, 44, [&] {
            const double cx = x + 28;
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + side * 14, 547);
                cairo_line_to(cr, cx + side * 4, 547);
                cairo_line_to(cr, cx + side * 2, 568);
                cairo_line_to(cr, cx + side * 12, 568);
                cairo_close_path(cr);
                fillShaded(cr, buttonBlue, darker(buttonBlue, 0.3), 547, 568, 1.5);
            }
            cairo_arc(cr, cx, 568, 17, 0, 2 * M_PI);
            fillShaded(cr, lighter(metals[grade], 0.35), darker(metals[grade], 0.3), 551, 585, 2.0);
            for (int s = 0; s <= grade; ++s) {
                // Centres the row of stars on the disc: grade 0 gives offset 0, grade 1 gives -4.5
                // and 4.5, grade 2 gives -9, 0 and 9. Dividing by 2.0 matters, as integer division
                // would push grade 1 off centre.
                starPath(cr, cx + (s - grade / 2.0) * 9, 568, 5.5, 2.4);
                setColour(cr, darker(metals[grade], 0.55));
                cairo_fill(cr);
            }
        });
    }
}

void trophyFrame(cairo_t* cr)
{
    const Rgb frameWood = darker(wood, 0.2);
    roundedRect(cr, 718, 594, 193, 170, 18);
    fillShaded(cr, lighter(frameWood, 0.15), darker(frameWood, 0.25), 594, 764, 3.0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 752, 740);
    cairo_line_to(cr, 752, 682);
    // The half circle has to span the opening exactly: 815 - 63 = 752 and 815 + 63 = 878, the x of
    // both uprights. Its crown is at 682 - 63 = 619, where the shading starts.
    cairo_arc(cr, 815, 682, 63, M_PI, 2 * M_PI);
    cairo_line_to(cr, 878, 740);
    cairo_close_path(cr);
    fillShaded(cr, palette::nightSkyLight, palette::nightSky, 619, 740, 2.5);
    roundedRect(cr, 780, 713, 70, 48, 10);
    fillShaded(cr, darker(frameWood, 0.1), darker(frameWood, 0.4), 713, 761, 2.0);
    roundedRect(cr, 724, 600, 181, 158, 14);
    setColour(cr, palette::gold, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void trophyPictures(cairo_t* cr)
{
    struct Trophy {
        double x, y, w, h;
        IconFn emblem;
    };
    const Trophy trophies[] = {
        {915, 327, 109, 109, emblemBolt}, {915, 218, 109, 109, emblemTower}, {915, 0, 109, 109, emblemSwords},
        {915, 654, 109, 109, emblemBag},  {915, 545, 109, 109, emblemHeart}, {915, 436, 109, 109, emblemUpgrade},
        {740, 4, 113, 111, emblemSkull},  {915, 109, 109, 109, emblemPiggy},
    };
    // Seven of the cells touch one another in a column from row 0 to 763, and the glow is as wide
    // as its cell. The clip keeps it out of the neighbours.
    for (const Trophy& t : trophies) {
        paintClipped(cr, t.x, t.y, t.w, t.h, [&] {
            glow(cr, t.x + t.w / 2, t.y + t.h / 2, t.w * 0.5, palette::highlight, 0.35);
            trophyCup(cr, t.x + t.w / 2, t.y + t.h * 0.46, t.w * 0.8, palette::gold, t.emblem);
        });
    }
}

} // namespace

// The painters share one context but work in separate rectangles of one canvas, so a new piece
// needs a free area. Only the words and the file name depend on the language, and every language
// but German gets the "_eng" name.
PackFile paintLevelAtlas(Language language)
{
    const Words& text = words(language);
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    roundControls(cr);
    levelButton(cr);
    itemFrame(cr);
    shelf(cr);
    titleStrip(cr, 0, 345, 315, 29, text.mapTitle);
    titleStrip(cr, 0, 374, 300, 30, text.briefingTitle);
    mapAndStartButtons(cr, text);
    levelEndButtons(cr);
    trophyPopup(cr, text);
    medals(cr);
    trophyFrame(cr);
    trophyPictures(cr);
    return canvas.toPng(language == Language::German ? "IG.png" : "IG_eng.png");
}

} // namespace art::menu
