/*
 * Checks loading PNG pictures into texture slots and drawing them as sprites, in two ways.
 * SpritePixels draws into a real software canvas and reads the pixels back, which shows sampling,
 * blending and coverage. The loading tests use a recording renderer instead and look at slots,
 * message boxes and draw calls. Both depend on process-wide state, the current renderer and the
 * recorded messages, so a test that swaps the renderer has to put the old one back before its own
 * goes out of scope.
 */
#include "platform/textures.h"

#include "tests/graphics_fixture.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Draws through SDL's software renderer into a 256 × 256 canvas cleared to black.
class SpritePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas.valid());
        sysSetHeadless(true);
        // Must come before the first picture(), because a texture draws only with the renderer it
        // was made for.
        sysSetRenderer(&canvas.renderer());
        canvas.renderer().clear(kBlack);
    }
    void TearDown() override
    {
        // Textures go while their renderer still exists; clearing the global afterwards keeps it
        // from pointing at the destroyed canvas.
        for (Texture*& t : textures) textureRelease(&t);
        sysSetRenderer(nullptr);
    }

    // A loose picture file made for the test and loaded into a fresh slot.
    Texture* picture(int width, int height, const std::vector<uint32_t>& argb)
    {
        // The number of pictures so far serves as the file name, so two pictures in one test do
        // not share a file.
        std::string name = std::to_string(textures.size());
        name += ".png";
        const std::string path = folder.write(name, pngOf(width, height, argb));
        Texture* slot = nullptr;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(pngLoadFileTex(&slot, path.c_str(), false, false));
        textures.push_back(slot);
        return slot;
    }
    Texture* filled(int width, int height, uint32_t argb)
    {
        return picture(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), argb));
    }

    // The bounding box and count of pixels that are not black.
    struct Coverage {
        int count = 0;
        // Starts inside out, so the first covered pixel sets all four edges. Right and bottom are
        // exclusive; if nothing was drawn the box keeps these values and count is 0.
        Rect box{1 << 20, 1 << 20, -1, -1};
    };
    Coverage covered() const
    {
        Coverage c;
        const ArgbImage out = canvas.pixels();
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                if (pixelAt(out, x, y) != kBlack) {
                    ++c.count;
                    c.box = {std::min(c.box.left, x), std::min(c.box.top, y), std::max(c.box.right, x + 1),
                             std::max(c.box.bottom, y + 1)};
                }
        return c;
    }
    // Reads the canvas afresh on each call, so it sees what has been drawn up to that moment.
    uint32_t at(int x, int y) const { return pixelAt(canvas.pixels(), x, y); }

    SoftwareCanvas canvas{256, 256};
    TempFolder folder;
    std::vector<Texture*> textures;
};

} // namespace

TEST_F(SpritePixels, RotationByAQuarterTurnPutsPixelTenZeroAboveThePosition)
{
    std::vector<uint32_t> argb(16 * 4, kBlue);
    argb[10] = kRed; // (10, 0)
    const Texture* t = picture(16, 4, argb);
    // A quarter turn maps (u, v) to (100 + v, 100 − u), so (10, 0) lands on (100, 90).
    drawSprite(t, {0, 0, 16, 4}, nullptr, nullptr, std::numbers::pi_v<float> / 2, {100, 100}, kWhite);
    EXPECT_EQ(at(100, 90), kRed);
    // The picture turned counter-clockwise: its top row runs upwards from the position.
    EXPECT_EQ(at(100, 99), kBlue);
    // This is texel (15, 3), the far corner of the picture.
    EXPECT_EQ(at(103, 85), kBlue);
    EXPECT_EQ(covered().count, 16 * 4);
}

TEST_F(SpritePixels, ScalingByTwoPutsPixelThreeFourAtTwiceItsOffset)
{
    std::vector<uint32_t> argb(8 * 8, kBlue);
    argb[4 * 8 + 3] = kRed; // (3, 4)
    const Texture* t = picture(8, 8, argb);
    const Vec2 scaling{2, 2};
    drawSprite(t, {0, 0, 8, 8}, &scaling, nullptr, 0.0f, {50, 40}, kWhite);
    // Texel (3, 4) covers two pixels each way from (50 + 6, 40 + 8); the blue checks below hit
    // texels 2 and 4 in x, just beside it.
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(at(56 + dx, 48 + dy), kRed);
    EXPECT_EQ(at(55, 48), kBlue);
    EXPECT_EQ(at(58, 49), kBlue);
    const Coverage c = covered();
    EXPECT_EQ(c.box, (Rect{50, 40, 66, 56}));
}

