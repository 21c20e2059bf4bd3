// The main menu: its landscape with the five buttons, and the parts laid over it (clouds, the
// flock of the animated tile, twinkling lights, the lit buttons and the pause-menu panel).
#include "platform/sys/screen_size.h"
#include "tools/pack/art_menu_icons.h"
#include "tools/pack/art_menu_pictures.h"

#include <cmath>

namespace art::menu {

namespace {

using namespace tone;


// Lets one painter serve both states. The idle scene and the lit overlay run the same drawing code
// with only colours and glow changed, so the lit picture fits over the idle one.
Rgb litIf(bool lit, Rgb c)
{
    return lit ? lighter(c, 0.18) : c;
}

void windowLight(cairo_t* cr, double x, double y, double w, double h, bool lit)
{
    // Dividing by 2.5 keeps the corner radius below half the shorter side: a 24 x 34 window gets
    // 9.6, the 84 x 10 slot of the shop gets 4.
    roundedRect(cr, x, y, w, h, std::min(w, h) / 2.5);
    fillShaded(cr, lit ? palette::highlight : palette::gold, {0.95, 0.55, 0.15}, y, y + h, 2.0);
}

// Profiles: a tall house with three lit portrait windows, one per profile slot.
void profilesHouse(cairo_t* cr, bool lit)
{
    // The glow goes first so that the house covers its middle. Its radius is tied to the cut in
    // kProfiles: it starts at 150 - 92 = 58, one pixel inside the cut's left edge at 57.
    if (lit) glow(cr, 150, 490, 92, palette::highlight, 0.55);
    cairo_rectangle(cr, 92, 440, 116, 180);
    fillShaded(cr, litIf(lit, lighter(stone, 0.1)), litIf(lit, darker(stone, 0.25)), 440, 620, 3.0);
    // Stone courses at 470, 494 and so on to 614, gathered in one path and stroked once. They come
    // before the roof, windows and door, which then cover them.
    for (double y = 470; y < 615; y += 24) {
        cairo_move_to(cr, 94, y);
        cairo_line_to(cr, 206, y);
    }
    setColour(cr, darker(stone, 0.35), 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The eaves reach 18 pixels past either wall and hang down to 450, over the wall's top edge at
    // 440, so the roof has to be drawn after the wall.
    cairo_move_to(cr, 74, 450);
    cairo_line_to(cr, 150, 356);
    cairo_line_to(cr, 226, 450);
    cairo_close_path(cr);
    fillShaded(cr, litIf(lit, {0.78, 0.28, 0.22}), litIf(lit, {0.50, 0.16, 0.14}), 356, 450, 3.0);
    cairo_arc(cr, 150, 412, 20, 0, 2 * M_PI);
    fillShaded(cr, lit ? palette::highlight : palette::gold, {0.95, 0.55, 0.15}, 392, 432, 2.5);
    iconNewPerson(cr, 146, 414, 26);
    for (int i = 0; i < 3; ++i) {
        const double x = 104 + 34.0 * i;
        windowLight(cr, x, 470, 24, 34, lit);
        cairo_arc(cr, x + 12, 482, 5, 0, 2 * M_PI);
        // A rectangle starts its own subpath, so no line joins head and shoulders. The head ends
        // at 487 and the shoulders begin at 490, and one fill paints both.
        cairo_rectangle(cr, x + 5, 490, 14, 10);
        setColour(cr, darker(wood, 0.3), 0.8);
        cairo_fill(cr);
    }
    roundedRect(cr, 132, 548, 36, 72, 16);
    fillShaded(cr, litIf(lit, wood), darker(wood, 0.35), 548, 620, 2.5);
    cairo_arc(cr, 160, 588, 3, 0, 2 * M_PI);
    setColour(cr, palette::gold);
    cairo_fill(cr);
}

// Trophies: a big cup on a pedestal between laurels.
void trophyHall(cairo_t* cr, bool lit)
{
    if (lit) glow(cr, 404, 580, 96, palette::highlight, 0.55);
    roundedRect(cr, 330, 624, 148, 60, 8);
    fillShaded(cr, litIf(lit, lighter(stone, 0.1)), litIf(lit, darker(stone, 0.3)), 624, 684, 3.0);
    roundedRect(cr, 318, 612, 172, 18, 6);
    fillShaded(cr, litIf(lit, lighter(stone, 0.25)), litIf(lit, stone), 612, 630, 3.0);
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 6; ++i) {
            // Leaves climb an ellipse of 96 x 80 around (404, 600). For i = 0 the angle is 99
            // degrees, 15 pixels beside the centre at height 521; for i = 5 it is 180 degrees, 96
            // pixels out at height 600. The sign of side mirrors the branch.
            const double a = M_PI * (0.55 + 0.09 * i);
            const double x = 404 - side * 96 * std::cos(a);
            const double y = 600 - 80 * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, side * (0.5 - 0.18 * i));
            cairo_scale(cr, 13, 6);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restoring undoes the rotation and scaling but keeps the path, which is not part of
            // cairo's saved state. The shading can then use plain screen rows, y - 6 to y + 6.
            cairo_restore(cr);
            fillShaded(cr, litIf(lit, palette::meadow), palette::meadowDark, y - 6, y + 6, 2.0);
        }
    }
    trophyCup(cr, 404, 555, 128, lit ? lighter(palette::gold, 0.15) : palette::gold, emblemSwords);
}

