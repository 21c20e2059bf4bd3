/*
 * Draws the level interface into two sheets with cairo and appends them to the pack as "LB.png"
 * and "hud-01.png". Small glyph helpers such as the coin, the bolt, the snowflake and the gear
 * scale with the size they are given; group painters place them at fixed pixel positions, and one
 * function per sheet makes the Canvas, runs its groups and encodes the PNG. All groups of a sheet
 * draw through one context, so the order of calls decides what lies on top. The digit rows come
 * from the shared digit painter, with cell sizes chosen for each sheet.
 */
#include "tools/pack/art_level_atlases.h"
#include "tools/pack/art_units.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

// A dark plate behind light digits.
void digitPlate(cairo_t* cr, double x, double y, double w, double h)
{
    // A corner radius of half the height gives the plate fully round ends.
    roundedRect(cr, x, y, w, h, h / 2);
    fillFlat(cr, darker(palette::panel, 0.2), 1.5, 0.85);
}

// Every measure is a fraction of the radius, so the same coin serves at 14.5 px as an icon and at
// 10 or 9 px on the buttons.
void coin(cairo_t* cr, double cx, double cy, double r)
{
    disc(cr, cx, cy, r, palette::gold);
    ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    setColour(cr, darker(palette::gold, 0.3));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.4, lighter(palette::gold, 0.3), 0);
}

// The classic flat lightning glyph inside a box.
void boltGlyph(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    // Corners are fractions of the box, so the glyph stretches with it. In the 40 by 70 box at
    // (829, 418) it starts at (853, 418) and its lower tip is at (841, 488).
    cairo_move_to(cr, x + w * 0.60, y);
    cairo_line_to(cr, x + w * 0.15, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.45, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.30, y + h);
    cairo_line_to(cr, x + w * 0.85, y + h * 0.40);
    cairo_line_to(cr, x + w * 0.55, y + h * 0.40);
    cairo_close_path(cr);
    fillShaded(cr, lighter(c, 0.3), c, y, y + h, 2);
}

