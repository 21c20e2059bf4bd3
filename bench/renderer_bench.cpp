// Drawing cost: the busiest level frame through SDL's software renderer and through the
// recording renderer, single sprites by path, and laying out a screenful of wrapped text.
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/strip_text.h"
#include "platform/sys/renderer_recording.h"
#include "platform/sys/screenshot.h"
#include "platform/textures.h"
#include "platform/utilities.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture with soft alpha at its edges, like the sheets of Kestranes and enemies.
std::vector<uint32_t> sheetPixels(int width, int height, uint32_t rgb, bool opaque)
{
    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance to the nearest border. It reaches 50 on a 102 × 102 sprite and 79 on the
            // 384 × 160 font page, so the modulo changes nothing at these sizes; a larger picture
            // would repeat the soft edge every 102 pixels inwards.
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y)) % 102;
            // Distances 0 to 7 are transparent, 8 to 15 half transparent and the rest solid, which
            // leaves a solid core of 70 × 70 on a 102 × 102 sprite.
            const uint32_t alpha = opaque ? 255u : edge < 8 ? 0u : edge < 16 ? 128u : 255u;
            // The colour is combined by OR, so the top byte of `rgb` must be zero or it would leak
            // into the alpha.
            argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = (alpha << 24) | rgb;
        }
    return argb;
}

// The texture is tied to the given renderer. Callers declare the renderer first, so that it is
// destroyed after the texture.
std::unique_ptr<Texture> makeTexture(Renderer& renderer, int width, int height, uint32_t rgb, bool opaque)
{
    auto t = std::make_unique<Texture>();
    const auto pixels = sheetPixels(width, height, rgb, opaque);
    t->render = renderer.createTexture(width, height, pixels.data());
    t->owner = &renderer;
    t->width = width;
    t->height = height;
    return t;
}

// A font of size 24 whose glyphs are 12 × 20 cells of one page.
std::unique_ptr<CBitmapFont> makeFont(Texture* page)
{
    auto font = std::make_unique<CBitmapFont>("bench font");
    font->size = 24;
    font->lineHeight = 28;
    font->loaded = true;
    // The font only borrows the page; the caller keeps ownership and must take it off again before
    // the font goes.
    font->pages.push_back(page);
    // 32 codes to a row, so 'A' (65) sits at x 12, y 40. The last cell, code 255, ends at 384 ×
    // 160, exactly the page size makeTexture is asked for.
    for (int c = 32; c < 256; ++c)
        font->glyphs[static_cast<uint32_t>(c)] = FontGlyph{c, (c % 32) * 12, (c / 32) * 20, 12, 20, 0, 4, 11, 0};
    return font;
}

// The closing space keeps words apart when WrapScreenfulOfText strings copies together.
const std::string kParagraph =
    "Die Kestranes halten die Stellung, solange der Nachschub rollt. Wer klug baut, lenkt die Gegner "
    "auf lange Wege und spart Gold fuer die Verbesserungen, die spaeter den Ausschlag geben. ";

// The busiest level frame, drawn from the content pack's pictures: the playfield, 60 Kestranes
// and 60 enemies of 102 × 102 with their health bars, 120 shots (two in three turned towards
// their targets), the HUD panels and about 300 glyphs of text.
class LevelFrame {
public:
    // The renderer must already be set through sysSetRenderer, as each benchmark does before it
    // creates a frame.
    LevelFrame()
    {
        m_archive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
        // The pack becomes the global archive, which the loads by bare name below rely on, and
        // m_archive keeps the previous one for the destructor to put back.
        std::swap(m_archive, g_gobArchive);
        load(m_map, "Map1.png");
        load(m_mapTop, "Map1_1.png");
        load(m_mouse, "mouse.png");
        load(m_hud, "hud-01.png");
        load(m_lb, "LB.png");
        load(m_shots, "blitz.png");
        const char* levels = "Abcd";
        // The level letter cycles through four, so t = 0 loads W1_A.png and t = 5 loads W6_b.png.
        for (int t = 0; t < 7; ++t) load(m_kestranes[t], "W" + std::to_string(t + 1) + "_" + levels[t % 4] + ".png");
        const char* enemies[] = {"E1_A1.png", "E3_A1.png", "E5_A1.png", "E7_A1.png", "E14_A1.png", "E17_A1.png"};
        for (int e = 0; e < 6; ++e) load(m_enemies[e], enemies[e]);
        m_text = std::make_unique<CBitmapFont>("IskoolaPota24.fnt");
        m_numbers = std::make_unique<CBitmapFont>("DejaVuSansMono_bold.fnt");
    }
    ~LevelFrame()
    {
        // Members are destroyed only after this body has run, so the fonts are dropped by hand
        // while the pack is still open.
        m_text.reset();
        m_numbers.reset();
        for (Texture** t : {&m_map, &m_mapTop, &m_mouse, &m_hud, &m_lb, &m_shots}) textureRelease(t);
        // Iterating by reference hands textureRelease the address of the member itself, not of a
        // copy.
        for (Texture*& t : m_kestranes) textureRelease(&t);
        for (Texture*& t : m_enemies) textureRelease(&t);
        // Swap first, then close: after the swap m_archive is the pack again, and the earlier
        // global archive stays open.
        std::swap(m_archive, g_gobArchive);
        gobClose(m_archive);
    }
    // Loads that fail are only counted, so this has to be asked before the first draw.
    bool ready() const { return m_missing == 0 && m_text->loaded && m_numbers->loaded; }