// Help: an open book on a lectern.
void helpBook(cairo_t* cr, bool lit)
{
    if (lit) glow(cr, 690, 560, 106, palette::highlight, 0.55);
    cairo_move_to(cr, 672, 600);
    cairo_line_to(cr, 708, 600);
    cairo_line_to(cr, 716, 668);
    cairo_line_to(cr, 664, 668);
    cairo_close_path(cr);
    fillShaded(cr, litIf(lit, wood), darker(wood, 0.35), 600, 668, 3.0);
    roundedRect(cr, 640, 664, 100, 16, 5);
    fillShaded(cr, litIf(lit, wood), darker(wood, 0.35), 664, 680, 3.0);
    // Both pages come from the same curve mirrored about the spine at x = 690. The lines of text
    // rise 10 pixels towards the outer edge to follow the tilt of the page.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 690, 528);
        cairo_curve_to(cr, 690 + side * 40, 508, 690 + side * 70, 512, 690 + side * 100, 500);
        cairo_line_to(cr, 690 + side * 104, 590);
        cairo_curve_to(cr, 690 + side * 70, 600, 690 + side * 40, 596, 690, 612);
        cairo_close_path(cr);
        fillShaded(cr, litIf(lit, palette::cream), litIf(lit, mix(palette::cream, palette::sand, 0.5)), 500, 612, 3.0);
        for (int line = 0; line < 5; ++line) {
            const double y = 536 + 13 * line;
            cairo_move_to(cr, 690 + side * 18, y + 4);
            cairo_line_to(cr, 690 + side * 86, y - 6);
        }
        setColour(cr, palette::sandDark, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 690, 488, 26, 0, 2 * M_PI);
    // The type has to be spelled out here, since a bare braced list can't be an operand of the
    // conditional operator.
    fillShaded(cr, lit ? palette::highlight : Rgb{0.35, 0.55, 0.90}, {0.18, 0.32, 0.65}, 462, 514, 2.5);
    iconQuestion(cr, 690, 488, 40);
}

