/*
 * Checks how a level frame is drawn by putting values straight into the game's global arrays,
 * rendering one frame and inspecting the result. The first fixture works on recorded draw calls:
 * it filters them by texture and compares source rectangle, transform, colour and order. The
 * second starts a level with pictures from the content pack and compares screen pixels with the
 * map and scenery. The globals are the shared state, so a test sets them before it asks for a
 * frame, and asking again renders a new one.
 */
#include "draw/frame.h"
#include "game/placement.h"
#include "platform/gob.h"
#include "platform/ini.h"
#include "platform/texture_slots.h"
#include "platform/utilities.h"
#include "tests/pack_screenshot.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/level_tables.h"
#include "world/motion_path.h"
#include "world/particle_effects.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = 720;

// What a sprite call must show: picture, source rectangle, top-left corner, scale and colour.
struct Sprite {
    const Texture* picture;
    Rect source;
    Vec2 position;
    float scale = 1.0f;
    Color colour = 0xFFFFFFFFu;
};

// Plain pictures large enough for every cell the level cuts from them, encoded once.
const std::vector<PackFile>& plainPictures()
{
    // The sizes follow from the largest cells cut. A sheet cell with top 612 ends at 714, within
    // 720; the four rows of a unit sheet end at 4 × 102 = 408; the lightest button highlight ends
    // at x = 1023, the full width of the mouse picture. A new cell beyond these edges needs a
    // larger picture here.
    static const std::vector<PackFile> files{
        {"mouse.png", pngFilled(1023, 766, 0xFFFFFFFF)},
        {"sheet.png", pngFilled(kSheetWidth, kSheetHeight, 0xFF808080)},
        {"wide.png", pngFilled(1400, 1024, 0xFF2040C0)},
        {"units.png", pngFilled(1024, 408, 0xFF406020)},
    };
    return files;
}

// A level frame drawn through the recording device, from pictures made in the test: every slot the level draws from
// holds a plain picture large enough for all its cells.
class DrawLevel : public HeadlessProgramTest {
protected:
    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        // The old archive is destroyed before the next is built. With the assignment alone, the
        // new fixture would be constructed while the old one still existed.
        archive.reset();
        archive = std::make_unique<ArchiveFixture>(plainPictures());
        ASSERT_TRUE(pngLoadFileTex(&g_texMouse, "mouse.png", true, false));
        for (Texture** slot : {&g_texMap, &g_texMapTop, &g_texLightning}) load(slot, "wide.png");
        for (Texture*& sheet : g_texEnemySheets) load(&sheet, "sheet.png");
        for (auto& levels : g_texKestraneSheets)
            for (Texture*& sheet : levels) load(&sheet, "units.png");
        // No button may be selected at the start, since a selected Kestrane button adds highlight
        // calls from the mouse picture, the same picture the health bars are cut from.
        std::fill(std::begin(g_buildButtonState), std::end(g_buildButtonState), 0);
        g_inGame = 1;
        g_briefingOpen = 0;
        g_currentLevel = 2;
    }
    void TearDown() override
    {
        // The slots are emptied while the base fixture is still up, the reverse of SetUp, which
        // loads them after the base has been set up.
        texturesReleaseAllSlots();
        HeadlessProgramTest::TearDown();
    }
    static void load(Texture** slot, const char* name) { ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)); }

    // Renders a new frame on each call and returns a reference into the recorder, so finish with
    // the list before rendering again. callsOf and playfieldCalls go through here and return
    // copies. To compare the order of two pictures, take both indices from one frame, as indexOf
    // allows.
    const std::vector<DrawCall>& frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }
    // The calls of the frame that draw from `picture`, in order.
    std::vector<DrawCall> callsOf(const Texture* picture)
    {
        std::vector<DrawCall> calls;
        for (const DrawCall& call : frame())
            if (call.texture == picture->render.get()) calls.push_back(call);
        return calls;
    }
    // The calls of the frame between the background and the scenery, in order.
    std::vector<DrawCall> playfieldCalls()
    {
        std::vector<DrawCall> calls;
        for (const DrawCall& call : frame())
            if (call.texture != g_texMap->render.get() && call.texture != g_texMapTop->render.get())
                calls.push_back(call);
        return calls;
    }
    // Where the first call from `picture` lies in the frame, or -1.
    static int indexOf(const std::vector<DrawCall>& calls, const Texture* picture, size_t from = 0)
    {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].texture == picture->render.get()) return static_cast<int>(i);
        return -1;
    }

    // Coordinates are relative to the playfield, whose corner lies 66 pixels in from the left and
    // top of the screen: x = 200 is drawn at 266, less the type's offset. Frame, sheet row, slow
    // timer and dot ticks keep what the slot held, so a test that depends on them sets them
    // itself.
    static void placeEnemy(int slot, int type, int state, int x, int y)
    {
        g_enemyType[slot] = type;
        g_enemyState[slot] = state;
        g_enemyX[slot] = x;
        g_enemyY[slot] = y;
        g_enemyHpScale[slot] = 0;
        g_enemyHp[slot] = 100;
        g_enemyFlash[slot] = 255;
    }
    // Takes a cell and stores its pixel position: column 2 becomes 132. The sprite then appears 56
    // pixels right of and 46 below that point, less the type's offset. Frame, sheet column and
    // sheet row are left alone.
    static void placeKestrane(int slot, int type, int level, int column, int row)
    {
        g_kestraneState[slot] = 1;
        g_kestraneType[slot] = type;
        g_kestraneLevel[slot] = level;
        g_kestraneX[slot] = kCellPixels * column;
        g_kestraneY[slot] = kCellPixels * row;
    }
};

