// Preview screens for judging the pack's pictures by eye: every picture as a file, and screens
// composed from them as the game lays them out (`kestranes-pack --preview DIR`).
#pragma once
#include "tools/pack/art_style.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace preview {

// The painted pictures by name, each decoded once.
class PictureShelf {
public:
    explicit PictureShelf(const std::vector<PackFile>& pictures);
    ~PictureShelf();
    PictureShelf(const PictureShelf&) = delete;
    PictureShelf& operator=(const PictureShelf&) = delete;

    // Null when there is no such picture or it does not decode; the name is then kept as missing.
    cairo_surface_t* surface(const std::string& name);
    const PackFile* file(const std::string& name) const;
    const std::vector<PackFile>& pictures() const { return m_pictures; }
    const std::set<std::string>& missing() const { return m_missing; }

private:
    const std::vector<PackFile>& m_pictures;
    std::map<std::string, cairo_surface_t*> m_decoded;
    std::set<std::string> m_missing;
};

// Draws the source rectangle (l, t)-(r, b) of a picture at (x, y), scaled about that corner, as
// the game's sprites do. A missing picture draws nothing.
void sprite(cairo_t* cr, PictureShelf& shelf, const std::string& picture, double l, double t, double r, double b,
            double x, double y, double alpha = 1.0, double scale = 1.0);

// The backdrop of the menu screens: the sky, its clouds and the background picture over them.
void menuBackdrop(cairo_t* cr, PictureShelf& shelf, const std::string& background);

// Writes a finished canvas as a PNG file; false when it cannot be written.
bool save(const art::Canvas& canvas, const std::string& path);

// The scene of a level with its interface, the figures enlarged and the atlases over grey, into `dir`.
bool writeLevelPreviews(PictureShelf& shelf, const std::string& dir);
// The menu screens, help pages, hint cards and stories, into `dir`.
bool writeMenuPreviews(PictureShelf& shelf, const std::string& dir);

} // namespace preview

// Writes every picture into dir/pictures and the composed screens into dir/level and dir/menu;
// false, with a message on stderr, when a file cannot be written or a picture they need is missing.
bool writePreviews(const std::vector<PackFile>& pictures, const std::string& dir);
