// The game's own window on a real display: a picture from the archive, a line in each of the
// five fonts and numbers in strip styles drawn, read back from the window and compared with
// the same frame drawn by the software renderer; effects and a music track through the mixer.
// Needs a display (CI runs it under Xvfb with SDL_VIDEODRIVER=x11); headless drivers skip it.
#include "platform/bitmap_font.h"
#include "platform/graphics_device.h"
#include "platform/ini.h"
#include "platform/main_window.h"
#include "platform/music_player.h"
#include "platform/sound.h"
#include "platform/strip_text.h"
#include "platform/sys/input.h"
#include "platform/sys/letterbox.h"
#include "platform/sys/message_box.h"
#include "platform/sys/renderer_sdl.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "tests/generated_media.h"
#include "tests/graphics_fixture.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr Color kBackground = 0xFF183048u;
constexpr const char* kFontFiles[] = {"IskoolaPotaBold60.fnt", "IskoolaPota24.fnt", "IskoolaPotaBold35.fnt",
                                      "DejaVuSansMono.fnt", "DejaVuSansMono_bold.fnt"};

// One thing drawn on the screen, named for the failure messages.
struct Element {
    std::string name;
    std::function<void()> draw;
};

// The screen rectangle the draw calls [first, last) cover, whole pixels, within the screen.
Rect coveredBox(const std::vector<DrawCall>& draws, size_t first, size_t last)
{
    float left = kScreenWidth, top = kScreenHeight, right = 0.0f, bottom = 0.0f;
    for (size_t i = first; i < last; ++i) {
        const DrawCall& d = draws[i];
        const float w = static_cast<float>(d.source.right - d.source.left);
        const float h = static_cast<float>(d.source.bottom - d.source.top);
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0, h}, Vec2{w, h}}) {
            const Vec2 p = d.transform.apply(corner);
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    return {std::max(0, static_cast<int>(std::floor(left))), std::max(0, static_cast<int>(std::floor(top))),
            std::min(kScreenWidth, static_cast<int>(std::ceil(right))),
            std::min(kScreenHeight, static_cast<int>(std::ceil(bottom)))};
}

bool inside(const Rect& box, int x, int y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// Colours equal up to a small rounding difference per channel (alpha ignored).
bool nearlyEqual(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(ca - cb) > 8) return false;
    }
    return true;
}

struct BoxShares {
    double drawn = 0.0;    // of the box's pixels, the share that is not the background
    double matching = 0.0; // the share equal to the software renderer's frame
};