// Compares the two scale factors and the shift but not m12 and m21, so it suits upright sprites.
// Tests of turned pictures check the matrix themselves.
void expectSprite(const DrawCall& call, const Sprite& want)
{
    EXPECT_EQ(call.texture, want.picture->render.get());
    EXPECT_EQ(call.source, want.source);
    EXPECT_FLOAT_EQ(call.transform.dx, want.position.x);
    EXPECT_FLOAT_EQ(call.transform.dy, want.position.y);
    EXPECT_FLOAT_EQ(call.transform.m11, want.scale);
    EXPECT_FLOAT_EQ(call.transform.m22, want.scale);
    EXPECT_EQ(call.colour, want.colour);
}

// The column is an index while the top is already in pixels: cell102(3, 204) gives {306, 204, 408,
// 306}.
Rect cell102(int column, int top)
{
    return {102 * column, top, 102 * column + 102, top + 102};
}

TEST_F(DrawLevel, TheBackgroundComesFirstOverTheWholeScreen)
{
    const std::vector<DrawCall>& calls = frame();
    ASSERT_FALSE(calls.empty());
    expectSprite(calls.front(), {g_texMap, {0, 0, 1024, 768}, {0, 0}});
}

TEST_F(DrawLevel, ASelectedKestraneButtonLightsTheBuildableCells)
{
    // Path cells do not light up, so filling the grid with them leaves the cells set below as the
    // sole candidates. Of those, the free and the two special kinds are expected to light; a unit,
    // an endpoint and a unit on a special cell stay dark.
    std::fill(std::begin(g_levelGrid), std::end(g_levelGrid), kCellPath);
    g_levelGrid[gridIndex(0, 0)] = kCellFree;
    g_levelGrid[gridIndex(3, 1)] = kCellSpecialSome;
    g_levelGrid[gridIndex(13, 8)] = kCellSpecialAll;
    g_levelGrid[gridIndex(5, 5)] = kCellUnit;
    g_levelGrid[gridIndex(6, 5)] = kCellEndpoint;
    g_levelGrid[gridIndex(7, 5)] = kCellUnitOnAll;
    EXPECT_TRUE(callsOf(g_texMouse).empty()) << "no button selected";

    // State 2 marks the button as selected; the check further down shows that state 1 lights
    // nothing.
    g_buildButtonState[6] = 2;
    const std::vector<DrawCall> lit = callsOf(g_texMouse);
    ASSERT_EQ(lit.size(), 3u);
    const Rect highlight{961, 339, 1023, 401};
    expectSprite(lit[0], {g_texMouse, highlight, {66, 66}});
    // Cell (3, 1) lands at (264, 132), one cell in from the screen corner. A kCellSpecialSome cell
    // gets the highlight at half alpha, the other two at full.
    expectSprite(lit[1], {g_texMouse, highlight, {66 + 66 * 3, 66 + 66}, 1.0f, 0x80FFFFFFu});
    expectSprite(lit[2], {g_texMouse, highlight, {66 + 66 * 13, 66 + 66 * 8}});

    g_buildButtonState[6] = 1;
    g_buildButtonState[7] = 2; // not a Kestrane button
    EXPECT_TRUE(callsOf(g_texMouse).empty());
}

// The offset moves larger sprites up and left so that they stay roughly centred on the place of a
// 0.6 sprite. At scale 0.9 a cell grows by 0.3 × 102 = 30.6 pixels, half of which is 15.3, and the
// table has 16.
struct EnemyLook {
    int type;
    int sheet; // index in g_texEnemySheets
    float scale;
    float offset;
};