// Collects all arms and twigs in one path and strokes it twice. Stroking them one by one would lay
// the dark outline of a later arm across the white of an earlier one.
void snowflake(cairo_t* cr, double cx, double cy, double r)
{
    // Three full diameters 60 degrees apart make the six arms.
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, cx - r * std::cos(a), cy - r * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // Each arm carries two twigs at 60% of its length, spread 0.7 radians to either side.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double bx = cx + r * 0.6 * std::cos(a), by = cy + r * 0.6 * std::sin(a);
        for (double t : {-0.7, 0.7}) {
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + r * 0.3 * std::cos(a + t), by + r * 0.3 * std::sin(a + t));
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::outline);
    // The extra 2.5 px do not scale, so the rim stays 1.25 px wide at any size: for a radius of 30
    // the strokes are 9.1 and 6.6 px.
    cairo_set_line_width(cr, r * 0.22 + 2.5);
    cairo_stroke_preserve(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- LB.png

void paintBuildButtons(cairo_t* cr)
{
    // Left edges of the seven buttons. The first gap is 94 px and the others 92, so the positions
    // are listed rather than computed.
    static constexpr int kLeft[7] = {0, 94, 186, 278, 370, 462, 554};
    // Types count from 1 because the number is passed on to drawKestrane; the table of left edges
    // is therefore read at t - 1.
    for (int t = 1; t <= 7; ++t)
        for (bool lit : {false, true}) {
            // Plain buttons fill the row at y 0 and lit ones the row at y 69. With its 2 px inset
            // the 65 px panel ends 2 px above the next row.
            const double x = kLeft[t - 1], y = lit ? 69 : 0;
            const double w = t == 7 ? 90 : 91;
            panelBox(cr, x + 2, y + 2, w - 4, 65, 12, palette::panelLight, lit);
            digitPlate(cr, x + 30, y + 6, w - 36, 23);
            drawKestrane(cr, t, 0, t <= 4 ? 1 : 0, x + 18, y + 57, 0.58);
            // Painted after the figure, so the light falls over it and not behind it.
            if (lit) glow(cr, x + 17, y + 50, 18, palette::highlight, 0.25);
        }
}

void paintSmallIcons(cairo_t* cr)
{
    // The icons stand in one row around y 185, each drawn about its own centre.
    heart(cr, 18.5, 187, 11, kLife);
    // Round: a pennant on a pole.
    band(cr, 44, 200, 44, 171, 2.5, kSteel);
    cairo_move_to(cr, 46, 172);
    cairo_line_to(cr, 64, 179);
    cairo_line_to(cr, 46, 187);
    cairo_close_path(cr);
    fillFlat(cr, {0.30, 0.55, 0.95}, 1.8);
    coin(cr, 84, 185, 14.5);
    star(cr, 116.5, 186, 16, lighter(kSpark, 0.2), 2);
    // Stars badge: a gold star with room for the stars needed.
    digitPlate(cr, 141, 168, 84, 33);
    // The star reaches from about x 145 to 171 on a plate that ends at 225, which leaves some 54
    // px to its right for the number.
    star(cr, 158, 184.5, 13, palette::gold, 1.8);
    // Ability price tag.
    roundedRect(cr, 922, 150, 48, 23, 6);
    fillFlat(cr, darker(palette::panel, 0.1), 1.5);
    // The eyelet of the tag, 6 px in from its left edge and halfway down.
    ellipse(cr, 928, 161.5, 2.5, 2.5);
    fillFlat(cr, palette::cream, 0);
}

// Sell, upgrade, locked and full faces, drawn in the lower half of their cuts where the game
// takes their clicks; the digits land on the dark plate.
void paintPanelButtons(cairo_t* cr)
{
    // One record per button: where it lies, its colour and which picture it gets. The icon number
    // also decides whether it has a plate for digits.
    struct Face {
        double left, width;
        Rgb base;
        int icon; // 0 sell, 1 upgrade, 2 locked, 3 full
    };
    for (const Face& f : {Face{264, 114, {0.85, 0.55, 0.15}, 0}, Face{400, 111, kGreen, 1},
                          Face{529, 110, palette::slate, 2}, Face{659, 110, palette::gold, 3}}) {
        // All four faces span y 213 to 270 and are inset 3 px at each side. The sell face thus
        // runs from x 267 to 375, and its picture is placed about the middle at 321.
        const double x = f.left + 3, y = 150 + 63, w = f.width - 6, h = 57;
        panelBox(cr, x, y, w, h, 14, f.base);
        const double cx = x + w / 2;
        if (f.icon == 0) {
            coin(cr, cx - 14, y + 16, 10);
            arrowGlyph(cr, cx + 2, y + 16, 24, 14, 0, palette::cream);
        } else if (f.icon == 1) {
            arrowGlyph(cr, cx - 22, y + 26, 22, 22, -M_PI / 2, palette::cream);
            coin(cr, cx + 14, y + 15, 9);
        } else if (f.icon == 2) {
            roundedRect(cr, cx - 10, y + 12, 20, 16, 3);
            fillFlat(cr, palette::gold, 2);
            // With y growing downwards, the arc from pi to 2 pi passes over the top, which puts
            // the shackle above the body of the padlock.
            cairo_arc(cr, cx, y + 12, 7, M_PI, 2 * M_PI);
            setColour(cr, palette::outline);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            star(cr, cx - 16, y + 18, 11, lighter(palette::gold, 0.3));
            star(cr, cx, y + 14, 13, lighter(palette::gold, 0.3));
            star(cr, cx + 16, y + 18, 11, lighter(palette::gold, 0.3));
        }
        // Only sell and upgrade show an amount. The plate begins below the picture, at 30 of the
        // face's 57 rows.
        if (f.icon < 2) digitPlate(cr, x + 10, y + 30, w - 20, 22);
    }
}

void paintInfoStrip(cairo_t* cr)
{
    // The body of the strip ends at y 62, where the small tail below begins.
    panelBox(cr, 847, 2, 174, 60, 14, palette::panel);
    // A small sword: what the figure on the strip measures.
    band(cr, 868, 50, 892, 16, 3.5, kSteel);
    band(cr, 862, 40, 876, 46, 3, kSteel);
    digitPlate(cr, 912, 36, 72, 24);
    // The tail hangs from the bottom edge and comes to a point at y 75. It comes after the panel
    // so that it covers the rim where the two meet.
    cairo_move_to(cr, 926, 62);
    cairo_line_to(cr, 934, 75);
    cairo_line_to(cr, 942, 62);
    cairo_close_path(cr);
    fillFlat(cr, palette::panel, 2);
}

// The spawn arrow points left; the game turns and tints it.
void paintSpawnArrow(cairo_t* cr)
{
    // The angle pi points left, so the tail is at x 984 and the tip 62 px further left at 922.
    arrowGlyph(cr, 984, 284, 62, 44, M_PI, kWhite);
}

void paintAbilityIcons(cairo_t* cr)
{
    // The three icons share this top edge and stand 102 px apart, each a 96 px panel.
    const double top = 404;
    panelBox(cr, 699, top + 2, 96, 96, 20, {0.25, 0.50, 0.80});
    snowflake(cr, 747, top + 50, 30);
    panelBox(cr, 801, top + 2, 96, 96, 20, {0.80, 0.30, 0.25});
    // Smite: a fist of light striking down.
    glow(cr, 849, top + 62, 30, kFlash, 0.7);
    boltGlyph(cr, 829, top + 14, 40, 70, kFlash);
    panelBox(cr, 903, top + 2, 96, 96, 20, {0.50, 0.30, 0.75});
    // The bolts are 24 px apart at the top and 26 at the bottom, so their lean shrinks from 5 px
    // to 3 and 1. The index seeds each zig-zag.
    for (int i = 0; i < 3; ++i) strokeBolt(cr, 925 + i * 24, top + 14, 920 + i * 26, top + 86, 6, i, kSpark, 1.0);
    // Smite picture at the cursor.
    glow(cr, 953, 359.5, 32, kFlash, 0.6);
    boltGlyph(cr, 933, 330, 40, 60, kFlash);
}

// The panel that warns of a special enemy: the game puts the enemy at its left and the text beside.
void paintWarningPanel(cairo_t* cr)
{
    panelBox(cr, 2, 407, 376, 171, 20, darker(palette::danger, 0.25));
    roundedRect(cr, 16, 442, 106, 106, 16);
    fillFlat(cr, darker(palette::panel, 0.1), 2, 0.85);
    // The text field overlaps the right 10 px of the picture's frame and is painted later, so it
    // lies on top there.
    roundedRect(cr, 112, 454, 252, 68, 10);
    fillFlat(cr, darker(palette::panel, 0.2), 0, 0.6);
    // Warning sign at the top.
    cairo_move_to(cr, 190, 412);
    cairo_line_to(cr, 212, 448);
    cairo_line_to(cr, 168, 448);
    cairo_close_path(cr);
    fillFlat(cr, palette::gold, 2.5);
    // Goes on after the triangle and shares its middle at x 190.
    drawTextFitted(cr, "!", 190, 445, 28, 20, palette::outline, Align::Centre);
}

void paintResumeButtons(cairo_t* cr)
{
    // A radius of 45 on a 91 px panel makes a round button.
    panelBox(cr, 458, 452, 91, 91, 45, kGreen);
    // The triangle's box sits right of the middle, but its corners average x 502.7, close to the
    // panel's centre at 503.5, so it looks centred.
    cairo_move_to(cr, 492, 474);
    cairo_line_to(cr, 524, 497);
    cairo_line_to(cr, 492, 520);
    cairo_close_path(cr);
    fillFlat(cr, kWhite, 2.5);
    panelBox(cr, 568, 452, 91, 91, 45, {0.90, 0.50, 0.15});
    // The circle stays open for 0.8 radians at the right, near the arrow head that turns it into a
    // restart sign. The two strokes leave a dark rim of 2.5 px.
    cairo_arc(cr, 613.5, 497.5, 22, 0.5, 2 * M_PI - 0.3);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    arrowGlyph(cr, 628, 482, 16, 18, -0.2, kWhite);
}

// The groups come first and the row of digits last, along the bottom of the sheet.
PackFile paintLB()
{
    Canvas canvas(1023, 769);
    cairo_t* cr = canvas.cr();
    paintBuildButtons(cr);
    paintSmallIcons(cr);
    paintPanelButtons(cr);
    paintInfoStrip(cr);
    paintSpawnArrow(cr);
    paintAbilityIcons(cr);
    paintWarningPanel(cr);
    paintResumeButtons(cr);
    digitsInCells(cr, 0, 748, 17, 20, 16, true);
    // The ten digit cells of 17 px end at x 170, so the slash centred at 178.5 stands in an
    // eleventh cell of the same width.
    drawTextFitted(cr, "/", 178.5, 765, 22, 15, kWhite, Align::Centre, 2.5);
    return canvas.toPng("LB.png");
}

// ---------------------------------------------------------------- hud-01.png

void paintGameOverBox(cairo_t* cr)
{
    // The dark inner field is laid on the panel before the pictures, so they stand out against it.
    panelBox(cr, 598, 98, 424, 230, 26, palette::panel);
    roundedRect(cr, 616, 116, 388, 194, 18);
    fillFlat(cr, darker(palette::panel, 0.3), 0, 0.7);
    // A cracked heart: the last life is gone.
    heart(cr, 735, 210, 50, darker(kLife, 0.15));
    // The crack is an open line, stroked only, and needs the heart beneath it.
    cairo_move_to(cr, 735, 178);
    cairo_line_to(cr, 722, 200);
    cairo_line_to(cr, 742, 214);
    cairo_line_to(cr, 728, 240);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The middle star hangs 12 px lower than its neighbours.
    for (int i = 0; i < 3; ++i) star(cr, 850 + i * 40, 200 + (i % 2) * 12, 16, palette::slate);
    // Its one button, back to the menu, with the highlight cut beside the box.
    disc(cr, 983, 298.5, 21, palette::danger);
    // The arrow runs from x 995 back to 973, about the middle of the disc.
    arrowGlyph(cr, 995, 298.5, 22, 18, M_PI, kWhite);
    glow(cr, 566, 297.5, 24, palette::highlight, 0.9);
    // The ring has the disc's radius of 21, so it fits round the button when laid over it.
    ellipse(cr, 566, 297.5, 21, 21);
    setColour(cr, palette::highlight);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// Draws a gear with eight teeth and a hole in the middle as one filled shape.
void gear(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    // An arc is joined to the current point by a straight line, so a leftover point would add a
    // stray edge to the first tooth.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 8;
        // Sixteen arcs of 22.5 degrees alternate between the full radius and 78% of it. The lines
        // cairo adds between them become the flanks of the teeth; at radius 24 the gaps lie at
        // 18.72.
        const double rr = i % 2 ? r * 0.78 : r;
        cairo_arc(cr, cx, cy, rr, a0, a1);
    }
    cairo_close_path(cr);
    ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    // The even-odd rule turns the inner circle into a hole whichever way it is wound. It stays in
    // the context, so it must be set back, or later overlapping shapes would get holes as well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRound(cr, c, cx, cy, r, 2.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void paintHudButtons(cairo_t* cr)
{
    for (bool lit : {false, true}) {
        const double x = lit ? 97 : 7;
        panelBox(cr, x + 2, 288, 74, 75, 37, palette::panelLight, lit);
        gear(cr, x + 39, 325.5, 24, lit ? palette::highlight : palette::cream);
    }
    // Window and full-screen switches.
    for (bool full : {false, true}) {
        const double x = full ? 920 : 830;
        panelBox(cr, x + 2, 356, 72, 72, 14, palette::panelLight);
        if (full) {
            // Four arrows share the panel's centre as their tail and point to its corners, 45
            // degrees plus quarter turns.
            for (int i = 0; i < 4; ++i) arrowGlyph(cr, x + 38, 392, 26, 14, M_PI / 4 + i * M_PI / 2, kWhite);
        } else {
            roundedRect(cr, x + 16, 374, 44, 36, 4);
            fillFlat(cr, kWhite, 2.5);
            // The title bar is laid over the top 8 rows of the window.
            cairo_rectangle(cr, x + 16, 374, 44, 8);
            fillFlat(cr, {0.30, 0.55, 0.95}, 2);
        }
    }
    // The crown of the best profile.
    glow(cr, 934.5, 515, 80, palette::highlight, 0.35);
    // The outline mirrors about x 934.5, the middle peak: 866 and 1003, 856 and 1013, 898 and 971
    // each average to it.
    cairo_move_to(cr, 866, 560);
    cairo_line_to(cr, 856, 470);
    cairo_line_to(cr, 898, 510);
    cairo_line_to(cr, 934.5, 452);
    cairo_line_to(cr, 971, 510);
    cairo_line_to(cr, 1013, 470);
    cairo_line_to(cr, 1003, 560);
    cairo_close_path(cr);
    fillShaded(cr, lighter(palette::gold, 0.3), darker(palette::gold, 0.2), 452, 560, 4);
    // The jewels are 44.5 px apart, so the red one lies under the middle peak.
    for (int i = 0; i < 3; ++i) disc(cr, 890 + i * 44.5, 540, 8, i == 1 ? palette::danger : Rgb{0.3, 0.55, 0.95});
}

// Pictures of the briefing's tutorial steps: the map button, the campaign map, the start button.
void paintBriefingSteps(cairo_t* cr)
{
    panelBox(cr, 4, 626, 77, 137, 14, palette::panelLight);
    roundedRect(cr, 14, 640, 57, 44, 6);
    fillShaded(cr, palette::cream, palette::sand, 640, 684, 2);
    for (int i = 0; i < 3; ++i) disc(cr, 24 + i * 18, 662 + (i % 2 ? -8 : 6), 4, palette::danger, 1.2);
    // The arrow points up at the small map: its tail is at y 750 and its tip at 704, 20 px below
    // the map's edge.
    arrowGlyph(cr, 42, 750, 46, 30, -M_PI / 2, palette::gold);
    panelBox(cr, 94, 626, 82, 137, 14, palette::panelLight);
    for (int i = 0; i < 3; ++i) star(cr, 113 + i * 22, 652, 10, palette::gold);
    cairo_move_to(cr, 104, 720);
    cairo_curve_to(cr, 120, 680, 150, 740, 166, 690);
    setColour(cr, palette::cream);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The end marks come after the route so that they cover the ends of its line.
    disc(cr, 166, 690, 7, kGreen);
    disc(cr, 104, 720, 7, palette::danger);
    panelBox(cr, 354, 529, 74, 67, 16, kGreen);
    cairo_move_to(cr, 380, 545);
    cairo_line_to(cr, 408, 562.5);
    cairo_line_to(cr, 380, 580);
    cairo_close_path(cr);
    fillFlat(cr, kWhite, 2.5);
}

PackFile paintHud01()
{
    Canvas canvas(1024, 767);
    cairo_t* cr = canvas.cr();
    paintGameOverBox(cr);
    // Two sizes of digits in the same 17 px cells. The glyphs are much narrower than the cells and
    // are not centred, unlike those on the other sheet. The first row ends at y 218, clear of the
    // second at 225.
    digitsInCells(cr, 0, 200, 17, 18, 9.5, false);
    digitsInCells(cr, 0, 225, 17, 20, 10, false);
    paintHudButtons(cr);
    paintBriefingSteps(cr);
    return canvas.toPng("hud-01.png");
}

} // namespace

// Appends the two sheets in this order and leaves earlier entries in the list alone.
void paintInterfaceAtlases(std::vector<PackFile>& out)
{
    out.push_back(paintLB());
    out.push_back(paintHud01());
}

} // namespace art