TEST_F(SpritePixels, ColourKeyMakesExactlyItsColourTransparent)
{
    // The two texels differ by one step of blue, so a key compared with any tolerance would
    // swallow both.
    const Texture* t = picture(2, 1, {0xFF00FF64, 0xFF00FF65});
    drawSprite(t, {0, 0, 2, 1}, nullptr, nullptr, 0.0f, {10, 10}, kWhite);
    EXPECT_EQ(at(10, 10), kBlack);
    EXPECT_EQ(at(11, 10), 0xFF00FF65u);
}

TEST_F(SpritePixels, WholePictureRectangleDrawsAllOfItAndNothingMore)
{
    const Texture* t = filled(100, 60, kWhite);
    drawSprite(t, {0, 0, 100, 60}, nullptr, nullptr, 0.0f, {20, 30}, kWhite);
    const Coverage c = covered();
    // Count and box are checked together: a count equal to the area of the box means that it has
    // no holes.
    EXPECT_EQ(c.count, 100 * 60);
    EXPECT_EQ(c.box, (Rect{20, 30, 120, 90}));
}

TEST_F(SpritePixels, SourceOutsideThePictureIsTransparent)
{
    const Texture* t = picture(4, 1, {kRed, kRed, kBlue, kBlue});
    // The position belongs to the corner of the requested rectangle, (2, -3), not to the first
    // texel that exists. Columns 4 to 8 would show colour if the edge texels were repeated.
    drawSprite(t, {2, -3, 9, 1}, nullptr, nullptr, 0.0f, {10, 10}, kWhite);
    // Only texels (2, 0) and (3, 0) exist: they land three rows down, where row 0 of the cut is.
    EXPECT_EQ(at(10, 13), kBlue);
    EXPECT_EQ(at(11, 13), kBlue);
    EXPECT_EQ(covered().count, 2);
}

TEST_F(SpritePixels, HalfAlphaColourHalvesOpacity)
{
    const Texture* t = filled(4, 4, kWhite);
    drawSprite(t, {0, 0, 4, 4}, nullptr, nullptr, 0.0f, {0, 0}, 0x80FFFFFF);
    const Vec2 centre{2, 2};
    // The turned sprite must blend like the upright one. Its centre (2, 2) stays at position plus
    // centre, (102, 102), which is the pixel read below.
    drawSprite(t, {0, 0, 4, 4}, nullptr, &centre, 0.3f, {100, 100}, 0x80FFFFFF);
    for (uint32_t p : {at(1, 1), at(102, 102)}) {
        // White at alpha 0x80 over black gives about 128; the tolerance allows for rounding in the
        // blend.
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 2);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 2);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 2);
    }
}

TEST_F(SpritePixels, ColourModulatesEachChannel)
{
    const Texture* t = filled(2, 2, kWhite);
    // White times 0x60 is 0x60 in each channel, and full alpha keeps the black background out of
    // the result.
    drawSprite(t, {0, 0, 2, 2}, nullptr, nullptr, 0.0f, {5, 5}, 0xFF606060);
    const uint32_t p = at(5, 5);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x60, 1);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x60, 1);
}

TEST_F(SpritePixels, ReversedSourceIsLaidLeftwardsUnmirrored)
{
    const Texture* t = picture(4, 1, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040});
    // With left and right swapped the picture ends at the position instead of starting there: it
    // fills x 16 to 19, and texel 0 is still leftmost.
    drawSprite(t, {4, 0, 0, 1}, nullptr, nullptr, 0.0f, {20, 5}, kWhite);
    EXPECT_EQ(at(16, 5), 0xFF000010u);
    EXPECT_EQ(at(17, 5), 0xFF000020u);
    EXPECT_EQ(at(18, 5), 0xFF000030u);
    EXPECT_EQ(at(19, 5), 0xFF000040u);
    EXPECT_EQ(covered().count, 4);
}

TEST_F(SpritePixels, LaterDrawsLandOverEarlierOnes)
{
    const Texture* red = filled(4, 4, kRed);
    const Texture* blue = filled(4, 4, kBlue);
    drawSprite(red, {0, 0, 4, 4}, nullptr, nullptr, 0.0f, {0, 0}, kWhite);
    drawSprite(blue, {0, 0, 4, 4}, nullptr, nullptr, 0.0f, {2, 2}, kWhite);
    EXPECT_EQ(at(1, 1), kRed);
    // (3, 3) lies in the overlap, which spans 2 to 3 both ways.
    EXPECT_EQ(at(3, 3), kBlue);
}

