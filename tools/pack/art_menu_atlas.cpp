// The two menu atlases with their character strips, controls and language-bound labels.
#include "tools/pack/art_menu_icons.h"
#include "tools/pack/art_menu_pictures.h"

#include <algorithm>
#include <cmath>

namespace art::menu {

namespace {

using namespace tone;


// One character of a strip: white-gold lettering with a dark outline, left-aligned in its cell
// one pixel in from its left edge and squeezed sideways so that, outline included, it ends a pixel
// short of maxWidth; nothing reaches the neighbouring cells.
void stripGlyph(cairo_t* cr, const std::string& glyph, double left, double baseline, double bottom, double size,
                double maxWidth, double outline)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, glyph.c_str(), &ink);
    // With maxWidth 38 and outline 3 the ink may take 30 pixels, so a letter 40 pixels wide is
    // scaled by 0.75, while one that already fits keeps its shape. The inner max keeps a glyph
    // without ink from dividing by zero.
    const double squeeze = std::min(1.0, (maxWidth - 2 - 2 * outline) / std::max(1.0, ink.width));
    // A long descender (J) lifts its letter rather than reach into the row below.
    baseline -= std::max(0.0, baseline + ink.y_bearing + ink.height + outline + 1 - bottom);
    cairo_translate(cr, left + 1 + outline, baseline);
    cairo_scale(cr, squeeze, 1.0);
    // Cancelling the side bearing puts the first inked pixel at x 0, which the translation has
    // placed one pixel plus the outline in from the cell edge.
    cairo_move_to(cr, -ink.x_bearing, 0);
    cairo_text_path(cr, glyph.c_str());
    // Restoring keeps the path, which cairo stores outside the saved state, but drops the squeeze;
    // otherwise the outline would come out thinner at the sides of a narrowed letter.
    cairo_restore(cr);
    setColour(cr, palette::outline);
    // The stroke straddles the path, so twice the outline width leaves the wanted width outside;
    // the fill that follows hides the inner half.
    cairo_set_line_width(cr, 2 * outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, palette::cream.r, palette::cream.g, palette::cream.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, palette::gold.r, palette::gold.g, palette::gold.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// Letters A-Z (styles 10 and 11) in the 59-px row, the style-10 digits after them, the style-11/12
// digits and signs one row below, and the small style-13 digits.
void characterStrips(cairo_t* cr)
{
    // Columns are 39 pixels apart and letters may fill 38 of them. Digits start at column 26, x
    // 1014, and the underscore in column 36 begins at 1404 and ends before 1431, inside the 1443
    // pixel canvas.
    for (int i = 0; i < 26; ++i) stripGlyph(cr, std::string(1, char('A' + i)), 39.0 * i, 47, 57, 48, 38, 3);
    for (int d = 0; d < 10; ++d) stripGlyph(cr, std::to_string(d), 39.0 * (26 + d), 47, 57, 48, 27, 3);
    stripGlyph(cr, "_", 39.0 * 36, 47, 57, 48, 27, 3);
    struct Sign {
        int column;
        const char* glyph;
    };
    // Columns continue after the ten digits in the same row, with 15 and 17 left empty. Cairo
    // reads these literals as UTF-8, so the umlauts depend on that encoding.
    constexpr Sign signs[] = {{10, "Ä"}, {11, "Ö"}, {12, "Ü"}, {13, "."}, {14, "!"},
                              {16, ":"}, {18, "-"}, {19, "/"}, {20, ","}};
    for (int d = 0; d < 10; ++d) stripGlyph(cr, std::to_string(d), 39.0 * d, 111, 117, 48, 27, 3);
    for (const Sign& sign : signs) stripGlyph(cr, sign.glyph, 39.0 * sign.column, 111, 117, 48, 27, 3);
    // These digits have no spare column: pitch and maxWidth are both 17, which leaves 12 pixels
    // for ink after the margins and the two 1.5 pixel outlines.
    for (int d = 0; d < 10; ++d) stripGlyph(cr, std::to_string(d), 17.0 * d, 140, 143, 24, 17, 1.5);
}

// Line that fades in over the first 15 percent of its 415 pixels, about 62, and fades out alike at
// the other end. The gradient's end points must match the rectangle's x range, 290 to 705, or an
// end would be cut off hard.
void separatorLine(cairo_t* cr)
{
    cairo_pattern_t* line = cairo_pattern_create_linear(290, 0, 705, 0);
    cairo_pattern_add_color_stop_rgba(line, 0, brownText.r, brownText.g, brownText.b, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.15, brownText.r, brownText.g, brownText.b, 0.85);
    cairo_pattern_add_color_stop_rgba(line, 0.85, brownText.r, brownText.g, brownText.b, 0.85);
    cairo_pattern_add_color_stop_rgba(line, 1, brownText.r, brownText.g, brownText.b, 0);
    cairo_set_source(cr, line);
    cairo_rectangle(cr, 290, 122, 415, 3);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
}

// A bookmark tab hanging from the top edge of the screen; the current tab is taller and brighter.
void helpTab(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool current, IconFn icon,
             const char* label)
{
    const Rgb face = current ? lighter(colour, 0.2) : colour;
    const double bottom = y + h - 6;
    cairo_new_sub_path(cr);
    // The top edge lies 4 pixels above y, outside the rectangle that the callers give to
    // paintClipped, so no outline closes the tab where it meets the screen edge. The lower edge
    // runs from shoulders 14 pixels up to a centre point; with y 149 and h 118 these lie at 247
    // and 261.
    cairo_move_to(cr, x + 4, y - 4);
    cairo_line_to(cr, x + w - 4, y - 4);
    cairo_line_to(cr, x + w - 4, bottom - 14);
    cairo_line_to(cr, x + w / 2, bottom);
    cairo_line_to(cr, x + 4, bottom - 14);
    cairo_close_path(cr);
    fillShaded(cr, lighter(face, 0.15), darker(face, 0.25), y, bottom, 3.0);
    setColour(cr, palette::gold, current ? 1.0 : 0.6);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x + 10, y - 4);
    cairo_line_to(cr, x + 10, bottom - 19);
    cairo_move_to(cr, x + w - 10, y - 4);
    cairo_line_to(cr, x + w - 10, bottom - 19);
    cairo_stroke(cr);
    // Wide tabs get the full 46 pixels, while the 59 pixel credits tab gets 35. Without a label
    // the icon sits a little lower, using the room the word would have taken.
    const double iconSize = std::min(w - 24, 46.0);
    icon(cr, x + w / 2, y + (label ? h * 0.38 : h * 0.42), iconSize);
    if (label) fittedText(cr, label, x + w / 2, bottom - 24, w - 22, 17, palette::cream, Align::Centre, 3);
}

// Paints the three labelled tabs twice, dim in the upper row and as the current tab in the row
// below. The upper row ends at 149 + 118 = 267, exactly where the 145 pixel high row starts. The
// credits tab has its two states side by side instead.
void helpTabs(cairo_t* cr, const Words& text)
{
    struct Tab {
        Rgb colour;
        IconFn icon;
        const char* label;
    };
    const Tab tabs[] = {{buttonBlue, iconQuestion, text.helpTab},
                        {buttonGreen, iconShield, text.defenceTab},
                        {buttonRed, iconHorns, text.enemiesTab}};
    for (int i = 0; i < 3; ++i) {
        const double x = 207 + 118.0 * i;
        paintClipped(cr, x, 149, 118, 118,
                     [&] { helpTab(cr, x, 149, 118, 118, tabs[i].colour, false, tabs[i].icon, tabs[i].label); });
        paintClipped(cr, x, 267, 118, 145,
                     [&] { helpTab(cr, x, 267, 118, 145, tabs[i].colour, true, tabs[i].icon, tabs[i].label); });
    }
    const Rgb credits{0.62, 0.42, 0.72};
    paintClipped(cr, 456, 416, 59, 118, [&] { helpTab(cr, 456, 416, 59, 118, credits, false, iconInfo, nullptr); });
    paintClipped(cr, 515, 416, 60, 145, [&] { helpTab(cr, 515, 416, 60, 145, credits, true, iconInfo, nullptr); });
}

// The lit arrow of the back button, laid over the button painted into the sub-screen background.
void backHighlight(cairo_t* cr)
{
    paintClipped(cr, 565, 149, 44, 39, [&] {
        glow(cr, 587, 168.5, 22, palette::highlight, 0.8);
        arrowPath(cr, 587, 168.5, 30, false);
        fillIcon(cr, palette::highlight, 2);
    });
}

// The circle fits the shorter side with 6 pixels to spare: 99 by 91 gives radius 39.5, 77 by 91
// gives 32.5. lit selects green and the lit button style, otherwise the button is blue.
void optionIcon(cairo_t* cr, double x, double y, double w, double h, IconFn icon, bool lit)
{
    const double r = std::min(w, h) / 2 - 6;
    roundButton(cr, x + w / 2, y + h / 2, r, lit ? buttonGreen : buttonBlue, lit);
    icon(cr, x + w / 2, y + h / 2, r * 1.15);
}

void optionIcons(cairo_t* cr)
{
    paintClipped(cr, 12, 335, 99, 91, [&] { optionIcon(cr, 12, 335, 99, 91, iconSpeaker, true); });
    paintClipped(cr, 12, 437, 99, 92, [&] { optionIcon(cr, 12, 437, 99, 92, iconSpeaker, false); });
    paintClipped(cr, 123, 335, 77, 91, [&] { optionIcon(cr, 123, 335, 77, 91, iconNote, true); });
    paintClipped(cr, 123, 437, 77, 92, [&] { optionIcon(cr, 123, 437, 77, 92, iconNote, false); });
}

// Checkbox, difficulty box and profile badge share one framed square.
void checkbox(cairo_t* cr)
{
    roundedRect(cr, 214, 473, 51, 51, 9);
    fillShaded(cr, palette::cream, mix(palette::cream, palette::sand, 0.6), 473, 524, 3.0);
    roundedRect(cr, 220, 479, 39, 39, 6);
    setColour(cr, palette::sandDark, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void tick(cairo_t* cr)
{
    tickPath(cr, 4, 537, 84, 56);
    fillShaded(cr, {0.55, 0.92, 0.40}, {0.18, 0.55, 0.15}, 537, 593, 3.0);
}

// Ring with a diagonal bar. The inner arc runs backwards so that the winding rule leaves a hole,
// and the sub-path calls stop cairo from joining the two arcs with a line.
void noAttackMark(cairo_t* cr)
{
    const double cx = 328;
    const double cy = 494;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 36, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 25, 2 * M_PI, 0);
    cairo_close_path(cr);
    fillShaded(cr, lighter(buttonRed, 0.2), darker(buttonRed, 0.2), cy - 36, cy + 36, 2.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    cairo_rectangle(cr, -27, -6, 54, 12);
    // Restored before painting, so the bar's gradient runs down the canvas like the ring's instead
    // of along the tilted bar.
    cairo_restore(cr);
    fillShaded(cr, lighter(buttonRed, 0.2), darker(buttonRed, 0.2), cy - 36, cy + 36, 2.5);
}

void arrowButtons(cairo_t* cr)
{
    roundButton(cr, 244, 570, 27, buttonBlue, false);
    arrowPath(cr, 246, 570, 32, true);
    fillIcon(cr, palette::cream, 2);
    roundButton(cr, 244, 635, 26, buttonBlue, false);
    arrowPath(cr, 242, 635, 32, false);
    fillIcon(cr, palette::cream, 2);
}

// A profile button with its word above its pictogram, where the delete button's padlock sits; the
// lit copy is the same face with a glow that runs on into its taller rectangle.
void profileButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool lit, IconFn icon,
                   const char* label)
{
    // The face height is fixed instead of derived from h, which keeps both states identical. It
    // ends at y + 96, leaving 17 pixels for the glow in the 113 pixel lit rectangle and 1 pixel in
    // the 97 pixel unlit one.
    const double bodyH = 93;
    const double top = y + 3;
    paintClipped(cr, x, y, w, h, [&] {
        if (lit) glow(cr, x + w / 2, top + bodyH / 2 + 6, w * 0.6, palette::highlight, 0.8);
        pillButton(cr, x + 5, top, w - 10, bodyH, colour, lit);
        fittedText(cr, label, x + w / 2, top + 21, w - 18, 15, palette::cream, Align::Centre, 3);
        icon(cr, x + w / 2, top + 57, 44);
    });
}

void profileButtons(cairo_t* cr, const Words& text)
{
    profileButton(cr, 290, 548, 99, 113, buttonGreen, true, iconNewPerson, text.create);
    profileButton(cr, 290, 662, 99, 97, buttonGreen, false, iconNewPerson, text.create);
    profileButton(cr, 406, 548, 88, 113, buttonRed, true, iconBin, text.remove);
    profileButton(cr, 406, 662, 88, 103, buttonRed, false, iconBin, text.remove);
}

void buyButton(cairo_t* cr, const Words& text)
{
    paintClipped(cr, 0, 603, 207, 71, [&] {
        pillButton(cr, 6, 607, 195, 62, buttonGreen, false);
        fittedText(cr, text.buy, 103.5, 651, 170, 34, palette::cream, Align::Centre, 5);
    });
}

void slider(cairo_t* cr)
{
    roundedRect(cr, 527, 627, 26, 61, 9);
    fillShaded(cr, palette::highlight, darker(palette::gold, 0.3), 627, 688, 2.5);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 533, 657.5 + i * 7);
        cairo_line_to(cr, 547, 657.5 + i * 7);
    }
    setColour(cr, darker(palette::gold, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    cairo_new_sub_path(cr);
    cairo_move_to(cr, 586, 664);
    cairo_line_to(cr, 992, 640);
    // The wedge is 7 pixels thick at the left, 664 to 671, and 31 at the right, 640 to 671. Each
    // end arc has half that thickness as radius, 3.5 and 15.5, so it meets both edges.
    cairo_arc(cr, 992, 655.5, 15.5, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 586, 671);
    cairo_arc(cr, 586, 667.5, 3.5, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* level = cairo_pattern_create_linear(586, 0, 1008, 0);
    cairo_pattern_add_color_stop_rgb(level, 0, 0.25, 0.45, 0.80);
    cairo_pattern_add_color_stop_rgb(level, 1, 0.45, 0.85, 0.40);
    cairo_set_source(cr, level);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(level);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Big star coin: the shop price icon and the HUD's profile-stars icon.
void starCoin(cairo_t* cr)
{
    cairo_arc(cr, 47, 721, 42, 0, 2 * M_PI);
    fillShaded(cr, {0.98, 0.86, 0.45}, {0.78, 0.52, 0.12}, 679, 763, 3.0);
    cairo_arc(cr, 47, 721, 34, 0, 2 * M_PI);
    setColour(cr, darker(palette::gold, 0.35), 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    goldStar(cr, 47, 722, 27);
}

// Both ends are notched 22 pixels inward. The gold lines start 30 pixels in and so stay clear of
// the notches.
void starBanner(cairo_t* cr)
{
    const double x = 572;
    const double y = 694;
    const double w = 448;
    const double h = 68;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w - 22, y + h / 2);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x + 22, y + h / 2);
    cairo_close_path(cr);
    fillShaded(cr, palette::panelLight, palette::panel, y, y + h, 3.0);
    cairo_move_to(cr, x + 30, y + 7);
    cairo_line_to(cr, x + w - 30, y + 7);
    cairo_move_to(cr, x + 30, y + h - 7);
    cairo_line_to(cr, x + w - 30, y + h - 7);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

} // namespace

PackFile paintMenuAtlas(Language language)
{
    const Words& text = words(language);
    Canvas canvas(1443, 768);
    cairo_t* cr = canvas.cr();
    characterStrips(cr);
    separatorLine(cr);
    helpTabs(cr, text);
    backHighlight(cr);
    optionIcons(cr);
    noAttackMark(cr);
    checkbox(cr);
    tick(cr);
    iconPadlock(cr, 130, 565, 46);
    arrowButtons(cr);
    profileButtons(cr, text);
    buyButton(cr, text);
    slider(cr);
    starCoin(cr);
    starBanner(cr);
    // Any language other than German takes the English file name, so a further Language value
    // would need its own branch here.
    return canvas.toPng(language == Language::German ? "MG.png" : "MG_eng.png");
}

} // namespace art::menu