TEST_F(DrawLevel, EachEnemyTypeWalksOnItsOwnSheet)
{
    const EnemyLook looks[] = {
        {1, 0, 0.6f, 0},    {2, 1, 0.6f, 0},    {3, 3, 0.6f, 0},    {4, 4, 0.9f, 16},   {5, 5, 0.9f, 16},
        {6, 6, 0.9f, 16},   {7, 7, 0.9f, 16},   {8, 8, 0.6f, 0},    {9, 1, 0.6f, 0},    {10, 1, 0.9f, 16},
        {11, 2, 1.0f, 21},  {12, 9, 0.6f, 0},   {13, 3, 1.0f, 21},  {14, 10, 0.9f, 16}, {15, 11, 0.9f, 16},
        {16, 12, 0.9f, 16}, {17, 13, 1.1f, 26}, {18, 14, 0.9f, 16},
    };
    for (const EnemyLook& look : looks) {
        SCOPED_TRACE(look.type);
        placeEnemy(0, look.type, 1, 200, 150);
        g_enemyFrame[0] = 3;
        // The sheet row is stored as a pixel top, not an index, so 204 selects the third row. The
        // frame gives the column.
        g_enemySheetRow[0] = 204;
        const Texture* sheet = g_texEnemySheets[look.sheet];
        const std::vector<DrawCall> calls = callsOf(sheet);
        ASSERT_EQ(calls.size(), 1u);
        expectSprite(calls[0], {sheet, cell102(3, 204), {266 - look.offset, 216 - look.offset}, look.scale});
    }
}

struct StateRow {
    int type;
    int state;
    int top;
    float scale;
};

TEST_F(DrawLevel, DyingAndChangingEnemiesShowTheirStateRow)
{
    // The row depends on type as well as state: state 9 shows top 510 for type 2 but 612 for types
    // 8 and 15. The scale can change too, as type 10 walks at 0.9 and is drawn at 0.8 in states 2
    // and 3.
    const StateRow rows[] = {
        {1, 2, 408, 0.6f},   {10, 2, 408, 0.8f}, {10, 3, 510, 0.8f},  {8, 7, 510, 0.6f},  {8, 8, 510, 0.6f},
        {16, 10, 510, 0.9f}, {2, 9, 510, 0.6f},  {8, 9, 612, 0.6f},   {15, 9, 612, 0.9f}, {11, 4, 510, 1.0f},
        {18, 5, 510, 0.9f},  {18, 6, 510, 0.9f}, {13, 11, 510, 1.0f},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " state " << row.state);
        placeEnemy(0, row.type, row.state, 100, 40);
        g_enemyFrame[0] = 2;
        // Both timers run, so a tint or overlay would show up if these states allowed one. The
        // single white call proves that they are left out.
        g_enemyDotTicks[0] = 5;
        g_enemySlowTimer[0] = 5;
        const std::vector<DrawCall> calls = playfieldCalls();
        ASSERT_EQ(calls.size(), 1u) << "one sprite: no bar, overlay or tint";
        EXPECT_EQ(calls[0].source, cell102(2, row.top));
        EXPECT_FLOAT_EQ(calls[0].transform.m11, row.scale);
        EXPECT_EQ(calls[0].colour, 0xFFFFFFFFu);
    }
}

TEST_F(DrawLevel, AWalkingEnemyCarriesItsTintOverlayAndHealthBar)
{
    placeEnemy(5, 7, 1, 300, 100);
    g_enemyFrame[5] = 4;
    g_enemySheetRow[5] = 102;
    g_enemySlowTimer[5] = -3;
    g_enemyDotTicks[5] = 2;
    g_enemyFlash[5] = 0x1C0; // only the low byte counts
    g_enemyHpScale[5] = 1;
    g_enemyHp[5] = 100; // half of 200
    const std::vector<DrawCall> calls = playfieldCalls();
    ASSERT_EQ(calls.size(), 4u);
    // The sprite is shifted by its offset, 300 + 66 - 16 = 350, while overlay and bar stay at the
    // unshifted corner 366. The low byte of the flash, 0xC0, becomes the alpha of the bar; the
    // sprite keeps alpha 0xFF.
    expectSprite(calls[0], {g_texEnemySheets[7], cell102(4, 102), {350, 150}, 0.9f, 0xFF951B81u});
    expectSprite(calls[1], {g_texLightning, {408, 665, 510, 767}, {366, 166}, 0.6f});
    expectSprite(calls[2], {g_texMouse, {896, 137, 1000, 152}, {366, 166}, 0.4f, 0xC0FFFFFFu});
    expectSprite(calls[3], {g_texMouse, {896, 157, 950, 172}, {366, 166}, 0.4f, 0xC0FFFFFFu});
}