TEST(SpriteTransform, FollowsTheScaleTurnMoveFormula)
{
    struct Case {
        Vec2 scaling, centre;
        float rotation;
        Vec2 position, source;
    };
    // The third case is the quarter turn of the pixel test above, giving (100, 90). The second
    // needs no turn: (2 × 3 + 50, 3 × 4 + 40) = (56, 52).
    const Case cases[] = {
        {{1, 1}, {0, 0}, 0.0f, {7, 9}, {3, 4}},
        {{2, 3}, {0, 0}, 0.0f, {50, 40}, {3, 4}},
        {{1, 1}, {0, 0}, 1.5707964f, {100, 100}, {10, 0}},
        {{0.5f, 1.5f}, {20, 10}, 0.7f, {300, 200}, {12, 5}},
        {{1, 1}, {51, 51}, -2.0f, {0, 0}, {0, 102}},
    };
    for (const Case& c : cases) {
        const Affine2D m = spriteTransform(&c.scaling, &c.centre, c.rotation, c.position);
        const Vec2 p = m.apply(c.source);
        const double a = c.rotation;
        // The centre is subtracted after scaling, so it is given in scaled pixels, not in texels
        // of the source.
        const double su = c.scaling.x * c.source.x - c.centre.x;
        const double sv = c.scaling.y * c.source.y - c.centre.y;
        EXPECT_NEAR(p.x, c.centre.x + su * std::cos(a) + sv * std::sin(a) + c.position.x, 1e-3);
        EXPECT_NEAR(p.y, c.centre.y - su * std::sin(a) + sv * std::cos(a) + c.position.y, 1e-3);
    }
    // A null scaling means 1 and a null centre means the origin, which leaves only the move.
    const Affine2D none = spriteTransform(nullptr, nullptr, 0.0f, {5, 6});
    EXPECT_EQ(none.apply({2, 3}), (Vec2{7, 9}));
}

namespace {

class TextureLoading : public RecordingTest {
protected:
    TextureLoading()
        : archive({{"pic.png", pngFilled(3, 2, kWhite)},
                   {"broken.png", bytesOfText("\x89PNG\r\n\x1a\n trailing junk")},
                   {"empty.png", {}}})
    {}
    void TearDown() override
    {
        // Released before the base class tears down, while the fixture the texture was loaded
        // under is still in place.
        textureRelease(&slot);
        RecordingTest::TearDown();
    }
    ArchiveFixture archive;
    Texture* slot = nullptr;
};

} // namespace

TEST_F(TextureLoading, LoadsAnArchivePictureAtItsOwnSize)
{
    // The archive holds "pic.png", so this also shows that the lookup ignores case.
    ASSERT_TRUE(pngLoadFileTex(&slot, "PIC.png", true, false));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width, 3);
    EXPECT_EQ(slot->height, 2);
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(TextureLoading, FailedLoadEmptiesTheSlotAndReportsTheName)
{
    struct Case {
        const char* name;
        bool fromArchive;
    };
    for (const Case c : {Case{"missing.png", true}, Case{"broken.png", true}, Case{"empty.png", true},
                         Case{"no\\such\\file.png", false}}) {
        // Filling the slot first proves that a failed load clears an old picture instead of
        // leaving it to be drawn. The messages are cleared afterwards so that just the failing
        // load is counted.
        ASSERT_TRUE(pngLoadFileTex(&slot, "pic.png", true, false));
        sysClearRecordedMessages();
        EXPECT_FALSE(pngLoadFileTex(&slot, c.name, c.fromArchive, false));
        EXPECT_EQ(slot, nullptr);
        ASSERT_EQ(sysRecordedMessages().size(), 1u) << c.name;
        EXPECT_EQ(sysRecordedMessages()[0].caption, "Fehler");
        // The name is reported as the caller spelled it, backslashes included.
        EXPECT_EQ(sysRecordedMessages()[0].text, std::string("pngLoadFileTex (") + c.name + ") fehlgeschlagen");
    }
}

namespace {

// What one load gave: whether it loaded, the picture's size and pixels as the renderer got
// them, and the message boxes it showed.
struct LoadResult {
    bool loaded = false;
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::vector<uint32_t> argb;
    std::vector<std::string> messages;
    // Member-wise comparison lets two whole runs be compared in one check, pixels and messages
    // included.
    bool operator==(const LoadResult&) const = default;
};

// Loads each name in turn into a fresh slot.
std::vector<LoadResult> loadEach(const std::vector<std::pair<std::string, bool>>& loads)
{
    std::vector<LoadResult> results;
    for (const auto& [name, fromArchive] : loads) {
        sysClearRecordedMessages();
        Texture* texture = nullptr;
        LoadResult r;
        r.loaded = pngLoadFileTex(&texture, name.c_str(), fromArchive, false);
        if (texture) {
            // The cast holds only under the recording renderer, whose textures keep their image.
            // Everything needed is copied out before the texture is released below.
            const auto& image = static_cast<const RecordedTexture&>(*texture->render).image();
            r.width = texture->width;
            r.height = texture->height;
            r.opaque = image->opaque;
            r.argb = image->argb;
        }
        for (const auto& message : sysRecordedMessages()) r.messages.push_back(message.text);
        textureRelease(&texture);
        results.push_back(r);
    }
    return results;
}

class DecodedAheadLoading : public RecordingTest {};

} // namespace

