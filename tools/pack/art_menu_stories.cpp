// The three story pictures: framed panels at the places the story screen shows them, telling of
// the valley, the dark gate, the march of the monsters and the Kestranes' defence.
#include "platform/sys/screen_size.h"
#include "tools/pack/art_menu_icons.h"
#include "tools/pack/art_menu_pictures.h"
#include "tools/pack/art_units.h"
#include "world/sprite_sheets.h"

#include <cmath>

namespace art::menu {

namespace {

using namespace tone;

constexpr Rgb daySky{0.45, 0.70, 0.95};
constexpr Rgb dayHorizon{0.85, 0.93, 0.98};
constexpr Rgb dawn{0.98, 0.72, 0.45};
constexpr Rgb gateGlow{0.70, 0.30, 0.90};

// Position and size in pixels of the whole picture, with y growing downwards. The scenes use the
// same coordinates, so moving a panel means moving the fixed numbers in its scene too.
struct Panel {
    double x, y, w, h;
};

// A framed panel; `paint` draws its scene in picture coordinates, clipped to the frame.
void storyPanel(cairo_t* cr, const Panel& p, const std::function<void()>& paint)
{
    // The clip has to end before the frame is drawn, or it would cut off the outer half of the
    // border. Restoring the context does not reset the current path, so paint must leave none
    // behind, or the border stroke would trace it as well.
    cairo_save(cr);
    roundedRect(cr, p.x + 2, p.y + 2, p.w - 4, p.h - 4, 14);
    cairo_clip(cr);
    paint();
    cairo_restore(cr);
    // A 4-px line centred 2 px inside the panel fills exactly its outer 4 px: for x = 72 the path
    // runs at 74 and the ink covers 72 to 76.
    roundedRect(cr, p.x + 2, p.y + 2, p.w - 4, p.h - 4, 14);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The thinner line covers 6 to 8 px from the panel's edge, which leaves 2 px of the scene
    // visible between the two borders.
    roundedRect(cr, p.x + 7, p.y + 7, p.w - 14, p.h - 14, 10);
    setColour(cr, palette::cream, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void sky(cairo_t* cr, const Panel& p, Rgb top, Rgb bottom)
{
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    fillShaded(cr, top, bottom, p.y, p.y + p.h, 0);
}

// Hills across the panel, filled down to its bottom.
void hills(cairo_t* cr, const Panel& p, double baseY, double amplitude, double phase, Rgb top, Rgb low)
{
    // Only x is shifted, so the band starts at 0 while baseY and the bottom stay in picture
    // coordinates. The bottom lies 4 px below the panel, where storyPanel's clip hides it.
    cairo_save(cr);
    cairo_translate(cr, p.x, 0);
    hillBand(cr, p.w, baseY, amplitude, phase, p.y + p.h + 4, top, low);
    cairo_restore(cr);
}

void sun(cairo_t* cr, double cx, double cy, double r, Rgb colour)
{
    // The halo goes first so that the disc lies on top of it; r = 24 gives a halo of radius 57.6.
    glow(cr, cx, cy, r * 2.4, colour, 0.55);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillShaded(cr, lighter(colour, 0.5), colour, cy - r, cy + r, 0);
}

void nightOver(cairo_t* cr, const Panel& p)
{
    sky(cr, p, darker(palette::nightSky, 0.3), palette::nightSkyLight);
    // The seed comes from the panel's corner, so the night panels of one picture get different
    // stars: (408, 55) gives 2911 and (746, 53) gives 5275.
    Scatter scatter(static_cast<uint32_t>(p.x * 7 + p.y));
    for (int i = 0; i < 40; ++i) {
        cairo_arc(cr, scatter.between(p.x, p.x + p.w), scatter.between(p.y, p.y + p.h * 0.6), scatter.between(0.6, 1.6),
                  0, 2 * M_PI);
        setColour(cr, palette::cream, scatter.between(0.4, 0.9));
        cairo_fill(cr);
    }
}

// Draws an arched gate with the middle of its foot at (cx, baseY). Straight sides of 0.6 size
// carry a half circle of radius 0.4 size, so the arch is exactly size high: 110 gives a width of
// 88, sides of 66 and a radius of 44.
void darkGate(cairo_t* cr, double cx, double baseY, double size, bool open)
{
    const double w = size * 0.8;
    const double h = size;
    // Painted before the stone, so the light shows around the arch and not over it.
    if (open) glow(cr, cx, baseY - h * 0.45, size * 0.9, gateGlow, 0.8);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_line_to(cr, cx - w / 2, baseY - h * 0.6);
    // With y growing downwards, the sweep from pi to 2 pi passes over the top from left to right.
    // It starts where the left side ended, so no extra line joins them.
    cairo_arc(cr, cx, baseY - h * 0.6, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, baseY);
    cairo_close_path(cr);
    fillShaded(cr, {0.45, 0.42, 0.48}, {0.25, 0.23, 0.28}, baseY - h * 1.1, baseY, 3.0);
    // The opening's arch shares its centre with the outer one, so the stone is equally thick at
    // the sides and above, about 0.15 size.
    const double iw = w * 0.62;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - iw / 2, baseY);
    cairo_line_to(cr, cx - iw / 2, baseY - h * 0.6);
    cairo_arc(cr, cx, baseY - h * 0.6, iw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + iw / 2, baseY);
    cairo_close_path(cr);
    if (open) {
        fillShaded(cr, lighter(gateGlow, 0.4), darker(gateGlow, 0.5), baseY - h, baseY, 2.5);
        // Three arcs of growing radius, each sweeping 4.2 radians and starting one radian after
        // the last, make a swirl. The largest radius is 0.32 iw, which keeps it inside the
        // opening's half width.
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, cx, baseY - h * 0.45, iw * (0.12 + 0.1 * i), i, i + 4.2);
            setColour(cr, {1, 0.85, 1}, 0.6);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    } else {
        fillShaded(cr, {0.55, 0.36, 0.20}, {0.35, 0.22, 0.12}, baseY - h, baseY, 2.5);
        cairo_move_to(cr, cx, baseY - h * 0.95);
        cairo_line_to(cr, cx, baseY);
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - iw / 2, baseY - h * 0.45, iw, h * 0.08);
        fillShaded(cr, palette::slate, palette::slateDark, baseY - h * 0.45, baseY - h * 0.37, 2.0);
    }
}

// Each peak stands in the middle of its own slot of width w / count. The heights repeat as 75 %,
// 87.5 % and 100 % of height: four peaks of height 120 come out as 90, 105, 120 and 90.
void mountains(cairo_t* cr, double x0, double baseY, double w, int count, double height, Rgb colour)
{
    for (int i = 0; i < count; ++i) {
        const double cx = x0 + w * (i + 0.5) / count;
        const double h = height * (0.75 + 0.25 * ((i * 7) % 3) / 2.0);
        // A base reaches 0.9 of a slot to each side, so neighbours overlap without gaps and the
        // outer two stick out 0.4 of a slot beyond the given span.
        cairo_move_to(cr, cx - w / count * 0.9, baseY);
        cairo_line_to(cr, cx, baseY - h);
        cairo_line_to(cr, cx + w / count * 0.9, baseY);
        cairo_close_path(cr);
        fillShaded(cr, lighter(colour, 0.15), darker(colour, 0.2), baseY - h, baseY, 2.5);
    }
}

void road(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    cairo_move_to(cr, x0, y0);
    // Both control points lie at the middle x, each at the height of its own end, so the road
    // leaves and arrives level with an S-bend between. The same path is stroked twice, which
    // leaves a 2.5-px rim on both sides.
    cairo_curve_to(cr, (x0 + x1) / 2, y0, (x0 + x1) / 2, y1, x1, y1);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::sand);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void kestrane(cairo_t* cr, int type, int level, double cx, double groundY, double scale)
{
    groundShadow(cr, cx, groundY, 30 * scale, 8 * scale);
    // The axe type is shown in its first idle frame, the other types in frame 0.
    drawKestrane(cr, type, level, type == kKestraneAxe ? kAxeFirstIdleFrame : 0, cx, groundY, scale);
}

// Unlike kestrane, this takes a point above the ground: the shadow lies 34 * scale below cy, so at
// scale 0.8 it is centred 27.2 px lower.
void enemy(cairo_t* cr, int type, EnemyPose pose, int frame, double cx, double cy, double scale)
{
    groundShadow(cr, cx, cy + 34 * scale, 26 * scale, 7 * scale);
    drawEnemy(cr, type, pose, frame, cx, cy, scale);
}

void fireworkBurst(cairo_t* cr, double cx, double cy, double r, Rgb colour)
{
    glow(cr, cx, cy, r * 1.2, colour, 0.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Sixteen rays, 22.5 degrees apart, start at 0.3 r to leave the middle open. They form one
    // path, so a single stroke draws them all.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    setColour(cr, lighter(colour, 0.4));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// Scatters flowers from top down to 10 px above the panel's bottom, so top has to lie above that
// line. The three colours take turns, eight flowers each.
void meadowFlowers(cairo_t* cr, const Panel& p, double top, uint32_t seed)
{
    Scatter scatter(seed);
    for (int i = 0; i < 24; ++i) {
        const double x = scatter.between(p.x + 10, p.x + p.w - 10);
        const double y = scatter.between(top, p.y + p.h - 10);
        cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        setColour(cr, i % 3 == 0 ? palette::cream : i % 3 == 1 ? palette::highlight : Rgb{0.95, 0.55, 0.65});
        cairo_fill(cr);
    }
}

// Each scene is painted back to front, because later shapes cover earlier ones. The four panels do
// not overlap, so their own order is free.
PackFile openingStory()
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    const Panel valley{72, 51, 293, 310};
    storyPanel(cr, valley, [&] {
        sky(cr, valley, daySky, dayHorizon);
        sun(cr, 300, 110, 24, palette::gold);
        hills(cr, valley, 220, 20, 0.5, lighter(palette::meadow, 0.1), palette::meadowDark);
        meadowFlowers(cr, valley, 240, 3);
        pineTree(cr, 110, 240, 80, forest);
        pineTree(cr, 330, 236, 70, forest);
        kestrane(cr, 1, 0, 170, 320, 1.2);
        kestrane(cr, 3, 0, 270, 316, 1.1);
    });
    const Panel gate{408, 55, 293, 307};
    storyPanel(cr, gate, [&] {
        nightOver(cr, gate);
        // The gate goes before the mountains so that they hide its foot: at x 555, between the
        // second and third peaks, the rock reaches up to about y 207, while the gate stands on
        // 215.
        darkGate(cr, 555, 215, 110, true);
        mountains(cr, 400, 260, 310, 4, 120, {0.22, 0.22, 0.36});
        hills(cr, gate, 268, 10, 1.7, {0.16, 0.30, 0.24}, {0.10, 0.20, 0.16});
    });
    const Panel march{746, 53, 194, 308};
    storyPanel(cr, march, [&] {
        nightOver(cr, march);
        cairo_rectangle(cr, 746, 200, 194, 170);
        fillShaded(cr, {0.18, 0.32, 0.24}, {0.10, 0.20, 0.16}, 200, 370, 0);
        // Equal x at both ends turns the curve into a straight vertical road. Its upper end lies 4
        // px above the gate's base, so the gate painted next covers it.
        road(cr, 843, 196, 843, 370, 46);
        darkGate(cr, 843, 200, 70, true);
        enemy(cr, 2, EnemyPose::WalkDown, 3, 812, 215, 0.55);
        enemy(cr, 1, EnemyPose::WalkDown, 1, 870, 205, 0.6);
        // The last two enemies stand lower and are drawn larger, so they look nearer than the
        // first two.
        enemy(cr, 4, EnemyPose::WalkDown, 5, 810, 250, 0.75);
        enemy(cr, 3, EnemyPose::WalkDown, 7, 872, 300, 0.8);
    });
    const Panel defence{71, 365, 884, 269};
    storyPanel(cr, defence, [&] {
        sky(cr, defence, dawn, dayHorizon);
        hills(cr, defence, 470, 18, 2.2, lighter(palette::meadow, 0.1), palette::meadowDark);
        // Both ends lie outside the panel, which spans x 71 to 955, so the road seems to run on
        // past the frame.
        road(cr, 60, 560, 980, 540, 60);
        for (int i = 0; i < 5; ++i) pineTree(cr, 110 + 200.0 * i, 470, 60, forest);
        const int types[] = {1, 2, 3, 5, 7};
        for (int i = 0; i < 5; ++i) kestrane(cr, types[i], 1, 150 + 95.0 * i, 520 + (i % 2) * 60, 1.05);
        enemy(cr, 5, EnemyPose::WalkLeft, 2, 760, 540, 0.8);
        enemy(cr, 1, EnemyPose::WalkLeft, 6, 840, 520, 0.7);
        enemy(cr, 6, EnemyPose::WalkLeft, 4, 905, 555, 0.75);
    });
    return canvas.toPng("intro.png");
}

PackFile firstChapterStory()
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    const Panel dawnPanel{55, 50, 897, 222};
    storyPanel(cr, dawnPanel, [&] {
        sky(cr, dawnPanel, daySky, dawn);
        sun(cr, 500, 210, 40, palette::gold);
        hills(cr, dawnPanel, 210, 22, 0.9, lighter(palette::meadow, 0.1), palette::meadowDark);
        meadowFlowers(cr, dawnPanel, 220, 9);
        const int types[] = {1, 3, 2, 6};
        // The extra 180 px from the third figure on gives x 150, 340, 710 and 900, which leaves
        // the sun at x 500 and its halo clear.
        for (int i = 0; i < 4; ++i) kestrane(cr, types[i], 2, 150 + 190.0 * i + (i > 1 ? 180 : 0), 238, 0.85);
    });
    const Panel demon{53, 307, 221, 325};
    storyPanel(cr, demon, [&] {
        nightOver(cr, demon);
        cairo_rectangle(cr, 53, 520, 221, 120);
        fillShaded(cr, {0.25, 0.22, 0.30}, {0.14, 0.12, 0.18}, 520, 640, 0);
        glow(cr, 163, 470, 110, {0.85, 0.20, 0.20}, 0.5);
        enemy(cr, 18, EnemyPose::WalkDown, 0, 163, 470, 1.3);
        enemy(cr, 14, EnemyPose::WalkDown, 3, 95, 370, 0.55);
        enemy(cr, 14, EnemyPose::WalkDown, 7, 232, 390, 0.5);
    });
    const Panel setOut{306, 307, 649, 325};
    storyPanel(cr, setOut, [&] {
        nightOver(cr, setOut);
        mountains(cr, 300, 540, 660, 6, 110, {0.22, 0.22, 0.36});
        hills(cr, setOut, 560, 14, 3.1, {0.18, 0.34, 0.26}, {0.10, 0.20, 0.16});
        road(cr, 300, 610, 860, 530, 40);
        darkGate(cr, 870, 540, 120, true);
        const int types[] = {5, 4, 2, 1};
        // Each figure stands 105 px further right and 12 px higher than the last, from (380, 604)
        // to (695, 568), so the row climbs with the road towards the gate.
        for (int i = 0; i < 4; ++i) kestrane(cr, types[i], 3, 380 + 105.0 * i, 604 - 12.0 * i, 0.95);
    });
    return canvas.toPng("bossende1.png");
}

PackFile finalStory()
{
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    const Panel celebration{52, 52, 854, 585};
    storyPanel(cr, celebration, [&] {
        nightOver(cr, celebration);
        fireworkBurst(cr, 220, 150, 60, {0.95, 0.35, 0.35});
        fireworkBurst(cr, 470, 150, 75, palette::gold);
        fireworkBurst(cr, 730, 170, 62, {0.40, 0.80, 1.0});
        mountains(cr, 50, 425, 860, 7, 130, {0.24, 0.24, 0.38});
        // The only closed gate in the three pictures, so it has neither glow nor swirl. It comes
        // after the mountains to stand in front of them.
        darkGate(cr, 700, 400, 120, false);
        hills(cr, celebration, 430, 20, 1.4, {0.24, 0.46, 0.30}, {0.14, 0.28, 0.18});
        road(cr, 50, 560, 700, 405, 44);
        const int types[] = {1, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < 7; ++i) kestrane(cr, types[i], 3, 120 + 110.0 * i, 560 + (i % 2) * 50, 1.25);
        for (int i = 0; i < 5; ++i) goldStar(cr, 120 + 170.0 * i, 470 - (i % 2) * 30, 12);
    });
    return canvas.toPng("bossende2.png");
}

} // namespace

// Appends the pictures after whatever out already holds. Each function frees its canvas on return,
// so only one full-size canvas exists at a time.
void paintStories(std::vector<PackFile>& out)
{
    out.push_back(openingStory());
    out.push_back(firstChapterStory());
    out.push_back(finalStory());
}

} // namespace art::menu
