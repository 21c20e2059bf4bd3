// Helpers for the graphics tests: pictures made in the test, a small archive written in a
// temporary folder and installed as the game's archive, and renderers installed for a test.
#pragma once
#include "platform/gob.h"
#include "platform/sys/message_box.h"
#include "platform/sys/png_codec.h"
#include "platform/sys/renderer_recording.h"
#include "platform/sys/screenshot.h"
#include "tests/harness/temp_folder.h"
#include "tools/pack/gob_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<uint8_t> pngOf(int width, int height, const std::vector<uint32_t>& argb)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(sysEncodePng(ArgbImage{width, height, argb}, bytes));
    return bytes;
}

inline std::vector<uint8_t> pngFilled(int width, int height, uint32_t argb)
{
    return pngOf(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), argb));
}

inline std::vector<uint8_t> bytesOfText(const std::string& text)
{
    return {text.begin(), text.end()};
}

inline uint32_t pixelAt(const ArgbImage& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

// The picture `name` of the current archive, decoded.
inline ArgbImage archivePicture(const char* name)
{
    std::vector<uint8_t> bytes;
    ArgbImage image;
    EXPECT_TRUE(gobReadEntry(name, bytes)) << name;
    EXPECT_TRUE(sysDecodePng(bytes.data(), bytes.size(), image)) << name;
    return image;
}

// Calls visit(u, v, sx, sy) for each texel (u, v) of `source` drawn unscaled with its top-left
// corner at (x, y) whose screen pixel (sx, sy) lies inside `visible` (right and bottom exclusive).
template <typename Visit>
void forEachVisibleTexel(const Rect& source, int x, int y, const Rect& visible, Visit visit)
{
    for (int v = source.top; v < source.bottom; ++v)
        for (int u = source.left; u < source.right; ++u) {
            const int sx = x + u - source.left;
            const int sy = y + v - source.top;
            if (sx >= visible.left && sx < visible.right && sy >= visible.top && sy < visible.bottom)
                visit(u, v, sx, sy);
        }
}

// Every opaque texel of `source` of the archive picture `name`, drawn unscaled with its top-left
// corner at (x, y), shows on the screen inside `visible` (screen pixels, right and bottom exclusive).
inline void expectPictureShown(const ArgbImage& shot, const char* name, const Rect& source, int x, int y,
                               const Rect& visible = {0, 0, 1024, 768})
{
    const ArgbImage picture = archivePicture(name);
    int opaque = 0, shown = 0;
    forEachVisibleTexel(source, x, y, visible, [&](int u, int v, int sx, int sy) {
        if (u >= picture.width || v >= picture.height || pixelAt(picture, u, v) >> 24 != 0xFFu) return;
        ++opaque;
        shown += pixelAt(shot, sx, sy) == pixelAt(picture, u, v);
    });
    EXPECT_GT(opaque, 50) << name;
    EXPECT_EQ(shown, opaque) << name;
}

// Installs an archive of `files` as g_gobArchive for the fixture's lifetime.
class ArchiveFixture {
public:
    explicit ArchiveFixture(const std::vector<PackFile>& files)
    {
        const std::string path = folder.write("Kestrane.gob", gobBuild(files));
        g_gobArchive = gobOpen(path.c_str());
        EXPECT_NE(g_gobArchive, nullptr);
    }
    ~ArchiveFixture() { gobClose(g_gobArchive); }
    ArchiveFixture(const ArchiveFixture&) = delete;
    ArchiveFixture& operator=(const ArchiveFixture&) = delete;

    TempFolder folder;
};

// A test drawing through the recording renderer, with headless message boxes.
class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sysSetHeadless(true);
        sysClearRecordedMessages();
        sysSetRenderer(&recorder);
    }
    void TearDown() override { sysSetRenderer(nullptr); }

    const std::vector<DrawCall>& draws() const { return recorder.current().draws; }

    RecordingRenderer recorder;
};
