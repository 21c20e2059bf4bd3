// Shapes, panels, buttons and lettering shared by the menu pictures of the content pack.
#pragma once
#include "tools/pack/art_style.h"

#include <cstdint>
#include <functional>
#include <string>

namespace art::menu {

enum class Language { German, English };

// The menu pictures' own tones beside the shared palette.
namespace tone {
constexpr Rgb buttonBlue{0.22, 0.42, 0.78};
constexpr Rgb buttonGreen{0.28, 0.66, 0.26};
constexpr Rgb buttonRed{0.80, 0.24, 0.20};
constexpr Rgb buttonOrange{0.90, 0.52, 0.16};
constexpr Rgb ribbonRed{0.72, 0.18, 0.16};
constexpr Rgb brownText{0.26, 0.11, 0.02};
constexpr Rgb hillFar{0.16, 0.24, 0.42};
constexpr Rgb hillMid{0.17, 0.33, 0.36};
constexpr Rgb hillNear{0.16, 0.34, 0.24};
constexpr Rgb forest{0.15, 0.36, 0.22};
constexpr Rgb stone{0.70, 0.67, 0.64};
constexpr Rgb wood{0.55, 0.34, 0.18};
} // namespace tone

// Words baked into the language variants of the menu atlases and the main-menu background.
struct Words {
    const char* play;
    const char* briefingTitle;
    const char* mapTitle;
    const char* go;
    const char* map;
    const char* back;
    const char* newTrophy;
    const char* buy;
    const char* create;
    const char* remove;
    const char* helpTab;
    const char* defenceTab;
    const char* enemiesTab;
};
const Words& words(Language language);

// Runs `paint`, which draws in screen coordinates, so that screen point (screenX, screenY) lands on
// atlas point (atlasX, atlasY); the result is clipped to the w x h atlas rectangle.
void paintShifted(cairo_t* cr, double atlasX, double atlasY, double w, double h, double screenX, double screenY,
                  const std::function<void()>& paint);
// Clips `paint` to a rectangle of the canvas.
void paintClipped(cairo_t* cr, double x, double y, double w, double h, const std::function<void()>& paint);

// A dark, blurred-looking drop shadow of a rounded rectangle.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double radius);

// Light paper panel with a dark outline and an inner rim: the surface that brown texts stand on.
void parchment(cairo_t* cr, double x, double y, double w, double h, double radius);
// Wooden plank board with grain lines.
void woodBoard(cairo_t* cr, double x, double y, double w, double h, double radius);

// A round button face: shaded disc with rim and highlight; lit faces are brighter and glow.
void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb base, bool lit);
// A rounded rectangular button face.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, bool lit);

// Paths (not filled): a five-pointed star, an arrow pointing left or right, a tick, a cross.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn = 0.0);
void arrowPath(cairo_t* cr, double cx, double cy, double size, bool right);
void tickPath(cairo_t* cr, double x, double y, double w, double h);
void crossPath(cairo_t* cr, double cx, double cy, double size, double thickness);

// A gold star with outline; unlit stars are grey.
void goldStar(cairo_t* cr, double cx, double cy, double radius, bool lit = true);
// A light icon glyph (white with outline) filled from the current path.
void fillIcon(cairo_t* cr, Rgb colour = palette::cream, double outlineWidth = 3.0);

// Width of a line of DejaVu text at a size.
double textWidth(cairo_t* cr, const std::string& utf8, double size, bool bold = true);
// One line of text that shrinks until it fits maxWidth.
void fittedText(cairo_t* cr, const std::string& utf8, double x, double y, double maxWidth, double size, Rgb fill,
                Align align = Align::Centre, double outlineWidth = 0.0);

// A fixed sequence of numbers in [0, 1) for scattering stars, grass and stones the same way every run.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : m_state(seed) {}
    double next();
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    uint32_t m_state;
};

// Pine tree and round bush silhouettes of the menu landscapes.
void pineTree(cairo_t* cr, double x, double baseY, double height, Rgb colour);
void bush(cairo_t* cr, double cx, double baseY, double radius, Rgb colour);
// A rolling hill band from the left to the right edge of a w-wide canvas, filled down to `bottom`.
void hillBand(cairo_t* cr, double w, double baseY, double amplitude, double phase, double bottom, Rgb top, Rgb low);

// The game's title lettering, centred on (cx, baseline).
void titleLogo(cairo_t* cr, double cx, double baseline, double size);

} // namespace art::menu