// Decoded ahead, a run of loads gives what it gives without: the same pictures with the colour
// key applied, the same failures with their boxes in the same order, the same picture twice
// for a name loaded twice, and loose files still read from disk. The archive is closed once
// the pictures are decoded, so the loads can only have taken them from the decoding.
TEST_F(DecodedAheadLoading, LoadsGiveWhatEachGivesWithoutDecodingAhead)
{
    ArchiveFixture archive({{"pic.png", pngFilled(3, 2, kWhite)},
                            {"keyed.png", pngOf(2, 2, {kRed, kTextureColourKey, 0x80FFFFFF, kBlue})},
                            {"broken.png", bytesOfText("\x89PNG\r\n\x1a\n trailing junk")},
                            {"empty.png", {}}});
    const std::vector<std::pair<std::string, bool>> loads = {
        {"keyed.png", true}, {"broken.png", true}, {"PIC.png", true},  {"missing.png", true},
        {"empty.png", true}, {"keyed.png", true},  {"pic.png", false}, {"pic.png", true}};
    const std::vector<LoadResult> alone = loadEach(loads);
    ASSERT_TRUE(alone[0].loaded);
    // A texel of the key colour becomes 0, fully transparent; the half-transparent one keeps its
    // alpha.
    EXPECT_EQ(alone[0].argb, (std::vector<uint32_t>{kRed, 0, 0x80FFFFFF, kBlue}));
    EXPECT_FALSE(alone[1].loaded);
    EXPECT_FALSE(alone[6].loaded) << "no loose file of that name";

    // Declared outside the block so that the results outlive the decoded pictures.
    std::vector<LoadResult> ahead;
    {
        // The pictures have to be decoded before gobClose, and names that are loaded twice are
        // listed twice.
        const PicturesDecodedAhead decoded(
            {"keyed.png", "broken.png", "PIC.png", "missing.png", "empty.png", "keyed.png", "pic.png", "pic.png"});
        gobClose(g_gobArchive);
        ahead = loadEach(loads);
    }
    EXPECT_EQ(ahead, alone);
    // With the decoded pictures gone and the archive closed, nothing is left to load from.
    EXPECT_FALSE(loadEach({{"pic.png", true}}).front().loaded) << "the picture decoded for a second load is gone";
}