struct BarCase {
    int hitPoints;
    int tier;
    int right; // of the front's source rectangle
};

TEST_F(DrawLevel, TheHealthBarShowsTheShareLeftWithinItsBack)
{
    // A tier stands for 100 × (tier + 1) hit points, and the right edge is 900 plus the whole
    // percent left: 399 of 400 is 99.75, cut to 99, giving 999. The share is held between 0 and
    // 100, so -40 gives 900 and 900 of 300 gives 1000. Tiers 28 and -1 count as 100 points: 50
    // gives 950.
    const BarCase cases[] = {
        {400, 3, 1000}, {399, 3, 999},  {1, 0, 901},   {0, 0, 900},     {-40, 0, 900},
        {250, 0, 1000}, {900, 2, 1000}, {50, 28, 950}, {150, -1, 1000},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitPoints << " hp, tier " << c.tier);
        placeEnemy(0, 1, 1, 0, 0);
        g_enemyHp[0] = c.hitPoints;
        g_enemyHpScale[0] = c.tier;
        const std::vector<DrawCall> bar = callsOf(g_texMouse);
        ASSERT_EQ(bar.size(), 2u);
        EXPECT_EQ(bar[1].source, (Rect{896, 157, c.right, 172}));
        EXPECT_EQ(bar[0].colour, 0xFFFFFFFFu) << "an untinted bar";
    }
    g_enemyFlash[0] = 0;
    for (const DrawCall& call : callsOf(g_texMouse)) EXPECT_EQ(call.colour >> 24, 0u);
}

TEST_F(DrawLevel, NearerEnemiesCoverFartherOnesAndFlyersCoverTheKestranes)
{
    // The slots run against the expected order, so drawing by slot number would fail. Two walkers
    // and two flyers let both groups be checked for sorting by y.
    placeEnemy(0, 14, 1, 10, 300); // flyer, nearest
    placeEnemy(1, 1, 1, 20, 200);
    placeEnemy(2, 2, 1, 30, 100);
    placeEnemy(3, 4, 1, 40, 50); // flyer, farthest
    placeKestrane(9, 1, 0, 3, 3);
    std::vector<float> xs;
    std::vector<const RenderTexture*> pictures;
    for (const DrawCall& call : playfieldCalls())
        if (call.texture != g_texMouse->render.get()) {
            xs.push_back(call.transform.dx);
            pictures.push_back(call.texture);
        }
    ASSERT_EQ(xs.size(), 5u);
    // Enemy 2 (y 100) under enemy 1 (y 200), then the Kestrane, then the flyers by y.
    EXPECT_FLOAT_EQ(xs[0], 96);
    EXPECT_FLOAT_EQ(xs[1], 86);
    EXPECT_EQ(pictures[2], g_texKestraneSheets[0][0]->render.get());
    EXPECT_FLOAT_EQ(xs[3], 40 + 66 - 16);
    EXPECT_FLOAT_EQ(xs[4], 10 + 66 - 16);
}

struct KestraneLookCase {
    int type;
    int frame;
    int column; // sheet column and row of types 1..4
    int row;
    Rect cell;
    float scale;
    float offset;
};

TEST_F(DrawLevel, KestranesShowTheirDirectionOrAnimationFrame)
{
    // Types 1 to 4 take their cell from the stored column and row and ignore the frame: type 2 at
    // frame 9 still shows column 7. Type 5 wraps after six frames, so frame 13 is row 2, column 1.
    // The offset of 10 is about half the growth from 0.8 to 1.0, 0.2 × 102 / 2 = 10.2.
    const KestraneLookCase cases[] = {
        {1, 0, 3, 2, cell102(3, 204), 0.8f, 0},   {2, 9, 7, 0, cell102(7, 0), 0.8f, 0},
        {3, 0, 0, 3, cell102(0, 306), 0.8f, 0},   {4, 0, 5, 1, cell102(5, 102), 0.8f, 0},
        {5, 5, 0, 0, cell102(5, 0), 1.0f, 10},    {5, 6, 0, 0, cell102(0, 102), 1.0f, 10},
        {5, 13, 0, 0, cell102(1, 204), 1.0f, 10}, {6, 0, 0, 0, cell102(0, 0), 1.0f, 10},
        {7, 3, 0, 0, cell102(3, 0), 1.0f, 10},    {7, 15, 0, 0, cell102(9, 102), 1.0f, 10},
    };
    for (const KestraneLookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " frame " << c.frame);
        for (int level = 0; level < kKestraneLevels; ++level) {
            placeKestrane(4, c.type, level, 2, 5);
            g_kestraneFrame[4] = c.frame;
            g_kestraneSheetCol[4] = c.column;
            g_kestraneSheetRow[4] = c.row;
            // Types count from 1 and the sheet array from 0, while levels count from 0 in both.
            const Texture* sheet = g_texKestraneSheets[c.type - 1][level];
            const std::vector<DrawCall> calls = callsOf(sheet);
            ASSERT_EQ(calls.size(), 1u);
            expectSprite(calls[0], {sheet, c.cell, {132 + 56 - c.offset, 330 + 46 - c.offset}, c.scale});
        }
    }
}

