/*
 * Draws the playfield in layers, one function for each, and leaves their order to the caller.
 * Kestranes, shots and bombs live in parallel global arrays, where one index selects the same
 * unit's state, type, position and path. The functions only read these arrays, so a paused level
 * can be redrawn without advancing it, though the bolts still flicker because drawBolt asks for
 * new random values on every call.
 */
#include "draw/playfield.h"

#include "draw/idioms.h"
#include "game/placement.h"
#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"
#include "platform/utilities.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/particle_effects.h"
#include "world/sprite_sheets.h"
#include "world/unit_types.h"

namespace {

constexpr int kKestraneButtons = 7;
constexpr int32_t kSelected = 2;
constexpr Rect kCellHighlight{961, 339, 1023, 401};
constexpr Color kHalfTransparent = 0x80FFFFFFu;
// The last index at which drawFlights reads the shot arrays; later entries are looked up among the
// bombs only.
constexpr int32_t kLastShotEntry = 60;

bool kestraneButtonSelected()
{
    for (int b = 0; b < kKestraneButtons; ++b)
        if (g_buildButtonState[b] == kSelected) return true;
    return false;
}

struct KestraneLook {
    int32_t column;
    int32_t row;
    float scale;
    // Full-size sprites use 10 and so start at x + 46, y + 36; the aiming ones, scaled to 0.8,
    // start at x + 56, y + 46.
    float offset; // moves the sprite up and left
};

// The aiming types turn to their firing direction; the others animate through rows of frames.
KestraneLook kestraneLook(int slot)
{
    const int32_t type = g_kestraneType[slot];
    const int32_t frame = g_kestraneFrame[slot];
    if (kestraneAims(type)) return {g_kestraneSheetCol[slot], g_kestraneSheetRow[slot], 0.8f, 0.0f};
    const int32_t lastRow = kestraneFrameRows(type) - 1;
    // Finds the row by stepping up, stopping at the type's last one. With two or more rows, frame
    // kFramesPerRow + 2 lands in row 1, column 2.
    int32_t row = 0;
    while (row < lastRow && frame >= kFramesPerRow * (row + 1)) ++row;
    return {frame - kFramesPerRow * row, row, 1.0f, 10.0f};
}

// The flickering bolt of a firing type-6 Kestrane: size and angle drawn anew every frame.
void drawBolt(float x, float y)
{
    const double sx = randomDouble(0.5, 1.0);
    const double sy = randomDouble(0.5, 1.0);
    const double angle = randomDouble(0.0, 1.0);
    const Vec2 scaling{static_cast<float>(sx), static_cast<float>(sy)};
    // Half of the scaled size, so the bolt turns about its own middle: at sx 0.5 the centre is 79
    // * 0.5 / 2 = 19.75.
    const Vec2 centre{static_cast<float>(79.0 * sx / 2.0), static_cast<float>(68.0 * sy / 2.0)};
    drawSprite(g_texLightning, {59, 107, 138, 175}, &scaling, &centre, static_cast<float>(angle), {x + 70, y + 20},
               kColourWhite);
}

void drawKestrane(int slot)
{
    const int32_t type = g_kestraneType[slot];
    const int32_t level = g_kestraneLevel[slot];
    // Protects both indexes into g_texKestraneSheets, whose first index is the type less one.
    if (type < kKestraneCrossbow || type > kKestraneTypes || level < 0 || level >= kKestraneLevels) return;
    const KestraneLook look = kestraneLook(slot);
    const float x = static_cast<float>(g_kestraneX[slot]);
    const float y = static_cast<float>(g_kestraneY[slot]);
    const Rect cell{kSheetCell * look.column, kSheetCell * look.row, kSheetCell * look.column + kSheetCell,
                    kSheetCell * look.row + kSheetCell};
    drawPictureScaled(g_texKestraneSheets[type - 1][level], cell, {x + 56 - look.offset, y + 46 - look.offset},
                      {look.scale, look.scale});
    // Drawn after the sprite so that it lies on top; at frame 0 there is no bolt.
    if (type == kKestraneVolley && g_kestraneFrame[slot] > 0) drawBolt(x, y);
}

void drawFlight(const MotionPath& path)
{
    drawSprite(g_texLightning, path.source, &path.scaling, &path.rotationCentre, static_cast<float>(path.angle),
               path.position, kColourWhite);
}

// A cannon shot stays invisible for the first part of its path: at progress 0.39 it is skipped,
// from 0.4 on it is drawn. A crossbow shot shows at once.
bool shotShown(int entry)
{
    const int32_t kind = g_shotKind[entry];
    return g_shotActive[entry] == kShotFlying &&
           (kind == kKestraneCrossbow || (kind == kKestraneCannon && g_shotPaths[entry].progress >= 0.4));
}

bool piercingShotOrStarShown(int entry)
{
    const int32_t kind = g_shotKind[entry];
    return g_shotActive[entry] == kShotFlying && (kind == kKestraneMortar || kind == kShotKindStar);
}

} // namespace