TEST_F(TextureLoading, QuietFailureShowsNoBox)
{
    // The last argument silences the message box; the load still fails and the slot stays null.
    EXPECT_FALSE(pngLoadFileTex(&slot, "branding\\publisher.png", false, true));
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(TextureLoading, NullSlotOrNameDoesNothing)
{
    ASSERT_TRUE(pngLoadFileTex(&slot, "pic.png", true, false));
    Texture* const held = slot;
    EXPECT_FALSE(pngLoadFileTex(nullptr, "pic.png", true, false));
    EXPECT_FALSE(pngLoadFileTex(&slot, nullptr, true, false));
    // Unlike a failed load, a null name leaves the slot's picture alone and shows no box, even
    // though the load is not quiet.
    EXPECT_EQ(slot, held);
    EXPECT_TRUE(sysRecordedMessages().empty());
}

TEST_F(TextureLoading, LooseFilesAreFoundByTheGamesBackslashPath)
{
    // Written with a slash and a capital P, asked for with backslashes and in lower case: both
    // differences have to be bridged.
    archive.folder.write("branding/Publisher.png", pngFilled(5, 4, kRed));
    const std::string name = archive.folder.path() + "\\branding\\publisher.png";
    ASSERT_TRUE(pngLoadFileTex(&slot, name.c_str(), false, true));
    EXPECT_EQ(slot->width, 5);
}

TEST_F(TextureLoading, NullTextureAndForeignTextureDrawNothing)
{
    ASSERT_TRUE(pngLoadFileTex(&slot, "pic.png", true, false));
    drawSprite(nullptr, {0, 0, 3, 2}, nullptr, nullptr, 0.0f, {0, 0}, kWhite);
    RecordingRenderer other;
    sysSetRenderer(&other);
    // The texture belongs to the recorder, so drawing it while another renderer is current is
    // skipped.
    drawSprite(slot, {0, 0, 3, 2}, nullptr, nullptr, 0.0f, {0, 0}, kWhite);
    EXPECT_TRUE(other.current().draws.empty());
    // Restores the recorder before `other` goes out of scope; the draw below then shows that the
    // texture survived the skipped one.
    sysSetRenderer(&recorder);
    drawSprite(slot, {0, 0, 3, 2}, nullptr, nullptr, 0.0f, {0, 0}, kWhite);
    EXPECT_EQ(draws().size(), 1u);
}

TEST_F(TextureLoading, RecreatedTexturesDrawWithTheNewRenderer)
{
    ASSERT_TRUE(pngLoadFileTex(&slot, "pic.png", true, false));
    RecordingRenderer replacement;
    sysSetRenderer(&replacement);
    // Works on the current renderer, so the switch has to come first. The slot stays the same and
    // keeps its picture.
    texturesRecreate();
    drawSprite(slot, {0, 0, 3, 2}, nullptr, nullptr, 0.0f, {4, 5}, kWhite);
    ASSERT_EQ(replacement.current().draws.size(), 1u);
    EXPECT_EQ(replacement.current().draws[0].image->width, 3);
    sysSetRenderer(&recorder);
    // Moves the texture back to the recorder, since `replacement` is destroyed before TearDown
    // releases the slot.
    texturesRecreate();
}

TEST_F(TextureLoading, SourceIsClippedToThePictureBeforeDrawing)
{
    ASSERT_TRUE(pngLoadFileTex(&slot, "pic.png", true, false));
    drawSprite(slot, {-2, 0, 10, 2}, nullptr, nullptr, 0.0f, {100, 50}, kWhite);
    // Starts at x 5 in a picture 3 wide, so nothing is left after clipping and no call is
    // recorded.
    drawSprite(slot, {5, 0, 9, 2}, nullptr, nullptr, 0.0f, {0, 0}, kWhite);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].source, (Rect{0, 0, 3, 2}));
    // Two columns were cut on the left, so the draw moves right by 2 to keep the remaining texels
    // in place.
    EXPECT_EQ(draws()[0].transform.apply({0, 0}), (Vec2{102, 50}));
}

TEST_F(TextureLoading, AbsurdTransformsDrawNothing)
{
    ASSERT_TRUE(pngLoadFileTex(&slot, "pic.png", true, false));
    const float inf = std::numeric_limits<float>::infinity();
    const Vec2 huge{1e9f, 1.0f};
    drawSprite(slot, {0, 0, 3, 2}, nullptr, nullptr, 0.0f, {inf, 0}, kWhite);
    // Three texels scaled by 1e9 would reach 3e9, past the range of a 32-bit int.
    drawSprite(slot, {0, 0, 3, 2}, &huge, nullptr, 0.0f, {0, 0}, kWhite);
    drawSprite(slot, {0, 0, 3, 2}, nullptr, nullptr, std::numeric_limits<float>::quiet_NaN(), {0, 0}, kWhite);
    EXPECT_TRUE(draws().empty());
}

TEST_F(SpritePixels, NegativeScalingMirrorsEachTexelOnce)
{
    const Texture* t = picture(4, 1, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040});
    const Vec2 mirror{-1, 1};
    drawSprite(t, {0, 0, 4, 1}, &mirror, nullptr, 0.0f, {20, 5}, kWhite);
    // Texel u lands on 20 − u, so the first one sits on the position itself. A reversed source, in
    // contrast, keeps the order and ends at 19.
    EXPECT_EQ(at(20, 5), 0xFF000010u);
    EXPECT_EQ(at(19, 5), 0xFF000020u);
    EXPECT_EQ(at(18, 5), 0xFF000030u);
    EXPECT_EQ(at(17, 5), 0xFF000040u);
    EXPECT_EQ(covered().count, 4);
}

TEST_F(SpritePixels, HalfTurnAboutTheCentreSamplesAsTheSpriteBatchDoes)
{
    std::vector<uint32_t> argb(8 * 4, kBlue);
    argb[1] = kRed; // (1, 0)
    const Texture* t = picture(8, 4, argb);
    const Vec2 centre{4, 2};
    drawSprite(t, {0, 0, 8, 4}, nullptr, &centre, std::numbers::pi_v<float>, {50, 50}, kWhite);
    // Source pixel (u, v) maps to (58 − u, 54 − v); the pixel there shows it.
    EXPECT_EQ(at(57, 54), kRed);
    EXPECT_EQ(covered().count, 8 * 4);
}