TEST_F(DrawLevel, KestranesAreDrawnRowByRowThenBySlot)
{
    placeKestrane(0, 1, 0, 1, 4);
    // Slots 1 and 2 share row 2 with the higher column in the lower slot, so sorting by x within a
    // row would swap them and fail.
    placeKestrane(1, 1, 1, 9, 2);
    placeKestrane(2, 1, 2, 3, 2);
    placeKestrane(3, 1, 3, 0, 0);
    std::vector<float> ys, xs;
    for (const DrawCall& call : playfieldCalls()) {
        xs.push_back(call.transform.dx);
        ys.push_back(call.transform.dy);
    }
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(xs, (std::vector<float>{56, 66 * 9 + 56, 66 * 3 + 56, 66 + 56}));
    EXPECT_EQ(ys, (std::vector<float>{46, 66 * 2 + 46, 66 * 2 + 46, 66 * 4 + 46}));
}

TEST_F(DrawLevel, AFiringType6KestraneDrawsAFlickeringBoltFromTheSharedGenerator)
{
    placeKestrane(0, 6, 1, 2, 3);
    placeKestrane(1, 6, 0, 5, 3);
    g_kestraneFrame[0] = 4;
    g_kestraneFrame[1] = 0; // idle: no bolt, no numbers
    // Seeding comes right before one rendered frame, because a second frame would take three more
    // numbers and break the replay below.
    randomSeed(77);
    const std::vector<DrawCall> bolts = callsOf(g_texLightning);
    const int after = randomDraw();

    randomSeed(77);
    // The replay must draw in the same order as the frame: horizontal scale, vertical scale, then
    // angle. The next number then has to equal the one drawn after the frame.
    const double sx = randomDouble(0.5, 1.0);
    const double sy = randomDouble(0.5, 1.0);
    const double angle = randomDouble(0.0, 1.0);
    EXPECT_EQ(after, randomDraw()) << "exactly three numbers were taken";

    ASSERT_EQ(bolts.size(), 1u);
    const DrawCall& bolt = bolts[0];
    EXPECT_EQ(bolt.source, (Rect{59, 107, 138, 175}));
    EXPECT_FLOAT_EQ(bolt.transform.m11, static_cast<float>(sx * std::cos(angle)));
    EXPECT_FLOAT_EQ(bolt.transform.m22, static_cast<float>(sy * std::cos(angle)));
    EXPECT_FLOAT_EQ(bolt.transform.m12, static_cast<float>(-sx * std::sin(angle)));
    // The bolt turns about its own centre, which therefore stays where the unturned one has it.
    const Vec2 centre = bolt.transform.apply({79.0f / 2, 68.0f / 2});
    // The unturned bolt starts 70 right of and 20 below the cell corner, at (202, 218), and
    // measures 79 × 68 before scaling. With a horizontal scale of 1 its centre lies at 202 + 39.5
    // = 241.5.
    EXPECT_NEAR(centre.x, 132 + 70 + 79 * sx / 2, 1e-3);
    EXPECT_NEAR(centre.y, 198 + 20 + 68 * sy / 2, 1e-3);
}

// Builds an unturned 20 × 20 flight at full size. Angle and rotation centre keep the defaults of
// the struct, and tests use the position to tell flights apart.
MotionPath flightAt(float x, float y, double progress)
{
    MotionPath path;
    path.source = {10, 20, 30, 40};
    path.position = {x, y};
    path.scaling = {1.0f, 1.0f};
    path.progress = progress;
    return path;
}