BoxShares sharesIn(const ArgbImage& window, const ArgbImage& reference, const Rect& box)
{
    int drawn = 0, matching = 0, all = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t pixel = pixelAt(window, x, y);
            drawn += nearlyEqual(pixel, kBackground) ? 0 : 1;
            matching += nearlyEqual(pixel, pixelAt(reference, x, y)) ? 1 : 0;
            ++all;
        }
    if (all == 0) return {};
    return {static_cast<double>(drawn) / all, static_cast<double>(matching) / all};
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        sysSetHeadless(true);
        sysClearRecordedMessages();
        g_userFolder = m_settings.path() + "/";
        g_fullscreen = 0;
        if (!sysWindow().initialise()) GTEST_SKIP() << "no display: SDL's video driver cannot be started";
        ASSERT_TRUE(mainCreateWindow());
        ASSERT_TRUE(mainApplyWindowStyle());
        mainShowWindow();
        ASSERT_TRUE(mainInitDirect3D());
        if (dynamic_cast<RecordingRenderer*>(mainDevice()))
            GTEST_SKIP() << "no display: the video driver is headless (run under Xvfb with SDL_VIDEODRIVER=x11)";
        g_gobArchive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
        ASSERT_NE(g_gobArchive, nullptr) << "the content pack's archive";
    }

    void TearDown() override
    {
        sysInput().close();
        m_fonts.clear();
        for (Texture** slot :
             {&m_picture, &m_unit, &m_enemy, &m_particles, &g_texFont, &g_texHud01, &g_texLB, &g_texMG})
            textureRelease(slot);
        g_musicPlayer.reset();
        mainReleaseSound();
        if (mainDevice()) sysSetRenderer(mainDevice());
        mainReleaseDirect3D();
        gobClose(g_gobArchive);
        g_userFolder.clear();
    }

    void loadPictures()
    {
        ASSERT_TRUE(pngLoadFileTex(&m_picture, "Map1.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&g_texFont, "font.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&g_texHud01, "hud-01.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&g_texLB, "LB.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&g_texMG, "MG.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&m_unit, "W1_A.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&m_enemy, "E1_A1.png", true, false));
        ASSERT_TRUE(pngLoadFileTex(&m_particles, "zusatz.png", true, false));
        for (const char* name : kFontFiles) {
            m_fonts.push_back(std::make_unique<CBitmapFont>(name));
            ASSERT_TRUE(m_fonts.back()->loaded) << name;
        }
    }

    // A line in each font at its own size, the picture's corner beside them and a number in
    // five strip styles below, none overlapping another.
    std::vector<Element> scene()
    {
        std::vector<Element> elements;
        const int32_t fontTops[] = {16, 96, 136, 190, 220};
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            const CBitmapFont* font = m_fonts[i].get();
            const int32_t top = fontTops[i];
            elements.push_back({kFontFiles[i], [font, top] {
                                    font->drawText("Tesk Kestranes", {16, top, 540, top + 80}, 0xFFFFE080, kTextTopLeft,
                                                   -1, false, true, nullptr, false);
                                }});
        }
        elements.push_back({"picture Map1.png", [this] {
                                drawSprite(m_picture, {0, 0, 448, 336}, nullptr, nullptr, 0.0f, {560, 16}, 0xFFFFFFFF);
                            }});
        const struct {
            int32_t style, x, y;
        } numbers[] = {{0, 16, 400}, {3, 300, 400}, {7, 600, 400}, {10, 16, 480}, {11, 16, 580}};
        for (const auto& n : numbers) {
            elements.push_back({"strip style " + std::to_string(n.style), [n] {
                                    drawBitmapText(n.x, n.y, "1234567890", false, n.style, 1.0, 1.0, 26,
                                                   ColorF::fromArgb(0xFFFFFFFF), false);
                                }});
        }
        // Sprites as a level draws them: scaled, coloured, translucent and turned by any angle.
        const struct {
            const char* name;
            Texture* const* texture;
            Rect source;
            float scale, turn;
            Vec2 at;
            Color colour;
        } sprites[] = {
            {"unit scaled 1.1", &m_unit, {0, 0, 102, 102}, 1.1f, 0.0f, {20, 640}, 0xFFFFFFFF},
            {"enemy scaled 0.6 and tinted", &m_enemy, {0, 0, 102, 102}, 0.6f, 0.0f, {160, 650}, 0xFFC080FF},
            {"enemy translucent at 0.9", &m_enemy, {102, 0, 204, 102}, 0.9f, 0.0f, {250, 650}, 0xC8FFFFFF},
            {"unit turned 0.4", &m_unit, {102, 0, 204, 102}, 1.0f, 0.4f, {400, 630}, 0xFFFFFFFF},
            {"enemy turned 2.2, scaled and faded", &m_enemy, {0, 0, 102, 102}, 0.8f, 2.2f, {640, 760}, 0xB0FFE0A0},
            {"particle turned 1.1 and enlarged", &m_particles, {60, 184, 90, 214}, 2.0f, 1.1f, {900, 660}, 0xFFFFFFFF},
            {"unit turned 5.5 at half size", &m_unit, {0, 102, 102, 204}, 0.5f, 5.5f, {700, 650}, 0xFFFFFFFF},
        };
        for (const auto& sprite : sprites) {
            elements.push_back({sprite.name, [sprite] {
                                    const Vec2 scaling{sprite.scale, sprite.scale};
                                    drawSprite(*sprite.texture, sprite.source, &scaling, nullptr, sprite.turn,
                                               sprite.at, sprite.colour);
                                }});
        }
        return elements;
    }

    TempFolder m_settings;
    Texture* m_picture = nullptr;
    Texture* m_unit = nullptr;
    Texture* m_enemy = nullptr;
    Texture* m_particles = nullptr;
    std::vector<std::unique_ptr<CBitmapFont>> m_fonts;
};

