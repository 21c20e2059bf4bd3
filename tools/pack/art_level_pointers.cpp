#include "tools/pack/art_level_atlases.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// ---------------------------------------------------------------- mouse.png

struct CursorWords {
    const char* file;
    const char* halted;
    const char* yourName;
};

void paintCursors(cairo_t* cr)
{
    // Game cursor: a gold arrow with its point, the hot spot, at the top-left corner.
    auto arrowCursor = [&](double x, double y, Rgb fill) {
        cairo_move_to(cr, x + 2, y + 2);
        cairo_line_to(cr, x + 2, y + 44);
        cairo_line_to(cr, x + 14, y + 33);
        cairo_line_to(cr, x + 23, y + 51);
        cairo_line_to(cr, x + 31, y + 47);
        cairo_line_to(cr, x + 22, y + 30);
        cairo_line_to(cr, x + 38, y + 30);
        cairo_close_path(cr);
        fillShaded(cr, lighter(fill, 0.3), darker(fill, 0.1), y, y + 51, 3);
    };
    arrowCursor(831, 79, palette::gold);
    arrowCursor(831, 133, kWhite);
}

void paintHealthBars(cairo_t* cr)
{
    roundedRect(cr, 897, 138, 102, 13, 4);
    fillFlat(cr, {0.15, 0.05, 0.05}, 1.5, 0.85);
    cairo_rectangle(cr, 896, 157, 104, 15);
    fillShaded(cr, lighter(kGreen, 0.35), darker(kGreen, 0.2), 157, 172, 0);
    cairo_rectangle(cr, 896, 157, 4, 15);
    fillFlat(cr, palette::outline, 0);
}

void paintMarks(cairo_t* cr)
{
    // Refusal: a red no-entry sign.
    disc(cr, 992, 290.5, 24, palette::danger, 2.5);
    roundedRect(cr, 978, 285, 28, 11, 3);
    fillFlat(cr, kWhite, 1.5);
    // Highlight of a cell that can take a Kestrane.
    roundedRect(cr, 963, 341, 58, 58, 8);
    setColour(cr, kWhite, 0.28);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Rising rocket of the fireworks.
    cairo_move_to(cr, 10, 633);
    cairo_line_to(cr, 15, 641);
    cairo_line_to(cr, 15, 650);
    cairo_line_to(cr, 5, 650);
    cairo_line_to(cr, 5, 641);
    cairo_close_path(cr);
    fillFlat(cr, palette::danger, 1.2);
    glow(cr, 10, 652, 5, kFlash, 1.0);
}

// Speech bubble of the tutorial, also the resume dialog's panel: white inside, where the one
// white texel of the texel boxes lies, with the close button at its lower right. The white
// reaches below the resume dialog's Yes and No, so the tail is short.
void paintBubble(cairo_t* cr)
{
    cairo_move_to(cr, 84, 632);
    cairo_line_to(cr, 60, 641);
    cairo_line_to(cr, 124, 632);
    cairo_close_path(cr);
    fillFlat(cr, palette::cream, 3);
    roundedRect(cr, 52, 426, 413, 212, 26);
    fillFlat(cr, palette::cream, 3);
    cairo_move_to(cr, 86, 630);
    cairo_line_to(cr, 66, 637);
    cairo_line_to(cr, 121, 630);
    cairo_close_path(cr);
    fillFlat(cr, palette::cream, 0);
    roundedRect(cr, 60, 434, 397, 196, 20);
    fillFlat(cr, kWhite, 0);
    disc(cr, 442, 615, 16, palette::danger, 2);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 442 - 6, 615 - 6 * s);
        cairo_line_to(cr, 442 + 6, 615 + 6 * s);
    }
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    glow(cr, 999, 743, 24, palette::highlight, 0.9);
    ellipse(cr, 999, 743, 20, 20);
    setColour(cr, palette::highlight);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 410, 604, 5, 5);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

void paintTutorialPointers(cairo_t* cr)
{
    // A ring with an arrow around the pause button.
    ellipse(cr, 530, 530, 40, 35);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    arrowGlyph(cr, 575, 492, 22, 16, 2.4, palette::gold);
    // A big pointing arrow, down and to the left.
    arrowGlyph(cr, 592, 358, 150, 60, 2.35, palette::gold);
    // The pulsing marker.
    ellipse(cr, 775, 432, 50, 25);
    setColour(cr, palette::highlight, 0.35);
    cairo_fill_preserve(cr);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void paintWordPanels(cairo_t* cr, const CursorWords& words)
{
    // The halted-level sign.
    panelBox(cr, 8, 180, 378, 150, 24, palette::panel);
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, 34 + i * 26, 214, 16, 82, 4);
        fillFlat(cr, palette::cream, 2);
    }
    drawText(cr, words.halted, 232, 275, 52, palette::cream, Align::Centre, true, 4);
    // The profile-name dialog.
    panelBox(cr, 398, 141, 423, 198, 24, palette::panel);
    drawText(cr, words.yourName, 609.5, 200, 30, palette::gold, Align::Centre, true, 3);
    // The field under the typed name, which the game writes from (502, 267) of this picture.
    roundedRect(cr, 490, 256, 240, 50, 12);
    fillFlat(cr, darker(palette::panel, 0.45), 2);
}

PackFile paintMouse(const CursorWords& words)
{
    Canvas canvas(1023, 766);
    cairo_t* cr = canvas.cr();
    paintCursors(cr);
    paintHealthBars(cr);
    paintMarks(cr);
    paintTutorialPointers(cr);
    paintBubble(cr);
    paintWordPanels(cr, words);
    return canvas.toPng(words.file);
}

// ---------------------------------------------------------------- character strips

// Letters, digits and the underscore in 12-px cells, with the dark under-layer cell at the end.
PackFile paintFontStrip()
{
    Canvas canvas(468, 14);
    cairo_t* cr = canvas.cr();
    const std::string cells = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    for (size_t i = 0; i < cells.size(); ++i)
        drawTextFitted(cr, cells.substr(i, 1), 12 * i + 6, cells[i] == '_' ? 10 : 11.5, 13, 11, kWhite, Align::Centre,
                       1.5);
    cairo_rectangle(cr, 456, 0, 12, 14);
    setColour(cr, palette::outline, 0.7);
    cairo_fill(cr);
    return canvas.toPng("font.png");
}

// The second character sheet is loaded but never drawn; a small strip of the same look.
PackFile paintFont2()
{
    Canvas canvas(120, 14);
    for (int d = 0; d < 10; ++d)
        drawTextFitted(canvas.cr(), std::string(1, static_cast<char>('0' + d)), 12 * d + 6, 12, 13, 11, kWhite,
                       Align::Centre, 1.5);
    return canvas.toPng("font2.png");
}

} // namespace

void paintPointerAtlases(std::vector<PackFile>& out)
{
    out.push_back(paintMouse({"mouse.png", "Pause", "Dein Name:"}));
    out.push_back(paintMouse({"mouse_eng.png", "Paused", "Your name:"}));
    out.push_back(paintFontStrip());
    out.push_back(paintFont2());
}

} // namespace art