TEST_F(DrawLevel, ExitLightningPlaysOverTheExitThatWasPassed)
{
    g_exitCells[0] = {0, 4};
    g_exitCells[1] = {13, 2};
    EXPECT_TRUE(callsOf(g_texLightning).empty());
    // The exit number counts from 1, so 1 means g_exitCells[0]. Frames fill a grid of three
    // columns of 150-pixel cells from top 223: frame 4 is column 1, row 1, hence {150, 373}. The
    // place is the cell times 66 with no border added: (13, 2) gives (858, 132).
    const struct {
        int exit;
        int frame;
        Rect cell;
        Vec2 at;
    } cases[] = {
        {1, 0, {0, 223, 150, 373}, {0, 264}},
        {1, 2, {300, 223, 450, 373}, {0, 264}},
        {2, 4, {150, 373, 300, 523}, {858, 132}},
        {2, 8, {300, 523, 450, 673}, {858, 132}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        g_exitFlash = c.exit;
        g_exitFlashFrame = c.frame;
        const std::vector<DrawCall> calls = callsOf(g_texLightning);
        ASSERT_EQ(calls.size(), 1u);
        expectSprite(calls[0], {g_texLightning, c.cell, c.at});
    }
}

TEST_F(DrawLevel, ShotsStarsAndVolleysInFlightAreDrawnFromTheirFlights)
{
    // Just the active value 1 counts: 2, -1 and 0 stay hidden. Kind 2 appears from progress 0.4
    // on, kind 3 not at all here, and entry 61 is not drawn although it is active, while 60 is.
    const struct {
        int entry;
        int active;
        int kind;
        double progress;
        bool shown;
    } shots[] = {
        {0, 1, 1, 0.1, true},  {1, 1, 2, 0.39, false}, {2, 1, 2, 0.4, true},   {3, 1, 7, 0.0, true},
        {4, 1, 9, 0.0, true},  {5, 1, 3, 0.5, false},  {6, 2, 1, 0.5, false},  {7, -1, 7, 0.5, false},
        {8, 0, 9, 0.5, false}, {60, 1, 9, 0.2, true},  {61, 1, 1, 0.5, false},
    };
    for (const auto& s : shots) {
        g_shotActive[s.entry] = s.active;
        g_shotKind[s.entry] = s.kind;
        // The x coordinate carries the entry number and y tells shots (1) from volleys (2), so the
        // drawn positions show which flight was drawn and when. Key 4 has both, which fixes the
        // volley before the kind 9 shot.
        g_shotPaths[s.entry] = flightAt(static_cast<float>(s.entry), 1, s.progress);
    }
    for (const int key : {4, 700, 3499}) {
        g_bombActive[key] = 1;
        g_bombKind[key] = 6;
        g_bombPaths[key] = flightAt(static_cast<float>(key), 2, 0.5);
    }
    g_bombActive[9] = 1;
    g_bombKind[9] = 5; // not a volley

    std::vector<Vec2> drawn;
    for (const DrawCall& call : callsOf(g_texLightning)) {
        EXPECT_EQ(call.source, (Rect{10, 20, 30, 40}));
        drawn.push_back({call.transform.dx, call.transform.dy});
    }
    // Per entry: the shot, the volley of that key, then the piercing shot or star.
    const std::vector<Vec2> expected{{0, 1}, {2, 1}, {3, 1}, {4, 2}, {4, 1}, {60, 1}, {700, 2}, {3499, 2}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y) << i;
    }
}

TEST_F(DrawLevel, AFlightKeepsItsScalingTurnAndCentre)
{
    g_shotActive[0] = 1;
    g_shotKind[0] = 1;
    g_shotPaths[0] = flightAt(100, 200, 0.5);
    g_shotPaths[0].scaling = {2.0f, 0.5f};
    g_shotPaths[0].angle = 0.25;
    // The centre is measured from the position in scaled pixels: source point (10, 10) at scales 2
    // and 0.5 is (20, 5), so it must stay at (120, 205) whatever the angle.
    g_shotPaths[0].rotationCentre = {20, 5};
    const std::vector<DrawCall> calls = callsOf(g_texLightning);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].transform.m11, static_cast<float>(2.0 * std::cos(0.25)));
    EXPECT_FLOAT_EQ(calls[0].transform.m22, static_cast<float>(0.5 * std::cos(0.25)));
    const Vec2 centre = calls[0].transform.apply({10, 10}); // the centre in source pixels
    EXPECT_NEAR(centre.x, 120, 1e-3);
    EXPECT_NEAR(centre.y, 205, 1e-3);
}