    void draw(Renderer& renderer)
    {
        renderer.beginFrame();
        renderer.clear(0xFF000000);
        drawSprite(m_map, {0, 0, 1024, 768}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);
        for (int i = 0; i < 60; ++i) {
            // Fourteen to a row, every second cell row: i = 59 lands in column 3, row 4, at (246,
            // 576).
            const Vec2 at{static_cast<float>(48 + (i % 14) * 66), static_cast<float>(48 + (i / 14) * 132)};
            drawSprite(m_kestranes[i % 7], {0, 0, 102, 102}, nullptr, nullptr, 0.0f, at, 0xFFFFFFFF);
        }
        for (int i = 0; i < 60; ++i) {
            const float scale = i % 3 == 0 ? 0.6f : i % 3 == 1 ? 0.9f : 1.1f;
            const Vec2 scaling{scale, scale};
            // The factor 67 scatters the heights while x advances evenly: i = 9 gives 603 % 560 =
            // 43, so the enemy stands at (175, 143).
            const Vec2 at{static_cast<float>(40 + i * 15), static_cast<float>(100 + (i * 67) % 560)};
            // Cells are taken along the sheet's diagonal; the fourth spans 306 to 408 both ways.
            const Rect cell{(i % 4) * 102, (i % 4) * 102, (i % 4) * 102 + 102, (i % 4) * 102 + 102};
            drawSprite(m_enemies[i % 6], cell, &scaling, nullptr, 0.0f, at, i % 5 == 0 ? 0xFFC080FF : 0xFFFFFFFF);
            // The bar's background goes first, since the fill is laid over it 4 pixels further
            // right. The fill is i pixels wide here, so enemy 0 has an empty one.
            drawSprite(m_mouse, {896, 137, 1000, 152}, nullptr, nullptr, 0.0f, at - Vec2{0, 14}, 0xFFFFFFFF);
            drawSprite(m_mouse, {900, 157, 900 + i % 100, 172}, nullptr, nullptr, 0.0f, at - Vec2{-4, 14}, 0xC8FFFFFF);
        }
        for (int i = 0; i < 120; ++i) {
            // Half of the 52 × 10 source rectangle that the odd shots use.
            const Vec2 centre{26, 5};
            // Every third shot keeps angle 0, the others turn further with their index: shot 100
            // gets 5.0.
            const float turn = i % 3 == 0 ? 0.0f : 0.05f * static_cast<float>(i);
            const Vec2 at{static_cast<float>(66 + (i * 37) % 900), static_cast<float>(66 + (i * 53) % 600)};
            drawSprite(m_shots, i % 2 ? Rect{628, 35, 680, 45} : Rect{693, 29, 727, 48}, nullptr, &centre, turn, at,
                       0xFFFFFFFF);
        }
        // From here on order matters: the upper map layer covers units and shots, the panels cover
        // the map, and the text comes last because its box lies inside the panel drawn just before
        // it.
        drawSprite(m_mapTop, {0, 0, 1024, 768}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);
        // 668 plus the height of 100 ends at the bottom edge of the 768 high screen.
        drawSprite(m_lb, {0, 0, 1023, 100}, nullptr, nullptr, 0.0f, {0, 668}, 0xFFFFFFFF);
        drawSprite(m_hud, {0, 0, 1024, 66}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);
        drawSprite(m_mouse, {48, 422, 469, 642}, nullptr, nullptr, 0.0f, {580, 440}, 0xE0FFFFFF);
        m_text->drawText(kParagraph, {600, 460, 1000, 640}, 0xFFFFFFFF, 0, 17, true, true, nullptr, true);
        m_numbers->drawText("Gold 12345  Leben 20  Welle 17/39", {20, 20, 1000, 60}, 0xFFFFFFFF, 0, 22, false, true,
                            nullptr, true);
        // The recording benchmarks read the finished frame through presented(), so the frame has
        // to be closed here.
        renderer.present();
    }

private:
    void load(Texture*& slot, const std::string& name)
    {
        if (!pngLoadFileTex(&slot, name.c_str(), true, true)) ++m_missing;
    }

