#include "draw/cursors.h"

#include "draw/idioms.h"
#include "game/build_bar.h"
#include "game/placement.h"
#include "platform/input.h"
#include "platform/run_flags.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/unit_types.h"

namespace {

constexpr int32_t kSelected = 2;
constexpr int kMortarButton = kKestraneMortar - 1;
constexpr Vec2 kCarriedScale{0.8f, 0.8f};
constexpr Color kHalfTransparent = 0x80FFFFFFu;

bool ownCursor()
{
    return g_useSystemCursor == 0;
}

// The pictures below the cursor sit 10 px lower under the game's own cursor.
int32_t hangOffset()
{
    return ownCursor() ? 10 : 0;
}

Vec2 atMouse(int32_t dx, int32_t dy)
{
    return {static_cast<float>(g_mouseX + dx), static_cast<float>(g_mouseY + dy)};
}

void drawCursorPicture()
{
    if (ownCursor()) drawPictureScaled(g_texMouse, {831, 79, 884, 133}, atMouse(0, 0), {0.5f, 0.5f});
}

// The highest Kestrane type picked up from the build bar, 0 none.
int32_t carriedType()
{
    int32_t type = 0;
    for (int button = 0; button < kBuildTypes; ++button)
        if (g_buildButtonState[button] == kSelected) type = button + 1;
    return type;
}

bool smallTypeCarried()
{
    for (int button = 0; button < kMortarButton; ++button)
        if (g_buildButtonState[button] == kSelected) return true;
    return false;
}

// A square around the cell under the mouse, cut right to left from "blitz.png" so it lays leftwards
// from its position; the mortar's is 2.5 times larger.
void drawPlacementMarker()
{
    constexpr Rect kMarker{1024, 0, 843, 181};
    const int32_t c = g_cursorCellX;
    const int32_t r = g_cursorCellY;
    if (smallTypeCarried()) {
        drawPicture(g_texLightning, kMarker, {static_cast<float>(66 * (c + 3) - 10), static_cast<float>(66 * r)});
    } else if (g_buildButtonState[kMortarButton] == kSelected) {
        drawPictureScaled(g_texLightning, kMarker,
                          {static_cast<float>(66 * (c + 5) - 10), static_cast<float>(66 * (r - 2) + 5)}, {2.5f, 2.5f});
    }
}

// Snapped to the cell that can take it, else hanging at the cursor; the smite picture replaces it.
void drawCarriedPicture(int32_t type)
{
    if (g_smiteSeconds > 0) {
        drawPictureScaled(g_texLB, {921, 327, 985, 392}, atMouse(5, hangOffset() + 5), kCarriedScale);
        return;
    }
    if (type == 0) return;
    const Texture* sheet = g_texKestraneSheets[type - 1][0];
    constexpr Rect kFirstCell{0, 0, 102, 102};
    if (g_cellPlaceable == 0)
        drawPictureScaled(sheet, kFirstCell,
                          {static_cast<float>(66 * g_cursorCellX + 56), static_cast<float>(66 * g_cursorCellY + 46)},
                          kCarriedScale, kHalfTransparent);
    else
        drawPictureScaled(sheet, kFirstCell, atMouse(0, hangOffset()), kCarriedScale, kHalfTransparent);
}

} // namespace

void drawMenuCursor()
{
    drawCursorPicture();
}

void drawLevelCursor()
{
    drawCursorPicture();
    const int32_t type = carriedType();
    if (type != 0 || g_smiteSeconds > 0) {
        if (g_cellPlaceable == 0) drawPlacementMarker();
        drawCarriedPicture(type);
    }
    if (g_altCursor > 0) drawPicture(g_texMouse, {965, 257, 1019, 324}, atMouse(0, hangOffset() + 20));
}