TEST_F(RealWindow, ShowsThePictureTextInEveryFontAndDigitsWhereTheyWereDrawn)
{
    ASSERT_NO_FATAL_FAILURE(loadPictures());
    const std::vector<Element> elements = scene();

    mainBeginFrame(kBackground);
    for (const Element& e : elements) e.draw();
    ArgbImage window;
    ASSERT_TRUE(sysReadWindowPixels(window));
    mainPresentFrame();
    mainPumpMessages();
    ASSERT_EQ(window.width, kScreenWidth);
    ASSERT_EQ(window.height, kScreenHeight);
    EXPECT_TRUE(sysWritePngFile(KESTRANES_TEST_DATA "/../real-window-frame.png", window));

    // The same frame through the recording renderer, rasterised by the software renderer.
    RecordingRenderer recorder;
    sysSetRenderer(&recorder);
    texturesRecreate();
    recorder.beginFrame();
    recorder.clear(kBackground);
    std::vector<Rect> boxes;
    for (const Element& e : elements) {
        const size_t first = recorder.current().draws.size();
        e.draw();
        ASSERT_GT(recorder.current().draws.size(), first) << e.name << " draws";
        boxes.push_back(coveredBox(recorder.current().draws, first, recorder.current().draws.size()));
    }
    ArgbImage reference;
    ASSERT_TRUE(sysRasteriseFrame(recorder.current(), kScreenWidth, kScreenHeight, reference));
    sysSetRenderer(mainDevice());
    texturesRecreate();

    for (size_t i = 0; i < elements.size(); ++i) {
        const BoxShares shares = sharesIn(window, reference, boxes[i]);
        EXPECT_GT(shares.drawn, elements[i].name.starts_with("picture") ? 0.9 : 0.1)
            << elements[i].name << " shows in the window";
        EXPECT_GT(shares.matching, 0.98) << elements[i].name << " looks as the software renderer draws it";
    }
    int stray = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool covered = std::any_of(boxes.begin(), boxes.end(), [x, y](const Rect& b) {
                return inside({b.left - 1, b.top - 1, b.right + 1, b.bottom + 1}, x, y);
            });
            if (!covered && !nearlyEqual(pixelAt(window, x, y), kBackground)) ++stray;
        }
    EXPECT_EQ(stray, 0) << "pixels drawn outside every element";
    EXPECT_TRUE(sysRecordedMessages().empty());
}

// A screen-sized picture in which every pixel has its own colour, none of them black: the
// logical pixel shown at any output pixel can be read off its colour.
constexpr uint32_t kPictureMark = 0xFF800000u;

uint32_t pictureColour(int x, int y)
{
    return kPictureMark | static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y);
}

LogicalPixel pixelOfColour(uint32_t colour)
{
    return {static_cast<int>((colour >> 10) & 0x3FFu), static_cast<int>(colour & 0x3FFu)};
}

bool isPicture(uint32_t colour)
{
    return (colour & kPictureMark) == kPictureMark;
}

// Lets the window system carry out a mode switch or a cursor move and SDL take in its events,
// with frames presented meanwhile as the main loop does (a GL driver may take the new size of
// its buffers only with the next frame).
void settle()
{
    for (int i = 0; i < 10; ++i) {
        mainPumpMessages();
        mainBeginFrame(kBackground);
        mainPresentFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// One frame of the picture over the whole logical screen, read back from the window.
ArgbImage drawnPicture(const RenderTexture& picture)
{
    mainBeginFrame(kBackground);
    mainDevice()->drawQuad(picture, {0, 0, kScreenWidth, kScreenHeight}, Affine2D{}, 0xFFFFFFFFu);
    ArgbImage window;
    EXPECT_TRUE(sysReadWindowPixels(window));
    mainPresentFrame();
    return window;
}

// The output pixels showing the picture; empty when none does.
Rect pictureBox(const ArgbImage& window)
{
    Rect box{window.width, window.height, 0, 0};
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x)
            if (isPicture(pixelAt(window, x, y)))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box;
}

// A pixel whose centre lies exactly on the edge between two logical pixels may show either:
// the GL driver breaks the tie its own way.
bool showsAtTie(int shown, int mapped, int output, int origin, float scale)
{
    const float at = (static_cast<float>(output - origin) + 0.5f) / scale;
    return shown == mapped - 1 && at == std::floor(at);
}

// Output pixels where the window shows another logical pixel than the letterbox maps there,
// or anything but black on a bar.
int misplacedPixels(const ArgbImage& window)
{
    const Letterbox box = sysLetterboxFor(window.width, window.height);
    int misplaced = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const uint32_t pixel = pixelAt(window, x, y);
            if (!inside(box.area, x, y)) {
                misplaced += (pixel & 0xFFFFFFu) != 0;
                continue;
            }
            const LogicalPixel shown = pixelOfColour(pixel);
            const LogicalPixel mapped = sysLogicalPixelAt(box, x, y);
            const bool xRight = shown.x == mapped.x || showsAtTie(shown.x, mapped.x, x, box.area.left, box.scale);
            const bool yRight = shown.y == mapped.y || showsAtTie(shown.y, mapped.y, y, box.area.top, box.scale);
            misplaced += !isPicture(pixel) || !xRight || !yRight;
        }
    return misplaced;
}

