/*
 * Follows the game's drawing device through its life: made from a scripted window, found in need
 * of a reset, released and made again, with loaded textures expected to survive. The fixture
 * installs the window before mainCreateWindow, and each test calls mainInitDirect3D itself, which
 * leaves room to set up a failure first. Results are read back from the recording renderer behind
 * mainDevice().
 */
#include "platform/graphics_device.h"

#include "platform/main_window.h"
#include "platform/sys/window_scripted.h"
#include "platform/textures.h"
#include "tests/graphics_fixture.h"
#include "world/game_state.h"

namespace {

class GraphicsDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        g_fullscreen = 0;
        sysSetHeadless(true);
        sysClearRecordedMessages();
        sysSetWindow(&window);
        ASSERT_TRUE(mainCreateWindow());
    }
    void TearDown() override
    {
        // Also runs after tests that released the device themselves or never got one, so a release
        // without a device must be harmless.
        mainReleaseDirect3D();
        sysSetWindow(nullptr);
    }
    // Usable only between a successful mainInitDirect3D and the next release; the reference
    // belongs to that one device.
    RecordingRenderer& recorder() { return *dynamic_cast<RecordingRenderer*>(mainDevice()); }

    ScriptedWindow window;
};

} // namespace

TEST_F(GraphicsDevice, IsTheRendererEverythingDrawsWith)
{
    EXPECT_EQ(mainDeviceState(), DeviceState::Lost);
    ASSERT_TRUE(mainInitDirect3D());
    EXPECT_EQ(sysRenderer(), mainDevice());
    EXPECT_EQ(mainDeviceState(), DeviceState::Usable);
    mainReleaseDirect3D();
    EXPECT_EQ(sysRenderer(), nullptr);
    EXPECT_EQ(mainDevice(), nullptr);
}

TEST_F(GraphicsDevice, ThatCannotBeMadeIsReported)
{
    window.failRenderer();
    EXPECT_FALSE(mainInitDirect3D());
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].caption, "Fehler");
    EXPECT_EQ(sysRecordedMessages()[0].text, "CreateDevice fehlgeschlagen");
}

TEST_F(GraphicsDevice, FailingResetIsRetriedAFewTimesThenLeftForLater)
{
    ASSERT_TRUE(mainInitDirect3D());
    recorder().setDeviceState(DeviceState::NeedsReset);
    // One call tries three times: the first uses up three of the five failures and still returns
    // true, so only the state tells that it failed. The second fails twice more and succeeds on
    // attempt six.
    recorder().failNextResets(5);
    EXPECT_TRUE(mainResetDevice());
    EXPECT_EQ(recorder().resetCount(), 3);
    EXPECT_EQ(mainDeviceState(), DeviceState::NeedsReset);
    EXPECT_TRUE(mainResetDevice());
    EXPECT_EQ(mainDeviceState(), DeviceState::Usable);
    EXPECT_EQ(recorder().resetCount(), 6);
}

TEST_F(GraphicsDevice, ScreenshotRasterisesTheLastPresentedFrame)
{
    ASSERT_TRUE(mainInitDirect3D());
    ArchiveFixture archive({{"red.png", pngFilled(10, 10, 0xFFFF0000)}});
    Texture* red = nullptr;
    ASSERT_TRUE(pngLoadFileTex(&red, "red.png", true, false));
    mainBeginFrame(0xFF000000);
    drawSprite(red, {0, 0, 10, 10}, nullptr, nullptr, 0.0f, {500, 300}, 0xFFFFFFFF);
    mainPresentFrame();
    // Released before the screenshot, so the recorded frame has to keep the picture by itself.
    textureRelease(&red);

    const std::string path = archive.folder / "shot.png";
    ASSERT_TRUE(mainSaveScreenshot(path));
    std::vector<uint8_t> bytes = bytesOfText(archive.folder.read("shot.png"));
    ArgbImage shot;
    ASSERT_TRUE(sysDecodePng(bytes.data(), bytes.size(), shot));
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    // The sprite covers columns 500 to 509, so 505 is red and 510 is the first background column.
    EXPECT_EQ(pixelAt(shot, 505, 305), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(shot, 510, 305), 0xFF000000u);
}

TEST_F(GraphicsDevice, PicturesOutliveTheDeviceAndDrawAgainOnTheNextOne)
{
    ArchiveFixture archive({{"red.png", pngFilled(4, 4, 0xFFFF0000)}});
    ASSERT_TRUE(mainInitDirect3D());
    Texture* red = nullptr;
    ASSERT_TRUE(pngLoadFileTex(&red, "red.png", true, false));
    // The release drops only the device's copy (render); the Texture object lives on, so the draw
    // below must cope with a null render and the next device can make the copy anew.
    mainReleaseDirect3D();
    EXPECT_EQ(red->render, nullptr);
    drawSprite(red, {0, 0, 4, 4}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);

    ASSERT_TRUE(mainInitDirect3D());
    mainBeginFrame(0xFF000000);
    drawSprite(red, {0, 0, 4, 4}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);
    EXPECT_EQ(recorder().current().draws.size(), 1u);
    textureRelease(&red);
}

TEST_F(GraphicsDevice, ResetThatLosesTheTexturesMakesThemAgainFromTheirPictures)
{
    ArchiveFixture archive({{"red.png", pngFilled(4, 3, 0xFFFF0000)}});
    ASSERT_TRUE(mainInitDirect3D());
    Texture* red = nullptr;
    ASSERT_TRUE(pngLoadFileTex(&red, "red.png", true, false));
    // Held, so the new picture cannot take the old one's place in memory.
    const auto before = static_cast<const RecordedTexture&>(*red->render).image();
    recorder().setDeviceState(DeviceState::NeedsReset);
    // Makes the coming reset drop its textures, so mainResetDevice has to fill render again before
    // the sprite can be drawn.
    recorder().loseTexturesOnReset();
    EXPECT_TRUE(mainResetDevice());
    ASSERT_NE(red->render, nullptr);
    EXPECT_NE(static_cast<const RecordedTexture&>(*red->render).image(), before);
    EXPECT_EQ(red->render->width(), 4);
    mainBeginFrame(0xFF000000);
    drawSprite(red, {0, 0, 4, 3}, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFF);
    ASSERT_EQ(recorder().current().draws.size(), 1u);
    EXPECT_EQ(recorder().current().draws[0].image->argb[0], 0xFFFF0000u);
    textureRelease(&red);
}
