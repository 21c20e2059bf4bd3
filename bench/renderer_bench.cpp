// Drawing cost: the busiest level frame through SDL's software renderer and through the
// recording renderer, single sprites by path, and laying out a screenful of wrapped text.
#include "platform/bitmap_font.h"
#include "platform/strip_text.h"
#include "platform/textures.h"
#include "platform/utilities.h"
#include "platform/sys/renderer_recording.h"
#include "platform/sys/screenshot.h"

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
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y)) % 102;
            const uint32_t alpha = opaque ? 255u : edge < 8 ? 0u : edge < 16 ? 128u : 255u;
            argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = (alpha << 24) | rgb;
        }
    return argb;
}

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
    font->pages.push_back(page);
    for (int c = 32; c < 256; ++c)
        font->glyphs[static_cast<uint32_t>(c)] = FontGlyph{c, (c % 32) * 12, (c / 32) * 20, 12, 20, 0, 4, 11, 0};
    return font;
}

const std::string kParagraph =
    "Die Kestranes halten die Stellung, solange der Nachschub rollt. Wer klug baut, lenkt die Gegner "
    "auf lange Wege und spart Gold fuer die Verbesserungen, die spaeter den Ausschlag geben. ";

// The sprites of a busy level frame: background, 60 enemies and 60 Kestranes of 102 × 102,
// 120 shots (every third one turned), the HUD and 300 glyphs of text.
class LevelFrame {
public:
    explicit LevelFrame(Renderer& renderer)
        : m_background(makeTexture(renderer, 1024, 768, 0x3C8C3C, true)),
          m_kestranes(makeTexture(renderer, 1024, 1024, 0x8050C0, false)),
          m_enemies(makeTexture(renderer, 1024, 1024, 0xC04040, false)),
          m_shots(makeTexture(renderer, 256, 256, 0xFFE060, false)),
          m_hud(makeTexture(renderer, 1024, 256, 0x303050, false)),
          m_glyphs(makeTexture(renderer, 384, 160, 0xFFFFFF, false)),
          m_font(makeFont(m_glyphs.get()))
    {
        m_font->pages[0] = m_glyphs.get();
    }
    ~LevelFrame() { m_font->pages.clear(); }

    void draw(Renderer& renderer)
    {
        renderer.beginFrame();
        renderer.clear(0xFF000000);
        drawSprite(m_background.get(), {0, 0, 1024, 768}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);
        for (int i = 0; i < 60; ++i) {
            const Rect cell{(i % 10) * 102, (i / 10) * 102, (i % 10) * 102 + 102, (i / 10) * 102 + 102};
            drawSprite(m_kestranes.get(), cell, nullptr, nullptr, 0.0f, cellPosition(i), 0xFFFFFFFF);
        }
        for (int i = 0; i < 60; ++i) {
            const Rect cell{(i % 8) * 102, 102, (i % 8) * 102 + 102, 204};
            const Vec2 scaling{0.6f + 0.1f * static_cast<float>(i % 5), 0.6f + 0.1f * static_cast<float>(i % 5)};
            drawSprite(m_enemies.get(), cell, &scaling, nullptr, 0.0f, {static_cast<float>(30 + i * 16), 300.0f},
                       i % 7 == 0 ? 0xFFB080FF : 0xFFFFFFFF);
            drawSprite(m_hud.get(), {0, 200, 100, 210}, nullptr, nullptr, 0.0f,
                       {static_cast<float>(30 + i * 16), 290.0f}, 0xC0FFFFFF);
        }
        for (int i = 0; i < 120; ++i) {
            const Vec2 centre{8, 8};
            const float turn = i % 3 == 0 ? 0.1f * static_cast<float>(i) : 0.0f;
            drawSprite(m_shots.get(), {0, 0, 16, 16}, nullptr, &centre, turn,
                       {static_cast<float>(66 + (i * 37) % 900), static_cast<float>(66 + (i * 53) % 600)}, 0xFFFFFFFF);
        }
        drawSprite(m_hud.get(), {0, 0, 1024, 66}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);
        drawSprite(m_hud.get(), {0, 66, 1024, 132}, nullptr, nullptr, 0.0f, {0, 702}, 0xFFFFFFFF);
        m_font->drawText(kParagraph.substr(0, 150), {40, 80, 1000, 200}, 0xFFFFFFFF, 0, 24, true, true, nullptr, true);
        m_font->drawText(kParagraph.substr(0, 150), {40, 600, 1000, 700}, 0xFFFFFF00, 4, 18, true, true, nullptr, true);
        renderer.present();
    }

private:
    static Vec2 cellPosition(int i)
    {
        return {static_cast<float>(66 + (i % 14) * 66 - 18), static_cast<float>(66 + (i / 14) * 66 - 18)};
    }

    std::unique_ptr<Texture> m_background, m_kestranes, m_enemies, m_shots, m_hud, m_glyphs;
    std::unique_ptr<CBitmapFont> m_font;
};

void BusyLevelFrameSoftware(benchmark::State& state)
{
    SoftwareCanvas canvas(1024, 768);
    sysSetRenderer(&canvas.renderer());
    LevelFrame frame(canvas.renderer());
    for (auto _ : state) {
        frame.draw(canvas.renderer());
        canvas.flush();
    }
    sysSetRenderer(nullptr);
}
BENCHMARK(BusyLevelFrameSoftware)->Unit(benchmark::kMillisecond);

void BusyLevelFrameRecording(benchmark::State& state)
{
    RecordingRenderer recorder;
    sysSetRenderer(&recorder);
    LevelFrame frame(recorder);
    for (auto _ : state) {
        frame.draw(recorder);
        benchmark::DoNotOptimize(recorder.presented().draws.data());
    }
    state.counters["draws"] = static_cast<double>(recorder.presented().draws.size());
    sysSetRenderer(nullptr);
}
BENCHMARK(BusyLevelFrameRecording)->Unit(benchmark::kMicrosecond);

void RasteriseRecordedBusyFrame(benchmark::State& state)
{
    RecordingRenderer recorder;
    sysSetRenderer(&recorder);
    LevelFrame frame(recorder);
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
        for (int i = 0; i < 100; ++i)
            drawSprite(sheet.get(), {0, 0, 102, 102}, path == 1 ? &scaling : nullptr, path == 3 ? &centre : nullptr,
                       path == 3 ? 0.7f : 0.0f, {static_cast<float>(8 * i), 200}, path == 2 ? 0x80FFFFFF : 0xFFFFFFFF);
        canvas.flush();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    sysSetRenderer(nullptr);
}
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
    state.counters["glyphs"] = static_cast<double>(recorder.current().draws.size());
    font->pages.clear();
    sysSetRenderer(nullptr);
}
BENCHMARK(WrapScreenfulOfText)->Unit(benchmark::kMicrosecond);

} // namespace