// The logical pixel the mouse reads with the system cursor at output pixel (x, y).
LogicalPixel cursorReadAt(int x, int y)
{
    sysWarpCursor(x, y);
    settle();
    LogicalPixel read{-1, -1};
    sysInput().readCursor(read.x, read.y);
    return read;
}

std::unique_ptr<RenderTexture> makePicture()
{
    std::vector<uint32_t> argb(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) argb[static_cast<size_t>(y) * kScreenWidth + x] = pictureColour(x, y);
    return mainDevice()->createTexture(kScreenWidth, kScreenHeight, argb.data());
}

// A full-screen frame of the picture: the display's size, the picture whole (its corners the
// screen's corners), centred and as large as the display allows between bars on one axis,
// each pixel where the letterbox puts it.
void expectWholeAndCentred(const ArgbImage& full)
{
    int desktopWidth = 0;
    int desktopHeight = 0;
    sysWindow().desktopSize(desktopWidth, desktopHeight);
    ASSERT_EQ(full.width, desktopWidth) << "the window covers the display";
    ASSERT_EQ(full.height, desktopHeight);
    const Rect box = pictureBox(full);
    ASSERT_LT(box.left, box.right) << "the picture shows";
    EXPECT_EQ(pixelOfColour(pixelAt(full, box.left, box.top)), (LogicalPixel{0, 0}));
    EXPECT_EQ(pixelOfColour(pixelAt(full, box.right - 1, box.top)), (LogicalPixel{kScreenWidth - 1, 0}));
    EXPECT_EQ(pixelOfColour(pixelAt(full, box.left, box.bottom - 1)), (LogicalPixel{0, kScreenHeight - 1}));
    EXPECT_EQ(pixelOfColour(pixelAt(full, box.right - 1, box.bottom - 1)),
              (LogicalPixel{kScreenWidth - 1, kScreenHeight - 1}));
    const int bars[] = {box.left, full.width - box.right, box.top, full.height - box.bottom};
    EXPECT_LE(std::abs(bars[0] - bars[1]), 1) << "left and right bars";
    EXPECT_LE(std::abs(bars[2] - bars[3]), 1) << "top and bottom bars";
    EXPECT_TRUE(bars[0] + bars[1] == 0 || bars[2] + bars[3] == 0) << "the picture fills the display one way";
    EXPECT_LE(std::abs((box.right - box.left) * kScreenHeight - (box.bottom - box.top) * kScreenWidth), kScreenWidth)
        << "the picture keeps its aspect";
    EXPECT_EQ(misplacedPixels(full), 0);
}