TEST_F(DrawLevel, ParticlesLieOverTheShotsWhileTheBriefingIsClosed)
{
    mainCreateParticleSystem();
    auto spark = std::make_unique<Particle>();
    spark->frame = {g_texMouse, {0, 0, 8, 8}};
    spark->position = {500, 400};
    std::unique_ptr<Particle> added = std::move(spark);
    ASSERT_TRUE(g_particleSystem->add(added));
    g_shotActive[0] = 1;
    g_shotKind[0] = 1;
    g_shotPaths[0] = flightAt(5, 5, 0.5);

    const std::vector<DrawCall>& calls = frame();
    const int shot = indexOf(calls, g_texLightning);
    const int particle = indexOf(calls, g_texMouse);
    ASSERT_GE(shot, 0);
    // A missing particle gives -1 and fails here too, as the shot's index is known to be at least
    // 0.
    EXPECT_GT(particle, shot);

    g_briefingOpen = 1;
    EXPECT_TRUE(callsOf(g_texMouse).empty());
    // The system is a global that outlives the test, so it is deleted here and the pointer
    // cleared, lest later code reach a deleted object.
    delete g_particleSystem;
    g_particleSystem = nullptr;
}

struct SceneryCase {
    int level; // index: -1 the tutorial
    size_t under;
    size_t foreground;
    Rect firstForeground;
    Vec2 firstAt;
};

TEST_F(DrawLevel, EachLevelLaysItsSceneryPieces)
{
    const SceneryCase cases[] = {
        {-1, 2, 4, {194, 19, 322, 208}, {0, 204}},   {0, 2, 4, {194, 19, 322, 208}, {0, 204}},
        {1, 0, 3, {56, 79, 187, 328}, {0, 289}},     {4, 1, 4, {0, 130, 130, 318}, {0, 297}},
        {12, 1, 4, {25, 0, 192, 205}, {77, 0}},      {16, 0, 7, {201, 4, 454, 259}, {0, 404}},
        {19, 0, 6, {575, 279, 690, 354}, {303, 60}},
    };
    for (const SceneryCase& c : cases) {
        SCOPED_TRACE(c.level);
        g_currentLevel = c.level;
        const std::vector<DrawCall> pieces = callsOf(g_texMapTop);
        ASSERT_EQ(pieces.size(), c.under + c.foreground);
        // The pieces under the Kestranes are drawn first, so their count is also the index of the
        // first foreground piece.
        expectSprite(pieces[c.under], {g_texMapTop, c.firstForeground, c.firstAt});
    }
    g_currentLevel = 20;
    EXPECT_TRUE(callsOf(g_texMapTop).empty());
}

TEST_F(DrawLevel, SceneryLiesBetweenTheLayersOfThePlayfield)
{
    g_currentLevel = 12; // one piece under the Kestranes, twice at (384, 260)
    placeEnemy(0, 1, 1, 0, 0);
    placeEnemy(1, 17, 1, 0, 0);
    placeKestrane(0, 2, 0, 1, 1);
    g_exitFlash = 1;
    g_shotActive[0] = 1;
    g_shotKind[0] = 1;
    g_shotPaths[0] = flightAt(5, 5, 0.5);
    const std::vector<DrawCall>& calls = frame();
    const int walker = indexOf(calls, g_texEnemySheets[0]);
    const int under = indexOf(calls, g_texMapTop);
    const int kestrane = indexOf(calls, g_texKestraneSheets[1][0]);
    const int flyer = indexOf(calls, g_texEnemySheets[13]);
    // Level 12 has a single piece under the Kestranes, so the next scenery call after it already
    // belongs to the foreground.
    const int foreground = indexOf(calls, g_texMapTop, static_cast<size_t>(under) + 1);
    const int lightning = indexOf(calls, g_texLightning);
    ASSERT_GE(walker, 0);
    // Together with the check that the walker was found, this chain of strict comparisons also
    // proves the others present, since a missing picture would have index -1.
    EXPECT_LT(walker, under);
    EXPECT_LT(under, kestrane);
    EXPECT_LT(kestrane, flyer);
    EXPECT_LT(flyer, foreground);
    EXPECT_LT(foreground, lightning);
    EXPECT_EQ(calls[static_cast<size_t>(under)].source, (Rect{423, 15, 514, 148}));
    // The fourth foreground piece repeats the one under the Kestranes but ends two pixel rows
    // higher, at 146 instead of 148.
    EXPECT_EQ(calls[static_cast<size_t>(foreground) + 3].source, (Rect{423, 15, 514, 146}));
}