    GobArchive* m_archive = nullptr;
    Texture* m_map = nullptr;
    Texture* m_mapTop = nullptr;
    Texture* m_mouse = nullptr;
    Texture* m_hud = nullptr;
    Texture* m_lb = nullptr;
    Texture* m_shots = nullptr;
    Texture* m_kestranes[7] = {};
    Texture* m_enemies[6] = {};
    std::unique_ptr<CBitmapFont> m_text;
    std::unique_ptr<CBitmapFont> m_numbers;
    int m_missing = 0;
};

void BusyLevelFrameSoftware(benchmark::State& state)
{
    // The canvas is declared before the frame and so outlives it, including the textures the frame
    // releases in its destructor.
    SoftwareCanvas canvas(1024, 768);
    sysSetRenderer(&canvas.renderer());
    LevelFrame frame;
    if (!frame.ready()) state.SkipWithError("the content pack is missing");
    for (auto _ : state) {
        frame.draw(canvas.renderer());
        // Flushed inside the loop, so that its cost counts towards the frame.
        canvas.flush();
    }
    sysSetRenderer(nullptr);
}
BENCHMARK(BusyLevelFrameSoftware)->Unit(benchmark::kMillisecond);

void BusyLevelFrameRecording(benchmark::State& state)
{
    RecordingRenderer recorder;
    sysSetRenderer(&recorder);
    LevelFrame frame;
    if (!frame.ready()) state.SkipWithError("the content pack is missing");
    for (auto _ : state) {
        frame.draw(recorder);
        benchmark::DoNotOptimize(recorder.presented().draws.data());
    }
    // Every pass draws the same picture, so the last frame's count holds for each of them.
    state.counters["draws"] = static_cast<double>(recorder.presented().draws.size());
    sysSetRenderer(nullptr);
}
BENCHMARK(BusyLevelFrameRecording)->Unit(benchmark::kMicrosecond);

void RasteriseRecordedBusyFrame(benchmark::State& state)
{
    RecordingRenderer recorder;
    sysSetRenderer(&recorder);
    LevelFrame frame;
    if (!frame.ready()) state.SkipWithError("the content pack is missing");
    // Drawn once outside the loop: only turning the recorded calls into pixels is timed, into an
    // image that is reused from pass to pass.
    frame.draw(recorder);
    ArgbImage out;
    for (auto _ : state) benchmark::DoNotOptimize(sysRasteriseFrame(recorder.presented(), 1024, 768, out));
    sysSetRenderer(nullptr);
}
BENCHMARK(RasteriseRecordedBusyFrame)->Unit(benchmark::kMillisecond);

// A 102 × 102 sprite by path: 0 plain copy, 1 scaled, 2 modulated, 3 turned; 100 per pass.
void SpriteOnSoftwareRenderer(benchmark::State& state)
{
    SoftwareCanvas canvas(1024, 768);
    sysSetRenderer(&canvas.renderer());
    auto sheet = makeTexture(canvas.renderer(), 102, 102, 0x8050C0, false);
    const Vec2 scaling{0.8f, 0.8f};
    const Vec2 centre{51, 51};
    const int path = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Sprites overlap at steps of 8 pixels. The last starts at x = 792 and, at full size and
        // unturned, ends at 894, still on the canvas.
        for (int i = 0; i < 100; ++i)
            drawSprite(sheet.get(), {0, 0, 102, 102}, path == 1 ? &scaling : nullptr, path == 3 ? &centre : nullptr,
                       path == 3 ? 0.7f : 0.0f, {static_cast<float>(8 * i), 200}, path == 2 ? 0x80FFFFFF : 0xFFFFFFFF);
        // One flush per hundred sprites, so its cost is spread over the items counted below.
        canvas.flush();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    sysSetRenderer(nullptr);
}
// DenseRange includes both ends, giving one run for each of the four paths.
BENCHMARK(SpriteOnSoftwareRenderer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void WrapScreenfulOfText(benchmark::State& state)
{
    RecordingRenderer recorder;
    sysSetRenderer(&recorder);
    auto page = makeTexture(recorder, 384, 160, 0xFFFFFF, false);
    auto font = makeFont(page.get());
    std::string text;
    while (text.size() < 2000) text += kParagraph;
    for (auto _ : state) {
        recorder.beginFrame();
        font->drawText(text, {20, 20, 1004, 748}, 0xFFFFFFFF, 0, 20, true, true, nullptr, true);
    }
    // Read from current(), not presented(), because this loop never presents its frame.
    state.counters["glyphs"] = static_cast<double>(recorder.current().draws.size());
    // The texture belongs to `page`, so the font lets go of its borrowed pointer before either is
    // destroyed.
    font->pages.clear();
    sysSetRenderer(nullptr);
}
BENCHMARK(WrapScreenfulOfText)->Unit(benchmark::kMicrosecond);

} // namespace