// Shop: a market stall under a striped awning, goods on the counter.
void shopStall(cairo_t* cr, bool lit)
{
    if (lit) glow(cr, 902, 500, 120, palette::highlight, 0.55);
    // The posts start at 430 and the counter reaches up to 548, so awning and counter, drawn
    // later, hide both of their ends.
    for (double x : {838.0, 962.0}) {
        cairo_rectangle(cr, x, 430, 10, 190);
        fillShaded(cr, litIf(lit, wood), darker(wood, 0.35), 430, 620, 2.0);
    }
    for (int i = 0; i < 6; ++i) {
        const double x = 826 + 26.0 * i;
        cairo_move_to(cr, x, 445);
        cairo_line_to(cr, x + 26, 445);
        cairo_line_to(cr, x + 26, 462);
        // From 0 to pi the arc runs through the bottom, because y points down, and hangs a scallop
        // from 462 to 475. It starts where the last line ended, and closing the path adds the left
        // side. Six stripes of 26 span 826 to 982, the lower edge of the awning.
        cairo_arc(cr, x + 13, 462, 13, 0, M_PI);
        cairo_close_path(cr);
        const Rgb stripe = i % 2 == 0 ? Rgb{0.82, 0.22, 0.20} : palette::cream;
        fillShaded(cr, litIf(lit, stripe), darker(stripe, 0.15), 445, 475, 2.5);
    }
    cairo_move_to(cr, 826, 445);
    cairo_line_to(cr, 848, 384);
    cairo_line_to(cr, 956, 384);
    cairo_line_to(cr, 982, 445);
    cairo_close_path(cr);
    fillShaded(cr, litIf(lit, {0.90, 0.36, 0.28}), litIf(lit, {0.66, 0.20, 0.18}), 384, 445, 3.0);
    roundedRect(cr, 830, 548, 144, 72, 6);
    fillShaded(cr, litIf(lit, lighter(wood, 0.1)), darker(wood, 0.3), 548, 620, 3.0);
    // The goods rest on the counter's top at 548: the star reaches down to 530 + 17 = 547 and the
    // round bottle to 532 + 14 = 546. They keep the same colours in both states.
    emblemBag(cr, 870, 526, 44);
    goldStar(cr, 914, 530, 17, true);
    cairo_arc(cr, 946, 532, 14, 0, 2 * M_PI);
    fillShaded(cr, {0.55, 0.85, 1.0}, {0.25, 0.45, 0.85}, 518, 546, 2.5);
    roundedRect(cr, 940, 508, 12, 12, 3);
    fillShaded(cr, wood, darker(wood, 0.3), 508, 520, 2.0);
    windowLight(cr, 860, 570, 84, 10, lit);
}

void playSign(cairo_t* cr, bool lit, const char* word)
{
    if (!lit) {
        // The post begins at 344, two rows above the lower edge of the sign at 346, and so has to
        // be drawn before it. It is centred under the sign at 785.
        cairo_rectangle(cr, 779, 344, 12, 126);
        fillShaded(cr, wood, darker(wood, 0.35), 344, 470, 2.5);
    }
    pillButton(cr, 702, 290, 166, 56, buttonGreen, lit);
    iconPlay(cr, 724, 318, 22);
    fittedText(cr, word, 802, 331, 118, 34, palette::cream, Align::Centre, 5);
}