// A level of the content pack drawn headless and rasterised.
class DrawPackLevel : public PackScreenshotTest {
protected:
    void SetUp() override
    {
        PackScreenshotTest::SetUp();
        g_userFolder = user.path() + "\\";
        g_currentProfile = g_saveSlot = 1;
        g_profileUsed[0] = 1;
        g_storySeen[0] = 1;
        g_profileLevelReached[0] = 19;
        g_tutorialStep = 200;
        // Holds the unit pictures for a Kestrane of type 1 at level 0 and an enemy of type 1. A
        // test that places other units must load their sheets as well.
        loadPictures({{&g_texMouse, "mouse.png"},
                      {&g_texLightning, "blitz.png"},
                      {&g_texKestraneSheets[0][0], "W1_A.png"},
                      {&g_texEnemySheets[0], "E1_A1.png"}});
    }
    void TearDown() override
    {
        // The path is cleared before the temporary folder goes, since the folder is a member and
        // is destroyed after TearDown.
        g_userFolder.clear();
        PackScreenshotTest::TearDown();
    }
    // Writes the frame to a fixed file for viewing, so the last frame drawn replaces the earlier
    // ones. A failed write fails the test but still returns the picture.
    ArgbImage drawFrame()
    {
        const ArgbImage shot = screenshot();
        EXPECT_TRUE(sysWritePngFile(KESTRANES_TEST_DATA "/../draw-level-frame.png", shot));
        return shot;
    }

    TempFolder user;
};

// Screen pixels of the box (x, y, size × size) that differ from the background picture.
int changedPixels(const ArgbImage& shot, const ArgbImage& background, int x, int y, int size)
{
    int changed = 0;
    for (int v = y; v < y + size; ++v)
        for (int u = x; u < x + size; ++u) changed += pixelAt(shot, u, v) != pixelAt(background, u, v);
    return changed;
}

TEST_F(DrawPackLevel, TheLevelShowsItsMapWithTheUnitsAndEnemiesOnIt)
{
    g_currentLevel = 2; // the level the player chose on the map
    gameStartLevel(g_currentLevel, kStartChosen);
    // Set after the level start so that these values hold when the frame is drawn, whatever the
    // start left in them.
    g_inGame = 1;
    g_briefingOpen = 0;
    const ArgbImage map = archivePicture("Map3.png");
    // changedPixels reads both pictures at the same coordinates, which needs a map as wide as the
    // screen.
    ASSERT_EQ(map.width, 1024);

    // An empty frame is the map itself wherever no scenery piece stands.
    const ArgbImage empty = drawFrame();
    EXPECT_EQ(changedPixels(empty, map, 400, 300, 100), 0) << "no scenery of level 3 covers (400, 300)";

    // A Kestrane in cell (6, 4), a walking beetle at (500, 40) and one under the scenery at (200, 0).
    g_kestraneState[0] = 1;
    g_kestraneType[0] = 1;
    g_kestraneX[0] = 66 * 6;
    g_kestraneY[0] = 66 * 4;
    g_enemyState[0] = 1;
    g_enemyType[0] = 1;
    g_enemyX[0] = 500;
    g_enemyY[0] = 40;
    g_enemyHp[0] = 50;
    g_enemyFlash[0] = 255;
    g_enemyState[1] = 1;
    g_enemyType[1] = 1;
    // Drawn from (266, 66) and about 61 pixels wide and high, this enemy lies wholly within the
    // scenery piece, which spans x 232 to 362 and y 0 to 131.
    g_enemyX[1] = 200;
    g_enemyY[1] = 0;
    const ArgbImage shot = drawFrame();
    // The scenery piece (124, 0)-(254, 131) stands unscaled at (232, 0), over the enemy under it.
    const ArgbImage scenery = archivePicture("Map3_1.png");
    int opaque = 0, shown = 0;
    for (int v = 0; v < 131; ++v)
        for (int u = 0; u < 130; ++u)
            if (pixelAt(scenery, 124 + u, v) >> 24 == 0xFF) {
                ++opaque;
                shown += pixelAt(shot, 232 + u, v) == pixelAt(scenery, 124 + u, v);
            }
    // Keeps the equality below from passing on an empty count.
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(shown, opaque);

    // 81 is the sprite's width, 102 × 0.8, cut to whole pixels. A tenth of the box is enough,
    // because much of a cell may be transparent.
    EXPECT_GT(changedPixels(shot, map, 66 * 6 + 56, 66 * 4 + 46, 81), 81 * 81 / 10) << "the Kestrane";
    // The health bar lies in this box too, but it covers at most about 42 × 6 = 252 pixels, below
    // the limit of 372, so the beetle itself must show.
    EXPECT_GT(changedPixels(shot, map, 566, 106, 61), 61 * 61 / 10) << "the beetle";
    // The health bar lies at the enemy's cell corner: its back spans 104 × 0.4 pixels.
    EXPECT_GT(changedPixels(shot, map, 566, 106, 6), 0) << "the health bar";
    // Cells far from both keep the map.
    EXPECT_EQ(changedPixels(shot, map, 150, 150, 40), 0);
}

} // namespace