TEST_F(RealWindow, FullScreenShowsTheWholeScreenCentredAndTheMouseReadsThePixelUnderIt)
{
    const std::unique_ptr<RenderTexture> picture = makePicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(sysInput().open());

    mainSetFullscreen(true);
    ASSERT_EQ(g_fullscreen, 1) << "the platform took full screen";
    settle();
    const ArgbImage full = drawnPicture(*picture);
    EXPECT_TRUE(sysWritePngFile(KESTRANES_TEST_DATA "/../real-window-fullscreen.png", full));
    ASSERT_NO_FATAL_FAILURE(expectWholeAndCentred(full));

    // The mouse reads the logical pixel shown under the cursor, on a bar the nearest edge's.
    const Rect box = pictureBox(full);
    const int midX = (box.left + box.right) / 2;
    const int midY = (box.top + box.bottom) / 2;
    for (const auto& [x, y] : {std::pair{box.left, box.top}, std::pair{box.right - 1, box.bottom - 1},
                               std::pair{midX, midY}, std::pair{box.left + 5, box.bottom - 7}})
        EXPECT_EQ(cursorReadAt(x, y), pixelOfColour(pixelAt(full, x, y))) << "cursor at " << x << ", " << y;
    if (box.top > 0) {
        EXPECT_EQ(cursorReadAt(midX, 0), (LogicalPixel{pixelOfColour(pixelAt(full, midX, midY)).x, 0}))
            << "on the top bar";
    }

    // Back in a window: the screen pixel for pixel again.
    mainSetFullscreen(false);
    ASSERT_EQ(g_fullscreen, 0);
    settle();
    const ArgbImage windowed = drawnPicture(*picture);
    EXPECT_EQ(windowed.width, kScreenWidth);
    EXPECT_EQ(windowed.height, kScreenHeight);
    EXPECT_EQ(pictureBox(windowed), (Rect{0, 0, kScreenWidth, kScreenHeight}));
    EXPECT_EQ(misplacedPixels(windowed), 0);
    EXPECT_EQ(cursorReadAt(300, 200), (LogicalPixel{300, 200}));
    EXPECT_TRUE(sysRecordedMessages().empty());
}

// A game started in full screen: its window is made for full screen, as start-up makes it.
TEST_F(RealWindow, AWindowMadeForFullScreenCoversTheDisplay)
{
    mainReleaseDirect3D();
    g_fullscreen = 1;
    ASSERT_TRUE(mainCreateWindow());
    mainShowWindow();
    ASSERT_TRUE(mainApplyWindowStyle());
    ASSERT_TRUE(mainInitDirect3D());
    const std::unique_ptr<RenderTexture> picture = makePicture();
    ASSERT_NE(picture, nullptr);
    settle();
    expectWholeAndCentred(drawnPicture(*picture));
    EXPECT_TRUE(sysRecordedMessages().empty());
}

// Polls the player for the end of its track for at most a few seconds.
bool waitForCompletion(CPlayerMP3& player)
{
    for (int i = 0; i < 500; ++i) {
        if (player.isComplete()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(RealWindow, PlaysAnEffectAndTheMenuMusicThroughTheMixer)
{
    g_playSound = 1;
    ASSERT_TRUE(mainInitSound());
    ASSERT_TRUE(g_soundDeviceOpen) << "no audio device; SDL_AUDIODRIVER=dummy gives a silent one";
    EXPECT_EQ(g_playSound, 1);
    for (int slot = 0; slot < kSoundEffectCount; ++slot) EXPECT_TRUE(g_soundBuffers[slot]) << soundFileOfSlot(slot);
    ASSERT_NE(soundFileOf(209), nullptr);
    soundPlay(209);

    // The game's relative track names, in a folder holding the pack's menu track and its first half second.
    CurrentTempFolder folder;
    std::ifstream in(KESTRANES_TEST_DATA "/musik/Intro.mp3", std::ios::binary);
    const std::string track{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(track.empty());
    folder.write("musik/Intro.mp3", track);
    folder.write("musik/kurz.mp3", track.substr(0, 8000)); // 128 kbit/s: half a second

    g_musicPlayer = std::make_unique<CPlayerMP3>();
    CPlayerMP3& player = *g_musicPlayer;
    ASSERT_EQ(player.hrLoad("musik\\Intro.mp3"), kMusicOk);
    EXPECT_EQ(player.hrSetVolume(-693), kMusicOk);
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_EQ(player.state(), CPlayerMP3::kPlaying);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(player.isComplete()) << "the menu track lasts far longer";
    EXPECT_EQ(player.hrPause(), kMusicOk);
    EXPECT_EQ(player.state(), CPlayerMP3::kPaused);
    EXPECT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_EQ(player.hrStop(), kMusicOk);
    EXPECT_EQ(player.state(), CPlayerMP3::kStopped);

    ASSERT_EQ(player.hrLoad("musik\\kurz.mp3"), kMusicOk);
    ASSERT_EQ(player.hrPlay(), kMusicOk);
    EXPECT_TRUE(waitForCompletion(player)) << "the cut track plays to its end";
    EXPECT_TRUE(sysRecordedMessages().empty());
}

} // namespace