void drawLevelBackground()
{
    drawPicture(g_texMap, {0, 0, kScreenWidth, kScreenHeight}, {0, 0});
}

void drawBuildableCells()
{
    if (!kestraneButtonSelected()) return;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int32_t code = g_levelGrid[gridIndex(column, row)];
            // Grid cell 0 starts one cell width in from the screen's edge, hence the + 1.
            const Vec2 at{static_cast<float>(kCellPixels * (column + 1)), static_cast<float>(kCellPixels * (row + 1))};
            if (code == kCellSpecialSome) drawPicture(g_texMouse, kCellHighlight, at, kHalfTransparent);
            if (code == kCellFree || code == kCellSpecialAll) drawPicture(g_texMouse, kCellHighlight, at);
        }
    }
}

void drawKestranes()
{
    // Going row by row from the top lets a lower Kestrane overlap the one above it, whatever their
    // slots. One whose y falls outside the grid's rows is not drawn.
    for (int row = 0; row < kGridRows; ++row)
        for (int slot = 0; slot < kWorkingSlots; ++slot)
            if (g_kestraneState[slot] == kKestranePlaced && g_kestraneY[slot] / kCellPixels == row) drawKestrane(slot);
}

void drawExitLightning()
{
    if (g_exitFlash <= 0) return;
    const int32_t frame = g_exitFlashFrame;
    // Nine frames lie in three bands of three. Frame 4 is in band 1: left = 150 * (4 - 3) = 150,
    // top = 223 + 150 = 373.
    const int32_t band = frame < 3 ? 0 : frame < 6 ? 1 : 2;
    const int32_t left = 150 * (frame - 3 * band);
    const int32_t top = 223 + 150 * band;
    // A flash value of 1 means the first exit, any higher one the second. Exit cells are
    // multiplied without the + 1 that grid cells get.
    const GridCell& exit = g_exitCells[g_exitFlash == 1 ? 0 : 1];
    drawPicture(g_texLightning, {left, top, left + 150, top + 150},
                {static_cast<float>(kCellPixels * exit.x), static_cast<float>(kCellPixels * exit.y)});
}

void drawFlights()
{
    // Layering follows the entry number first: everything of entry 5 lies over everything of entry
    // 4. Within an entry the bomb comes between the two groups of shots.
    for (int entry = 0; entry < kBombKeyLimit; ++entry) {
        // Tested first in both conditions, so the shot arrays are not read beyond kLastShotEntry.
        const bool shotEntry = entry <= kLastShotEntry;
        if (shotEntry && shotShown(entry)) drawFlight(g_shotPaths[entry]);
        if (g_bombActive[entry] == kShotFlying && g_bombKind[entry] == kKestraneVolley) drawFlight(g_bombPaths[entry]);
        if (shotEntry && piercingShotOrStarShown(entry)) drawFlight(g_shotPaths[entry]);
    }
}

void drawParticles()
{
    // Without a particle system there is simply nothing to draw.
    if (g_particleSystem) g_particleSystem->draw();
}