// The sign's light serves both languages: a glowing rim and a brightening veil that leave its word
// showing through.
void playSignLight(cairo_t* cr)
{
    // Six filled shapes, shrinking from 9 to 1.5 pixels beyond the sign, add up to a soft rim.
    // Where they all overlap, the coverage is 1 - 0.9^6, about 0.47, so raising 0.1 quickly hides
    // the word beneath.
    for (int i = 6; i >= 1; --i) {
        roundedRect(cr, 702 - i * 1.5, 290 - i * 1.5, 166 + 3 * i, 56 + 3 * i, 16 + i);
        setColour(cr, palette::highlight, 0.1);
        cairo_fill(cr);
    }
    roundedRect(cr, 702, 290, 166, 56, 16);
    setColour(cr, {1, 1, 0.8}, 0.22);
    // Preserving the path lets the same outline be stroked afterwards in a stronger colour.
    cairo_fill_preserve(cr);
    setColour(cr, palette::highlight);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void quitButton(cairo_t* cr, bool lit)
{
    roundButton(cr, 975, 46, 31, buttonRed, lit);
    iconExit(cr, 975, 46, 34);
}

// Painted from back to front: far hill, its trees, middle hill, near hill, then bushes and tall
// pines. A band moved later would bury what stands in front of it.
void landscape(cairo_t* cr)
{
    Scatter scatter(5);
    hillBand(cr, kScreenWidth, 360, 45, 0.8, kScreenHeight, hillFar, darker(hillFar, 0.25));
    for (int i = 0; i < 22; ++i) {
        const double x = scatter.between(0, kScreenWidth);
        pineTree(cr, x, 400 + scatter.between(0, 40), scatter.between(40, 70), darker(forest, 0.25));
    }
    hillBand(cr, kScreenWidth, 470, 35, 2.4, kScreenHeight, hillMid, darker(hillMid, 0.3));
    hillBand(cr, kScreenWidth, 610, 25, 4.0, kScreenHeight, hillNear, darker(hillNear, 0.45));
    // The x positions of these bushes and of the pines below fall into the gaps between the
    // buildings, for example 810 between the book, which ends at 794, and the shop, which starts
    // at 826. Only the height is scattered.
    for (double x : {30.0, 262.0, 545.0, 810.0, 1000.0})
        bush(cr, x, 650 + scatter.between(0, 20), 18, darker(palette::meadowDark, 0.3));
    for (double x : {20.0, 280.0, 540.0, 1010.0}) pineTree(cr, x, 600, 110, forest);
}

void mainMenuScene(cairo_t* cr, const Words& text)
{
    landscape(cr);
    profilesHouse(cr, false);
    trophyHall(cr, false);
    helpBook(cr, false);
    shopStall(cr, false);
    playSign(cr, false, text.play);
    quitButton(cr, false);
    titleLogo(cr, 512, 160, 84);
}

// One size serves both places, so the cut is copied without scaling. A point moves by atlas minus
// screen position: the profiles house has its wall corner at (92, 440), which lands at (35, 99) in
// the atlas.
struct Highlight {
    double atlasX, atlasY, w, h, screenX, screenY;
};

// Where mm.png holds each lit button and where the game draws it.
constexpr Highlight kProfiles{0, 0, 250, 300, 57, 341};
constexpr Highlight kShop{250, 0, 250, 300, 779, 347};
// The cut is centred on the button, at 938 + 37 = 975 and 9 + 37 = 46, with 6 pixels left around
// its radius of 31.
constexpr Highlight kQuit{500, 5, 74, 74, 938, 9};
constexpr Highlight kTrophies{0, 300, 275, 245, 278, 483};
constexpr Highlight kHelp{275, 300, 275, 245, 549, 452};
// Row 619 is shared with the top of the pulsing layers: it stays clear.
constexpr Highlight kPlay{0, 545, 250, 74, 654, 288};

// The painter passed in keeps using screen coordinates, so the functions that draw the idle scene
// can be reused unchanged.
void litButton(cairo_t* cr, const Highlight& h, const std::function<void()>& paint)
{
    paintShifted(cr, h.atlasX, h.atlasY, h.w, h.h, h.screenX, h.screenY, paint);
}

// Puffs are given as fractions: x of the width, y and radius of the height. The lowest reaches
// 0.75 + 0.3 = 1.05 of the height, 147 for a height of 140, so the caller's clip trims it.
void cloud(cairo_t* cr, double x, double y, double w, double h)
{
    const double puffs[][3] = {
        {0.2, 0.65, 0.3}, {0.42, 0.45, 0.42}, {0.65, 0.55, 0.36}, {0.82, 0.7, 0.25}, {0.5, 0.75, 0.3}};
    cairo_save(cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * w, y + p[1] * h, p[2] * h, 0, 2 * M_PI);
    }
    // All circles go into one path filled once by the winding rule, so overlaps neither become
    // holes nor build up the 0.85 opacity. The surrounding save and restore take the rule back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.78, 0.82, 0.95, 0.85);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.45, 0.52, 0.72, 0.85);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this one has to be given up here or
    // it would leak.
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}

void kestrel(cairo_t* cr, double cx, double cy, double span, double flap)
{
    // A positive flap lifts the wing tips, as y points down: with span 30 and flap 1 they stand
    // 10.5 above the body, with flap -1 as far below.
    const double wingY = -flap * span * 0.35;
    cairo_move_to(cr, cx - span / 2, cy + wingY);
    cairo_curve_to(cr, cx - span * 0.25, cy + wingY * 0.3 - span * 0.08, cx - span * 0.1, cy - span * 0.05, cx,
                   cy + span * 0.06);
    cairo_curve_to(cr, cx + span * 0.1, cy - span * 0.05, cx + span * 0.25, cy + wingY * 0.3 - span * 0.08,
                   cx + span / 2, cy + wingY);
    cairo_curve_to(cr, cx + span * 0.25, cy + wingY * 0.2 + span * 0.06, cx + span * 0.1, cy + span * 0.12, cx,
                   cy + span * 0.2);
    cairo_curve_to(cr, cx - span * 0.1, cy + span * 0.12, cx - span * 0.25, cy + wingY * 0.2 + span * 0.06,
                   cx - span / 2, cy + wingY);
    cairo_close_path(cr);
    // The shading is measured from the body, not from the moving tips, so the body keeps its
    // colour through the beat.
    fillShaded(cr, {0.98, 0.80, 0.50}, {0.80, 0.48, 0.22}, cy - span * 0.35, cy + span * 0.2, 1.5);
}

// Ten frames of a small flock beating its wings, each 150 x 50.
void flockFrames(cairo_t* cr)
{
    for (int f = 0; f < 10; ++f) {
        // Frames fill two rows of five, so frame 7 lies at x = 300, y = 700.
        const double x = 150.0 * (f % 5);
        const double y = f < 5 ? 650 : 700;
        paintClipped(cr, x, y, 150, 50, [&] {
            const double birds[][3] = {{36, 28, 0.0}, {78, 16, 2.1}, {118, 30, 4.2}};
            for (const auto& b : birds) {
                // Ten frames make one full sine wave, so frame 9 leads back into frame 0 without a
                // jump. The phases 0, 2.1 and 4.2 are about a third of a turn apart and keep the
                // birds out of step.
                const double flap = std::sin(2 * M_PI * f / 10 + b[2]);
                kestrel(cr, x + b[0], y + b[1] + flap * 2, 30, flap);
            }
        });
    }
}

// Three layers of fireflies over the trophy hall; the game fades each in and out.
void fireflyLayers(cairo_t* cr)
{
    // One Scatter runs on through all three layers. Creating it inside the loop would restart it
    // from 41 and put the same lights in each layer.
    Scatter scatter(41);
    for (int layer = 0; layer < 3; ++layer) {
        const double x = 150.0 * layer;
        paintClipped(cr, x, 620, 150, 30, [&] {
            for (int i = 0; i < 5; ++i) {
                const double fx = x + scatter.between(10, 140);
                const double fy = scatter.between(627, 644);
                glow(cr, fx, fy, 9, palette::highlight, 0.9);
                cairo_arc(cr, fx, fy, 2.2, 0, 2 * M_PI);
                setColour(cr, {1, 1, 0.85});
                cairo_fill(cr);
            }
        });
    }
}

void pauseMenuPanel(cairo_t* cr)
{
    paintClipped(cr, 594, 31, 422, 359, [&] {
        woodBoard(cr, 596, 33, 418, 355, 22);
        parchment(cr, 608, 45, 394, 331, 16);
        cairo_set_line_width(cr, 1.5);
        setColour(cr, palette::sandDark, 0.55);
        // Rules at 163, 233 and 303 divide four entries of 70 pixels, starting at 93 below the
        // heading space. Width and colour are set after the board and parchment, which draw with
        // the same context.
        for (int row = 1; row < 4; ++row) {
            cairo_move_to(cr, 630, 93 + 70.0 * row);
            cairo_line_to(cr, 980, 93 + 70.0 * row);
        }
        cairo_stroke(cr);
    });
}

} // namespace

PackFile paintMainMenu(Language language)
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    mainMenuScene(canvas.cr(), words(language));
    return canvas.toPng(language == Language::German ? "m1.png" : "m1_eng.png");
}

// No language is needed because nothing painted here contains a word: the sign contributes only
// its light. The cells of mm.png are fixed, and the clips keep clouds and lights inside theirs.
PackFile paintMainMenuOverlays()
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    litButton(cr, kProfiles, [&] { profilesHouse(cr, true); });
    litButton(cr, kShop, [&] { shopStall(cr, true); });
    litButton(cr, kQuit, [&] { quitButton(cr, true); });
    litButton(cr, kTrophies, [&] { trophyHall(cr, true); });
    litButton(cr, kHelp, [&] { helpBook(cr, true); });
    litButton(cr, kPlay, [&] { playSignLight(cr); });
    paintClipped(cr, 680, 500, 344, 150, [&] { cloud(cr, 684, 506, 336, 140); });
    paintClipped(cr, 750, 650, 274, 118, [&] { cloud(cr, 754, 654, 266, 110); });
    flockFrames(cr);
    fireflyLayers(cr);
    pauseMenuPanel(cr);
    return canvas.toPng("mm.png");
}

} // namespace art::menu
